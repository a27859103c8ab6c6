// A gas of any method behind one face: set up from a description, then one state or a
// batch of states (P, T) with a status each, and the properties the caller asks for.
//
//   gasz::model::GasDescription gas;
//   gas.percent[0] = 90; gas.percent[1] = 10;            // methane, ethane (screen order)
//   std::string why;
//   auto g = gasz::model::Gas::set_up(gasz::model::Method::detailed, gas, why);
//   if (!g) return fail(why);
//   std::vector<gasz::model::State> states = {{288.15, 6.0}, {300, 10}};
//   std::vector<gasz::model::Result> out(states.size());
//   gasz::model::compute_batch(*g, states, out, {});
//
// Every state is computed as it would be right after the gas's set-up: its result
// depends only on the gas and the state, never on what was computed before it, on
// the order of the states or on the number of threads. The menu program keeps its
// own sequential path; this face is for the command line, Python, the web page and the
// C interface.
//
// No console, no files, no globals: the library writes nothing anywhere.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gasz/heating.h"
#include "gasz/properties.h"
#include "gasz/vocabulary.h"

namespace gasz::model {

enum class Method : int { detailed, gross, gerg2008 };

struct MethodInfo {
  Method method;
  std::string_view name;  // as typed in --method, Python keys
  bool composition;       // true: set up from a composition; false: from gross inputs
  bool available;         // false: not in this build of the library
  bool helmholtz;         // true: gives the Helmholtz properties (W, H, S, Cp ...)
  std::string_view description;
};

// One entry per method; a method joins the library as an entry here and its adapter.
inline constexpr std::array<MethodInfo, 3> kMethods = {{
    {Method::detailed, "detailed", true, true, true, "the 58-term detailed characterization"},
    {Method::gross, "gross", false, true, false, "the virial gross characterization"},
    {Method::gerg2008, "gerg2008", true, true, true, "GERG-2008, the wide-range equation"},
}};

constexpr const MethodInfo& method_info(Method m) { return kMethods[static_cast<int>(m)]; }

constexpr std::optional<Method> find_method(std::string_view name) {
  for (const MethodInfo& m : kMethods)
    if (m.name == name) return m.method;
  return std::nullopt;
}

// True when method m gives property p.
constexpr bool offers(Method m, Prop p) {
  const PropInfo& i = prop_info(p);
  return (!i.helmholtz || method_info(m).helmholtz) && (!i.reference || method_info(m).composition);
}

// The gross description of a gas, as the gross menu stores it: percents already
// turned into mole fractions (percent / 100), so a value read from a setup file
// goes in unchanged.
struct GrossDescription {
  int method = 1;     // 1: HV, RELDEN and CO2; 2: RELDEN, N2 and CO2; both take H2 and CO
  double HV = 0;      // MJ/m^3, volumetric gross heating value (method 1)
  double RELDEN = 0;  // relative density
  double N2 = 0;      // mole fraction (method 2)
  double CO2 = 0;
  double H2 = 0;
  double CO = 0;
  double TREFHV = 298.15;  // K, combustion basis of HV
  double TREFDR = 273.15;  // K, flow basis of HV and RELDEN
  double PREF = 0.101325;  // MPa, flow basis
};

// Gross inputs as a front end shows them, contents in mole percent, as the facade keeps
// them: fractions (percent / 100, as the gross menu turns them), HV only for method 1
// and N2 only for method 2, on the default reference conditions.
GrossDescription gross_from_percent(int method, double HV, double RELDEN, double N2, double CO2,
                                    double H2, double CO);

// A gas: a composition for the composition methods, gross inputs for the gross method.
struct GasDescription {
  std::array<double, 21> percent{};  // mole percent by screen ID, [0] methane ... [20] CO
  bool has_composition = true;
  GrossDescription gross;
  // Gross inputs computed from `percent`, which is kept: the reference properties are
  // then those of that composition.
  bool gross_of_composition = false;
  // Where the reference properties (GCV ... Mref) of a composition are taken.
  heating::Conditions reference;
};

struct State {
  double T = 0;  // K
  double P = 0;  // MPa absolute
};

// What a caller wants beyond D, Z and Fpv.
struct Options {
  bool extrapolate = false;  // compute outside the (extended) range, status "extrapolated"
  bool properties = false;   // fill Result::props (only for a method that offers them)
  // A composition method's state is first tested for stability by GERG-2008 for the
  // gas's composition: one inside the two-phase region is two_phase, and a stable one
  // whose lowest Gibbs energy is on a denser root gets that root from GERG-2008.
  // The gross method has no composition and is never tested.
  bool phase_check = true;
  // Skip the test above the gas's highest cricondentherm (plus a margin), traced once per
  // gas at its first tested state. Off, every state gets the test and no envelope is
  // traced: cheaper for a gas of a few states. The verdicts and the bits are the same
  // either way.
  bool phase_fast_path = true;
  int threads = 1;  // compute_batch: threads to use (0: all cores)
};

struct Result {
  Status status = Status::no_gas;
  double D = 0;           // mol/dm^3
  double Z = 0;           // P/(D R T) with the given P
  double Fpv = 0;         // sqrt(ZB/Z)
  Properties props;       // with Options::properties, for a method that offers them
  std::string_view note;  // what the status note means (static text); empty otherwise
};

class Engine;  // one per method, behind the adapters

// One gas, set up once; cheap to compute with, safe to share between threads
// (every call works on a copy of the method's state of its own).
class Gas {
 public:
  // The gas of `desc` for method m, or none with the reason in `why`; *code, when
  // given, receives the method's own set-up code: the gross method's IERR (0 when set
  // up, kInvalidInputs or kBadInputMethod for inputs refused before it ran), -1 for a
  // method without one.
  static std::unique_ptr<Gas> set_up(Method m, const GasDescription& desc, std::string& why,
                                     int* code = nullptr);
  ~Gas();
  Gas(const Gas&) = delete;
  Gas& operator=(const Gas&) = delete;

  Method method() const { return method_; }
  const GasDescription& description() const { return desc_; }
  double ZB() const { return ZB_; }
  double DB() const { return DB_; }  // mol/dm^3
  double M() const { return M_; }    // g/mol
  double RGAS() const { return RGAS_; }
  // The range of validity: TMIN, TMAX (K), PMIN, PMAX (MPa); inside it a state is "ok".
  std::array<double, 4> range() const { return range_; }
  // The extended range, the same four: outside range() and inside it a state is
  // computed with the status "extended range" (GERG-2008: 60-700 K, up to 70 MPa). A
  // method without one gives range() again.
  std::array<double, 4> extended_range() const { return extended_; }
  // The summation method's results for a composition at description().reference,
  // worked out at the first call (from any thread); the outcome says why there are none
  // (gross inputs, or refused).
  const heating::Outcome& heating_outcome() const;
  const heating::Result& heating() const;

  // Empty, or the gross input outside the method's input ranges ("relative density 0.9
  // outside 0.554 to 0.87"): every state of such a gas is then out of range, or
  // extrapolated when asked for.
  const std::string& outside_inputs() const { return outside_inputs_; }
  // The gross method's characterized mole fractions: equivalent hydrocarbon, N2, CO2,
  // H2, CO (zeros for the other methods).
  const std::array<double, 5>& characterized() const { return characterized_; }

  // One state, as right after the set-up (and, with Options::phase_check, its
  // stability test: compute_at_density judges the state as it is and runs none).
  // Not for two threads at once on one Gas:
  // use compute_batch, which gives each thread its own copy.
  Result compute(State s, const Options& opt = {});
  // The properties at density D (mol/dm^3) and T, for a method that offers them (else
  // bad_input): the range is judged at T and the equation's pressure props.P, and Z
  // and Fpv are formed with that pressure.
  Result compute_at_density(double D, double T, const Options& opt = {});

 private:
  Gas() = default;
  friend unsigned compute_batch(const Gas&, std::span<const State>, std::span<Result>,
                                const Options&);
  Method method_ = Method::detailed;
  GasDescription desc_;
  std::unique_ptr<Engine> engine_;
  double ZB_ = 0, DB_ = 0, M_ = 0, RGAS_ = 0;
  std::array<double, 4> range_{}, extended_{};
  std::string outside_inputs_;
  std::array<double, 5> characterized_{};
  // For the phase check: the composition in GERG-2008's order, and the temperature
  // above which the gas is single-phase at every pressure (+infinity: none known). The
  // envelope that bound comes from costs milliseconds: it is traced once, when a state
  // is first computed with the check, so a gas computed without it never pays.
  bool checkable_ = false;
  std::array<double, 21> gerg_z_{};
  mutable std::once_flag bound_once_;
  mutable double single_phase_above_ = 0;
  double phase_bound(const Options& opt) const;
  mutable std::once_flag heating_once_;
  mutable heating::Outcome heating_outcome_;
  mutable heating::Result heating_;
};

// Every state of `in` into the same row of `out` (same sizes), each as right after
// the set-up, on opt.threads threads, each with its own copy of the gas. A thread the
// system refuses to start leaves its states to the calling thread, with the same
// bits; the number of such threads is returned (0 when every one started).
unsigned compute_batch(const Gas& gas, std::span<const State> in, std::span<Result> out,
                       const Options& opt);

// Property p of the state s that gave r, in the vocabulary's units (rho by UNITS from
// D and the gas's M). T and P are the state as asked and ZB, DB, M, HV, RD and the
// reference properties the gas's own, whatever r says (HV and RD NaN but for the gross
// method, HV but for its method 1; a reference property NaN when the gas has no heating()
// result); every other property is NaN where r failed; ZB, DB and Fpv are NaN
// for a gas without a base state (ZB() == 0), though Result::Fpv is 0 there.
double prop_value(Prop p, State s, const Result& r, const Gas& gas);

// The summation method on the composition of `d` (mole percents by screen ID) at
// d.reference, with the uncertainties `u` (in mole percent) and correlations `r` in the
// method's table order, when given.
heating::Outcome summation(const GasDescription& d, const std::optional<heating::Amounts>& u,
                           const std::optional<heating::Correlation>& r, heating::Result& out);

// The result of the summation method that reference property p names; none for a
// property that is not one.
std::optional<heating::Value> reference_value(Prop p, const heating::Result& r);

}  // namespace gasz::model
