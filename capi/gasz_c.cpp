// The C interface on the gas facade: a handle holds one model::Gas with its description
// and options, and every call gives the facade's verdict in the vocabulary's C codes.
// Every entry point is noexcept and turns whatever might throw (an allocation) into a
// status code, so nothing unwinds into a C caller.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "capi/handle.h"
#include "gasz/common.h"
#include "gasz/detail.h"
#include "gasz/gasz.h"
#include "gasz/gross.h"
#include "gasz/model.h"
#include "gasz/units.h"

namespace gasz::capi {
namespace {

// The C names mirror the library's: one set of gross set-up codes, one default
// reference, whichever interface a program uses.
constexpr bool same(int c_code, int code) { return c_code == code; }
// gasz_set_gross hands the library's gross code to the C caller unconverted through ierr, so the
// two sets of numbers have to agree. A mismatch stops the build here.
static_assert(same(GASZ_GROSS_OK, gross::kOk) &&
              same(GASZ_GROSS_INVALID_VIRIAL, gross::kInvalidVirial) &&
              same(GASZ_GROSS_NO_BASE_STATE, gross::kNoUsableGas) &&
              same(GASZ_GROSS_CONFLICTING, gross::kConflictingInputs) &&
              same(GASZ_GROSS_NO_CONVERGENCE, gross::kNoConvergence) &&
              same(GASZ_GROSS_BAD_METHOD, gross::kBadInputMethod) &&
              same(GASZ_GROSS_INVALID_INPUTS, gross::kInvalidInputs));
// The vocabulary's statuses, found by index, carry the C codes of <gasz/gasz.h>.
constexpr bool same(Status s, int c_code) {
  // The first half proves that a status's row sits at its own index in the table, the second that
  // the row carries the C code.
  return status_info(s).status == s && status_info(s).c_code == c_code;
}
static_assert(same(Status::ok, GASZ_OK) && same(Status::note, GASZ_MESSAGES) &&
              same(Status::extended_range, GASZ_EXTENDED_RANGE) &&
              same(Status::extrapolated, GASZ_EXTRAPOLATED) &&
              same(Status::out_of_range, GASZ_ERR_RANGE) &&
              same(Status::no_root, GASZ_ERR_NO_ROOT) && same(Status::no_gas, GASZ_ERR_NO_GAS) &&
              same(Status::bad_input, GASZ_ERR_ARGUMENT) &&
              same(Status::two_phase, GASZ_ERR_TWO_PHASE) &&
              same(Status::three_phases, GASZ_ERR_THREE_PHASES));
// A constexpr copy of the C initializer macro, so that its defaults can be compared with the C++
// ones at compile time.
constexpr gasz_gross_inputs kInit = GASZ_GROSS_INPUTS_INIT;
static_assert(kInit.trefhv == gross::kDefaultReference.TREFHV &&
              kInit.trefdr == gross::kDefaultReference.TREFDR &&
              kInit.pref == gross::kDefaultReference.PREF && kInit.mth == GrossInputs{}.method);

// The number comes straight from the table row. The assertions above are what make it equal to the
// GASZ_ constant of the same meaning.
constexpr int code(Status s) { return status_info(s).c_code; }

// The fields of gasz_properties (its layout is the ABI) by the property each holds; the
// value comes from the vocabulary's row, where Properties keeps it.
struct CField {
  Prop prop;
  double gasz_properties::*c;
};
// Each row names both ends of one copy, so the order of the rows does not matter. A field added to
// gasz_properties needs a row here and a new array length.
constexpr std::array<CField, 17> kCFields = {{
    {Prop::T, &gasz_properties::T},
    {Prop::P, &gasz_properties::P},
    {Prop::D, &gasz_properties::D},
    {Prop::Z, &gasz_properties::Z},
    {Prop::dPdD, &gasz_properties::dPdD},
    {Prop::d2PdD2, &gasz_properties::d2PdD2},
    {Prop::dPdT, &gasz_properties::dPdT},
    {Prop::U, &gasz_properties::U},
    {Prop::H, &gasz_properties::H},
    {Prop::S, &gasz_properties::S},
    {Prop::G, &gasz_properties::G},
    {Prop::Cv, &gasz_properties::Cv},
    {Prop::Cp, &gasz_properties::Cp},
    {Prop::W, &gasz_properties::W},
    {Prop::JT, &gasz_properties::JT},
    {Prop::kappa, &gasz_properties::kappa},
    {Prop::M, &gasz_properties::M},
}};
// Two conditions that copy() relies on: every listed property has a member in Properties, since
// the pointer is used there without a test, and the struct is exactly as large as the rows account
// for. With 17 rows and 8-byte doubles that is 136 bytes, so a field added without a row fails the
// assertion.
constexpr bool every_field_has_a_source() {
  for (const CField& f : kCFields)
    if (!prop_info(f.prop).field) return false;
  return sizeof(gasz_properties) == kCFields.size() * sizeof(double);
}
static_assert(every_field_has_a_source());

// Both member pointers bind after the postfix part: out->*(f.c) is assigned from
// p.*(prop_info(f.prop).field).
void copy(const Properties& p, gasz_properties* out) {
  for (const CField& f : kCFields) out->*f.c = p.*prop_info(f.prop).field;
}

// A computed state's C code; a note says what it means in the messages.
int verdict(gasz_method& m, const model::Result& r) {
  // Building the string may allocate and throw, so verdict() has to run inside guarded(), as it
  // does in every path from the entry points.
  if (!r.note.empty()) m.log.line(std::string(r.note));
  return code(r.status);
}

// The handle's gas set up from its description: GASZ_OK, or GASZ_ERR_SETUP with the
// reason in the messages and no gas left.
int set_up(gasz_method& m, int* own = nullptr) {
  std::string why;
  // The old gas is replaced even when the set-up fails, which is why the entry points check their
  // inputs before they come here. own receives the method's own set-up code; null means the caller
  // does not want it.
  m.gas = model::Gas::set_up(m.method, m.desc, why, own);
  if (m.gas) return GASZ_OK;
  m.log.line(why);
  return GASZ_ERR_SETUP;
}

// One state (P, T) of the handle's gas: the facade's verdict, r filled on success.
int state(gasz_method& m, double P, double T, bool properties, model::Result& r) {
  // The log is cleared before the check for a gas, so a call that fails with GASZ_ERR_NO_GAS
  // leaves no messages of an earlier call behind.
  m.log.reset();
  if (!m.gas) return GASZ_ERR_NO_GAS;
  // A copy, so that the properties flag holds for this call only and the handle keeps just the
  // options set by the caller.
  model::Options opt = m.options;
  opt.properties = properties;
  // The facade's state takes the temperature first, while the C functions take the pressure first.
  r = m.gas->compute({T, P}, opt);
  return verdict(m, r);
}

// x is the density when at_density is true and the pressure otherwise. The method is checked
// before the gas, so a method without these properties gives GASZ_ERR_METHOD whether or not a gas
// is set up.
int properties(gasz_method& m, gasz_properties* out, bool at_density, double x, double T) {
  m.log.reset();
  if (!model::method_info(m.method).helmholtz) return GASZ_ERR_METHOD;
  if (!m.gas) return GASZ_ERR_NO_GAS;
  model::Options opt = m.options;
  opt.properties = true;
  const model::Result r =
      at_density ? m.gas->compute_at_density(x, T, opt) : m.gas->compute({T, x}, opt);
  const int c = verdict(m, r);
  // Codes from 0 up come with a result, including notes and extrapolation. Below 0 the caller's
  // struct is left untouched.
  if (c >= 0) copy(r.props, out);
  return c;
}

// True when converting between these labels needs the molar mass of a gas.
bool needs_molar_mass(const char* quantity, const char* from, const char* to) {
  return units::mass_based(quantity, from) || units::mass_based(quantity, to);
}

int write_range(const gasz_method& m, bool extended, double* TMIN, double* TMAX, double* PMIN,
                double* PMAX) {
  // The limits are asked of the gas, not of the method, so there are none to give before a set-up.
  // The array holds TMIN, TMAX, PMIN, PMAX in that order.
  if (!m.gas) return GASZ_ERR_NO_GAS;
  const std::array<double, 4> r = extended ? m.gas->extended_range() : m.gas->range();
  *TMIN = r[0];
  *TMAX = r[1];
  *PMIN = r[2];
  *PMAX = r[3];
  return GASZ_OK;
}

}  // namespace
}  // namespace gasz::capi

using gasz::capi::guarded;

extern "C" {

// The texts are string literals: they outlive any handle and the caller must not free them. An int
// is taken so that an unknown number can reach the default branch.
const char* gasz_status_text(int status) noexcept {
  switch (status) {
    case GASZ_OK:
      return "ok";
    case GASZ_MESSAGES:
      return "done, with a note from the method";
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
    case GASZ_ERR_TWO_PHASE:
      return "the state lies inside the two-phase region";
    case GASZ_ERR_THREE_PHASES:
      return "a third phase exists at that state";
    default:
      return "unknown status";
  }
}

int gasz_create(gasz_kind kind, gasz_method** out) noexcept {
  if (!out) return GASZ_ERR_ARGUMENT;
  *out = nullptr;
  // *out is already null at this point, so a bad kind or a failed allocation leaves the caller a
  // null handle, which gasz_destroy accepts.
  gasz::model::Method m;
  switch (kind) {
    case GASZ_DETAILED:
      m = gasz::model::Method::detailed;
      break;
    case GASZ_GROSS:
      m = gasz::model::Method::gross;
      break;
    case GASZ_GERG2008:
      m = gasz::model::Method::gerg2008;
      break;
    default:
      return GASZ_ERR_ARGUMENT;
  }
  return guarded([&] {
    *out = new gasz_method;
    (*out)->method = m;
    return static_cast<int>(GASZ_OK);
  });
}

// Deleting null does nothing, so a handle whose creation failed may be passed here.
void gasz_destroy(gasz_method* m) noexcept { delete m; }

// The 21 in the parameter is not enforced by the language: the caller must supply that many
// readable doubles, in the order of ScreenPercents.
int gasz_set_composition(gasz_method* m, const double percent[21]) noexcept {
  if (!m || !percent) return GASZ_ERR_ARGUMENT;
  if (!gasz::model::method_info(m->method).composition) return GASZ_ERR_METHOD;
  return guarded([&] {
    m->log.reset();
    gasz::detail::ScreenPercents x;
    std::copy_n(percent, x.size(), x.begin());
    // Nonsense in leaves the gas set up before as it was.
    if (!gasz::DetailedGas::acceptable(x)) {
      m->log.line("a mole percent negative or not a number");
      // The cast gives both returns of the lambda the type int, which set_up() returns; without it
      // the return type could not be deduced if the constant is an enumerator.
      return static_cast<int>(GASZ_ERR_ARGUMENT);
    }
    // Resetting the description drops whatever an earlier set-up left in it. The extrapolation and
    // phase-check switches live in m->options and survive.
    m->desc = {};
    m->desc.percent = x;
    return gasz::capi::set_up(*m);
  });
}

// ierr may be null. It is written when the inputs are rejected and after a set-up, successful or
// not, but not when a null argument or the wrong method ends the call early.
int gasz_set_gross(gasz_method* m, const gasz_gross_inputs* inputs, int* ierr) noexcept {
  if (!m || !inputs) return GASZ_ERR_ARGUMENT;
  if (m->method != gasz::model::Method::gross) return GASZ_ERR_METHOD;
  return guarded([&] {
    m->log.reset();
    const gasz_gross_inputs& in = *inputs;
    // Nonsense in leaves the gas set up before as it was, whatever the input method.
    bool nonsense = false;
    // Zero is allowed here, so an input that the chosen method does not use can stay 0. A NaN
    // fails isfinite, so it cannot slip past the comparison.
    for (double x : {in.hv, in.relden, in.n2, in.co2, in.h2, in.co})
      nonsense = nonsense || !std::isfinite(x) || x < 0;
    // Here 0 is refused as well: the reference temperatures and the pressure must be above it.
    for (double x : {in.trefhv, in.trefdr, in.pref})
      nonsense = nonsense || !(std::isfinite(x) && x > 0);
    if (nonsense) {
      if (ierr) *ierr = gasz::gross::kInvalidInputs;
      m->log.line("a gross input negative or not a number, or a reference not above 0");
      return static_cast<int>(GASZ_ERR_ARGUMENT);
    }
    m->desc = {};
    m->desc.has_composition = false;
    // This assignment replaces the whole gross description, so the three reference values, which
    // the helper does not take, have to be stored after it.
    m->desc.gross =
        gasz::model::gross_from_percent(in.mth, in.hv, in.relden, in.n2, in.co2, in.h2, in.co);
    m->desc.gross.TREFHV = in.trefhv;
    m->desc.gross.TREFDR = in.trefdr;
    m->desc.gross.PREF = in.pref;
    // The caller reads -1 if the set-up ends without writing a code of its own.
    int IERR = -1;
    const int st = gasz::capi::set_up(*m, &IERR);
    if (ierr) *ierr = IERR;
    return st;
  });
}

int gasz_density(gasz_method* m, double P, double T, double* D) noexcept {
  // D is required here, because gasz_point takes a null D to mean that the density is not wanted.
  if (!m || !D) return GASZ_ERR_ARGUMENT;
  return gasz_point(m, P, T, D, nullptr, nullptr);
}

int gasz_point(gasz_method* m, double P, double T, double* D, double* Z, double* Fpv) noexcept {
  if (!m) return GASZ_ERR_ARGUMENT;
  return guarded([&] {
    gasz::model::Result r;
    const int c = gasz::capi::state(*m, P, T, false, r);
    // On failure none of the outputs is written, so the caller's values stay as they were.
    // Otherwise each pointer that is not null gets its value.
    if (c < 0) return c;
    if (D) *D = r.D;
    if (Z) *Z = r.Z;
    if (Fpv) *Fpv = r.Fpv;
    return c;
  });
}

int gasz_properties_pt(gasz_method* m, double P, double T, gasz_properties* out) noexcept {
  if (!m || !out) return GASZ_ERR_ARGUMENT;
  return guarded([&] { return gasz::capi::properties(*m, out, false, P, T); });
}

int gasz_properties_dt(gasz_method* m, double D, double T, gasz_properties* out) noexcept {
  if (!m || !out) return GASZ_ERR_ARGUMENT;
  return guarded([&] { return gasz::capi::properties(*m, out, true, D, T); });
}

int gasz_z(gasz_method* m, double P, double T, double* Z) noexcept {
  // Only Z is checked here; a null handle is caught by gasz_point.
  if (!Z) return GASZ_ERR_ARGUMENT;
  return gasz_point(m, P, T, nullptr, Z, nullptr);
}

// The test on ZB below is written as not above 0, so that a NaN would be refused along with 0.
// This call only reads the handle and leaves the messages of the last one in place.
int gasz_base_state(const gasz_method* m, double* ZB, double* DB) noexcept {
  if (!m || !ZB || !DB) return GASZ_ERR_ARGUMENT;
  if (!m->gas) return GASZ_ERR_NO_GAS;
  // GERG-2008 keeps a gas without a base state (a liquid at 60 F) with ZB = 0.
  if (!(m->gas->ZB() > 0)) return GASZ_ERR_NO_ROOT;
  *ZB = m->gas->ZB();
  *DB = m->gas->DB();
  return GASZ_OK;
}

int gasz_range(const gasz_method* m, double* TMIN, double* TMAX, double* PMIN,
               double* PMAX) noexcept {
  if (!m || !TMIN || !TMAX || !PMIN || !PMAX) return GASZ_ERR_ARGUMENT;
  return gasz::capi::write_range(*m, false, TMIN, TMAX, PMIN, PMAX);
}

int gasz_extended_range(const gasz_method* m, double* TMIN, double* TMAX, double* PMIN,
                        double* PMAX) noexcept {
  if (!m || !TMIN || !TMAX || !PMIN || !PMAX) return GASZ_ERR_ARGUMENT;
  return gasz::capi::write_range(*m, true, TMIN, TMAX, PMIN, PMAX);
}

// Any nonzero value switches it on. No gas is needed, and the setting takes effect at the next
// computed state, since the options are read at each call.
int gasz_set_extrapolate(gasz_method* m, int on) noexcept {
  if (!m) return GASZ_ERR_ARGUMENT;
  m->options.extrapolate = on != 0;
  return GASZ_OK;
}

int gasz_set_phase_check(gasz_method* m, int on) noexcept {
  if (!m) return GASZ_ERR_ARGUMENT;
  m->options.phase_check = on != 0;
  return GASZ_OK;
}

int gasz_molar_mass(const gasz_method* m, double* MRMIX) noexcept {
  if (!m || !MRMIX) return GASZ_ERR_ARGUMENT;
  if (!m->gas) return GASZ_ERR_NO_GAS;
  *MRMIX = m->gas->M();
  return GASZ_OK;
}

int gasz_gross_fractions(const gasz_method* m, double x[5]) noexcept {
  if (!m || !x) return GASZ_ERR_ARGUMENT;
  if (m->method != gasz::model::Method::gross) return GASZ_ERR_METHOD;
  if (!m->gas) return GASZ_ERR_NO_GAS;
  // The caller's array must have room for all the characterized fractions; nothing here checks its
  // length.
  std::copy(m->gas->characterized().begin(), m->gas->characterized().end(), x);
  return GASZ_OK;
}

int gasz_units(gasz_method* m, double x, const char* quantity, const char* from, const char* to,
               double* out) noexcept {
  if (!m || !quantity || !from || !to || !out) return GASZ_ERR_ARGUMENT;
  return guarded([&] {
    m->log.reset();
    if (!std::isfinite(x)) return static_cast<int>(GASZ_ERR_ARGUMENT);
    // Without a gas there is no molar mass: a mass-based label would divide by 0.
    if (!m->gas && gasz::capi::needs_molar_mass(quantity, from, to))
      return static_cast<int>(GASZ_ERR_NO_GAS);
    // The 0 reaches UNITS only when neither label is mass-based, because the check above has
    // returned in the other case.
    const double M = m->gas ? m->gas->M() : 0;
    const double y = gasz::units::UNITS(x, quantity, from, to, M, m->log);
    if (!std::isfinite(y)) return static_cast<int>(GASZ_ERR_ARGUMENT);  // it overflowed
    *out = y;
    // The log was cleared at the start, so anything in it now, a line or a pause, comes from this
    // conversion.
    return static_cast<int>(m->log.lines.empty() && m->log.pauses.empty() ? GASZ_OK
                                                                          : GASZ_MESSAGES);
  });
}

int gasz_message_count(const gasz_method* m) noexcept {
  if (!m) return 0;
  return static_cast<int>(m->log.lines.size());
}

// The pointer leads into a string owned by the handle's log. Copy the text before the next call
// that resets the log, or before the handle is destroyed.
const char* gasz_message(const gasz_method* m, int i) noexcept {
  if (!m || i < 0) return nullptr;
  const auto& lines = m->log.lines;
  return static_cast<std::size_t>(i) < lines.size() ? lines[i].c_str() : nullptr;
}

// Returns the full length without the terminator, however little fitted, so a first call with a
// null buffer tells how much to allocate: the result plus 1. For the lines "ab" and "cde" the
// total is 7. With size 5 the room is 4, the buffer gets "ab", a newline, "c" and the terminator,
// and 7 is still returned.
size_t gasz_messages(const gasz_method* m, char* buf, size_t size) noexcept {
  if (!m) {
    if (buf && size > 0) buf[0] = '\0';
    return 0;
  }
  // Counted, then copied piece by piece: no allocation, so nothing can throw.
  std::size_t total = 0;
  char* p = buf;
  // One byte is kept back for the terminator. Testing size first keeps size - 1 from wrapping
  // round at 0.
  std::size_t room = buf && size > 0 ? size - 1 : 0;
  auto put = [&](const char* text, std::size_t n) {
    total += n;
    const std::size_t k = std::min(n, room);
    // With no buffer or no room left k is 0, and memcpy is never handed a null pointer.
    if (k > 0) {
      std::memcpy(p, text, k);
      p += k;
      room -= k;
    }
  };
  for (const std::string& line : m->log.lines) {
    put(line.data(), line.size());
    put("\n", 1);
  }
  // p has moved at most size - 1 bytes, so the terminator lands inside the buffer even when the
  // text was cut.
  if (buf && size > 0) *p = '\0';
  return total;
}

}  // extern "C"
