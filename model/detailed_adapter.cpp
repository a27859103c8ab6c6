// The detailed method behind the gas facade: the one place that knows DetailedGas.

#include <cmath>

#include "gasz/detail.h"
#include "model/engine.h"
#include "properties/engine.h"

namespace gasz::model {
namespace {

// The properties at the density the adapter found, with the range left to the facade
// (which may have been asked to extrapolate).
class HelmholtzDetailed : public DetailedGas {
 public:
  Status state(double D, double T, Properties& out) {
    return method_.properties_at_density(D, T, out);
  }
  std::string_view implausible(double P, double D, double T) {
    return method_.implausible(P, D, T);
  }
};

class DetailedEngine final : public Engine {
  // The properties at (D, T), from the method, as the shared judgement takes them.
  auto at(double D, double T) {
    return [this, D, T](Properties& out) { return gas_.state(D, T, out); };
  }

 public:
  explicit DetailedEngine(const GasDescription& desc) : desc_(desc) {}

  bool set_up(Facts& facts) {
    if (!gas_.set_composition(desc_.percent)) return false;
    // The set-up ends with the base state, which leaves the virial coefficient
    // at the base temperature in the cache: the first guess of every state.
    BVIR0_ = gas_.method().tmp.BVIR;
    facts = record_facts(gas_);
    return true;
  }

  std::unique_ptr<Engine> copy() const override { return std::make_unique<DetailedEngine>(*this); }

  Status density(double P, double T, bool properties, Result& r) override {
    gas_.messages().reset();
    const detail::Density d = gas_.DDETAIL(P, T, BVIR0_);
    r.D = d.D;
    // The default density of CODE 1 and 3, and the last iterate of a search that ran
    // out of evaluations, are no root at that state.
    if (is_failure(d.status)) return d.status;
    if (!(std::isfinite(d.D) && d.D > 0)) return refuse(kNoDensity, r);
    if (const std::string_view why = gas_.implausible(P, d.D, T); !why.empty())
      return refuse(why, r);
    if (properties && !root_properties(at(r.D, T), r)) return Status::no_root;
    if (d.status == Status::note)
      r.note =
          "CODE=2: density in braket exceeds maximum allowable density, default procedure used";
    return d.status;
  }

  Status at_density(double D, double T, Properties& out, std::string_view& why) override {
    return judged_properties(at(D, T), out, why);
  }

 private:
  GasDescription desc_;
  HelmholtzDetailed gas_;
  double BVIR0_ = 0;
};

}  // namespace

std::unique_ptr<Engine> make_detailed(const GasDescription& desc, Facts& facts, std::string& why) {
  return set_up_composition<DetailedEngine>(
      desc, facts, why, "the detailed method needs a composition", [](const DetailedEngine&) {
        return "the gas cannot be characterized by the detailed method";
      });
}

}  // namespace gasz::model
