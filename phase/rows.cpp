// composition_of_percent, flash_row and the words of the phase rows.
#include "phase/rows.h"

#include "gasz/gerg2008.h"
#include "record/components.h"
#include "record/text.h"

namespace gasz::phase {

// ComponentInfo ids count from 1 and percent from 0, hence the id - 1; c.gerg gives the slot in
// the result. A methane entry of 90 stays 90 here, since the flash normalizes its feed itself.
Composition composition_of_percent(const std::array<double, 21>& percent) {
  Composition z{};
  for (const ComponentInfo& c : kGasComponents) z[c.gerg] = percent[c.id - 1];
  return z;
}

Composition fractions_of_percent(const std::array<double, 21>& percent) {
  Composition z{};
  for (const ComponentInfo& c : kGasComponents) z[c.gerg] = percent[c.id - 1] / 100;
  return z;
}

FlashRow flash_row(const Composition& z, double T, double P, bool extrapolate) {
  FlashRow r;
  const gasz::Status range = Gerg2008Gas::range(P, T, extrapolate);
  // A refused state returns with done false and flash still at its defaults, so callers must read
  // r.status, not r.flash.
  if (is_failure(range)) {
    r.status = range;
    return r;
  }
  r.flash = flash(z, T, P);
  if (r.flash.status != Status::ok) {
    r.status = status_of(r.flash.status);
    return r;
  }
  r.done = true;
  // The range's own non-failure result is kept instead of a plain ok, so the caller still sees it.
  r.status = range;
  // A single phase has beta set to exactly 1 or 0, which makes the equality test sound. Two phases
  // with beta 0.3 give gas true and both has_ flags; a lone liquid, beta 0, sets has_liquid only.
  const bool gas = r.flash.two_phase || r.flash.beta == 1;
  r.label = r.flash.two_phase ? PhaseLabel::two : gas ? PhaseLabel::gas : PhaseLabel::liquid;
  r.has_vapour = gas;
  r.has_liquid = r.flash.two_phase || !gas;
  return r;
}

constexpr std::pair<PhaseLabel, std::string_view> kLabels[] = {
    {PhaseLabel::two, "two"}, {PhaseLabel::gas, "gas"}, {PhaseLabel::liquid, "liquid"}};
constexpr std::pair<Branch, std::string_view> kBranches[] = {
    {Branch::lower, "lower"}, {Branch::upper, "upper"}, {Branch::single, "single"}};
constexpr std::pair<EnvelopeKind, std::string_view> kKinds[] = {
    {EnvelopeKind::dew, "dew"},
    {EnvelopeKind::bubble, "bubble"},
    {EnvelopeKind::critical, "critical"},
    {EnvelopeKind::cricondenbar, "cricondenbar"},
    {EnvelopeKind::cricondentherm, "cricondentherm"}};

std::string_view label_text(PhaseLabel l) { return name_of(l, kLabels); }
std::string_view branch_text(Branch b) { return name_of(b, kBranches); }
std::string_view kind_text(EnvelopeKind k) { return name_of(k, kKinds); }

gasz::Status status_of(Status s) {
  switch (s) {
    case Status::ok:
      return gasz::Status::ok;
    case Status::bad_input:
      return gasz::Status::bad_input;
    case Status::three_phases:
      return gasz::Status::three_phases;
    // Both share the return below; flash_row's caller can still tell them apart by r.flash.status
    // and its message.
    case Status::no_root:
    case Status::not_converged:
      break;
  }
  return gasz::Status::no_root;
}

}  // namespace gasz::phase
