// The C interface over the two gas objects. Every entry point is noexcept and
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
#include "gasz/gross.h"
#include "gasz/units.h"

struct gasz_method {
  template <class Gas>
  explicit gasz_method(std::in_place_type_t<Gas> kind) : gas(kind) {}

  std::variant<gasz::DetailedGas, gasz::GrossGas> gas;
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
constexpr gasz_gross_inputs kInit = GASZ_GROSS_INPUTS_INIT;
static_assert(kInit.trefhv == gross::kDefaultReference.TREFHV &&
              kInit.trefdr == gross::kDefaultReference.TREFDR &&
              kInit.pref == gross::kDefaultReference.PREF && kInit.mth == GrossInputs{}.method);

GasRecord& record(gasz_method& m) {
  return std::visit([](auto& g) -> GasRecord& { return g; }, m.gas);
}
const GasRecord& record(const gasz_method& m) {
  return std::visit([](const auto& g) -> const GasRecord& { return g; }, m.gas);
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
int outcome(const GasRecord& r) {
  const console::MessageLog& log = r.messages();
  return log.lines.empty() && log.pauses.empty() ? GASZ_OK : GASZ_MESSAGES;
}

// A property status as the C codes say it; an ok state the method wrote messages about
// counts as one with messages, as for the point calls.
int property_status(const GasRecord& r, Status s, const Properties& p, gasz_properties* out) {
  if (is_failure(s)) return status_info(s).c_code;
  *out = {p.T, p.P, p.D,  p.Z,  p.dPdD, p.d2PdD2, p.dPdT,  p.U, p.H,
          p.S, p.G, p.Cv, p.Cp, p.W,    p.JT,     p.kappa, p.M};
  return s == Status::ok ? outcome(r) : status_info(s).c_code;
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
  if (kind != GASZ_DETAILED && kind != GASZ_GROSS) return GASZ_ERR_ARGUMENT;
  return guarded([&] {
    *out = kind == GASZ_DETAILED ? new gasz_method(std::in_place_type<gasz::DetailedGas>)
                                 : new gasz_method(std::in_place_type<gasz::GrossGas>);
    return GASZ_OK;
  });
}

void gasz_destroy(gasz_method* m) noexcept { delete m; }

int gasz_set_composition(gasz_method* m, const double percent[21]) noexcept {
  if (!m || !percent) return GASZ_ERR_ARGUMENT;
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
  return guarded([&] {
    gasz::GasRecord& r = record(*m);
    if (const int st = gasz::capi::ready_for_point(r, P, T); st != GASZ_OK) return st;
    if (auto* det = std::get_if<gasz::DetailedGas>(&m->gas)) {
      *D = det->DDETAIL(P, T);
    } else {
      *D = std::get<gasz::GrossGas>(m->gas).DGROSS(P, T);
    }
    return outcome(r);
  });
}

int gasz_point(gasz_method* m, double P, double T, double* D, double* Z, double* Fpv) noexcept {
  if (!m) return GASZ_ERR_ARGUMENT;
  return guarded([&] {
    gasz::GasRecord& r = record(*m);
    if (const int st = gasz::capi::ready_for_point(r, P, T); st != GASZ_OK) return st;
    const gasz::Point pt = std::visit([&](auto& g) { return g.point(P, T); }, m->gas);
    if (D) *D = pt.D;
    if (Z) *Z = pt.Z;
    if (Fpv) *Fpv = pt.Fpv;
    return outcome(r);
  });
}

int gasz_properties_pt(gasz_method* m, double P, double T, gasz_properties* out) noexcept {
  if (!m || !out) return GASZ_ERR_ARGUMENT;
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
  const gasz::GasRecord& r = record(*m);
  if (!r.ready()) return GASZ_ERR_NO_GAS;
  *ZB = r.ZB();
  *DB = r.DB();
  return GASZ_OK;
}

int gasz_range(const gasz_method* m, double* TMIN, double* TMAX, double* PMIN,
               double* PMAX) noexcept {
  if (!m || !TMIN || !TMAX || !PMIN || !PMAX) return GASZ_ERR_ARGUMENT;
  const gasz::GasRecord& r = record(*m);
  if (!r.ready()) return GASZ_ERR_NO_GAS;
  const gasz::Range range = r.range();
  *TMIN = range.TMIN;
  *TMAX = range.TMAX;
  *PMIN = range.PMIN;
  *PMAX = range.PMAX;
  return GASZ_OK;
}

int gasz_molar_mass(const gasz_method* m, double* MRMIX) noexcept {
  if (!m || !MRMIX) return GASZ_ERR_ARGUMENT;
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
    gasz::GasRecord& r = record(*m);
    r.messages().reset();
    if (!std::isfinite(x)) return static_cast<int>(GASZ_ERR_ARGUMENT);
    // Without a gas there is no molar mass: a mass-based label would divide by 0.
    if (!r.ready() &&
        (gasz::units::mass_based(quantity, from) || gasz::units::mass_based(quantity, to)))
      return static_cast<int>(GASZ_ERR_NO_GAS);
    const double y = gasz::units::UNITS(x, quantity, from, to, r.MRMIX(), r.sink());
    if (!std::isfinite(y)) return static_cast<int>(GASZ_ERR_ARGUMENT);  // it overflowed
    *out = y;
    return outcome(r);
  });
}

int gasz_message_count(const gasz_method* m) noexcept {
  if (!m) return 0;
  return static_cast<int>(record(*m).messages().lines.size());
}

const char* gasz_message(const gasz_method* m, int i) noexcept {
  if (!m || i < 0) return nullptr;
  const auto& lines = record(*m).messages().lines;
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
  for (const std::string& line : record(*m).messages().lines) {
    put(line.data(), line.size());
    put("\n", 1);
  }
  if (buf && size > 0) *p = '\0';
  return total;
}

}  // extern "C"
