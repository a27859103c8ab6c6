// The page's phase envelope (embind phaseEnvelope): the envelope of a composition as the
// series and special points the panel draws, and the phase of each computed state by the
// flash, both as the tool's envelope and flash rows give them.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>
#include <vector>

#include "phase/envelope.h"
#include "phase/rows.h"

namespace gasz::web {
namespace {

using emscripten::val;

struct Curve {
  std::string kind;
  std::vector<double> T, P;
};

val curve_object(const Curve& c) {
  val o = val::object();
  o.set("kind", c.kind);
  o.set("T", val::array(c.T));
  o.set("P", val::array(c.P));
  return o;
}

// percent: 21 mole percents by screen ID; T, P: the states to place (K, MPa). Gives
// { ok, message, series: [{kind: "dew"|"bubble", T, P}], points: [{kind, T, P}],
// phases: ["two"|"gas"|"liquid"|"" per state] }; a critical point ends the dew series
// and starts the bubble series, so that the curve is drawn whole.
val phase_envelope(val percent_in, val T_in, val P_in) {
  std::array<double, 21> percent{};
  const std::vector<double> x = emscripten::vecFromJSArray<double>(percent_in);
  for (std::size_t i = 0; i < x.size() && i < percent.size(); ++i) percent[i] = x[i];
  const phase::Envelope e = phase::envelope(phase::fractions_of_percent(percent));
  Curve dew{"dew", {}, {}}, bubble{"bubble", {}, {}};
  val points = val::array();
  for (const phase::EnvelopePoint& p : e.points) {
    const bool critical = p.kind == phase::EnvelopeKind::critical;
    if (p.feed_vapour || critical) {
      dew.T.push_back(p.T);
      dew.P.push_back(p.P);
    }
    if (!p.feed_vapour || critical) {
      bubble.T.push_back(p.T);
      bubble.P.push_back(p.P);
    }
    if (p.kind != phase::EnvelopeKind::dew && p.kind != phase::EnvelopeKind::bubble) {
      val o = val::object();
      o.set("kind", std::string(phase::kind_text(p.kind)));
      o.set("T", p.T);
      o.set("P", p.P);
      points.call<void>("push", o);
    }
  }
  val series = val::array();
  if (!dew.T.empty()) series.call<void>("push", curve_object(dew));
  if (!bubble.T.empty()) series.call<void>("push", curve_object(bubble));

  const std::vector<double> T = emscripten::vecFromJSArray<double>(T_in);
  const std::vector<double> P = emscripten::vecFromJSArray<double>(P_in);
  const phase::Composition z = phase::composition_of_percent(percent);
  val phases = val::array();
  for (std::size_t k = 0; k < T.size() && k < P.size(); ++k) {
    const phase::FlashRow r = phase::flash_row(z, T[k], P[k], false);
    phases.call<void>("push", r.done ? std::string(phase::label_text(r.label)) : std::string());
  }
  val out = val::object();
  out.set("ok", e.status == phase::Status::ok);
  out.set("message", e.message);
  out.set("series", series);
  out.set("points", points);
  out.set("phases", phases);
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(gasz_phase_envelope) { emscripten::function("phaseEnvelope", &phase_envelope); }

}  // namespace gasz::web
