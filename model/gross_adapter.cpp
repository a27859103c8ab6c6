// The gross method behind the gas facade: the one place that knows GrossGas.

#include "gasz/gross.h"
#include "model/engine.h"

namespace gasz::model {
namespace {

// GrossGas takes percents; the facade hands over fractions as the gross menu and a
// setup file leave them, so they go into the record unchanged.
class FractionGross : public GrossGas {
 public:
  int set_fractions(const GrossDescription& g) { return characterize(g, g.N2, g.CO2, g.H2, g.CO); }
};

class GrossEngine final : public Engine {
 public:
  explicit GrossEngine(const GasDescription& desc) : desc_(desc) {}

  int set_up(Facts& facts) {
    const int IERR = gas_.set_fractions(desc_.gross);
    facts = record_facts(gas_);
    return IERR;
  }

  std::unique_ptr<Engine> copy() const override { return std::make_unique<GrossEngine>(*this); }

  Status density(double P, double T, bool, Result& r) override {
    gas_.messages().reset();
    const gross::Density d = gas_.DGROSS(P, T);
    r.D = d.D;
    return d.status == Status::ok && d.D > 0 ? Status::ok : Status::no_root;
  }

 private:
  GasDescription desc_;
  FractionGross gas_;
};

}  // namespace

std::unique_ptr<Engine> make_gross(const GasDescription& desc, Facts& facts, std::string& why) {
  if (desc.has_composition) {
    why = "the gross method needs gross inputs (heating value, relative density ...)";
    return nullptr;
  }
  auto e = std::make_unique<GrossEngine>(desc);
  switch (e->set_up(facts)) {
    case gross::kOk:
      return e;
    case gross::kInvalidVirial:
      why = "invalid virial terms: check the gas description";
      break;
    case gross::kConflictingInputs:
      why = "the relative density, heating value and CO2 contradict each other";
      break;
    case gross::kNoConvergence:
      why = "the characterization did not converge";
      break;
    case gross::kBadInputMethod:
      why = "a gross input method other than 1 or 2";
      break;
    default:
      why = "the gas cannot be characterized by the gross method";
  }
  return nullptr;
}

}  // namespace gasz::model
