// The calculator page: reads the fields, has the library (gasz_web.js) compute in a
// worker, shows the table a page at a time, the plot and writes the CSV. No physics
// here: unit conversions, the gas text, the states file and the state fields all go
// through the library.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);

  // The columns the table can show, in this order, when a method gives them.
  const COLUMNS = ["Z", "D", "Fpv", "W", "H", "S", "Cp", "Cv", "JT", "kappa", "dPdD", "dPdT"];
  // How the method names of the library read on the page.
  const LABELS = { detailed: "Detailed", gross: "Gross", gerg2008: "GERG-2008" };
  // Rows of the table at a time; the CSV has them all.
  const PAGE_ROWS = 1000;
  // The plot's curves and points at most: beyond them a large file of scattered
  // states would take longer to draw than to compute.
  const MAX_CURVES = 200;
  const MAX_CELLS = 2000000;

  let lib = null;
  let vocab = null;  // { props: {name: info}, statuses: [info by status code] }
  let noteTexts = [];
  let methods = {};  // name -> { label, available, composition, helmholtz, props }
  let methodOrder = [];  // the library's order
  let last = null;   // the last computed result, kept to redraw on a change of units
  let page = 0;      // the table's page of last
  let chart = null;
  // { name, T, P, columns } of an uploaded file; a file of analyses also { percent (21
  // a row), components, normalized }.
  let statesFile = null;
  let worker = null;
  let workerReady = null;
  let job = null;    // the run in progress: { id, started, problems }
  let jobs = 0;
  let attempts = 0;  // compute attempts finished, for scripts waiting on one

  function setStatus(text, isError) {
    const s = $("status");
    s.textContent = text;
    s.classList.toggle("error", !!isError);
  }

  // ---- errors at their field ---------------------------------------------

  function errorBox(id) {
    let box = $(`${id}-error`);
    if (!box) {
      box = document.createElement("p");
      box.id = `${id}-error`;
      box.className = "field-error";
      box.setAttribute("role", "alert");
      const field = $(id);
      const at = field.closest(".file-choice") || field;
      at.after(box);
    }
    return box;
  }

  function markField(id, message) {
    const field = $(id);
    field.classList.add("invalid");
    field.setAttribute("aria-invalid", "true");
    errorBox(id).textContent = message;
  }

  function unmarkField(id) {
    const field = $(id);
    field.classList.remove("invalid");
    field.removeAttribute("aria-invalid");
    const box = $(`${id}-error`);
    if (box) box.textContent = "";
  }

  // A section with data-marks="own" keeps its marks: it sets and clears them itself.
  function unmarkAll() {
    document.querySelectorAll(".invalid").forEach((f) => {
      if (!f.closest("[data-marks=own]")) unmarkField(f.id);
    });
  }

  // ---- composition -------------------------------------------------------

  function buildCompositionTable(names) {
    const body = $("composition").tBodies[0];
    names.forEach((name, i) => {
      const tr = document.createElement("tr");
      tr.innerHTML = `<td>${i + 1}</td><td>${name}</td>` +
        `<td><input type="text" inputmode="decimal" id="comp-${i + 1}" data-comp="${i}"></td>` +
        `<td class="num" id="comp-norm-${i + 1}"></td>`;
      body.appendChild(tr);
    });
    body.addEventListener("input", () => {
      $("gas").value = textFromTable(names);
      onGasText();
    });
  }

  function tableFields() {
    return Array.from(document.querySelectorAll("#composition input[data-comp]"));
  }

  function textFromTable(names) {
    return tableFields()
      .filter((f) => f.value.trim() !== "")
      .map((f) => `${names[+f.dataset.comp]}=${f.value.trim()}`)
      .join(", ");
  }

  function fillTable(percent) {
    tableFields().forEach((f, i) => { f.value = percent[i] ? String(percent[i]) : ""; });
  }

  // The running sum and the normalized percents as the set-up will use them.
  function updateSums() {
    const x = tableFields().map((f) => Number(f.value.trim() || "0"));
    const ok = x.every((v) => Number.isFinite(v) && v >= 0);
    const sum = ok ? x.reduce((a, b) => a + b, 0) : NaN;
    $("comp-sum").textContent = ok ? fmt(sum, 8) : "?";
    x.forEach((v, i) => {
      $(`comp-norm-${i + 1}`).textContent = ok && sum > 0 && v > 0 ? fmt(v / sum * 100, 8) : "";
    });
    $("comp-norm-sum").textContent = ok && sum > 0 ? "100" : "";
  }

  // A composition that does not read clears the results: they belong to another gas.
  function onGasText(e) {
    updateCalorific();
    const text = $("gas").value;
    if (text.trim() === "") {
      fillTable(new Array(21).fill(0));
      updateSums();
      unmarkField("gas");
      return;
    }
    const g = lib.parseGas(text);
    if (g.ok) {
      if (e) fillTable(g.percent);
      updateSums();
      unmarkField("gas");
    } else {
      markField("gas", g.error);
      cancelRun();
      clearResults();
      setStatus("");
    }
  }

  // ---- calorific values --------------------------------------------------

  // The panel's fields as the library's parser reads them: a bare pressure is kPa.
  function calorificConditions() {
    const p = $("cv-pressure").value.trim();
    return [`${$("cv-combustion").value} C`, `${$("cv-metering").value} C`,
      /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(p) ? `${p} kPa` : p];
  }

  const CV_FIELDS = { combustion: "cv-combustion", metering: "cv-metering", pressure: "cv-pressure" };

  // The summation method on the composition as typed, whenever it or the panel's
  // fields change: a refusal is shown beside the field it names, or beside the panel's
  // fields when it is the gas's (Z at the metering reference 0.9 or less).
  function updateCalorific() {
    const body = $("calorific").tBodies[0];
    body.replaceChildren();
    Object.values(CV_FIELDS).forEach(unmarkField);
    $("calorific-error").textContent = "";
    const text = $("gas").value;
    if (text.trim() === "") return;
    const g = lib.parseGas(text);
    if (!g.ok) return;  // the composition box says why
    const r = lib.calorificValues(g.percent, ...calorificConditions());
    if (!r.ok) {
      if (CV_FIELDS[r.field]) markField(CV_FIELDS[r.field], r.error);
      else $("calorific-error").textContent = r.error;
      return;
    }
    body.innerHTML = r.values.map((q) =>
      `<tr><td>${q.name}</td><td class="meaning">${q.meaning}</td>` +
      `<td class="num" data-prop="${q.name}" data-value="${String(q.value)}">${fmt(q.value, 10)}</td>` +
      `<td>${pretty(q.unit)}</td></tr>`).join("");
  }

  // ---- the gross inputs of a composition ---------------------------------

  // The gross method runs on the inputs computed from the composition in "all" and
  // when asked to.
  function grossFromComposition() {
    return $("method").value === "all" || $("gross-from-composition").checked;
  }

  // How the gross inputs are computed from the composition: the input method and the
  // reference conditions of the gross fields.
  function grossReference() {
    return {
      input: Number($("gross-input").value),
      trefhv: grossNumber("gross-trefhv", "combustion temperature", 298.15),
      trefdr: grossNumber("gross-trefdr", "flow temperature", 273.15),
      pref: grossNumber("gross-pref", "flow pressure", 0.101325),
    };
  }

  // The page's field of a refusal of the gross inputs of a composition.
  const GROSS_OF_FIELDS = { trefhv: "gross-trefhv", trefdr: "gross-trefdr", pref: "gross-pref",
    gas: "gas" };

  // The inputs a run computed, shown beside the gross fields; the contents in mole
  // percent as the fields take them.
  function showGrossComputed(runs) {
    const run = runs.find((r) => r.gross);
    if (!run) return;
    const g = run.gross;
    const rows = [["HV", "heating value", g.hv, "MJ/m^3"], ["RD", "relative density", g.relden, ""],
      ["N2", "nitrogen", g.n2, "mole %"], ["CO2", "carbon dioxide", g.co2, "mole %"],
      ["H2", "hydrogen", g.h2, "mole %"], ["CO", "carbon monoxide", g.co, "mole %"]]
      .filter((row) => row[2] !== undefined);
    $("gross-computed-table").tBodies[0].innerHTML = rows.map(([name, what, x, unit]) =>
      `<tr><td>${what}</td><td class="num" data-prop="${name}" data-value="${String(x)}">` +
      `${fmt(x, 10)}</td><td>${pretty(unit)}</td></tr>`).join("");
    $("gross-computed-basis").textContent = `input method ${g.input}; combustion at ` +
      `${fmt(g.trefhv, 10)} K, volumes at ${fmt(g.trefdr, 10)} K and ${fmt(g.pref, 10)} MPa`;
    $("gross-computed").hidden = false;
  }

  function clearGrossComputed() {
    $("gross-computed").hidden = true;
    $("gross-computed-table").tBodies[0].replaceChildren();
  }

  // ---- the states file ---------------------------------------------------

  async function onStatesFile() {
    const input = $("states-file");
    const file = input.files[0];
    statesFile = null;
    unmarkField("states-file");
    if (!file) { statesFileChanged(); return; }
    const s = lib.readStates(await file.text());
    if (!s.ok) {
      markField("states-file", `${file.name}: ${s.error}`);
      clearResults();
    } else if (s.T.length === 0) {
      markField("states-file", `${file.name}: no states after the header`);
      clearResults();
    } else {
      statesFile = { name: file.name, T: s.T, P: s.P, columns: s.columns };
      if (s.perRow) {
        Object.assign(statesFile, { percent: s.percent, components: s.components,
          normalized: s.normalized });
      }
    }
    statesFileChanged();
  }

  function statesFileChanged() {
    const from = statesFile !== null;
    for (const id of ["T", "P"]) {
      $(id).disabled = from;
      if (from) unmarkField(id);
    }
    $("states-clear").hidden = !from;
    if (from && statesFile.percent) {
      setStatus(analysesText(statesFile));
    } else if (from) {
      setStatus(`${statesFile.T.length} state${statesFile.T.length === 1 ? "" : "s"} from ` +
        `${statesFile.name} (${statesFile.columns.join(", ")}).`);
    }
  }

  function analysesText(f) {
    const n = f.T.length;
    return `${n} analys${n === 1 ? "is" : "es"} from ${f.name}, a gas per row ` +
      `(${f.columns.join(", ")}; ${f.components.join(", ")}); the composition box is not used.`;
  }

  // The runs of a file of analyses: each row's gas from the file, the gross method's
  // inputs computed from it by the input method and reference conditions of the gross
  // fields. Each run is checked by setting up its first row here.
  function readRowsRequest() {
    const runs = [];
    const notes = [];
    if (statesFile.normalized > 0) {
      notes.push(`the amounts of ${statesFile.normalized} rows do not add up to 100 (or 1): ` +
        "each is normalized to 100");
    }
    for (const name of selectedMethods()) {
      const info = methods[name];
      if (!info || !info.available) continue;
      const request = { method: name, stateT: statesFile.T, stateP: statesFile.P,
        rowPercent: statesFile.percent, phaseCheck: $("phase-check").checked };
      if (!info.composition) {
        request.grossOf = orMarked(grossReference);
        if (request.grossOf === undefined) continue;
      }
      const probe = new lib.RowsRun({ ...request, stateT: statesFile.T.subarray(0, 1),
        stateP: statesFile.P.subarray(0, 1), rowPercent: statesFile.percent.subarray(0, 21) });
      const ok = probe.ok();
      const why = ok ? "" : probe.error();
      const named = ok ? "" : probe.errorField();
      probe.delete();
      if (!ok) {
        markField(GROSS_OF_FIELDS[named] || "states-file", `${info.label}: ${why}`);
        continue;
      }
      runs.push({ method: name, label: info.label, request });
    }
    return runs.length ? { runs, notes } : null;
  }

  function clearStatesFile() {
    $("states-file").value = "";
    statesFile = null;
    unmarkField("states-file");
    statesFileChanged();
    setStatus("Ready.");
  }

  // ---- reading the request -----------------------------------------------

  // The gross fields and what their errors say.
  const GROSS_FIELDS = [
    ["gross-hv", "heating value"], ["gross-relden", "relative density"], ["gross-n2", "nitrogen"],
    ["gross-co2", "carbon dioxide"], ["gross-h2", "hydrogen"], ["gross-co", "carbon monoxide"],
    ["gross-trefhv", "reference conditions"],
  ];

  class FieldError extends Error {
    constructor(field, message) { super(message); this.field = field; }
  }

  // fn()'s value, or undefined once the field a FieldError names is marked with its message.
  function orMarked(fn) {
    try {
      return fn();
    } catch (e) {
      if (!(e instanceof FieldError)) throw e;
      markField(e.field, e.message);
      return undefined;
    }
  }

  // A decimal number as typed in a gross field; blank gives the fallback.
  function grossNumber(id, name, fallback) {
    const t = $(id).value.trim();
    if (t === "" && fallback !== undefined) return fallback;
    if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t)) {
      throw new FieldError(id, `${name}: ${t === "" ? "no value" : "not a number"}`);
    }
    return Number(t);
  }

  function grossInputs() {
    const input = Number($("gross-input").value);
    return {
      input,
      hv: input === 1 ? grossNumber("gross-hv", "heating value") : 0,
      relden: grossNumber("gross-relden", "relative density"),
      n2: input === 2 ? grossNumber("gross-n2", "nitrogen") : 0,
      co2: grossNumber("gross-co2", "carbon dioxide"),
      h2: grossNumber("gross-h2", "hydrogen", 0),
      co: grossNumber("gross-co", "carbon monoxide", 0),
      trefhv: grossNumber("gross-trefhv", "combustion temperature", 298.15),
      trefdr: grossNumber("gross-trefdr", "flow temperature", 273.15),
      pref: grossNumber("gross-pref", "flow pressure", 0.101325),
    };
  }

  // The gross field a refusal of the set-up names.
  function grossField(message) {
    const hit = GROSS_FIELDS.find(([, name]) => message.startsWith(name));
    return hit ? hit[0] : "gross-input";
  }

  function selectedMethods() {
    const m = $("method").value;
    if (m === "all") return methodOrder.filter((name) => methods[name].available);
    return [m];
  }

  // The runs the fields ask for, each checked by setting its gas up here at one
  // state; a field that is wrong is marked. Null when nothing can be computed.
  function readRequest() {
    if (statesFile && statesFile.percent) return readRowsRequest();
    let states;
    if (statesFile) {
      states = { stateT: statesFile.T, stateP: statesFile.P };
    } else {
      const T = lib.parseValues($("T").value, "T");
      if (!T.ok) markField("T", T.error);
      const P = lib.parseValues($("P").value, "P");
      if (!P.ok) markField("P", P.error);
      if (!T.ok || !P.ok) return null;
      states = { T: T.values, P: P.values };
    }
    const runs = [];
    const notes = [];
    let percent = null;
    for (const name of selectedMethods()) {
      const info = methods[name];
      if (!info || !info.available) continue;
      const request = { method: name, ...states, phaseCheck: $("phase-check").checked };
      let field = "gas";
      const ofComposition = !info.composition && grossFromComposition();
      if (!info.composition && !ofComposition) {
        request.gross = orMarked(grossInputs);
        if (request.gross === undefined) continue;
        field = null;
      } else {
        if (percent === null) {
          const g = lib.parseGas($("gas").value);
          if (!g.ok) { markField("gas", g.error); percent = false; continue; }
          percent = g.percent;
          if (g.note) notes.push(g.note);
        }
        if (percent === false) continue;
        request.percent = percent;
        if (ofComposition) {
          request.grossOf = orMarked(grossReference);
          if (request.grossOf === undefined) continue;
        }
      }
      const probe = new lib.Run({ ...request, stateT: [288.15], stateP: [1], T: undefined,
        P: undefined });
      const ok = probe.ok();
      const why = ok ? "" : probe.error();
      const named = ok ? "" : probe.errorField();
      probe.delete();
      if (!ok) {
        markField(GROSS_OF_FIELDS[named] || field || grossField(why), `${info.label}: ${why}`);
        continue;
      }
      runs.push({ method: name, label: info.label, request });
    }
    return runs.length ? { runs, notes } : null;
  }

  // ---- computing ---------------------------------------------------------

  function startWorker() {
    const source = `${$("gasz-module").textContent}\n${$("gasz-worker").textContent}`;
    const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
    worker = new Worker(url);
    const w = worker;
    workerReady = new Promise((resolve, reject) => {
      w.onmessage = (e) => {
        const m = e.data;
        if (m.type === "ready") { URL.revokeObjectURL(url); resolve(); }
        else if (m.type === "failed" && m.id === undefined) reject(new Error(m.error));
        else onWorkerMessage(m);
      };
      w.onerror = (e) => reject(new Error(e.message || "the worker did not start"));
    });
    workerReady.catch(() => {});
  }

  function finished() {
    job = null;
    attempts++;
    $("compute").disabled = false;
    $("cancel").hidden = true;
    $("progress").hidden = true;
    document.body.dataset.busy = "false";
    document.body.dataset.runs = String(attempts);
  }

  function compute() {
    if (job || !lib) return;
    unmarkAll();
    clearResults();
    const request = readRequest();
    if (!request) {
      setStatus("Nothing computed: see the marked field.", true);
      attempts++;
      document.body.dataset.runs = String(attempts);
      return;
    }
    job = { id: ++jobs, started: performance.now(), notes: request.notes };
    $("compute").disabled = true;
    $("cancel").hidden = false;
    $("progress").hidden = false;
    $("progress").value = 0;
    document.body.dataset.busy = "true";
    setStatus("Computing…");
    const id = job.id;
    workerReady.then(() => {
      if (job && job.id === id) worker.postMessage({ type: "run", id, jobs: request.runs });
      if (job && job.id === id) requestEnvelope(request.runs);
    }, (e) => {
      if (job && job.id === id) {
        finished();
        setStatus(`The page's worker did not start: ${e.message}`, true);
      }
    });
  }

  function onWorkerMessage(m) {
    if (m.type === "envelope") { GaszEnvelope.take(m, lib, units()); return; }
    if (!job || m.id !== job.id) return;
    if (m.type === "progress") {
      $("progress").value = m.total ? m.done / m.total : 0;
      setStatus(`Computing… ${m.done} of ${m.total} states`);
      return;
    }
    if (m.type === "failed") {
      finished();
      setStatus(`The computation failed: ${m.error}`, true);
      return;
    }
    const problems = [...job.notes];
    const runs = [];
    for (const r of m.runs) {
      if (r.error) problems.push(`${r.label}: ${r.error}`);
      else runs.push(r);
      if (r.refusal) problems.push(`${r.label}: ${r.refusal}`);
    }
    const started = job.started;
    if (runs.length === 0) {
      finished();
      setStatus(problems.join("; ") || "nothing to compute", true);
      return;
    }
    last = { runs, rows: runs.reduce((a, r) => a + r.n, 0) };
    page = 0;
    showGrossComputed(runs);
    const id = job.id;
    render().then(() => {
      if (!job || job.id !== id) return;  // cancelled or replaced meanwhile
      const ms = performance.now() - started;
      document.body.dataset.lastRunMs = String(Math.round(ms));
      finished();
      const n = last.rows;
      let failed = 0;
      for (const r of runs) for (const s of r.status) if (vocab.statuses[s].failure) failed++;
      const summary = `${n} state${n === 1 ? "" : "s"} computed in ${(ms / 1000).toFixed(2)} s` +
        (failed ? `, ${failed} without values` : "");
      setStatus(problems.length ? `${summary}; ${problems.join("; ")}` : summary,
        runs.length < m.runs.length);
    });
  }

  // ---- the phase envelope ------------------------------------------------

  // The envelope of the first composition run's gas, asked of the worker behind the run,
  // with the run's states (T major for a grid, as the worker computes them).
  function requestEnvelope(runs) {
    const run = runs.find((r) => r.request.percent);
    if (!run) { GaszEnvelope.none("the gross method's inputs have no composition, and so no envelope"); return; }
    const q = run.request;
    let T = q.stateT;
    let P = q.stateP;
    if (!T) {
      T = [];
      P = [];
      for (const t of q.T) for (const p of q.P) { T.push(t); P.push(p); }
    }
    GaszEnvelope.ask((msg) => worker.postMessage(msg), q.percent, T, P);
  }

  // Ends a run in progress: the worker is stopped where it is and a fresh one started.
  function cancelRun() {
    if (!job) return false;
    worker.terminate();
    startWorker();
    finished();
    return true;
  }

  function onCancel() {
    if (cancelRun()) setStatus("Cancelled: nothing computed.", true);
  }

  function clearResults() {
    last = null;
    page = 0;
    $("results").tHead.innerHTML = "";
    $("results").tBodies[0].innerHTML = "";
    filling++;
    $("download-csv").disabled = true;
    $("page-prev").disabled = true;
    $("page-next").disabled = true;
    $("page-info").textContent = "";
    $("plot").dataset.series = "[]";
    $("plot-legend").replaceChildren();
    $("plot-note").textContent = "";
    if (chart) { chart.destroy(); chart = null; }
    clearGrossComputed();
  }

  // ---- display -----------------------------------------------------------

  function fmt(x, digits) {
    if (!Number.isFinite(x)) return "";
    const a = Math.abs(x);
    if (a !== 0 && (a >= 1e7 || a < 1e-4)) return x.toExponential(digits - 1);
    return String(Number(x.toPrecision(digits)));
  }

  function units() { return lib.displayUnits(Number($("units").value)); }

  // A unit label as the page shows it: degrees for the temperature scales, a dot for
  // a product.
  function pretty(label) {
    if (label === "-") return "";
    return label.replace(/\*/g, "·").replace(/(^|[(/·])([CFR])(?=$|[)/])/g, "$1°$2");
  }

  function withUnit(name, label) {
    const u = pretty(label);
    return u ? `${name} (${u})` : name;
  }

  function shownColumns() {
    const given = new Set(last.runs.flatMap((r) => r.props));
    return COLUMNS.filter((c) => given.has(c));
  }

  // Draws last; the promise is kept when the table's page is complete.
  function render() {
    if (!last) return Promise.resolve();
    const u = units();
    // The plot first: it reads the page's width, which after the table would cost a
    // layout of a thousand rows.
    renderPlotChoices();
    renderPlot(u);
    $("download-csv").disabled = false;
    return renderTable(u);
  }

  // The rows of a page go in a slice a frame, so that the page keeps answering
  // while a thousand rows are laid out; a new page or a clear stops a fill.
  const SLICE = 100;
  let filling = 0;

  function fillRows(rows) {
    const body = $("results").tBodies[0];
    body.innerHTML = rows.slice(0, SLICE).join("");
    const fill = ++filling;
    return new Promise((resolve) => {
      let at = SLICE;
      const more = () => {
        if (fill !== filling || at >= rows.length) { resolve(); return; }
        body.insertAdjacentHTML("beforeend", rows.slice(at, at + SLICE).join(""));
        at += SLICE;
        requestAnimationFrame(more);
      };
      requestAnimationFrame(more);
    });
  }

  // The row of the table's index i: its run and the state in it.
  function rowAt(i) {
    for (const run of last.runs) {
      if (i < run.n) return [run, i];
      i -= run.n;
    }
    return [null, 0];
  }

  // Property c of rows [first, end) in display units, one library call a column;
  // NaN where a row has no value.
  function displayColumn(c, first, end, u, si) {
    const out = new Float64Array(end - first);
    const segments = [];
    for (let i = first; i < end;) {
      const [run, k] = rowAt(i);
      const count = Math.min(run.n - k, end - i);
      const j = run.props.indexOf(c);
      const x = new Float64Array(count);
      for (let q = 0; q < count; q++) {
        x[q] = c === "T" ? run.T[k + q] : c === "P" ? run.P[k + q]
          : j < 0 || vocab.statuses[run.status[k + q]].failure ? NaN
            : run.values[(k + q) * run.props.length + j];
      }
      if (si) si.set(x, i - first);
      segments.push([i - first, run.Ms ? lib.toDisplayEach(c, u[c], x, run.Ms.subarray(k, k + count))
        : lib.toDisplayAll(c, u[c], x, run.M)]);
      i += count;
    }
    for (const [at, v] of segments) out.set(v, at);
    return out;
  }

  function renderTable(u) {
    const cols = shownColumns();
    const head = `<tr><th>method</th><th>${withUnit("T", u.T)}</th>` +
      `<th>${withUnit("P", u.P)}</th><th>status</th>` +
      cols.map((c) => `<th>${withUnit(c, u[c])}</th>`).join("") + "</tr>";
    $("results").tHead.innerHTML = head;
    // A fixed layout needs the table's width: the head's columns of 8.5em, the first 7em.
    $("results").style.width = `${7 + 8.5 * (3 + cols.length)}em`;
    const first = page * PAGE_ROWS;
    const end = Math.min(last.rows, first + PAGE_ROWS);
    const Ts = displayColumn("T", first, end, u);
    const Ps = displayColumn("P", first, end, u);
    const si = cols.map(() => new Float64Array(end - first));
    const shownCols = cols.map((c, j) => displayColumn(c, first, end, u, si[j]));
    const rows = [];
    for (let i = first; i < end; i++) {
      const html = [];
      const [run, k] = rowAt(i);
      const r = i - first;
      const info = vocab.statuses[run.status[k]];
      const cls = info.failure ? "failed" : info.text === "ok" ? "" : "marked";
      // HTML keeps attribute names in lower case: scripts read getAttribute("data-T").
      html.push(`<tr class="${cls}" data-method="${run.method}" data-T="${String(run.T[k])}" ` +
        `data-P="${String(run.P[k])}" data-status="${info.text}"><td>${run.label}</td>` +
        `<td class="num">${fmt(Ts[r], 10)}</td><td class="num">${fmt(Ps[r], 10)}</td>`);
      const why = info.text === "note" ? noteTexts[run.note[k]] : info.text === "ok" ? "" : info.web;
      html.push(`<td class="status"${why ? ` title="${escapeAttr(why)}"` : ""}>${info.text}</td>`);
      cols.forEach((c, j) => {
        const x = si[j][r];
        if (!Number.isFinite(x)) {
          html.push(`<td class="num empty" data-prop="${c}">${info.failure ? "" : "–"}</td>`);
        } else {
          html.push(`<td class="num" data-prop="${c}" data-value="${String(x)}">` +
            `${fmt(shownCols[j][r], 10)}</td>`);
        }
      });
      html.push("</tr>");
      rows.push(html.join(""));
    }
    const pages = Math.ceil(last.rows / PAGE_ROWS);
    $("page-info").textContent = last.rows > PAGE_ROWS
      ? `rows ${first + 1}–${end} of ${last.rows} (the CSV has them all)`
      : `${last.rows} row${last.rows === 1 ? "" : "s"}`;
    $("page-prev").disabled = page === 0;
    $("page-next").disabled = page + 1 >= pages;
    return fillRows(rows);
  }

  function turnPage(by) {
    if (!last) return;
    const pages = Math.ceil(last.rows / PAGE_ROWS);
    page = Math.min(Math.max(page + by, 0), pages - 1);
    renderTable(units());
  }

  function escapeAttr(t) {
    return t.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
  }

  function renderPlotChoices() {
    const sel = $("plot-prop");
    const keep = sel.value;
    const cols = shownColumns();
    sel.innerHTML = cols.map((c) => `<option value="${c}">${c}</option>`).join("");
    sel.value = cols.includes(keep) ? keep : cols[0];
  }

  // One series per method and temperature, against pressure, in the order of the
  // states. data-series keeps the SI values (as data-value does); the chart draws
  // them in display units.
  function plotSeries(prop) {
    const series = [];
    let curves = 0;
    let cut = 0;
    const pressures = new Set();
    for (const run of last.runs) {
      const j = run.props.indexOf(prop);
      if (j < 0) continue;
      const k = run.props.length;
      const byT = new Map();
      for (let i = 0; i < run.n; i++) {
        let s = byT.get(run.T[i]);
        if (!s) {
          if (curves >= MAX_CURVES || pressures.size * (curves + 1) > MAX_CELLS) { cut++; continue; }
          s = { method: run.method, label: run.label, T: run.T[i], M: run.M, x: [], y: [],
            Ms: run.Ms ? [] : null };
          byT.set(run.T[i], s);
          series.push(s);
          curves++;
        }
        const failed = vocab.statuses[run.status[i]].failure;
        const v = run.values[i * k + j];
        s.x.push(run.P[i]);
        if (s.Ms) s.Ms.push(run.Ms[i]);
        s.y.push(failed || !Number.isFinite(v) ? null : v);
        pressures.add(run.P[i]);
      }
    }
    return { series, cut, pressures };
  }

  function renderPlot(u) {
    const prop = $("plot-prop").value;
    const { series, cut, pressures } = plotSeries(prop);
    $("plot").dataset.series = JSON.stringify(
      series.map(({ method, T, x, y }) => ({ method, T, x, y })));
    $("plot-note").textContent = cut
      ? `the first ${series.length} curves are drawn; the table and the CSV have every state` : "";
    drawChart(prop, series, [...pressures].sort((a, b) => a - b), u);
  }

  const COLORS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf", "#8c564b",
    "#e377c2", "#7f7f7f", "#bcbd22"];
  const DASHES = { detailed: [], gross: [8, 4], gerg2008: [2, 3] };

  // The legend says which line style is which method, leaving out a method with no
  // value in the plot, and which colour is which temperature.
  function drawLegend(series, temps, u) {
    const legend = $("plot-legend");
    legend.replaceChildren();
    const drawn = new Set(series.filter((s) => s.y.some((y) => y !== null)).map((s) => s.method));
    const item = (html, attrs) => {
      const span = document.createElement("span");
      span.className = "legend-item";
      for (const [k, v] of Object.entries(attrs)) span.setAttribute(k, v);
      span.innerHTML = html;
      legend.appendChild(span);
    };
    const line = (color, dash) => `<svg width="36" height="10" aria-hidden="true"><line x1="0" ` +
      `y1="5" x2="36" y2="5" stroke="${color}" stroke-width="2" ` +
      `stroke-dasharray="${dash.join(" ")}"/></svg>`;
    for (const name of methodOrder) {
      if (drawn.has(name)) item(`${line("#1b1f24", DASHES[name] || [])}${methods[name].label}`,
        { "data-method": name });
    }
    const shown = temps.slice(0, COLORS.length);
    shown.forEach((T, i) => item(`${line(COLORS[i % COLORS.length], [])}` +
      `${fmt(lib.toDisplay("T", u.T, T, 0), 8)} ${pretty(u.T)}`, { "data-T": String(T) }));
    if (temps.length > shown.length) {
      item(`and ${temps.length - shown.length} more temperatures, the colours in turn`, {});
    }
  }

  function drawChart(prop, series, xsSI, u) {
    if (chart) { chart.destroy(); chart = null; }
    const el = $("plot");
    const temps = [...new Set(series.map((s) => s.T))];
    drawLegend(series, temps, u);
    if (series.length === 0) return;
    const column = new Map(xsSI.map((p, i) => [p, i]));
    const xs = Array.from(lib.toDisplayAll("P", u.P, xsSI, 0));
    const data = [xs];
    const opts = {
      width: Math.max(320, el.clientWidth || 800),
      height: 400,
      scales: { x: { time: false } },
      axes: [
        { label: withUnit("P", u.P) },
        { label: withUnit(prop, u[prop]), size: 70 },
      ],
      series: [{ label: "P" }],
      legend: { show: false },
    };
    const dense = series.some((s) => s.x.length >= 40);
    series.forEach((s) => {
      // undefined: no state of this curve at that pressure, which the line passes
      // over; null: a state without a value, which leaves a gap.
      const ys = new Array(xs.length);
      const ySI = s.y.map((y) => (y === null ? NaN : y));
      const shownY = s.Ms ? lib.toDisplayEach(prop, u[prop], ySI, s.Ms)
        : lib.toDisplayAll(prop, u[prop], ySI, s.M);
      s.x.forEach((p, i) => { ys[column.get(p)] = s.y[i] === null ? null : shownY[i]; });
      data.push(ys);
      const ti = temps.indexOf(s.T);
      opts.series.push({
        label: `${s.label} ${fmt(lib.toDisplay("T", u.T, s.T, 0), 8)} ${pretty(u.T)}`,
        stroke: COLORS[ti % COLORS.length],
        dash: DASHES[s.method] || [],
        width: 2,
        points: { show: !dense, size: 5 },
        spanGaps: false,
      });
    });
    chart = new uPlot(opts, data, el);
  }

  // ---- CSV ---------------------------------------------------------------

  // Every row in SI units of the vocabulary, every number with full precision.
  function csvText() {
    const cols = shownColumns();
    const unit = (c) => vocab.props[c].unit;
    const lines = [["method", "T[K]", "P[MPa]", "status", ...cols.map((c) => `${c}[${unit(c)}]`)]
      .join(",")];
    for (const run of last.runs) {
      const k = run.props.length;
      const at = cols.map((c) => run.props.indexOf(c));
      for (let i = 0; i < run.n; i++) {
        const info = vocab.statuses[run.status[i]];
        const values = at.map((j) => {
          const x = j < 0 || info.failure ? NaN : run.values[i * k + j];
          return Number.isFinite(x) ? String(x) : "";
        });
        lines.push([run.method, String(run.T[i]), String(run.P[i]), `"${info.text}"`, ...values]
          .join(","));
      }
    }
    return lines.join("\n") + "\n";
  }

  function downloadCsv() {
    const blob = new Blob([csvText()], { type: "text/csv" });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = "gasz-results.csv";
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }

  // ---- start -------------------------------------------------------------

  // The method select from the library's list: a method not in this build stays
  // listed, disabled; "all" computes every one that is.
  function buildMethodChoice() {
    const sel = $("method");
    const keep = sel.value;
    sel.replaceChildren();
    const add = (value, text, m) => {
      const opt = document.createElement("option");
      opt.value = value;
      opt.textContent = text;
      if (m) {
        // data-props: what a browser test may expect of the method in this build.
        opt.disabled = !m.available;
        opt.title = m.description;
        opt.dataset.props = m.props.join(" ");
      }
      sel.appendChild(opt);
    };
    for (const name of methodOrder) {
      const m = methods[name];
      add(name, m.available ? m.label : `${m.label} (not in this build)`, m);
    }
    const n = methodOrder.filter((name) => methods[name].available).length;
    add("all", n === methodOrder.length ? "all methods" : `all available (${n})`);
    sel.value = methodOrder.includes(keep) && methods[keep].available ? keep : methodOrder[0];
  }

  function grossInputMethodChanged() {
    const m = $("gross-input").value;
    // Dimmed, not disabled: the field keeps what was typed for a switch back.
    $("gross-hv").classList.toggle("unused", m !== "1");
    $("gross-n2").classList.toggle("unused", m !== "2");
  }

  // Enter in a field computes; in the composition box, where Enter starts a new
  // line, Ctrl+Enter does.
  function onKey(e) {
    if (e.key !== "Enter" || e.isComposing) return;
    const t = e.target;
    if (!(t instanceof HTMLElement) || !t.closest("main")) return;
    if (t.tagName === "TEXTAREA" ? !(e.ctrlKey || e.metaKey) : t.tagName !== "INPUT" &&
      t.tagName !== "SELECT") return;
    if (t.tagName === "INPUT" && t.type === "file") return;
    e.preventDefault();
    compute();
  }

  GaszModule().then((m) => {
    lib = m;
    startWorker();
    const v = lib.vocabulary();
    vocab = { props: {}, statuses: v.statuses };
    v.props.forEach((p) => { vocab.props[p.name] = p; });
    noteTexts = lib.noteTexts();
    lib.methods().forEach((x) => {
      methods[x.name] = { ...x, label: LABELS[x.name] || x.name };
      methodOrder.push(x.name);
    });
    buildMethodChoice();
    buildCompositionTable(lib.components());
    $("gas").addEventListener("input", onGasText);
    $("gross-input").addEventListener("change", grossInputMethodChanged);
    grossInputMethodChanged();
    // A field being corrected loses its mark.
    document.querySelector("main").addEventListener("input", (e) => {
      if (e.target.id && e.target.id !== "gas" && e.target.classList.contains("invalid") &&
        !e.target.closest("[data-marks=own]")) {
        unmarkField(e.target.id);
      }
    });
    for (const id of Object.values(CV_FIELDS)) {
      $(id).addEventListener("input", updateCalorific);
      $(id).addEventListener("change", updateCalorific);
    }
    $("states-file").addEventListener("change", onStatesFile);
    $("states-clear").addEventListener("click", clearStatesFile);
    $("compute").addEventListener("click", compute);
    $("cancel").addEventListener("click", onCancel);
    document.addEventListener("keydown", onKey);
    $("units").addEventListener("change", () => { render(); GaszEnvelope.redraw(lib, units()); });
    $("plot-prop").addEventListener("change", () => { if (last) renderPlot(units()); });
    $("page-prev").addEventListener("click", () => turnPage(-1));
    $("page-next").addEventListener("click", () => turnPage(1));
    $("download-csv").addEventListener("click", downloadCsv);
    onGasText(true);
    $("compute").disabled = false;
    document.body.dataset.busy = "false";
    document.body.dataset.runs = "0";
    document.body.dataset.ready = "true";
    setStatus("Ready.");
  }).catch((e) => setStatus(`The library did not load: ${e}`, true));
})();
