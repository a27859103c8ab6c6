// The calculator page's "Phase envelope" panel: the dew and bubble curves of the gas's
// composition by GERG-2008, its critical point, cricondenbar and cricondentherm, and the
// computed states coloured by their phase, drawn on a canvas. The worker computes it
// all (phaseEnvelope); this file only asks, keeps the answer and draws it.
"use strict";

window.GaszEnvelope = (function () {
  const $ = (id) => document.getElementById(id);
  // States placed on the envelope at most: each costs the worker a flash.
  const MAX_STATES = 2000;
  const CURVE_COLORS = { dew: "#1f77b4", bubble: "#d62728" };
  const PHASE_COLORS = { two: "#ff7f0e", gas: "#2ca02c", liquid: "#9467bd", "": "#9aa5b1" };
  const PHASE_NAMES = { two: "two phases", gas: "gas", liquid: "liquid", "": "not flashed" };
  const MARKS = { critical: "C", cricondenbar: "B", cricondentherm: "T" };

  let asked = 0;     // the id of the last request
  let shown = null;  // the answer drawn: { series, points, T, P, phases }

  function clear() {
    asked++;
    shown = null;
    const box = $("envelope");
    box.dataset.series = "[]";
    box.dataset.points = "[]";
    box.dataset.ready = "false";
    $("envelope-note").textContent = "";
    $("envelope-legend").replaceChildren();
    const c = $("envelope-canvas");
    c.getContext("2d").clearRect(0, 0, c.width, c.height);
  }

  // Asks the worker (post: its postMessage) for the envelope of percent (mole % by
  // screen ID) with the states T[i], P[i] (K, MPa) on it.
  function ask(post, percent, T, P) {
    clear();
    const n = Math.min(T.length, MAX_STATES);
    const id = asked;
    $("envelope-note").textContent = "computing the envelope…";
    post({ type: "envelope", id, percent, T: Array.from(T.slice(0, n)),
      P: Array.from(P.slice(0, n)) });
  }

  // A gas without a composition has no envelope to draw.
  function none(why) {
    clear();
    $("envelope-note").textContent = why;
  }

  function take(m, lib, u) {
    if (m.id !== asked) return;  // a later request replaced it
    if (m.error) { none(`no envelope: ${m.error}`); return; }
    shown = m;
    const box = $("envelope");
    box.dataset.series = JSON.stringify(m.series);
    box.dataset.points = JSON.stringify(m.points);
    $("envelope-note").textContent = m.ok ? "" : `the trace stopped early: ${m.message}`;
    if (!m.series.length) $("envelope-note").textContent = `no envelope: ${m.message}`;
    draw(lib, u);
    box.dataset.ready = "true";
  }

  // Round steps of 1, 2 or 5 times a power of ten, about `count` of them over [lo, hi].
  function ticks(lo, hi, count) {
    const raw = (hi - lo) / count;
    const p = Math.pow(10, Math.floor(Math.log10(raw)));
    const step = [1, 2, 5, 10].map((k) => k * p).find((s) => s >= raw) || raw;
    const out = [];
    for (let v = Math.ceil(lo / step) * step; v <= hi + step * 1e-9; v += step) out.push(v);
    return out;
  }

  function draw(lib, u) {
    if (!shown) return;
    const c = $("envelope-canvas");
    const width = Math.max(320, c.parentElement.clientWidth || 800);
    c.width = width;
    const ctx = c.getContext("2d");
    ctx.clearRect(0, 0, c.width, c.height);
    const T = (xs) => Array.from(lib.toDisplayAll("T", u.T, xs, 0));
    const P = (xs) => Array.from(lib.toDisplayAll("P", u.P, xs, 0));
    const curves = shown.series.map((s) => ({ kind: s.kind, x: T(s.T), y: P(s.P) }));
    const marks = shown.points.map((p) => ({ kind: p.kind, x: T([p.T])[0], y: P([p.P])[0] }));
    const states = { x: T(shown.T), y: P(shown.P), phase: shown.phases };
    const xs = curves.flatMap((s) => s.x).concat(states.x).filter(Number.isFinite);
    const ys = curves.flatMap((s) => s.y).concat(states.y).filter(Number.isFinite);
    if (!xs.length) return;
    let [x0, x1] = [Math.min(...xs), Math.max(...xs)];
    let [y0, y1] = [Math.min(0, ...ys), Math.max(...ys)];
    if (x1 === x0) { x0 -= 1; x1 += 1; }
    if (y1 === y0) y1 += 1;
    const padX = (x1 - x0) * 0.04;
    x0 -= padX; x1 += padX; y1 += (y1 - y0) * 0.06;
    const L = 70, R = 20, Tm = 14, B = 44;
    const px = (x) => L + (x - x0) / (x1 - x0) * (c.width - L - R);
    const py = (y) => c.height - B - (y - y0) / (y1 - y0) * (c.height - Tm - B);

    ctx.font = "12px sans-serif";
    ctx.strokeStyle = "#d5dbe1";
    ctx.fillStyle = "#1b1f24";
    ctx.lineWidth = 1;
    ctx.textAlign = "center";
    for (const v of ticks(x0, x1, 8)) {
      ctx.beginPath(); ctx.moveTo(px(v), Tm); ctx.lineTo(px(v), c.height - B); ctx.stroke();
      ctx.fillText(String(+v.toPrecision(6)), px(v), c.height - B + 16);
    }
    ctx.textAlign = "right";
    for (const v of ticks(y0, y1, 6)) {
      ctx.beginPath(); ctx.moveTo(L, py(v)); ctx.lineTo(c.width - R, py(v)); ctx.stroke();
      ctx.fillText(String(+v.toPrecision(6)), L - 6, py(v) + 4);
    }
    ctx.textAlign = "center";
    ctx.fillText(`T (${u.T})`, (L + c.width - R) / 2, c.height - 8);
    ctx.save();
    ctx.translate(16, (Tm + c.height - B) / 2);
    ctx.rotate(-Math.PI / 2);
    ctx.fillText(`P (${u.P})`, 0, 0);
    ctx.restore();

    ctx.lineWidth = 2;
    for (const s of curves) {
      ctx.strokeStyle = CURVE_COLORS[s.kind] || "#1b1f24";
      ctx.beginPath();
      s.x.forEach((x, i) => (i ? ctx.lineTo(px(x), py(s.y[i])) : ctx.moveTo(px(x), py(s.y[i]))));
      ctx.stroke();
    }
    states.x.forEach((x, i) => {
      if (!Number.isFinite(x) || !Number.isFinite(states.y[i])) return;
      ctx.fillStyle = PHASE_COLORS[states.phase[i]] || PHASE_COLORS[""];
      ctx.beginPath(); ctx.arc(px(x), py(states.y[i]), 3, 0, 2 * Math.PI); ctx.fill();
    });
    ctx.textAlign = "left";
    for (const p of marks) {
      ctx.fillStyle = "#1b1f24";
      ctx.fillRect(px(p.x) - 4, py(p.y) - 4, 8, 8);
      ctx.fillText(MARKS[p.kind] || p.kind, px(p.x) + 6, py(p.y) - 6);
    }
    legend(curves, marks, states);
  }

  function legend(curves, marks, states) {
    const box = $("envelope-legend");
    box.replaceChildren();
    const item = (color, text, attrs, square) => {
      const span = document.createElement("span");
      span.className = "legend-item";
      for (const [k, v] of Object.entries(attrs)) span.setAttribute(k, v);
      const mark = square
        ? `<rect x="13" y="1" width="8" height="8" fill="${color}"/>`
        : `<line x1="0" y1="5" x2="36" y2="5" stroke="${color}" stroke-width="2"/>`;
      span.innerHTML = `<svg width="36" height="10" aria-hidden="true">${mark}</svg>`;
      span.appendChild(document.createTextNode(text));
      box.appendChild(span);
    };
    for (const s of curves) item(CURVE_COLORS[s.kind], `${s.kind} curve`, { "data-kind": s.kind });
    for (const p of marks) {
      item("#1b1f24", `${MARKS[p.kind] || ""} ${p.kind}`, { "data-kind": p.kind }, true);
    }
    for (const ph of new Set(states.phase)) {
      item(PHASE_COLORS[ph] || PHASE_COLORS[""], `states: ${PHASE_NAMES[ph] || ph}`,
        { "data-phase": ph }, true);
    }
  }

  return { ask, take, none, clear, redraw: draw };
})();
