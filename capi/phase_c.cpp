// The C interface's phase boundaries: gasz_flash, gasz_stability, gasz_dew_point,
// gasz_bubble_point and gasz_envelope, by the phase rows the tool writes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "capi/handle.h"
#include "gasz/gasz.h"
#include "gasz/gerg2008.h"
#include "phase/envelope.h"
#include "phase/rows.h"
#include "record/components.h"

namespace gasz::capi {
namespace {

// Answers the C calls on phase boundaries for the gas a handle holds. Each entry point first
// passes usable, which clears the handle's log, then checks its own pointers, and only then enters
// guarded, so that whatever the phase code throws becomes a return code. Inside, the feed is
// rebuilt from the description's percentages on every call, the phase module computes, and the
// result is copied field by field into plain C structs. The calls that return a list share one
// protocol: *count is set before the capacity is tested, so a caller can learn the size first.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The functions below cast these enums straight to int, so the numbers must agree with the C
// constants; renumbering either side stops the build here instead of giving C callers wrong codes.
static_assert(GASZ_PHASE_TWO == static_cast<int>(phase::PhaseLabel::two) &&
              GASZ_PHASE_GAS == static_cast<int>(phase::PhaseLabel::gas) &&
              GASZ_PHASE_LIQUID == static_cast<int>(phase::PhaseLabel::liquid));
static_assert(GASZ_BRANCH_SINGLE == static_cast<int>(phase::Branch::single) &&
              GASZ_BRANCH_LOWER == static_cast<int>(phase::Branch::lower) &&
              GASZ_BRANCH_UPPER == static_cast<int>(phase::Branch::upper));
static_assert(GASZ_ENVELOPE_DEW == static_cast<int>(phase::EnvelopeKind::dew) &&
              GASZ_ENVELOPE_BUBBLE == static_cast<int>(phase::EnvelopeKind::bubble) &&
              GASZ_ENVELOPE_CRITICAL == static_cast<int>(phase::EnvelopeKind::critical) &&
              GASZ_ENVELOPE_CRICONDENBAR == static_cast<int>(phase::EnvelopeKind::cricondenbar) &&
              GASZ_ENVELOPE_CRICONDENTHERM ==
                  static_cast<int>(phase::EnvelopeKind::cricondentherm));

int code(gasz::Status s) { return status_info(s).c_code; }

// GASZ_OK when the handle has a composition gas; its messages are cleared.
int usable(gasz_method* m) {
  // The null test must precede the log reset, and the reset precedes the other refusals, so a
  // refused call never leaves an earlier call's messages behind.
  if (!m) return GASZ_ERR_ARGUMENT;
  m->log.reset();
  if (!model::method_info(m->method).composition) return GASZ_ERR_METHOD;
  if (!m->gas) return GASZ_ERR_NO_GAS;
  return GASZ_OK;
}

// Reorders a composition from the GERG index to the C interface's id, which counts from 1: the
// component with id 1 lands in out[0]. The ids must stay within 1 to 21, or this writes outside
// the array.
void put(double out[21], const phase::Composition& x) {
  for (const ComponentInfo& c : kGasComponents) out[c.id - 1] = x[c.gerg];
}

// A status of ok reaches this when a search ended without points; it is turned into no_root so
// that an empty answer is not reported as a success.
int failure(gasz_method& m, phase::Status s, const std::string& message) {
  if (!message.empty()) m.log.line(message);
  return code(phase::status_of(s == phase::Status::ok ? phase::Status::no_root : s));
}

int saturation(gasz_method* m, phase::Saturation kind, int given, double value,
               gasz_saturation_point* out, std::size_t capacity, std::size_t* count) {
  if (const int c = usable(m); c != GASZ_OK) return c;
  // A null out is accepted with capacity 0, which is how a caller asks for the count alone. A
  // refusal here leaves *count as it was.
  if (!count || (given != GASZ_GIVEN_T && given != GASZ_GIVEN_P) || (!out && capacity > 0))
    return GASZ_ERR_ARGUMENT;
  return guarded([&]() -> int {
    *count = 0;
    const phase::Composition z = phase::composition_of_percent(m->gas->description().percent);
    const phase::SaturationPoints sp = given == GASZ_GIVEN_T
                                           ? phase::saturation_pressure(kind, z, value)
                                           : phase::saturation_temperature(kind, z, value);
    if (sp.status != phase::Status::ok || sp.points.empty())
      return failure(*m, sp.status, sp.message);
    *count = sp.points.size();
    // Nothing is written to out when it is too small: with 2 points and capacity 1 the caller gets
    // GASZ_ERR_ARGUMENT and *count 2, and can call again with room for 2. The points are computed
    // anew by that second call.
    if (capacity < sp.points.size()) return GASZ_ERR_ARGUMENT;
    for (std::size_t k = 0; k < sp.points.size(); ++k) {
      const phase::SaturationPoint& p = sp.points[k];
      gasz_saturation_point& o = out[k];
      o.T = p.T;
      o.P = p.P;
      o.branch = static_cast<int>(p.branch);
      o.D_feed = p.D_feed;
      o.D_incipient = p.D_incipient;
      put(o.w, p.w);
    }
    return GASZ_OK;
  });
}

}  // namespace
}  // namespace gasz::capi

using namespace gasz;

int gasz_flash(gasz_method* m, double P, double T, gasz_flash_result* out) noexcept {
  if (const int c = capi::usable(m); c != GASZ_OK) return c;
  if (!out) return GASZ_ERR_ARGUMENT;
  return capi::guarded([&]() -> int {
    const phase::Composition z = phase::composition_of_percent(m->gas->description().percent);
    // flash_row takes T before P, the reverse of this function's own order; both are doubles, so a
    // swap would compile.
    const phase::FlashRow r = phase::flash_row(z, T, P, m->options.extrapolate);
    // A row that was not done leaves *out untouched.
    if (!r.done) {
      if (!r.flash.message.empty()) m->log.line(r.flash.message);
      return capi::code(r.status);
    }
    const phase::Flash& f = r.flash;
    gasz_flash_result o;
    o.phase = static_cast<int>(r.label);
    // NaN marks what does not exist: a single phase has no beta, and an absent phase no density or
    // fractions.
    o.beta = f.two_phase ? f.beta : capi::kNaN;
    o.D = f.D;
    o.Z = f.Z;
    o.D_vap = r.has_vapour ? f.vapour.D : capi::kNaN;
    o.D_liq = r.has_liquid ? f.liquid.D : capi::kNaN;
    // Both arrays are filled first because put runs only for a phase that is present; the other
    // would otherwise hold uninitialized numbers.
    std::fill(o.y, o.y + 21, capi::kNaN);
    std::fill(o.x, o.x + 21, capi::kNaN);
    if (r.has_vapour) capi::put(o.y, f.vapour.x);
    if (r.has_liquid) capi::put(o.x, f.liquid.x);
    *out = o;
    // The row's own status rather than a fixed GASZ_OK, so a status other than ok on a finished
    // row still reaches the caller.
    return capi::code(r.status);
  });
}

int gasz_stability(gasz_method* m, double P, double T, int* stable) noexcept {
  if (const int c = capi::usable(m); c != GASZ_OK) return c;
  if (!stable) return GASZ_ERR_ARGUMENT;
  return capi::guarded([&]() -> int {
    // The range is tested before the costlier stability analysis, and a status that is no failure
    // is kept to be returned with the answer.
    const Status range = Gerg2008Gas::range(P, T, m->options.extrapolate);
    if (is_failure(range)) return capi::code(range);
    const phase::Composition z = phase::composition_of_percent(m->gas->description().percent);
    const phase::Stability s = phase::stability(z, T, P);
    if (s.status != phase::Status::ok) return capi::failure(*m, s.status, s.message);
    *stable = s.stable ? 1 : 0;
    return capi::code(range);
  });
}

int gasz_dew_point(gasz_method* m, int given, double value, gasz_saturation_point* out,
                   size_t capacity, size_t* count) noexcept {
  return capi::saturation(m, phase::Saturation::dew, given, value, out, capacity, count);
}

int gasz_bubble_point(gasz_method* m, int given, double value, gasz_saturation_point* out,
                      size_t capacity, size_t* count) noexcept {
  return capi::saturation(m, phase::Saturation::bubble, given, value, out, capacity, count);
}

int gasz_envelope(gasz_method* m, gasz_envelope_point* out, size_t capacity,
                  size_t* count) noexcept {
  if (const int c = capi::usable(m); c != GASZ_OK) return c;
  if (!count || (!out && capacity > 0)) return GASZ_ERR_ARGUMENT;
  return capi::guarded([&]() -> int {
    *count = 0;
    const phase::Envelope e =
        phase::envelope(phase::fractions_of_percent(m->gas->description().percent));
    // Unlike saturation, a trace that failed after some points keeps them: only a failure with no
    // points at all ends here. An ok status with no points goes on and returns GASZ_OK with *count
    // 0.
    if (e.status != phase::Status::ok && e.points.empty())
      return capi::failure(*m, e.status, e.message);
    *count = e.points.size();
    // This return comes before the log line below, so a call that only asks for the size does not
    // get the message of a partial trace.
    if (capacity < e.points.size()) return GASZ_ERR_ARGUMENT;
    for (std::size_t k = 0; k < e.points.size(); ++k) {
      const phase::EnvelopePoint& p = e.points[k];
      gasz_envelope_point& o = out[k];
      o.kind = static_cast<int>(p.kind);
      o.T = p.T;
      o.P = p.P;
      o.D_vap = p.D_vap;
      o.D_liq = p.D_liq;
      capi::put(o.w, p.w);
      o.feed_vapour = p.feed_vapour ? 1 : 0;
    }
    if (e.status == phase::Status::ok) return GASZ_OK;
    // The points are already in out; the code tells the caller that the log explains why the trace
    // is incomplete.
    m->log.line(e.message);
    return GASZ_MESSAGES;
  });
}
