// The calculator page: reads the fields, asks the library (gasz_web.js) for every
// number, shows the table and the plot and writes the CSV. No physics here: unit
// conversions, the gas text and the state fields all go through the library.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);

  // The columns the table can show, in this order, when a method gives them.
  const COLUMNS = ["Z", "D", "Fpv", "W", "H", "S", "Cp", "Cv", "JT", "kappa", "dPdD", "dPdT"];
  // How the method names of the library read on the page.
  const LABELS = { detailed: "Detailed", gross: "Gross", gerg2008: "GERG-2008" };
  // The menus' unit systems: temperature, pressure, density labels of UNITS.
  const UNIT_SYSTEMS = {
    1: { T: "K", P: "MPa", D: "mol/dm^3" },
    2: { T: "C", P: "MPa", D: "kg/m^3" },
    3: { T: "F", P: "psia", D: "lbmol/ft^3" },
    4: { T: "F", P: "psia", D: "lbm/ft^3" },
  };
  const DEGREE = { C: "°C", F: "°F" };

  let lib = null;
  let vocab = null;  // { props: {name: info}, statuses: {text: info} }
  let methods = {};  // name -> { label, available, composition, helmholtz, props }
  let methodOrder = [];  // the library's order
  let last = null;   // the last computed result, kept to redraw on a change of units
  let chart = null;

  function setStatus(text, isError) {
    const s = $("status");
    s.textContent = text;
    s.classList.toggle("error", !!isError);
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
      updateSums();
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

  function onGasText() {
    const text = $("gas").value;
    if (text.trim() === "") { fillTable(new Array(21).fill(0)); updateSums(); return; }
    const g = lib.parseGas(text);
    if (g.ok) {
      fillTable(g.percent);
      updateSums();
      setStatus("");
    } else {
      setStatus(g.error, true);
    }
  }

  // ---- reading the request -----------------------------------------------

  // A decimal number as typed in a gross field; blank gives the fallback.
  function grossNumber(id, name, fallback) {
    const t = $(id).value.trim();
    if (t === "" && fallback !== undefined) return fallback;
    if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t)) throw new Error(`${name}: not a number`);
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

  function selectedMethods() {
    const m = $("method").value;
    if (m === "all") return methodOrder.filter((name) => methods[name].available);
    return [m];
  }

  // ---- computing ---------------------------------------------------------

  function compute() {
    clearResults();
    const T = lib.parseValues($("T").value, "T");
    if (!T.ok) { setStatus(T.error, true); return; }
    const P = lib.parseValues($("P").value, "P");
    if (!P.ok) { setStatus(P.error, true); return; }

    const chosen = selectedMethods();
    const problems = [];
    const runs = [];
    let percent = null;
    for (const name of chosen) {
      const info = methods[name];
      if (!info || !info.available) {
        problems.push(`${info ? info.label : name} is not in this build`);
        continue;
      }
      const request = { method: name, T: T.values, P: P.values };
      if (!info.composition) {
        try {
          request.gross = grossInputs();
        } catch (e) {
          problems.push(`gross: ${e.message}`);
          continue;
        }
      } else {
        if (percent === null) {
          const g = lib.parseGas($("gas").value);
          if (!g.ok) { problems.push(g.error); percent = false; continue; }
          percent = g.percent;
          if (g.note) problems.push(g.note);
        }
        if (percent === false) continue;
        request.percent = percent;
      }
      const r = lib.compute(request);
      if (!r.ok) { problems.push(`${info.label}: ${r.error}`); continue; }
      runs.push({ method: name, label: info.label, props: r.props, states: r.states });
    }
    if (runs.length === 0) {
      setStatus(problems.join("; ") || "nothing to compute", true);
      return;
    }
    last = { runs, P: P.values, T: T.values };
    render();
    const n = runs.reduce((a, r) => a + r.states.length, 0);
    const failed = runs.reduce((a, r) => a + r.states.filter((s) => s.failure).length, 0);
    const summary = `${n} state${n === 1 ? "" : "s"} computed` +
      (failed ? `, ${failed} without values` : "");
    setStatus(problems.length ? `${summary}; ${problems.join("; ")}` : summary, problems.length > 0);
  }

  function clearResults() {
    last = null;
    $("results").tHead.innerHTML = "";
    $("results").tBodies[0].innerHTML = "";
    $("download-csv").disabled = true;
    $("plot").dataset.series = "[]";
    if (chart) { chart.destroy(); chart = null; }
  }

  // ---- display -----------------------------------------------------------

  function fmt(x, digits) {
    if (!Number.isFinite(x)) return "";
    const a = Math.abs(x);
    if (a !== 0 && (a >= 1e7 || a < 1e-4)) return x.toExponential(digits - 1);
    return String(Number(x.toPrecision(digits)));
  }

  function units() { return UNIT_SYSTEMS[$("units").value]; }

  function unitLabel(label) { return DEGREE[label] || label; }

  function showT(T) { return lib.units(T, "T", "K", units().T, 0); }
  function showP(P) { return lib.units(P, "P", "MPa", units().P, 0); }

  // A property in the display units: only T, P and D change with the system.
  function showValue(prop, x, M) {
    if (prop === "D") return lib.units(x, "D", "mol/dm^3", units().D, M);
    return x;
  }

  function displayUnit(prop) {
    if (prop === "D") return unitLabel(units().D);
    const u = vocab.props[prop].unit;
    return u === "-" ? "" : u;
  }

  function shownColumns() {
    const given = new Set(last.runs.flatMap((r) => r.props));
    return COLUMNS.filter((c) => given.has(c));
  }

  function render() {
    if (!last) return;
    renderTable();
    renderPlotChoices();
    renderPlot();
    $("download-csv").disabled = false;
  }

  function renderTable() {
    const cols = shownColumns();
    const head = `<tr><th>method</th><th>T (${unitLabel(units().T)})</th>` +
      `<th>P (${unitLabel(units().P)})</th><th>status</th>` +
      cols.map((c) => `<th>${c}${displayUnit(c) ? ` (${displayUnit(c)})` : ""}</th>`).join("") +
      "</tr>";
    $("results").tHead.innerHTML = head;
    const body = $("results").tBodies[0];
    const frag = document.createDocumentFragment();
    for (const run of last.runs) {
      for (const s of run.states) {
        const tr = document.createElement("tr");
        tr.dataset.method = run.method;
        tr.dataset.T = String(s.T);
        tr.dataset.P = String(s.P);
        tr.dataset.status = s.status;
        tr.className = s.failure ? "failed" : s.status === "ok" ? "" : "marked";
        const cells = [`<td>${run.label}</td>`, `<td class="num">${fmt(showT(s.T), 10)}</td>`,
          `<td class="num">${fmt(showP(s.P), 10)}</td>`];
        const info = vocab.statuses[s.status];
        const note = info && s.status !== "ok" ? ` title="${escapeAttr(info.web)}"` : "";
        cells.push(`<td class="status"${note}>${s.status}</td>`);
        for (const c of cols) {
          const x = s.values[c];
          if (s.failure || x === undefined) {
            cells.push(`<td class="num empty" data-prop="${c}">${s.failure ? "" : "–"}</td>`);
          } else {
            cells.push(`<td class="num" data-prop="${c}" data-value="${String(x)}">` +
              `${fmt(showValue(c, x, s.values.M), 10)}</td>`);
          }
        }
        tr.innerHTML = cells.join("");
        frag.appendChild(tr);
      }
    }
    body.replaceChildren(frag);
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

  // One series per method and temperature, against pressure. data-series keeps
  // the SI values (as data-value does); the chart draws them in display units.
  function renderPlot() {
    const prop = $("plot-prop").value;
    const series = [];
    for (const run of last.runs) {
      if (!run.props.includes(prop)) continue;
      for (const T of last.T) {
        const states = run.states.filter((s) => s.T === T);
        series.push({
          method: run.method,
          T,
          x: states.map((s) => s.P),
          y: states.map((s) => (s.failure || s.values[prop] === undefined ? null : s.values[prop])),
          M: states.map((s) => (s.failure ? null : s.values.M)),
          label: run.label,
        });
      }
    }
    $("plot").dataset.series = JSON.stringify(
      series.map(({ method, T, x, y }) => ({ method, T, x, y })));
    drawChart(prop, series);
  }

  const COLORS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf", "#8c564b",
    "#e377c2", "#7f7f7f", "#bcbd22"];
  const DASHES = { detailed: [], gross: [8, 4], gerg2008: [2, 3] };

  function drawChart(prop, series) {
    if (chart) { chart.destroy(); chart = null; }
    const el = $("plot");
    if (series.length === 0) return;
    const xs = last.P.map(showP);
    const data = [xs];
    const opts = {
      width: Math.max(320, el.clientWidth || 800),
      height: 400,
      scales: { x: { time: false } },
      axes: [
        { label: `P (${unitLabel(units().P)})` },
        { label: prop + (displayUnit(prop) ? ` (${displayUnit(prop)})` : ""), size: 70 },
      ],
      series: [{ label: "P" }],
      legend: { show: true },
    };
    const temps = last.T;
    series.forEach((s) => {
      data.push(s.y.map((y, i) => (y === null ? null : showValue(prop, y, s.M[i]))));
      const ti = temps.indexOf(s.T);
      opts.series.push({
        label: `${s.label} ${fmt(showT(s.T), 8)} ${unitLabel(units().T)}`,
        stroke: COLORS[ti % COLORS.length],
        dash: DASHES[s.method] || [],
        width: 2,
        points: { show: xs.length < 40, size: 5 },
        spanGaps: false,
      });
    });
    chart = new uPlot(opts, data, el);
  }

  // ---- CSV ---------------------------------------------------------------

  // The table in SI units of the vocabulary, every number with full precision.
  function csvText() {
    const cols = shownColumns();
    const unit = (c) => vocab.props[c].unit;
    const lines = [["method", "T[K]", "P[MPa]", "status", ...cols.map((c) => `${c}[${unit(c)}]`)]
      .join(",")];
    for (const tr of $("results").tBodies[0].rows) {
      const values = cols.map((c) => {
        const td = tr.querySelector(`td[data-prop="${c}"]`);
        return td && td.dataset.value !== undefined ? td.dataset.value : "";
      });
      lines.push([tr.dataset.method, tr.dataset.T, tr.dataset.P, `"${tr.dataset.status}"`, ...values]
        .join(","));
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

  GaszModule().then((m) => {
    lib = m;
    const v = lib.vocabulary();
    vocab = { props: {}, statuses: {} };
    v.props.forEach((p) => { vocab.props[p.name] = p; });
    v.statuses.forEach((s) => { vocab.statuses[s.text] = s; });
    lib.methods().forEach((x) => {
      methods[x.name] = { ...x, label: LABELS[x.name] || x.name };
      methodOrder.push(x.name);
    });
    buildMethodChoice();
    buildCompositionTable(lib.components());
    $("gas").addEventListener("input", onGasText);
    $("gross-input").addEventListener("change", grossInputMethodChanged);
    grossInputMethodChanged();
    $("compute").addEventListener("click", compute);
    $("units").addEventListener("change", render);
    $("plot-prop").addEventListener("change", () => { if (last) renderPlot(); });
    $("download-csv").addEventListener("click", downloadCsv);
    onGasText();
    $("compute").disabled = false;
    document.body.dataset.ready = "true";
    setStatus("Ready.");
  }).catch((e) => setStatus(`The library did not load: ${e}`, true));
})();
