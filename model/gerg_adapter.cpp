// GERG-2008 behind the gas facade: the one place that knows Gerg2008Gas.
#include <array>
#include <cmath>

#include "gasz/gerg2008.h"
#include "model/engine.h"
#include "properties/engine.h"
#include "record/components.h"

namespace gasz::model {
namespace {

class GergEngine final : public Engine {
  // The properties at (D, T), from the method, as the shared judgement takes them.
  auto at(double D, double T) {
    return [this, D, T](Properties& out) { return gas_.properties_at_density(D, T, out, true); };
  }

 public:
  explicit GergEngine(const GasDescription& desc) : desc_(desc) {}

  bool set_up(Facts& facts) {
    // The facade's percents are by screen ID.
    std::array<double, gerg::kComponents> amounts{};
    for (const ComponentInfo& c : kGasComponents) amounts[c.gerg] = desc_.percent[c.id - 1];
    if (!gas_.set_fractions(amounts)) return false;
    const Gerg2008Range n = Gerg2008Gas::kNormal, x = Gerg2008Gas::kExtended;
    // ZB and DB are 0 where the gas has no base state; Fpv then comes out 0.
    facts = {gas_.ZB(),
             gas_.DB(),
             gas_.molar_mass(),
             gerg::R_MPa,
             {n.Tmin, n.Tmax, 0, n.Pmax},
             {x.Tmin, x.Tmax, 0, x.Pmax},
             {},
             {}};
    return true;
  }
  const std::string& message() const { return gas_.message(); }

  std::unique_ptr<Engine> copy() const override { return std::make_unique<GergEngine>(*this); }

  Status density(double P, double T, bool properties, Result& r) override {
    // The facade has judged the range: here only the root counts.
    const Gerg2008Density d = gas_.density(P, T, true);
    if (is_failure(d.status)) return d.status;
    r.D = d.D;
    if (!(std::isfinite(d.D) && d.D > 0)) return refuse(kNoDensity, r);
    if (const std::string_view why = gas_.implausible(P, d.D, T); !why.empty())
      return refuse(why, r);
    last_root_ = d.root;
    if (properties && !root_properties(at(d.D, T), r)) return Status::no_root;
    r.note = d.note;
    return d.root == gerg::Root::gas ? Status::ok : Status::note;
  }

  // A stable state: "denser roots exist" no longer warns of anything, and where the
  // denser root is the stable one (a liquid-like feed) that root is the answer.
  Status stable(double D_dense, double T, bool properties, Result& r, Status st) override {
    if (D_dense > 0) {
      r.D = D_dense;
      r.note = {};
      if (properties && !root_properties(at(D_dense, T), r)) return Status::no_root;
      return Status::ok;
    }
    if (last_root_ != gerg::Root::gas_denser) return st;
    r.note = {};
    return Status::ok;
  }

  bool noted_root() const override { return last_root_ != gerg::Root::gas; }

  Status at_density(double D, double T, Properties& out, std::string_view& why) override {
    return judged_properties(at(D, T), out, why);
  }

 private:
  GasDescription desc_;
  Gerg2008Gas gas_;
  gerg::Root last_root_ = gerg::Root::none;
};

}  // namespace

std::unique_ptr<Engine> make_gerg(const GasDescription& desc, Facts& facts, std::string& why) {
  return set_up_composition<GergEngine>(
      desc, facts, why, "GERG-2008 needs a composition",
      [](const GergEngine& e) { return "GERG-2008 refuses the gas: " + e.message(); });
}

}  // namespace gasz::model
