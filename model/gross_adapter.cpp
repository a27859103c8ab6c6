// The gross method behind the gas facade: the one place that knows GrossGas.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gasz/gross.h"
#include "gross/ranges.h"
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
    facts.characterized = gas_.XGROSS();
    return IERR;
  }

  std::unique_ptr<Engine> copy() const override { return std::make_unique<GrossEngine>(*this); }
  const GrossGas& gas() const { return gas_; }

  Status density(double P, double T, bool, Result& r) override {
    gas_.messages().reset();
    const gross::Density d = gas_.DGROSS(P, T);
    r.D = d.D;
    if (d.status != Status::ok) return Status::no_root;
    if (!(std::isfinite(d.D) && d.D > 0)) return refuse(kNoDensity, r);
    // The search stops within 1e-6 P below 1 MPa and 1e-6 MPa above, or where its
    // interpolation breaks down, which need not be near a root.
    if (!(std::fabs(gas_.PGROSS(d.D, T) - P) <= 2e-6 * std::min(P, 1.0)))
      return refuse(kNoEquation, r);
    return Status::ok;
  }

 private:
  GasDescription desc_;
  FractionGross gas_;
};

// Empty, or why inputs no characterization can take are refused before it runs.
std::string invalid_inputs(const GrossDescription& g) {
  if (g.method != 1 && g.method != 2) return "a gross input method other than 1 or 2";
  for (double x : {g.HV, g.RELDEN, g.N2, g.CO2, g.H2, g.CO})
    if (!std::isfinite(x) || x < 0) return "the gross inputs must be numbers of 0 or more";
  for (double x : {g.TREFHV, g.TREFDR, g.PREF})
    if (!std::isfinite(x) || x <= 0) return "the reference conditions must be above 0";
  if (!(g.RELDEN > 0)) return "the relative density must be above 0";
  return {};
}

// A message line without the blanks and asterisks the method frames it with.
std::string_view trimmed(std::string_view l) {
  const std::size_t a = l.find_first_not_of(" *");
  if (a == std::string_view::npos) return {};
  return l.substr(a, l.find_last_not_of(" *") - a + 1);
}

// The fewest digits that read back as x (the page's C++ library has no to_chars of
// a double, so by printf's own rounding).
std::string shortest(double x) {
  char buf[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    if (std::strtod(buf, nullptr) == x) break;
  }
  return buf;
}

// Empty, or why a characterization that returned 0 still gave no gas: it wrote
// messages on the way (an invalid virial term, a base state without a bounded root),
// or its molar mass or base state is one no mixture of the components has.
std::string not_characterized(const GrossGas& gas, int& code) {
  const console::MessageLog& log = gas.messages();
  if (!log.lines.empty()) {
    std::string said;
    for (const std::string& l : log.lines) {
      const std::string_view t = trimmed(l);
      if (t.empty() || said.find(t) != std::string::npos) continue;
      said.append(said.empty() ? "" : "; ").append(t);
    }
    code = said.find("VIRGS") != std::string::npos ? gross::kInvalidVirial : gross::kNoUsableGas;
    return "the characterization failed: " + said;
  }
  // Hydrogen is the lightest component: below its molar mass there is no gas.
  constexpr double kLightest = 2.01588;
  if (!(gas.MRMIX() >= kLightest && std::isfinite(gas.MRMIX()))) {
    code = gross::kInvalidInputs;
    return "the inputs give a molar mass of " + shortest(gas.MRMIX()) +
           " g/mol, which no gas has (check the relative density and reference pressure)";
  }
  if (!(gas.ZB() > 0 && std::isfinite(gas.ZB()) && gas.DB() > 0 && std::isfinite(gas.DB()))) {
    code = gross::kNoUsableGas;
    return "the characterized gas has no base state";
  }
  return {};
}

}  // namespace

GrossDescription gross_from_percent(int method, double HV, double RELDEN, double N2, double CO2,
                                    double H2, double CO) {
  GrossDescription g;
  g.method = method;
  g.HV = method == 1 ? HV : 0;
  g.RELDEN = RELDEN;
  g.N2 = method == 2 ? N2 / 100 : 0;
  g.CO2 = CO2 / 100;
  g.H2 = H2 / 100;
  g.CO = CO / 100;
  return g;
}

std::unique_ptr<Engine> make_gross(const GasDescription& desc, Facts& facts, std::string& why,
                                   int& code) {
  if (desc.has_composition) {
    why = "the gross method needs gross inputs (heating value, relative density ...)";
    return nullptr;
  }
  const GrossDescription& g = desc.gross;
  why = invalid_inputs(g);
  if (!why.empty()) {
    code = g.method != 1 && g.method != 2 ? gross::kBadInputMethod : gross::kInvalidInputs;
    return nullptr;
  }
  const std::string outside = gross::outside_input_ranges(g.method, g.HV, g.RELDEN, g.N2, g.CO2,
                                                          g.H2, g.CO, g.TREFHV, g.TREFDR, g.PREF);
  auto e = std::make_unique<GrossEngine>(desc);
  code = e->set_up(facts);
  facts.outside_inputs = outside;
  if (code == gross::kOk) {
    why = not_characterized(e->gas(), code);
    if (why.empty()) return e;
    if (!outside.empty()) why = outside;
    return nullptr;
  }
  switch (code) {
    case gross::kInvalidVirial:
      why = "invalid virial terms: check the gas description";
      break;
    case gross::kConflictingInputs:
      why = "the relative density, heating value and CO2 contradict each other";
      break;
    case gross::kNoConvergence:
      why = "the characterization did not converge";
      break;
    default:
      why = "the gas cannot be characterized by the gross method";
  }
  // A refusal that an input range explains names the input.
  if (!outside.empty()) why = outside;
  return nullptr;
}

}  // namespace gasz::model
