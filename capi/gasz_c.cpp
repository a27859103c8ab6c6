// The C interface over the three gas objects. Every entry point is noexcept and
// turns whatever a method might throw (an allocation in the message log) into
// a status code, so nothing unwinds into a C caller.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <variant>

#include "gasz/detail.h"
#include "gasz/gasz.h"
#include "gasz/gerg2008.h"
#include "gasz/gross.h"
#include "gasz/units.h"
#include "record/components.h"

namespace gasz::capi {

// GERG-2008 has no record or sink of its own: the handle keeps its messages (a refused
// composition, the note of a root) and whether the caller asked to extrapolate.
struct GergHandle {
  Gerg2008Gas gas;
  console::MessageLog log;
  bool extrapolate = false;
};

}  // namespace gasz::capi

struct gasz_method {
  template <class Gas>
  explicit gasz_method(std::in_place_type_t<Gas> kind) : gas(kind) {}

  std::variant<gasz::DetailedGas, gasz::GrossGas, gasz::capi::GergHandle> gas;
};

namespace gasz::capi {
namespace {

// The C names mirror the library's: one set of gross set-up codes, one default
// reference, whichever interface a program uses.
constexpr bool same(int c_code, int code) { return c_code == code; }
static_assert(same(GASZ_GROSS_OK, gross::kOk) &&
              same(GASZ_GROSS_INVALID_VIRIAL, gross::kInvalidVirial) &&
              same(GASZ_GROSS_NO_BASE_STATE, gross::kNoUsableGas) &&
              same(GASZ_GROSS_CONFLICTING, gross::kConflictingInputs) &&
              same(GASZ_GROSS_NO_CONVERGENCE, gross::kNoConvergence) &&
              same(GASZ_GROSS_BAD_METHOD, gross::kBadInputMethod) &&
              same(GASZ_GROSS_INVALID_INPUTS, gross::kInvalidInputs));
// The vocabulary's statuses, found by index, carry the C codes of <gasz/gasz.h>.
constexpr bool same(Status s, int c_code) {
  return status_info(s).status == s && status_info(s).c_code == c_code;
}
static_assert(same(Status::ok, GASZ_OK) && same(Status::note, GASZ_MESSAGES) &&
              same(Status::extended_range, GASZ_EXTENDED_RANGE) &&
              same(Status::extrapolated, GASZ_EXTRAPOLATED) &&
              same(Status::out_of_range, GASZ_ERR_RANGE) &&
              same(Status::no_root, GASZ_ERR_NO_ROOT) && same(Status::no_gas, GASZ_ERR_NO_GAS) &&
              same(Status::bad_input, GASZ_ERR_ARGUMENT));
constexpr gasz_gross_inputs kInit = GASZ_GROSS_INPUTS_INIT;
static_assert(kInit.trefhv == gross::kDefaultReference.TREFHV &&
              kInit.trefdr == gross::kDefaultReference.TREFDR &&
              kInit.pref == gross::kDefaultReference.PREF && kInit.mth == GrossInputs{}.method);

// The record of the detailed or gross gas; GERG-2008's calls take their own path first.
GasRecord& record(gasz_method& m) {
  if (auto* d = std::get_if<DetailedGas>(&m.gas)) return *d;
  return std::get<GrossGas>(m.gas);
}
const GasRecord& record(const gasz_method& m) {
  if (const auto* d = std::get_if<DetailedGas>(&m.gas)) return *d;
  return std::get<GrossGas>(m.gas);
}
GergHandle* gerg(gasz_method& m) { return std::get_if<GergHandle>(&m.gas); }
const GergHandle* gerg(const gasz_method& m) { return std::get_if<GergHandle>(&m.gas); }

const console::MessageLog& messages_of(const gasz_method& m) {
  if (const GergHandle* g = gerg(m)) return g->log;
  return record(m).messages();
}

template <class F>
int guarded(F&& f) noexcept {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return GASZ_ERR_MEMORY;
  } catch (...) {
    return GASZ_ERR_INTERNAL;
  }
}

// A call that ran a method: did it say anything?
int outcome(const console::MessageLog& log) {
  return log.lines.empty() && log.pauses.empty() ? GASZ_OK : GASZ_MESSAGES;
}
int outcome(const GasRecord& r) { return outcome(r.messages()); }

void copy(const Properties& p, gasz_properties* out) {
  *out = {p.T, p.P, p.D,  p.Z,  p.dPdD, p.d2PdD2, p.dPdT,  p.U, p.H,
          p.S, p.G, p.Cv, p.Cp, p.W,    p.JT,     p.kappa, p.M};
}

// A property status as the C codes say it; an ok state the method wrote messages about
// counts as one with messages, as for the point calls.
int property_status(const GasRecord& r, Status s, const Properties& p, gasz_properties* out) {
  if (is_failure(s)) return status_info(s).c_code;
  copy(p, out);
  return s == Status::ok ? outcome(r) : status_info(s).c_code;
}

// A GERG-2008 status as a C code. A note goes into the messages whatever the status,
// so a root noted inside the extended range still says what it is.
int gerg_status(GergHandle& g, Status s, std::string_view note) {
  if (!note.empty()) g.log.line(note);
  if (s == Status::ok) return GASZ_OK;
  return status_info(s).c_code;
}

// A GERG-2008 property call: compute(p, note) gives the status, the properties and any
// note of the root; the handle's messages hold the note afterwards.
template <class Compute>
int gerg_properties(GergHandle& g, gasz_properties* out, Compute compute) {
  return guarded([&] {
    g.log.reset();
    Properties p;
    std::string_view note;
    const Status s = compute(p, note);
    if (is_failure(s)) return status_info(s).c_code;
    copy(p, out);
    return gerg_status(g, s, note);
  });
}

// True when converting between these labels needs the molar mass of a gas.
bool needs_molar_mass(const char* quantity, const char* from, const char* to) {
  return units::mass_based(quantity, from) || units::mass_based(quantity, to);
}

// Clears the messages and tells whether a point may be computed.
int ready_for_point(GasRecord& r, double P, double T) {
  r.messages().reset();
  if (!r.ready()) return GASZ_ERR_NO_GAS;
  if (!r.in_range(P, T)) return GASZ_ERR_RANGE;
  return GASZ_OK;
}

}  // namespace
}  // namespace gasz::capi

using gasz::capi::guarded;
using gasz::capi::outcome;
using gasz::capi::record;

extern "C" {

const char* gasz_status_text(int status) noexcept {
  switch (status) {
    case GASZ_OK:
      return "ok";
    case GASZ_MESSAGES:
      return "done, with messages from the method";
    case GASZ_EXTENDED_RANGE:
      return "done, inside the extended range of validity";
    case GASZ_EXTRAPOLATED:
      return "done, extrapolated outside the range of validity";
    case GASZ_ERR_ARGUMENT:
      return "invalid argument";
    case GASZ_ERR_METHOD:
      return "not available for this method";
    case GASZ_ERR_NO_GAS:
      return "no gas characterized";
    case GASZ_ERR_SETUP:
      return "the gas cannot be characterized";
    case GASZ_ERR_RANGE:
      return "pressure or temperature out of the range of validity";
    case GASZ_ERR_MEMORY:
      return "out of memory";
    case GASZ_ERR_INTERNAL:
      return "internal error";
    case GASZ_ERR_NO_ROOT:
      return "the density search found no root";
    default:
      return "unknown status";
  }
}

int gasz_create(gasz_kind kind, gasz_method** out) noexcept {
  if (!out) return GASZ_ERR_ARGUMENT;
  *out = nullptr;
  return guarded([&] {
    switch (kind) {
      case GASZ_DETAILED:
        *out = new gasz_method(std::in_place_type<gasz::DetailedGas>);
        break;
      case GASZ_GROSS:
        *out = new gasz_method(std::in_place_type<gasz::GrossGas>);
        break;
      case GASZ_GERG2008:
        *out = new gasz_method(std::in_place_type<gasz::capi::GergHandle>);
        break;
      default:
        return static_cast<int>(GASZ_ERR_ARGUMENT);
    }
    return static_cast<int>(GASZ_OK);
  });
}

void gasz_destroy(gasz_method* m) noexcept { delete m; }

int gasz_set_composition(gasz_method* m, const double percent[21]) noexcept {
  if (!m || !percent) return GASZ_ERR_ARGUMENT;
  if (auto* g = gasz::capi::gerg(*m)) {
    return guarded([&] {
      g->log.reset();
      // The same screen IDs as the detailed method.
      std::array<double, gasz::gerg::kComponents> amounts{};
      for (const gasz::ComponentInfo& c : gasz::kGasComponents) amounts[c.gerg] = percent[c.id - 1];
      if (g->gas.set_fractions(amounts)) return static_cast<int>(GASZ_OK);
      g->log.line(g->gas.message());
      return static_cast<int>(GASZ_ERR_SETUP);
    });
  }
  auto* gas = std::get_if<gasz::DetailedGas>(&m->gas);
  if (!gas) return GASZ_ERR_METHOD;
  return guarded([&] {
    gas->messages().reset();
    gasz::detail::ScreenPercents x;
    std::copy_n(percent, x.size(), x.begin());
    if (!gasz::DetailedGas::acceptable(x)) return static_cast<int>(GASZ_ERR_ARGUMENT);
    if (!gas->set_composition(x)) return static_cast<int>(GASZ_ERR_SETUP);
    return outcome(*gas);
  });
}

int gasz_set_gross(gasz_method* m, const gasz_gross_inputs* inputs, int* ierr) noexcept {
  if (!m || !inputs) return GASZ_ERR_ARGUMENT;
  auto* gas = std::get_if<gasz::GrossGas>(&m->gas);
  if (!gas) return GASZ_ERR_METHOD;
  return guarded([&] {
    gas->messages().reset();
    gasz::GrossInputs in;
    in.method = inputs->mth;
    in.HV = inputs->hv;
    in.RELDEN = inputs->relden;
    in.N2 = inputs->n2;
    in.CO2 = inputs->co2;
    in.H2 = inputs->h2;
    in.CO = inputs->co;
    in.TREFHV = inputs->trefhv;
    in.TREFDR = inputs->trefdr;
    in.PREF = inputs->pref;
    const int IERR = gas->set_inputs(in);
    if (ierr) *ierr = IERR;
    if (IERR == gasz::gross::kInvalidInputs) return static_cast<int>(GASZ_ERR_ARGUMENT);
    if (IERR != gasz::gross::kOk) return static_cast<int>(GASZ_ERR_SETUP);
    return outcome(*gas);
  });
}

int gasz_density(gasz_method* m, double P, double T, double* D) noexcept {
  if (!m || !D) return GASZ_ERR_ARGUMENT;
  if (gasz::capi::gerg(*m)) return gasz_point(m, P, T, D, nullptr, nullptr);
  return guarded([&] {
    gasz::GasRecord& r = record(*m);
    if (const int st = gasz::capi::ready_for_point(r, P, T); st != GASZ_OK) return st;
    if (auto* det = std::get_if<gasz::DetailedGas>(&m->gas)) {
      *D = det->DDETAIL(P, T).D;
    } else {
      *D = std::get<gasz::GrossGas>(m->gas).DGROSS(P, T).D;
    }
    return outcome(r);
  });
}

int gasz_point(gasz_method* m, double P, double T, double* D, double* Z, double* Fpv) noexcept {
  if (!m) return GASZ_ERR_ARGUMENT;
  if (auto* g = gasz::capi::gerg(*m)) {
    return guarded([&] {
      g->log.reset();
      if (!g->gas.ready()) return static_cast<int>(GASZ_ERR_NO_GAS);
      const gasz::Gerg2008Point pt = g->gas.point(P, T, g->extrapolate);
      if (gasz::is_failure(pt.status)) return gasz::status_info(pt.status).c_code;
      if (D) *D = pt.D;
      if (Z) *Z = pt.Z;
      if (Fpv) *Fpv = pt.Fpv;
      return gasz::capi::gerg_status(*g, pt.status, pt.note);
    });
  }
  return guarded([&] {
    gasz::GasRecord& r = record(*m);
    if (const int st = gasz::capi::ready_for_point(r, P, T); st != GASZ_OK) return st;
    auto* det = std::get_if<gasz::DetailedGas>(&m->gas);
    const gasz::Point pt = det ? det->point(P, T) : std::get<gasz::GrossGas>(m->gas).point(P, T);
    if (D) *D = pt.D;
    if (Z) *Z = pt.Z;
    if (Fpv) *Fpv = pt.Fpv;
    return outcome(r);
  });
}

int gasz_properties_pt(gasz_method* m, double P, double T, gasz_properties* out) noexcept {
  if (!m || !out) return GASZ_ERR_ARGUMENT;
  if (auto* g = gasz::capi::gerg(*m)) {
    return gasz::capi::gerg_properties(*g, out, [&](gasz::Properties& p, std::string_view& note) {
      return g->gas.properties(P, T, p, g->extrapolate, &note);
    });
  }
  auto* gas = std::get_if<gasz::DetailedGas>(&m->gas);
  if (!gas) return GASZ_ERR_METHOD;
  return guarded([&] {
    gas->messages().reset();
    gasz::Properties p;
    return gasz::capi::property_status(*gas, gas->properties(P, T, p), p, out);
  });
}

int gasz_properties_dt(gasz_method* m, double D, double T, gasz_properties* out) noexcept {
  if (!m || !out) return GASZ_ERR_ARGUMENT;
  if (auto* g = gasz::capi::gerg(*m)) {
    return gasz::capi::gerg_properties(*g, out, [&](gasz::Properties& p, std::string_view&) {
      return g->gas.properties_at_density(D, T, p, g->extrapolate);
    });
  }
  auto* gas = std::get_if<gasz::DetailedGas>(&m->gas);
  if (!gas) return GASZ_ERR_METHOD;
  return guarded([&] {
    gas->messages().reset();
    gasz::Properties p;
    return gasz::capi::property_status(*gas, gas->properties_at_density(D, T, p), p, out);
  });
}

int gasz_z(gasz_method* m, double P, double T, double* Z) noexcept {
  if (!Z) return GASZ_ERR_ARGUMENT;
  return gasz_point(m, P, T, nullptr, Z, nullptr);
}

int gasz_base_state(const gasz_method* m, double* ZB, double* DB) noexcept {
  if (!m || !ZB || !DB) return GASZ_ERR_ARGUMENT;
  if (const auto* g = gasz::capi::gerg(*m)) {
    if (!g->gas.ready()) return GASZ_ERR_NO_GAS;
    if (g->gas.base_status() != gasz::Status::ok) return GASZ_ERR_NO_ROOT;
    *ZB = g->gas.ZB();
    *DB = g->gas.DB();
    return GASZ_OK;
  }
  const gasz::GasRecord& r = record(*m);
  if (!r.ready()) return GASZ_ERR_NO_GAS;
  *ZB = r.ZB();
  *DB = r.DB();
  return GASZ_OK;
}

namespace gasz::capi {
namespace {

int gerg_range(const GergHandle& g, const Gerg2008Range& r, double* TMIN, double* TMAX,
               double* PMIN, double* PMAX) {
  if (!g.gas.ready()) return GASZ_ERR_NO_GAS;
  *TMIN = r.Tmin;
  *TMAX = r.Tmax;
  *PMIN = 0;
  *PMAX = r.Pmax;
  return GASZ_OK;
}

}  // namespace
}  // namespace gasz::capi

int gasz_range(const gasz_method* m, double* TMIN, double* TMAX, double* PMIN,
               double* PMAX) noexcept {
  if (!m || !TMIN || !TMAX || !PMIN || !PMAX) return GASZ_ERR_ARGUMENT;
  if (const auto* g = gasz::capi::gerg(*m))
    return gasz::capi::gerg_range(*g, gasz::Gerg2008Gas::kNormal, TMIN, TMAX, PMIN, PMAX);
  const gasz::GasRecord& r = record(*m);
  if (!r.ready()) return GASZ_ERR_NO_GAS;
  const gasz::Range range = r.range();
  *TMIN = range.TMIN;
  *TMAX = range.TMAX;
  *PMIN = range.PMIN;
  *PMAX = range.PMAX;
  return GASZ_OK;
}

int gasz_extended_range(const gasz_method* m, double* TMIN, double* TMAX, double* PMIN,
                        double* PMAX) noexcept {
  if (!m || !TMIN || !TMAX || !PMIN || !PMAX) return GASZ_ERR_ARGUMENT;
  if (const auto* g = gasz::capi::gerg(*m))
    return gasz::capi::gerg_range(*g, gasz::Gerg2008Gas::kExtended, TMIN, TMAX, PMIN, PMAX);
  return gasz_range(m, TMIN, TMAX, PMIN, PMAX);
}

int gasz_set_extrapolate(gasz_method* m, int on) noexcept {
  if (!m) return GASZ_ERR_ARGUMENT;
  auto* g = gasz::capi::gerg(*m);
  if (!g) return GASZ_ERR_METHOD;
  g->extrapolate = on != 0;
  return GASZ_OK;
}

int gasz_molar_mass(const gasz_method* m, double* MRMIX) noexcept {
  if (!m || !MRMIX) return GASZ_ERR_ARGUMENT;
  if (const auto* g = gasz::capi::gerg(*m)) {
    if (!g->gas.ready()) return GASZ_ERR_NO_GAS;
    *MRMIX = g->gas.molar_mass();
    return GASZ_OK;
  }
  const gasz::GasRecord& r = record(*m);
  if (!r.ready()) return GASZ_ERR_NO_GAS;
  *MRMIX = r.MRMIX();
  return GASZ_OK;
}

int gasz_gross_fractions(const gasz_method* m, double x[5]) noexcept {
  if (!m || !x) return GASZ_ERR_ARGUMENT;
  const auto* gas = std::get_if<gasz::GrossGas>(&m->gas);
  if (!gas) return GASZ_ERR_METHOD;
  if (!gas->ready()) return GASZ_ERR_NO_GAS;
  std::copy(gas->XGROSS().begin(), gas->XGROSS().end(), x);
  return GASZ_OK;
}

int gasz_units(gasz_method* m, double x, const char* quantity, const char* from, const char* to,
               double* out) noexcept {
  if (!m || !quantity || !from || !to || !out) return GASZ_ERR_ARGUMENT;
  return guarded([&] {
    // A GERG-2008 handle keeps its gas and its messages beside the record of the other
    // methods; the conversion and its checks are the same for all three.
    gasz::capi::GergHandle* g = gasz::capi::gerg(*m);
    gasz::console::MessageLog& log = g ? g->log : record(*m).messages();
    log.reset();
    if (!std::isfinite(x)) return static_cast<int>(GASZ_ERR_ARGUMENT);
    const bool ready = g ? g->gas.ready() : record(*m).ready();
    // Without a gas there is no molar mass: a mass-based label would divide by 0.
    if (!ready && gasz::capi::needs_molar_mass(quantity, from, to))
      return static_cast<int>(GASZ_ERR_NO_GAS);
    const double M = g ? (ready ? g->gas.molar_mass() : 0) : record(*m).MRMIX();
    gasz::console::Display& sink = g ? g->log : record(*m).sink();
    const double y = gasz::units::UNITS(x, quantity, from, to, M, sink);
    if (!std::isfinite(y)) return static_cast<int>(GASZ_ERR_ARGUMENT);  // it overflowed
    *out = y;
    return outcome(log);
  });
}

int gasz_message_count(const gasz_method* m) noexcept {
  if (!m) return 0;
  return static_cast<int>(gasz::capi::messages_of(*m).lines.size());
}

const char* gasz_message(const gasz_method* m, int i) noexcept {
  if (!m || i < 0) return nullptr;
  const auto& lines = gasz::capi::messages_of(*m).lines;
  return static_cast<std::size_t>(i) < lines.size() ? lines[i].c_str() : nullptr;
}

size_t gasz_messages(const gasz_method* m, char* buf, size_t size) noexcept {
  if (!m) {
    if (buf && size > 0) buf[0] = '\0';
    return 0;
  }
  // Counted, then copied piece by piece: no allocation, so nothing can throw.
  std::size_t total = 0;
  char* p = buf;
  std::size_t room = buf && size > 0 ? size - 1 : 0;
  auto put = [&](const char* text, std::size_t n) {
    total += n;
    const std::size_t k = std::min(n, room);
    if (k > 0) {
      std::memcpy(p, text, k);
      p += k;
      room -= k;
    }
  };
  for (const std::string& line : gasz::capi::messages_of(*m).lines) {
    put(line.data(), line.size());
    put("\n", 1);
  }
  if (buf && size > 0) *p = '\0';
  return total;
}

}  // extern "C"
