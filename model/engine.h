// The one face every method's adapter shows the gas facade: a state in, a result out,
// and a copy of itself for another thread; record_facts, refuse, the judged properties and
// the reasons, what the adapters share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gasz/common.h"
#include "gasz/model.h"
#include "properties/engine.h"

namespace gasz::model {

// What a set-up publishes about the gas.
struct Facts {
  double ZB = 0, DB = 0, M = 0, RGAS = 0;
  std::array<double, 4> range{};          // TMIN, TMAX, PMIN, PMAX
  std::array<double, 4> extended{};       // the same, of the extended range (or range again)
  std::string outside_inputs;             // empty, or the input outside the method's input ranges
  std::array<double, 5> characterized{};  // the gross method's fractions (HC, N2, CO2, H2, CO)
};

class Engine {
 public:
  virtual ~Engine() = default;
  // A plain copy of the gas: its results are the same bits as this one's, which are
  // those of the gas right after its set-up (the methods' caches give back exactly
  // what they would compute).
  virtual std::unique_ptr<Engine> copy() const = 0;
  // D by the method's density search from the state its set-up left, in its own
  // status; Z, Fpv and the range are the facade's. Writes D and, when asked and
  // offered, the properties.
  virtual Status density(double P, double T, bool properties, Result& r) = 0;
  // The properties at (D, T), with no range check: ok; bad_input where the method gives
  // none (no Helmholtz form, a state without finite properties); no_root for a state
  // that is not stable. why names the failed test.
  virtual Status at_density(double, double, Properties&, std::string_view& why) {
    why = {};
    return Status::bad_input;
  }
  // After density() gave st at a state the phase check found stable: the status and
  // root to report. D_dense > 0 when the state's lowest Gibbs energy is on that denser
  // root. The method's own root stands unless it is GERG-2008's.
  virtual Status stable(double /*D_dense*/, double /*T*/, bool /*properties*/, Result&, Status st) {
    return st;
  }
  // True when the last density() found a root that stable() may change.
  virtual bool noted_root() const { return false; }
};

// Why a density search's result is not given: the texts of Result::note with no_root.
inline constexpr std::string_view kNoDensity = "the density is not a finite positive number";
inline constexpr std::string_view kNoEquation = props::kMissesPressure;
inline constexpr std::string_view kNoZ = "Z is not a finite positive number";
inline constexpr std::string_view kNoFpv = "Fpv is not a finite number";
inline constexpr std::string_view kPhaseUnjudged =
    "the phase check found no GERG-2008 root of the composition here, so the state cannot be "
    "shown single-phase";

// A state refused with the reason: no_root, the reason in r.note.
inline Status refuse(std::string_view why, Result& r) {
  r.note = why;
  return Status::no_root;
}

// The properties `compute(out)` gives, judged as Engine::at_density judges them.
template <class Compute>
Status judged_properties(Compute&& compute, Properties& out, std::string_view& why) {
  if (is_failure(compute(out))) {
    why = props::kNotFinite;
    return Status::bad_input;
  }
  why = props::unstable(out);
  return why.empty() ? Status::ok : Status::no_root;
}

// A root's properties into r.props; false, with the failed test in r.note, where the
// state is refused (no_root).
template <class Compute>
bool root_properties(Compute&& compute, Result& r) {
  std::string_view why;
  if (judged_properties(compute, r.props, why) == Status::ok) return true;
  refuse(why, r);
  return false;
}

// The facts of a gas object of the program's own methods, which keep them in the
// program's set-up record; they have no extended range.
inline Facts record_facts(const GasRecord& gas) {
  const Range rg = gas.range();
  Facts f{gas.ZB(), gas.DB(), gas.MRMIX(), gas.RGAS(), {rg.TMIN, rg.TMAX, rg.PMIN, rg.PMAX},
          {},       {}};
  f.extended = f.range;
  return f;
}

// The set-up shared by the composition methods: an E (with bool set_up(Facts&)) for
// desc, or none with the reason: no composition, or refused(e) when the set-up fails.
template <class E, class Refused>
std::unique_ptr<Engine> set_up_composition(const GasDescription& desc, Facts& facts,
                                           std::string& why, std::string_view needs,
                                           Refused&& refused) {
  if (!desc.has_composition) {
    why = needs;
    return nullptr;
  }
  auto e = std::make_unique<E>(desc);
  if (!e->set_up(facts)) {
    why = refused(*e);
    return nullptr;
  }
  return e;
}

// The adapters: the gas of desc for the method, or none with the reason.
std::unique_ptr<Engine> make_detailed(const GasDescription& desc, Facts& facts, std::string& why);
std::unique_ptr<Engine> make_gross(const GasDescription& desc, Facts& facts, std::string& why,
                                   int& code);
std::unique_ptr<Engine> make_gerg(const GasDescription& desc, Facts& facts, std::string& why);

}  // namespace gasz::model
