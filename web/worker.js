// The calculator page's worker: the library (gasz_web.js, put before this text in
// the same Blob) computing the page's runs in parts, with progress between them.
// The page cancels a run by ending the worker and starting a new one.
"use strict";

(function () {
  // States per part: small enough for a progress report every few tens of
  // milliseconds, large enough that the messages cost nothing.
  const PART = 2000;
  // A file of analyses sets each row's gas up: fewer rows a part keep the reports coming.
  const ROWS_PART = 250;
  const ready = GaszModule();

  // A request with a gas per row (rowPercent) is a file of analyses.
  function makeRun(lib, request) {
    return request.rowPercent ? new lib.RowsRun(request) : new lib.Run(request);
  }

  // Every method of a job in turn: { method, label, request } each.
  function run(lib, id, jobs) {
    const runs = [];
    const transfer = [];
    let total = 0;
    const made = jobs.map((j) => {
      const r = makeRun(lib, j.request);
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
      // A file of analyses has a molar mass for each row (Ms) in place of one (M).
      const perRow = !!j.request.rowPercent;
      const out = { method: j.method, label: j.label, props, n, M: perRow ? 0 : r.molarMass(),
        T: new Float64Array(n), P: new Float64Array(n), status: new Uint8Array(n),
        note: new Uint8Array(n), values: new Float64Array(n * k),
        gross: perRow ? null : r.grossInputs() };
      if (perRow) out.Ms = new Float64Array(n);
      const size = perRow ? ROWS_PART : PART;
      for (let begin = 0; begin < n; begin += size) {
        const part = r.compute(begin, begin + size);
        if (perRow) out.Ms.set(part.M, begin);
        out.T.set(part.T, begin);
        out.P.set(part.P, begin);
        out.status.set(part.status, begin);
        out.note.set(part.note, begin);
        out.values.set(part.values, begin * k);
        done += part.T.length;
        postMessage({ type: "progress", id, done, total });
      }
      if (perRow) {
        out.refusal = r.refusal();
        transfer.push(out.Ms.buffer);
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
