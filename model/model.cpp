// The gas facade: set-up by method, one state, the batch on threads of its own, and
// prop_value, one property of a result.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "console/display.h"
#include "gasz/parse.h"
#include "model/engine.h"
#include "phase/fast_path.h"
#include "phase/phase.h"
#include "record/components.h"
#include "units/units.h"

namespace gasz::model {
namespace {

// Where a state lies: inside the range, inside the extended range, or outside both (a
// gas whose inputs lie outside the method's input ranges has every state outside).
enum class Where { inside, extended, outside };

Where where_is(const Facts& f, double P, double T) {
  auto within = [&](const std::array<double, 4>& box) {
    return T >= box[0] && T <= box[1] && P >= box[2] && P <= box[3];
  };
  if (!f.outside_inputs.empty()) return Where::outside;
  if (within(f.range)) return Where::inside;
  return within(f.extended) ? Where::extended : Where::outside;
}

bool refused(const Facts& f, double P, double T, const Options& opt) {
  return where_is(f, P, T) == Where::outside && !opt.extrapolate;
}

// The one verdict on a state (P, T) whose density search gave st and r.D: the range
// check, Z and Fpv in the menu program's order of operations (so the digits match its
// reports), and the status, the root's or the range's, whichever comes later in the
// vocabulary's order. A failure carries no values, and its note says why where a value
// was refused (no_root from a test of the root or of the state's stability).
void finish(const Facts& f, double P, double T, const Options& opt, Status st, Result& r) {
  const Where w = where_is(f, P, T);
  if (w == Where::outside && !opt.extrapolate) st = Status::out_of_range;
  if (!is_failure(st)) {
    const Point pt = point_from_density(f.RGAS, f.ZB, P, T, r.D);
    r.Z = pt.Z;
    r.Fpv = pt.Fpv;
    if (!(std::isfinite(r.D) && r.D > 0))
      st = refuse(kNoDensity, r);
    else if (!(std::isfinite(r.Z) && r.Z > 0))
      st = refuse(kNoZ, r);
    else if (!std::isfinite(r.Fpv))
      st = refuse(kNoFpv, r);
  }
  const Status range = w == Where::inside     ? Status::ok
                       : w == Where::extended ? Status::extended_range
                                              : Status::extrapolated;
  if (!is_failure(st) && static_cast<int>(range) > static_cast<int>(st)) st = range;
  r.status = st;
  if (is_failure(st)) {
    r.D = r.Z = r.Fpv = 0;
    if (st != Status::no_root) r.note = {};
  }
}

// What the phase check needs of a gas: its composition in GERG-2008's order, and
// the temperature above which no state of it needs the test.
struct PhaseGas {
  bool checkable = false;
  const std::array<double, 21>* z = nullptr;
  double above = 0;
};

Result at_pressure(Engine& e, const Facts& f, Method m, const PhaseGas& pg, State s,
                   const Options& opt) {
  Result r;
  if (!(std::isfinite(s.T) && std::isfinite(s.P) && s.T > 0 && s.P > 0)) {
    r.status = Status::bad_input;
    return r;
  }
  // A state the range refuses costs no density search, and no stability test.
  const bool props = opt.properties && method_info(m).helmholtz;
  if (refused(f, s.P, s.T, opt)) {
    finish(f, s.P, s.T, opt, Status::out_of_range, r);
    return r;
  }
  bool check = opt.phase_check && pg.checkable && !(s.T > pg.above);
  phase::Stability stab;
  if (check) {
    stab = phase::stability(*pg.z, s.T, s.P);
    if (stab.status == phase::Status::ok && !stab.stable) {
      finish(f, s.P, s.T, opt, Status::two_phase, r);
      return r;
    }
  }
  Status st = e.density(s.P, s.T, props, r);
  // Above the bound the test is skipped only where its answer is already known: a root
  // the method notes (GERG-2008's gas root beside denser ones, or its dense root) is
  // tested all the same, so a verdict never depends on whether the bound was traced.
  if (!check && opt.phase_check && pg.checkable && !is_failure(st) && e.noted_root()) {
    check = true;
    stab = phase::stability(*pg.z, s.T, s.P);
    if (stab.status == phase::Status::ok && !stab.stable) {
      finish(f, s.P, s.T, opt, Status::two_phase, r);
      return r;
    }
  }
  // Where the stability test could not judge the feed (GERG-2008 has no root of it), the
  // method's own refusal, with its reason, comes first; a root it does find cannot be
  // shown single-phase.
  if (check && !is_failure(st))
    st = stab.status != phase::Status::ok
             ? refuse(kPhaseUnjudged, r)
             : e.stable(stab.dense_root ? stab.D : 0, s.T, props, r, st);
  finish(f, s.P, s.T, opt, st, r);
  return r;
}

PhaseGas phase_gas(bool checkable, const std::array<double, 21>& z, double above) {
  return {checkable, &z, above};
}

}  // namespace

Gas::~Gas() = default;

std::unique_ptr<Gas> Gas::set_up(Method m, const GasDescription& desc, std::string& why,
                                 int* code) {
  int own = -1;
  if (code) *code = own;
  if (!method_info(m).available) {
    why = "the method " + std::string(method_info(m).name) + " is not in this build";
    return nullptr;
  }
  Facts f;
  std::unique_ptr<Engine> e;
  switch (m) {
    case Method::detailed:
      e = make_detailed(desc, f, why);
      break;
    case Method::gross:
      e = make_gross(desc, f, why, own);
      if (code) *code = own;
      break;
    case Method::gerg2008:
      e = make_gerg(desc, f, why);
      break;
  }
  if (!e) return nullptr;
  std::unique_ptr<Gas> g(new Gas);
  g->method_ = m;
  g->desc_ = desc;
  g->engine_ = std::move(e);
  g->ZB_ = f.ZB;
  g->DB_ = f.DB;
  g->M_ = f.M;
  g->RGAS_ = f.RGAS;
  g->range_ = f.range;
  g->extended_ = f.extended;
  g->outside_inputs_ = f.outside_inputs;
  g->characterized_ = f.characterized;
  // The composition methods' states are tested by GERG-2008 for the same composition.
  g->checkable_ = method_info(m).composition;
  if (g->checkable_)
    for (const ComponentInfo& c : kGasComponents) g->gerg_z_[c.gerg] = desc.percent[c.id - 1];
  return g;
}

// A run that asks for no calorific value (a log of D and Z) never pays for them.
const heating::Outcome& Gas::heating_outcome() const {
  std::call_once(heating_once_, [this] {
    if (desc_.has_composition || desc_.gross_of_composition)
      heating_outcome_ = summation(desc_, std::nullopt, std::nullopt, heating_);
    else
      heating_outcome_ = {heating::Status::empty,
                          "the calorific values need a composition, not gross inputs"};
  });
  return heating_outcome_;
}

const heating::Result& Gas::heating() const {
  heating_outcome();
  return heating_;
}

double Gas::phase_bound(const Options& opt) const {
  if (!(opt.phase_check && checkable_)) return 0;                            // no state is tested
  if (!opt.phase_fast_path) return std::numeric_limits<double>::infinity();  // every one is
  std::call_once(bound_once_, [this] { single_phase_above_ = phase::single_phase_above(gerg_z_); });
  return single_phase_above_;
}

Result Gas::compute(State s, const Options& opt) {
  const Facts f{ZB_, DB_, M_, RGAS_, range_, extended_, outside_inputs_, {}};
  return at_pressure(*engine_, f, method_, phase_gas(checkable_, gerg_z_, phase_bound(opt)), s,
                     opt);
}

Result Gas::compute_at_density(double D, double T, const Options& opt) {
  Result r;
  if (!(std::isfinite(D) && std::isfinite(T) && D > 0 && T > 0) ||
      !method_info(method_).helmholtz) {
    r.status = Status::bad_input;
    return r;
  }
  const Facts f{ZB_, DB_, M_, RGAS_, range_, extended_, outside_inputs_, {}};
  Properties p;
  std::string_view why;
  const Status st = engine_->at_density(D, T, p, why);
  if (is_failure(st)) {
    r.status = st;
    r.note = why;
    return r;
  }
  r.D = D;
  if (opt.properties) r.props = p;
  // The range belongs to (P, T): at (D, T) it is the equation's pressure that is judged.
  finish(f, p.P, T, opt, p.P > 0 ? st : Status::out_of_range, r);
  if (is_failure(r.status)) r.props = Properties{};
  return r;
}

unsigned compute_batch(const Gas& gas, std::span<const State> in, std::span<Result> out,
                       const Options& opt) {
  const std::size_t n = std::min(in.size(), out.size());
  if (n == 0) return 0;
  const Facts f{gas.ZB_, gas.DB_, gas.M_, gas.RGAS_, gas.range_, gas.extended_, gas.outside_inputs_,
                {}};
  unsigned threads = opt.threads > 0 ? static_cast<unsigned>(opt.threads)
                                     : std::max(1u, std::thread::hardware_concurrency());
  // A thread is worth its set-up only with a few hundred states to do.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, (n + 255) / 256));
  const PhaseGas pg = phase_gas(gas.checkable_, gas.gerg_z_, gas.phase_bound(opt));
  auto work = [&](std::size_t first, std::size_t last) {
    std::unique_ptr<Engine> e = gas.engine_->copy();
    for (std::size_t k = first; k < last; ++k)
      out[k] = at_pressure(*e, f, gas.method_, pg, in[k], opt);
  };
  if (threads <= 1) {
    work(0, n);
    return 0;
  }
  std::vector<std::thread> pool;
  const std::size_t chunk = (n + threads - 1) / threads;
  // The states of threads the system refuses are computed here, each as right after
  // the set-up like every other, so the bits are those of a full pool.
  std::size_t rest = n;
  unsigned refused = 0;
  try {
    pool.reserve(threads);
  } catch (const std::bad_alloc&) {
    rest = 0;
  }
  for (unsigned t = 0; t < threads && rest == n; ++t) {
    const std::size_t first = t * chunk, last = std::min(n, first + chunk);
    if (first >= last) break;
    try {
      pool.emplace_back(work, first, last);
    } catch (const std::system_error&) {
      rest = first;
    }
  }
  if (rest < n) {
    refused = static_cast<unsigned>((n - rest + chunk - 1) / chunk);
    work(rest, n);
  }
  for (std::thread& t : pool) t.join();
  return refused;
}

heating::Outcome summation(const GasDescription& d, const std::optional<heating::Amounts>& u,
                           const std::optional<heating::Correlation>& r, heating::Result& out) {
  heating::Gas g;
  for (std::size_t id = 0; id < d.percent.size(); ++id) {
    if (d.percent[id] == 0) continue;
    const std::optional<int> row = heating::row_of(parse::kComponents[id].name);
    if (!row)
      return {heating::Status::amount, "the summation method has no table row for " +
                                           std::string(parse::kComponents[id].name)};
    g.amount[*row] = d.percent[id];
  }
  g.u = u;
  g.r = r;
  return heating::summation(g, d.reference, out);
}

std::optional<heating::Value> reference_value(Prop p, const heating::Result& r) {
  if (!prop_info(p).reference) return std::nullopt;
  for (const heating::Quantity& q : heating::kQuantities)
    if (q.name == prop_info(p).name) return r.*q.value;
  return std::nullopt;
}

double prop_value(Prop p, State s, const Result& r, const Gas& gas) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (prop_info(p).reference) {
    const std::optional<heating::Value> v = reference_value(p, gas.heating());
    return v && gas.heating_outcome().ok() ? v->value : kNaN;
  }
  // A gas without a base state (a liquid at 60 F) has no ZB, DB or Fpv: missing, not 0.
  const bool base = gas.ZB() > 0;
  switch (p) {
    case Prop::T:
      return s.T;
    case Prop::P:
      return s.P;
    case Prop::ZB:
      return base ? gas.ZB() : kNaN;
    case Prop::DB:
      return base ? gas.DB() : kNaN;
    case Prop::M:
      return gas.M();
    default:
      break;
  }
  // The gross inputs are the gas's own, and only the gross method has them (HV only
  // its method 1).
  if (p == Prop::HV || p == Prop::RD) {
    const GasDescription& d = gas.description();
    if (gas.method() != Method::gross || d.has_composition) return kNaN;
    if (p == Prop::RD) return d.gross.RELDEN;
    return d.gross.method == 1 ? d.gross.HV : kNaN;
  }
  if (is_failure(r.status)) return kNaN;
  switch (p) {
    case Prop::D:
      return r.D;
    case Prop::rho: {
      console::MessageLog log;
      return units::UNITS(r.D, "D", "mol/dm^3", "kg/m^3", gas.M(), log);
    }
    case Prop::Z:
      return r.Z;
    case Prop::Fpv:
      return base ? r.Fpv : kNaN;
    default:
      break;
  }
  // Every other property is the method's own, where Properties holds it.
  const double Properties::*field = prop_info(p).field;
  return field ? r.props.*field : kNaN;
}

}  // namespace gasz::model
