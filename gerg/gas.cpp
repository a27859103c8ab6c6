// Gerg2008Gas: composition by name, range of validity, base state, density, points and
// properties.
#include <cmath>

#include "gasz/gerg2008.h"
#include "properties/engine.h"
#include "properties/ideal.h"
#include "record/components.h"
#include "record/setuprec.h"
#include "record/text.h"

namespace gasz {

// GERG-2008's rows name the components the component table gives their indices.
static_assert([] {
  for (const ComponentInfo& c : kGasComponents) {
    const gerg::Component& g = gerg::kComponentTable[c.gerg];
    if (g.name != c.name || g.formula != c.formula) return false;
  }
  return true;
}());

namespace {

constexpr std::string_view kNoteDenser =
    "gas-branch root; denser roots exist at this pressure (two-phase or metastable state "
    "possible)";
constexpr std::string_view kNoteDense = "dense root: no gas-branch root at this pressure";

}  // namespace

bool Gerg2008Gas::refuse(std::string why) {
  ready_ = false;
  message_ = std::move(why);
  base_status_ = Status::no_gas;
  ZB_ = DB_ = 0;
  return false;
}

bool Gerg2008Gas::set_composition(std::span<const Gerg2008Amount> amounts) {
  std::array<double, gerg::kComponents> x{};
  std::array<bool, gerg::kComponents> given{};
  for (const Gerg2008Amount& a : amounts) {
    int found = -1;
    for (int i = 0; i < gerg::kComponents; ++i)
      if (same_letters(a.name, gerg::kComponentTable[i].name)) found = i;
    if (found < 0) return refuse("unknown component \"" + std::string(a.name) + "\"");
    if (given[found])
      return refuse("component " + std::string(gerg::kComponentTable[found].name) + " given twice");
    given[found] = true;
    x[found] = a.amount;
  }
  return set_fractions(x);
}

bool Gerg2008Gas::set_fractions(const std::array<double, gerg::kComponents>& amounts) {
  double sum = 0;
  for (int i = 0; i < gerg::kComponents; ++i) {
    const std::string name(gerg::kComponentTable[i].name);
    if (!std::isfinite(amounts[i])) return refuse("the amount of " + name + " is not a number");
    if (amounts[i] < 0) return refuse("the amount of " + name + " is negative");
    sum += amounts[i];
  }
  if (!(sum > 0)) return refuse("the amounts add up to 0: no gas");
  if (!std::isfinite(sum)) return refuse("the amounts add up to more than a double holds");
  std::array<double, gerg::kComponents> x;
  for (int i = 0; i < gerg::kComponents; ++i) x[i] = amounts[i] / sum;
  sum_ = sum;
  mix_.setup(x);
  ideal_valid_ = false;
  ready_ = true;
  message_.clear();

  // The base state is computed with the gas, as the other methods compute it. Only a
  // plain gas-branch root is a base state: where denser roots exist the gas may be
  // metastable (pure water at 60 F is a liquid), and ZB and DB are left unavailable
  // rather than the gas refused.
  const gerg::DensityRoot b = mix_.density(PBASE, TBASE);
  ZB_ = DB_ = 0;
  base_status_ = Status::no_root;
  if (b.kind == gerg::Root::gas) {
    const double Z = mix_.Z(b.D, TBASE);
    if (std::isfinite(Z) && Z > 0) {
      DB_ = b.D;
      ZB_ = Z;
      base_status_ = Status::ok;
    }
  }
  return true;
}

Status Gerg2008Gas::range(double P, double T, bool extrapolate) {
  if (!std::isfinite(P) || !std::isfinite(T) || !(P > 0) || !(T > 0)) return Status::bad_input;
  if (T >= kNormal.Tmin && T <= kNormal.Tmax && P <= kNormal.Pmax) return Status::ok;
  if (T >= kExtended.Tmin && T <= kExtended.Tmax && P <= kExtended.Pmax)
    return Status::extended_range;
  return extrapolate ? Status::extrapolated : Status::out_of_range;
}

Gerg2008Density Gerg2008Gas::density(double P, double T, bool extrapolate) {
  Gerg2008Density out;
  if (!ready_) return out;
  out.status = range(P, T, extrapolate);
  if (is_failure(out.status)) return out;
  const gerg::DensityRoot r = mix_.density(P, T);
  out.root = r.kind;
  Status root_status = Status::ok;
  switch (r.kind) {
    case gerg::Root::gas:
      break;
    case gerg::Root::gas_denser:
      root_status = Status::note;
      out.note = kNoteDenser;
      break;
    case gerg::Root::dense:
      root_status = Status::note;
      out.note = kNoteDense;
      break;
    case gerg::Root::none:
      out.status = Status::no_root;
      return out;
  }
  if (!(std::isfinite(r.D) && r.D > 0)) {
    out.status = Status::no_root;
    out.note = {};
    return out;
  }
  out.D = r.D;
  if (static_cast<int>(root_status) > static_cast<int>(out.status)) out.status = root_status;
  return out;
}

Gerg2008Point Gerg2008Gas::point(double P, double T, bool extrapolate) {
  const Gerg2008Density d = density(P, T, extrapolate);
  Gerg2008Point pt;
  pt.status = d.status;
  pt.root = d.root;
  pt.note = d.note;
  if (is_failure(d.status)) return pt;
  pt.D = d.D;
  pt.Z = P / (d.D * gerg::R_MPa * T);
  if (ZB_ > 0) {
    pt.base = true;
    pt.Fpv = std::sqrt(ZB_ / pt.Z);
  }
  return pt;
}

std::optional<props::ResidualDerivs> Gerg2008Gas::residual(double D, double T) {
  if (!ready_ || !std::isfinite(D) || !std::isfinite(T) || D < 0 || !(T > 0)) return {};
  const props::ResidualDerivs r = mix_.residual(D, T);
  for (double v : {r.ar, r.ar_d, r.ar_dd, r.ar_ddd, r.ar_t, r.ar_tt, r.ar_dt})
    if (!std::isfinite(v)) return {};
  return r;
}

std::optional<double> Gerg2008Gas::Z(double D, double T) {
  if (!ready_ || !std::isfinite(D) || !std::isfinite(T) || D < 0 || !(T > 0)) return {};
  const double z = mix_.Z(D, T);
  if (!std::isfinite(z)) return {};
  return z;
}

std::optional<Properties> Gerg2008Gas::state(double D, double T) {
  if (!ideal_valid_ || T != ideal_T_) {
    // The ideal part's table is in GERG order, as the mixture's fractions are.
    static_assert(props::kIdealComponentCount == gerg::kComponents);
    ideal_ = props::ideal_mixture(mix_.x(), 1.0, T, props::IdealBasis::gerg);
    ideal_T_ = T;
    ideal_valid_ = true;
  }
  props::IdealDerivs id = ideal_;
  id.a0 += std::log(D);
  const Properties p =
      props::properties_from_helmholtz(D, T, gerg::R, mix_.M(), id, mix_.residual(D, T));
  // Inside an equation-of-state loop (dP/dD <= 0) the state is not stable and has no
  // speed of sound; there Cp and the bracket under W's root both turn negative, so W
  // alone can come out finite.
  if (!props::all_finite(p) || !(p.dPdD > 0)) return std::nullopt;
  return p;
}

Status Gerg2008Gas::properties(double P, double T, Properties& out, bool extrapolate,
                               std::string_view* note) {
  const Gerg2008Density d = density(P, T, extrapolate);
  if (is_failure(d.status)) return d.status;
  const std::optional<Properties> p = state(d.D, T);
  if (!p) return Status::bad_input;
  out = *p;
  if (note) *note = d.note;
  return d.status;
}

Status Gerg2008Gas::properties_at_density(double D, double T, Properties& out, bool extrapolate) {
  if (!ready_) return Status::no_gas;
  if (!(std::isfinite(D) && D > 0 && std::isfinite(T) && T > 0)) return Status::bad_input;
  const std::optional<Properties> p = state(D, T);
  if (!p) return Status::bad_input;
  // The range belongs to (P, T): at (D, T) it is the equation's pressure that is checked.
  const Status s = p->P > 0 ? range(p->P, T, extrapolate) : Status::out_of_range;
  if (is_failure(s)) return s;
  out = *p;
  return s;
}

}  // namespace gasz
