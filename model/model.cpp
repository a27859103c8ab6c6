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
#include "model/engine.h"
#include "units/units.h"

namespace gasz::model {
namespace {

// Z and Fpv in the menu program's order of operations, so the digits match its reports.
Result finish(Engine& e, const Facts& f, Method m, State s, const Options& opt) {
  Result r;
  if (!(std::isfinite(s.T) && std::isfinite(s.P) && s.T > 0 && s.P > 0)) {
    r.status = Status::bad_input;
    return r;
  }
  auto within = [&](const std::array<double, 4>& box) {
    return s.T >= box[0] && s.T <= box[1] && s.P >= box[2] && s.P <= box[3];
  };
  const bool inside = within(f.range), extended = !inside && within(f.extended);
  if (!inside && !extended && !opt.extrapolate) {
    r.status = Status::out_of_range;
    return r;
  }
  const bool props = opt.properties && method_info(m).helmholtz;
  Status st = e.density(s.P, s.T, props, r);
  if (!is_failure(st)) {
    r.Z = s.P / (r.D * f.RGAS * s.T);
    r.Fpv = std::sqrt(f.ZB / r.Z);
    if (!(std::isfinite(r.D) && r.D > 0 && std::isfinite(r.Z) && std::isfinite(r.Fpv)))
      st = Status::no_root;
  }
  // The later of the root's status and the range's, in the vocabulary's order.
  const Status where = inside     ? Status::ok
                       : extended ? Status::extended_range
                                  : Status::extrapolated;
  if (!is_failure(st) && static_cast<int>(where) > static_cast<int>(st)) st = where;
  r.status = st;
  if (is_failure(st)) r.D = r.Z = r.Fpv = 0;
  return r;
}

}  // namespace

Gas::~Gas() = default;

std::unique_ptr<Gas> Gas::set_up(Method m, const GasDescription& desc, std::string& why) {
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
      e = make_gross(desc, f, why);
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
  return g;
}

Result Gas::compute(State s, const Options& opt) {
  const Facts f{ZB_, DB_, M_, RGAS_, range_, extended_};
  return finish(*engine_, f, method_, s, opt);
}

unsigned compute_batch(const Gas& gas, std::span<const State> in, std::span<Result> out,
                       const Options& opt) {
  const std::size_t n = std::min(in.size(), out.size());
  if (n == 0) return 0;
  const Facts f{gas.ZB_, gas.DB_, gas.M_, gas.RGAS_, gas.range_, gas.extended_};
  unsigned threads = opt.threads > 0 ? static_cast<unsigned>(opt.threads)
                                     : std::max(1u, std::thread::hardware_concurrency());
  // A thread is worth its set-up only with a few hundred states to do.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, (n + 255) / 256));
  auto work = [&](std::size_t first, std::size_t last) {
    std::unique_ptr<Engine> e = gas.engine_->copy();
    for (std::size_t k = first; k < last; ++k) out[k] = finish(*e, f, gas.method_, in[k], opt);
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

double prop_value(Prop p, State s, const Result& r, const Gas& gas) {
  switch (p) {
    case Prop::T:
      return s.T;
    case Prop::P:
      return s.P;
    case Prop::ZB:
      return gas.ZB();
    case Prop::DB:
      return gas.DB();
    case Prop::M:
      return gas.M();
    default:
      break;
  }
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (is_failure(r.status)) return kNaN;
  const Properties& h = r.props;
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
      return r.Fpv;
    case Prop::W:
      return h.W;
    case Prop::H:
      return h.H;
    case Prop::U:
      return h.U;
    case Prop::G:
      return h.G;
    case Prop::S:
      return h.S;
    case Prop::Cp:
      return h.Cp;
    case Prop::Cv:
      return h.Cv;
    case Prop::JT:
      return h.JT;
    case Prop::kappa:
      return h.kappa;
    case Prop::dPdD:
      return h.dPdD;
    case Prop::d2PdD2:
      return h.d2PdD2;
    case Prop::dPdT:
      return h.dPdT;
    case Prop::T:
    case Prop::P:
    case Prop::ZB:
    case Prop::DB:
    case Prop::M:
      break;
  }
  return kNaN;
}

}  // namespace gasz::model
