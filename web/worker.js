// The calculator page's worker: the library (gasz_web.js, put before this text in
// the same Blob) computing the page's runs in parts, with progress between them.
// The page cancels a run by ending the worker and starting a new one.
"use strict";

(function () {
  // States per part: small enough for a progress report every few tens of
  // milliseconds, large enough that the messages cost nothing.
  const PART = 2000;
  const ready = GaszModule();

  // Every method of a job in turn: { method, label, request } each.
  function run(lib, id, jobs) {
    const runs = [];
    const transfer = [];
    let total = 0;
    const made = jobs.map((j) => {
      const r = new lib.Run(j.request);
      if (r.ok()) total += r.size();
      return r;
    });
    let done = 0;
    jobs.forEach((j, i) => {
      const r = made[i];
      if (!r.ok()) {
        runs.push({ method: j.method, label: j.label, error: r.error() });
        r.delete();
        return;
      }
      const n = r.size();
      const props = r.props();
      const k = props.length;
      const out = { method: j.method, label: j.label, props, n, M: r.molarMass(),
        T: new Float64Array(n), P: new Float64Array(n), status: new Uint8Array(n),
        note: new Uint8Array(n), values: new Float64Array(n * k), gross: r.grossInputs() };
      for (let begin = 0; begin < n; begin += PART) {
        const part = r.compute(begin, begin + PART);
        out.T.set(part.T, begin);
        out.P.set(part.P, begin);
        out.status.set(part.status, begin);
        out.note.set(part.note, begin);
        out.values.set(part.values, begin * k);
        done += part.T.length;
        postMessage({ type: "progress", id, done, total });
      }
      r.delete();
      runs.push(out);
      transfer.push(out.T.buffer, out.P.buffer, out.status.buffer, out.note.buffer,
        out.values.buffer);
    });
    postMessage({ type: "done", id, runs }, transfer);
  }

  // The phase envelope of a composition, with the phase of each state to place on it.
  function envelope(lib, m) {
    const e = lib.phaseEnvelope(m.percent, m.T, m.P);
    postMessage({ type: "envelope", id: m.id, T: m.T, P: m.P, ...e });
  }

  onmessage = (e) => {
    const m = e.data;
    if (m.type === "envelope") {
      ready.then((lib) => envelope(lib, m))
        .catch((err) => postMessage({ type: "envelope", id: m.id, ok: false, error: String(err) }));
      return;
    }
    if (m.type !== "run") return;
    ready.then((lib) => run(lib, m.id, m.jobs))
      .catch((err) => postMessage({ type: "failed", id: m.id, error: String(err) }));
  };
  ready.then(() => postMessage({ type: "ready" }),
    (err) => postMessage({ type: "failed", error: String(err) }));
})();
