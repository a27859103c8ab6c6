// The calculator page in a real browser: serves build/web on 127.0.0.1, drives
// Debian's Chromium headless through puppeteer-core, enters the check gases and
// compares what the page shows with the independent check values; runs a large
// range (timed) and a cancelled one, a states file and a file of analyses against the
// command-line tool's results for them, and the page opened from file://.
//
//   node browser_test.cjs --page build/web --chromium /usr/bin/chromium \
//        --modules build/web-npm/node_modules --artifacts build/web-test --gasz build/gasz
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const k of ["page", "chromium", "modules", "artifacts", "gasz"]) {
  if (!args[k]) { console.error(`missing --${k}`); process.exit(2); }
}
const puppeteer = require(path.resolve(args.modules, "puppeteer-core"));
// --group: the cases to run, all by default. A group whose method or properties the
// page does not list is skipped with exit status 77, which the test runner reports.
const GROUPS = ["base", "detailed-properties", "gerg2008", "envelope"];
const wanted = new Set(args.group ? args.group.split(",") : GROUPS);
for (const g of wanted) {
  if (!GROUPS.includes(g)) { console.error(`unknown --group ${g}`); process.exit(2); }
}

// Results of an independent implementation, compared within 1e-9 relative.
// Fpv is checked against sqrt(ZB / Z) of the same table. `single`: the method's numbers
// of a state GERG-2008's stability test finds two-phase, computed with the page's phase
// check off: the 21-component gas (0.4 % water, traces up to n-decane) and the gas whose
// 0.1 % water is far above its saturation at 263.15 K and 3 MPa.
const DETAILED = [
  { gas: "methane=100", T: "300", P: "10", D: 4.686538787, Z: 0.855440622, ZB: 0.9980332823 },
  {
    gas: "methane=96.4, ethane=1.9, propane=0.45, isobutane=0.1, n-butane=0.11, isopentane=0.05, " +
      "n-pentane=0.03, n-hexane=0.06, carbon dioxide=0.6, nitrogen=0.3",
    T: "288.15", P: "6", D: 2.856539327, Z: 0.8767095935, ZB: 0.9978558401,
  },
  // Two columns pasted from a spreadsheet.
  {
    gas: "methane\t80.0\nethane\t5.0\npropane\t1.0\ncarbon dioxide\t8.0\nnitrogen\t6.0",
    T: "0 C", P: "9", D: 5.218996138, Z: 0.7593074642, ZB: 0.9976851187,
  },
  {
    gas: "methane=79.014, ethane=8.0, propane=3.0, isobutane=0.15, n-butane=0.3, isopentane=0.05, " +
      "n-pentane=0.165, n-hexane=0.215, n-heptane=0.088, n-octane=0.024, n-nonane=0.015, " +
      "n-decane=0.009, carbon dioxide=6.0, nitrogen=2.0, hydrogen sulfide=0.2, helium=0.2, " +
      "water=0.4, oxygen=0.01, argon=0.01, hydrogen=0.1, carbon monoxide=0.05",
    T: "323.15", P: "12", D: 5.463606926, Z: 0.8174495874, ZB: 0.9971277529, single: true,
  },
  {
    gas: "CH4=88.0; C2H6=4.0; C3H8=1.0; CO2=3.0; N2=2.8; H2S=0.9; H2O=0.1; He=0.1; Ar=0.1",
    T: "263.15", P: "3", D: 1.511914834, Z: 0.9068884949, ZB: 0.9977461165, single: true,
  },
];
const GROSS = [
  {
    fields: { "gross-input": "1", "gross-hv": "40", "gross-relden": "0.6", "gross-co2": "1", "gross-n2": "" },
    T: "288.15", P: "6", D: 2.857409407, Z: 0.8764426361, ZB: 0.9978458599,
  },
  {
    fields: { "gross-input": "2", "gross-hv": "", "gross-relden": "0.66", "gross-n2": "13", "gross-co2": "1" },
    T: "300", P: "10", D: 4.707590144, Z: 0.8516152708, ZB: 0.9979381056,
  },
];

// The detailed method's properties at the states of DETAILED (by index) and one more;
// H and S, whose zero is a convention, within 1e-9 of the largest of |H|, R T and
// |S|, R.
const R_DETAILED = 8.31451;
const DETAILED_PROPS = [
  { gas: 0, W: 444.3791633, Cp: 48.19909828, Cv: 29.02609036, H: -1538.409615, S: -41.98172633,
    JT: 3.2597668, kappa: 1.4847221, dPdD: 1.907842797, dPdT: 0.05174972038 },
  { gas: 1, W: 412.9708813, Cp: 44.84625549, Cv: 29.06643138, H: -1497.79164, S: -36.33001243,
    JT: 4.403353543, kappa: 1.365273355, dPdD: 1.858643877, dPdT: 0.02881907699 },
  { gas: 2, W: 362.1306781, Cp: 57.89489108, Cv: 30.29544626, H: -3071.345565, S: -40.13900414,
    JT: 4.450867558, kappa: 1.519431127, dPdD: 1.371114318, dPdT: 0.0614289906 },
  { gas: 3, W: 401.0962716, Cp: 57.92526441, Cv: 34.49655931, H: -1317.255351, S: -34.69301301,
    JT: 3.039903785, kappa: 1.503534062, dPdD: 1.966630753, dPdT: 0.06523984533 },
  { gas: "methane=100", T: "250", P: "0.101325", W: 412.9443629, Cp: 34.42344245, Cv: 25.98819951,
    H: -1703.575129, S: -6.20888491, JT: 6.219700347, kappa: 1.32033571, dPdD: 2.065335265,
    dPdT: 0.0004082313828 },
];

// GERG-2008: D, Z, W within 1e-9; Cp, Cv, JT, kappa within 1e-8; H, S within 1e-8
// of the largest of |H|, R T and |S|, R.
const R_GERG = 8.314472;
const LEAN = DETAILED[1].gas;
// The lean gas with a share of hydrogen, the others scaled to make room.
function withHydrogen(h2) {
  const items = LEAN.split(", ").map((item) => {
    const [name, x] = item.split("=");
    return `${name}=${Number(x) * (1 - h2 / 100)}`;
  });
  return `${items.join(", ")}, hydrogen=${h2}`;
}
const GERG = [
  { gas: "methane=100", T: 300, P: 10, D: 4.685917133, Z: 0.8555580186, W: 444.5728336,
    Cp: 48.20040571, Cv: 29.01392178, H: -1538.349396, S: -41.98143911, JT: 3.26130735,
    kappa: 1.485769404 },
  { gas: "nitrogen=100", T: 300, P: 10, D: 3.988429499, Z: 1.005176092, W: 379.5207948,
    Cp: 33.46369946, Cv: 21.41885187, H: -491.8049028, S: -39.76357742, JT: 1.370036193,
    kappa: 1.609306984 },
  { gas: "carbon dioxide=100", T: 350, P: 5, D: 2.036359187, Z: 0.8437482802, W: 266.4134799,
    Cp: 52.27951357, Cv: 34.22627223, H: 351.3259088, S: -29.7017831, JT: 7.118126332,
    kappa: 1.272164303 },
  { gas: "hydrogen=100", T: 300, P: 10, D: 3.782866276, Z: 1.059797964, W: 1404.600289,
    Cp: 29.33493848, Cv: 20.70155195, H: 147.7781557, S: -38.17536334, JT: -0.3547577299,
    kappa: 1.504496467 },
  { gas: LEAN, T: 288.15, P: 6, D: 2.855551972, Z: 0.8770167389, W: 413.125232, Cp: 44.78009019,
    Cv: 29.01591317, H: -1493.379906, S: -36.31772114, JT: 4.402559124, kappa: 1.365777017 },
  { gas: withHydrogen(10), T: 288.15, P: 6, D: 2.761069131, Z: 0.9070279518, W: 441.7442133,
    Cp: 41.9935284, Cv: 27.95644843, H: -1265.246453, S: -33.23577709, JT: 3.664859799,
    kappa: 1.377003245 },
  { gas: withHydrogen(30), T: 300, P: 10, D: 4.218399041, Z: 0.9503780791, W: 530.9809203,
    Cp: 40.0895593, Cv: 26.64238624, H: -772.6722318, S: -33.94665043, JT: 1.886545813,
    kappa: 1.471775528 },
  { gas: "methane=70, carbon dioxide=30", T: 300, P: 5, D: 2.270257075, Z: 0.8829559486,
    W: 346.9609421, Cp: 44.44346047, Cv: 29.43225314, H: -1008.885728, S: -29.72667353,
    JT: 5.158983652, kappa: 1.335473878 },
  { gas: DETAILED[3].gas, single: true, T: 323.15, P: 12, D: 5.484241165, Z: 0.8143776878, W: 400.9610778,
    Cp: 58.38659644, Cv: 34.40580767, H: -1336.74336, S: -34.74774854, JT: 3.111344417,
    kappa: 1.508151691 },
  { gas: DETAILED[3].gas, single: true, T: 400, P: 30, D: 9.13044649, Z: 0.9879491063, W: 558.2531447,
    Cp: 59.26907871, Cv: 38.78758452, H: 1498.250976, S: -33.6761319, JT: 0.7371774422,
    kappa: 1.946876536 },
];
const GERG_PROPS = ["W", "Cp", "Cv", "H", "S", "JT", "kappa"];

let failures = 0;
let ran = 0;  // groups run
const skipped = [];
let checks = 0;
function check(ok, what) {
  checks++;
  if (!ok) { failures++; console.log(`FAIL: ${what}`); }
}
function close(got, want, what, tol = 1e-9, scale = Math.abs(want)) {
  const rel = Math.abs(got - want) / scale;
  check(Number.isFinite(got) && rel <= tol, `${what}: ${got}, expected ${want} (relative ${rel})`);
}
// Half a unit in the last digit a check value is given with, relative: a few of
// the table's figures have fewer than ten digits and are checked to those they have.
function lastDigit(x) {
  const t = String(Math.abs(x));
  const decimals = t.includes(".") && !t.includes("e") ? t.length - t.indexOf(".") - 1 : 0;
  return 0.5 * 10 ** -decimals / Math.abs(x);
}
// H and S against the scale their zero leaves them: |H| or R T, |S| or R.
function closeProp(prop, got, want, what, tol, R, T) {
  const scale = prop === "H" ? Math.max(Math.abs(want), R * T)
    : prop === "S" ? Math.max(Math.abs(want), R) : Math.abs(want);
  close(got, want, what, tol, scale);
}

function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(root, rel);
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function setFields(page, fields) {
  await page.evaluate((f) => {
    for (const [id, value] of Object.entries(f)) {
      const el = document.getElementById(id);
      if (el.type === "checkbox") {
        el.checked = value;
        el.dispatchEvent(new Event("change", { bubbles: true }));
        continue;
      }
      el.value = value;
      el.dispatchEvent(new Event(el.tagName === "SELECT" ? "change" : "input", { bubbles: true }));
    }
  }, fields);
}

// What the page shows: the rows of the table's page, the plotted series, the status
// line and the marked fields with their messages.
function shown(page) {
  return page.evaluate(() => ({
    status: document.getElementById("status").textContent,
    rows: Array.from(document.querySelectorAll("#results tbody tr")).map((tr) => ({
      method: tr.getAttribute("data-method"),
      T: Number(tr.getAttribute("data-T")),
      P: Number(tr.getAttribute("data-P")),
      status: tr.getAttribute("data-status"),
      tip: tr.querySelector("td.status").title,
      values: Object.fromEntries(Array.from(tr.querySelectorAll("td[data-value]"))
        .map((td) => [td.dataset.prop, td.dataset.value])),
    })),
    series: JSON.parse(document.getElementById("plot").dataset.series),
    legend: Array.from(document.querySelectorAll("#plot-legend [data-method]"))
      .map((e) => e.dataset.method),
    marked: Object.fromEntries(Array.from(document.querySelectorAll(".invalid")).map((f) => [f.id,
      (document.getElementById(`${f.id}-error`) || {}).textContent])),
  }));
}

// Waits for the compute attempt after `before` to end (computed, refused or cancelled).
async function attemptAfter(page, before, timeout = 60000) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, { timeout }, before);
}

function attempts(page) {
  return page.evaluate(() => Number(document.body.dataset.runs));
}

async function compute(page, fields) {
  await setFields(page, fields);
  const before = await attempts(page);
  await page.click("#compute");
  await attemptAfter(page, before);
  return shown(page);
}

// The page's method list: name -> { available, props } from the #method options.
async function methodList(page) {
  return page.evaluate(() => Object.fromEntries(
    Array.from(document.querySelectorAll("#method option[data-props]")).map((o) => [o.value,
      { available: !o.disabled, props: o.dataset.props.split(" ") }])));
}

function checkPoint(res, method, c, label) {
  check(res.rows.length === 1, `${label}: one row, got ${res.rows.length} (${res.status})`);
  const r = res.rows[0];
  if (!r) return;
  check(r.method === method && r.status === "ok", `${label}: method ${r.method}, status ${r.status}`);
  close(Number(r.values.D), c.D, `${label} D`);
  close(Number(r.values.Z), c.Z, `${label} Z`);
  close(Number(r.values.Fpv), Math.sqrt(c.ZB / c.Z), `${label} Fpv`);
}

// The screenshot decoded by the browser itself: how many pixels differ from
// the top-left one (the background).
async function inkedPixels(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4)
      if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 60) n++;
    return n;
  }, png.toString("base64"));
}

async function main() {
  fs.mkdirSync(args.artifacts, { recursive: true });
  const server = await serve(path.resolve(args.page));
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "gasz-chromium-"));
  const flags = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  // The sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: args.chromium, headless: true, userDataDir: profile, args: flags,
  });
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => check(false, `page error: ${e.message}`));
    await page.setViewport({ width: 1200, height: 900 });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]", { timeout: 30000 });

    const methods = await methodList(page);
    check(methods.detailed && methods.gross && methods.gerg2008, `method list: ${Object.keys(methods)}`);

    if (wanted.has("base")) {
      ran++;
      for (const [i, c] of DETAILED.entries()) {
        const res = await compute(page, { method: "detailed", gas: c.gas, T: c.T, P: c.P,
          "phase-check": !c.single });
        checkPoint(res, "detailed", c, `detailed gas ${i + 1}`);
      }
      // With the check on, the 21-component gas's state is two-phase: no values.
      {
        const res = await compute(page, { method: "detailed", gas: DETAILED[3].gas, T: DETAILED[3].T,
          P: DETAILED[3].P, "phase-check": true });
        const r = res.rows[0] || {};
        check(res.rows.length === 1 && r.status === "two phase" && Object.keys(r.values).length === 0,
          `phase check: ${res.rows.length} rows, status ${r.status}, values ${JSON.stringify(r.values)}`);
      }
      for (const [i, c] of GROSS.entries()) {
        const res = await compute(page, { method: "gross", ...c.fields, T: c.T, P: c.P });
        checkPoint(res, "gross", c, `gross gas ${i + 1}`);
      }

      // An unknown component, typed over a computed gas: the field is marked with the
      // reason at once, the old gas's results go, and Compute computes nothing.
      {
        await compute(page, { method: "detailed", gas: "methane=100", T: "300", P: "5" });
        await setFields(page, { gas: "methane=90, unobtainium=10" });
        let res = await shown(page);
        check(/unknown component/.test(res.marked.gas || ""), `unknown component: gas field ${JSON.stringify(res.marked)}`);
        check(res.rows.length === 0 && res.series.length === 0, "unknown component: the table cleared as it is typed");
        res = await compute(page, {});
        check(/unknown component/.test(res.marked.gas || ""), `unknown component on Compute: ${JSON.stringify(res.marked)}`);
        check(res.rows.length === 0 && res.series.length === 0, "unknown component: no results");
        // A wrong pressure is marked at its own field, the gas corrected meanwhile.
        res = await compute(page, { gas: "methane=100", P: "5 furlongs" });
        check(!res.marked.gas && Object.keys(res.marked).join() === "P" && res.rows.length === 0,
          `bad pressure: marked ${JSON.stringify(res.marked)}`);
      }

      // Enter in a field computes.
      {
        await setFields(page, { method: "detailed", gas: DETAILED[0].gas, T: DETAILED[0].T, P: DETAILED[0].P });
        const before = await attempts(page);
        await page.focus("#T");
        await page.keyboard.press("Enter");
        await attemptAfter(page, before);
        const res = await shown(page);
        checkPoint(res, "detailed", DETAILED[0], "Enter");
        // The hooks: data-T and data-P as written, read back by their names.
        const hook = await page.evaluate(() => {
          const tr = document.querySelector("#results tbody tr");
          return { T: tr.getAttribute("data-T"), P: tr.getAttribute("data-P"), t: tr.dataset.t,
            wrong: tr.hasAttribute("data--t") };
        });
        check(hook.T === "300" && hook.P === "10" && hook.t === "300" && !hook.wrong,
          `data-T/data-P hooks: ${JSON.stringify(hook)}`);
      }

      // States without a result carry their status and no numbers: above the
      // detailed method's 275 MPa, and at 50 K, where methane is no gas.
      {
        const res = await compute(page, { method: "detailed", gas: "methane=100", T: "50:300:250", P: "5:300:295" });
        const want = { "50,5": "no root", "50,300": "out of range", "300,5": "ok", "300,300": "out of range" };
        check(res.rows.length === 4, `failed states: ${res.rows.length} rows`);
        for (const r of res.rows) {
          const key = `${r.T},${r.P}`;
          check(r.status === want[key], `(${key}): status ${r.status}, expected ${want[key]}`);
          check((Object.keys(r.values).length === 0) === (r.status !== "ok"), `(${key}): values only when ok`);
        }
      }

      // Ranges with both methods: one curve per temperature and method, equal to the table.
      {
        const res = await compute(page, {
          method: "all", gas: DETAILED[1].gas, ...GROSS[0].fields, T: "250:350:50", P: "0.5:12:0.5",
        });
        const given = new Set(res.rows.map((r) => r.method));
        check(given.has("detailed") && given.has("gross"), `range: methods ${[...given]}`);
        check(res.rows.length === given.size * 3 * 24, `range: ${res.rows.length} rows`);
        check(res.series.length === given.size * 3, `range: ${res.series.length} series`);
        for (const s of res.series) {
          const rows = res.rows.filter((r) => r.method === s.method && r.T === s.T);
          check(rows.length === s.x.length && rows.length === s.y.length, `series ${s.method} ${s.T}: length`);
          rows.forEach((r, i) => {
            check(s.x[i] === r.P, `series ${s.method} ${s.T}: x[${i}] ${s.x[i]} vs ${r.P}`);
            check(s.y[i] === (r.values.Z === undefined ? null : Number(r.values.Z)), `series ${s.method} ${s.T}: y[${i}] ${s.y[i]} vs ${r.values.Z}`);
          });
        }
        check(res.legend.join() === [...given].join(), `legend: ${res.legend}`);
        // A method with no value at all stays out of the legend: 400 K is beyond the
        // gross method's range.
        const hot = await compute(page, { T: "400" });
        check(hot.legend.length > 0 && !hot.legend.includes("gross") && hot.rows.some((r) => r.method === "gross"),
          `legend without the gross method: ${hot.legend}`);
        await compute(page, { T: "250:350:50" });
        const plot = await page.$("#plot");
        const png = await plot.screenshot({ path: path.join(args.artifacts, "plot.png") });
        // The page as the guide shows it: the fields, the table's head and the plot.
        const bottom = await page.evaluate(() =>
          document.getElementById("plot-section").getBoundingClientRect().bottom + window.scrollY);
        await page.screenshot({ path: path.join(args.artifacts, "page.png"),
          clip: { x: 0, y: 0, width: 1200, height: Math.ceil(bottom) + 8 }, captureBeyondViewport: true });
        const inked = await inkedPixels(page, png);
        check(inked > 2000, `plot screenshot: ${inked} drawn pixels`);
        const canvasInk = await page.evaluate(() => {
          const c = document.querySelector("#plot canvas");
          if (!c) return 0;
          const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
          let n = 0;
          for (let i = 3; i < d.length; i += 4) if (d[i] > 0) n++;
          return n;
        });
        check(canvasInk > 2000, `plot canvas: ${canvasInk} painted pixels`);

        // The CSV download, against the table it was made from.
        const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "gasz-csv-"));
        const cdp = await page.createCDPSession();
        await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
        await page.click("#download-csv");
        const file = path.join(downloads, "gasz-results.csv");
        for (let t = 0; t < 100 && !fs.existsSync(file); t++) await new Promise((r) => setTimeout(r, 100));
        check(fs.existsSync(file), "CSV downloaded");
        if (fs.existsSync(file)) {
          const text = fs.readFileSync(file, "utf8");
          fs.copyFileSync(file, path.join(args.artifacts, "results.csv"));
          const lines = text.trim().split("\n");
          const head = lines[0].split(",");
          check(head.slice(0, 4).join(",") === "method,T[K],P[MPa],status", `CSV header ${lines[0]}`);
          check(lines.length - 1 === res.rows.length, `CSV rows: ${lines.length - 1}`);
          res.rows.forEach((r, i) => {
            const cells = (lines[i + 1] || "").split(",");
            const props = head.slice(4).map((h) => h.replace(/\[.*$/, ""));
            check(cells[0] === r.method && Number(cells[1]) === r.T && Number(cells[2]) === r.P &&
              cells[3] === `"${r.status}"`, `CSV row ${i + 1}: ${lines[i + 1]}`);
            props.forEach((p, j) => check((cells[4 + j] || "") === (r.values[p] || ""),
              `CSV row ${i + 1} ${p}: ${cells[4 + j]} vs ${r.values[p]}`));
          });
        }
      }
    }
    if (wanted.has("base")) {
      // The calorific-value panel follows the composition box: the standard's worked
      // example gives its published GCV, 38.410611 MJ/m^3 at 15/15 degC and 101.325
      // kPa; a pressure outside 90-110 kPa is marked at its field, a gas with Z at the
      // metering reference below 0.9 beside the panel's fields.
      {
        const cv = () => page.evaluate(() => ({
          values: Object.fromEntries(Array.from(document.querySelectorAll("#calorific td[data-prop]"))
            .map((td) => [td.dataset.prop, Number(td.dataset.value)])),
          error: document.getElementById("calorific-error").textContent,
          marked: Object.fromEntries(Array.from(document.querySelectorAll("#calorific-section .invalid"))
            .map((f) => [f.id, (document.getElementById(`${f.id}-error`) || {}).textContent])),
        }));
        await setFields(page, { gas: "methane=93.3212, ethane=2.5656, propane=1.5368, nitrogen=1.0350, " +
          "carbon dioxide=1.5414", "cv-combustion": "15", "cv-metering": "15", "cv-pressure": "101.325" });
        let res = await cv();
        check(res.values.GCV !== undefined && res.values.GCV.toFixed(6) === "38.410611",
          `calorific panel GCV of the worked example: ${res.values.GCV}`);
        await setFields(page, { "cv-pressure": "120" });
        res = await cv();
        check(/110 kPa/.test(res.marked["cv-pressure"] || "") && Object.keys(res.values).length === 0,
          `calorific panel, 120 kPa: ${JSON.stringify(res)}`);
        await setFields(page, { "cv-pressure": "101.325", gas: "n-decane=100" });
        res = await cv();
        check(/0\.9/.test(res.error) && Object.keys(res.marked).length === 0 &&
          Object.keys(res.values).length === 0, `calorific panel, Z below 0.9: ${JSON.stringify(res)}`);
      }

      // "All methods" runs the gross method on the inputs computed from the composition,
      // the gross fields left empty: its rows and the inputs shown beside the gross
      // fields are the tool's -m gross with the same composition, to the bit.
      for (const input of ["1", "2"]) {
        const T = "270:330:30", P = "1:10:3";
        const text = execFileSync(args.gasz, ["-m", "gross", "-g", LEAN, "--gross-method", input, "-T", T,
          "-P", P, "-p", "T,P,HV,RD,D,Z,Fpv", "-f", "csv"], { encoding: "utf8" });
        const lines = text.trim().split("\n");
        const head = lines[0].split(",").map((h) => h.replace(/\[.*$/, ""));
        const want = lines.slice(1).map((l) => Object.fromEntries(l.split(",").map((c, i) => [head[i], c])));
        const res = await compute(page, { method: "all", gas: LEAN, "gross-input": input, "gross-hv": "",
          "gross-relden": "", "gross-n2": "", "gross-co2": "", T, P });
        const rows = res.rows.filter((r) => r.method === "gross");
        check(rows.length === want.length && Object.keys(res.marked).length === 0,
          `all methods, gross input ${input}: ${rows.length} gross rows, the tool ${want.length} (${res.status})`);
        rows.forEach((r, i) => {
          const w = want[i] || {};
          check(r.T === Number(w.T) && r.P === Number(w.P) && r.status === w.status &&
            ["D", "Z", "Fpv"].every((p) => Number(r.values[p]) === Number(w[p])),
          `all methods, gross input ${input}, row ${i + 1}: ${JSON.stringify(r)}, the tool ${lines[i + 1]}`);
        });
        const shownInputs = await page.evaluate(() => Object.fromEntries(
          Array.from(document.querySelectorAll("#gross-computed-table td[data-prop]"))
            .map((td) => [td.dataset.prop, Number(td.dataset.value)])));
        const w = want[0] || {};
        check(shownInputs.RD === Number(w.RD) && (input === "1" ? shownInputs.HV === Number(w.HV)
          : shownInputs.HV === undefined && shownInputs.N2 === 0.3) && shownInputs.CO2 === 0.6,
        `all methods, gross input ${input}: inputs shown ${JSON.stringify(shownInputs)}, the tool HV ${w.HV}, RD ${w.RD}`);
      }
      await setFields(page, { "gross-input": "1" });
    }
    if (wanted.has("base")) {
      // 100,000 states: computed in the worker while the page goes on answering; the
      // time from the click to the drawn table and plot is printed, not judged.
      {
        const fields = { method: "detailed", gas: DETAILED[1].gas, T: "250:349:1", P: "0.1:100:0.1" };
        await setFields(page, fields);
        await page.evaluate(() => {
          window.__gaps = { last: performance.now(), worst: 0 };
          window.__ticker = setInterval(() => {
            const now = performance.now();
            window.__gaps.worst = Math.max(window.__gaps.worst, now - window.__gaps.last);
            window.__gaps.last = now;
          }, 10);
        });
        let before = await attempts(page);
        await page.click("#compute");
        // While it runs the page answers: a script call comes back at once.
        const busyAnswer = await page.evaluate(() => document.body.dataset.busy);
        await attemptAfter(page, before, 120000);
        const big = await page.evaluate(() => {
          clearInterval(window.__ticker);
          return { ms: Number(document.body.dataset.lastRunMs), worst: window.__gaps.worst,
            status: document.getElementById("status").textContent,
            rows: document.querySelectorAll("#results tbody tr").length,
            info: document.getElementById("page-info").textContent,
            series: JSON.parse(document.getElementById("plot").dataset.series).length };
        });
        console.log(`100000 states computed and plotted in ${(big.ms / 1000).toFixed(2)} s; ` +
          `the page's longest pause meanwhile ${Math.round(big.worst)} ms`);
        check(busyAnswer === "true", `large run: the page answered "${busyAnswer}" while computing`);
        check(/^100000 states computed/.test(big.status), `large run: status "${big.status}"`);
        check(big.rows === 1000 && /of 100000/.test(big.info) && big.series === 100,
          `large run: ${big.rows} rows shown (${big.info}), ${big.series} curves`);

        // The second run cancelled: nothing shown, and the page computes again.
        before = await attempts(page);
        await page.click("#compute");
        await page.waitForFunction(() => /Computing… \d+ of/.test(document.getElementById("status").textContent),
          { timeout: 30000 });
        await page.click("#cancel");
        await attemptAfter(page, before, 5000);
        const cancelled = await shown(page);
        check(/Cancelled/.test(cancelled.status) && cancelled.rows.length === 0,
          `cancel: status "${cancelled.status}", ${cancelled.rows.length} rows`);
        const again = await compute(page, { method: "detailed", gas: DETAILED[0].gas, T: DETAILED[0].T, P: DETAILED[0].P });
        checkPoint(again, "detailed", DETAILED[0], "after the cancel");
      }

      // A states file: the page's results are the command-line tool's for the same
      // file, to the bit. Units of both kinds, a state out of range and a column the
      // page passes over.
      {
        const file = path.join(args.artifacts, "states.csv");
        fs.writeFileSync(file, "tag,T[F],P[psig]\r\nA,60,0\r\nB,32,500\r\n\"C\",120.5, 1500\r\n" +
          "D,-40,4000.25\r\nE,80,45000\r\n");
        const props = "D,Z,Fpv,W,H,S,Cp,Cv,JT,kappa,dPdD,dPdT";
        for (const method of ["detailed", "gerg2008"]) {
          let text;
          try {
            text = execFileSync(args.gasz, ["-m", method, "-g", LEAN, "-i", file, "-p", `T,P,${props}`, "-f", "csv"],
              { encoding: "utf8" });
          } catch (e) {
            text = e.stdout;  // exit status 1: a row without values
          }
          const lines = text.trim().split("\n");
          const head = lines[0].split(",");
          const want = lines.slice(1).map((l) => l.split(","));
          await setFields(page, { method, gas: LEAN });
          const input = await page.$("#states-file");
          await input.uploadFile(file);
          await page.waitForFunction(() => document.getElementById("T").disabled, { timeout: 10000 });
          const res = await compute(page, {});
          check(res.rows.length === want.length, `${method} file: ${res.rows.length} rows, the tool ${want.length}`);
          res.rows.forEach((r, i) => {
            const w = want[i] || [];
            const cell = (name) => w[head.findIndex((h) => h.startsWith(`${name}[`) || h === name)];
            check(r.T === Number(cell("T")) && r.P === Number(cell("P")) && r.status === cell("status"),
              `${method} file row ${i + 1}: (${r.T}, ${r.P}) ${r.status}, the tool ${w.join(",")}`);
            for (const p of props.split(",")) {
              const got = r.values[p] === undefined ? "" : Number(r.values[p]);
              const exp = cell(p) === "" ? "" : Number(cell(p));
              check(got === exp, `${method} file row ${i + 1} ${p}: ${got}, the tool ${exp}`);
            }
          });
        }
        // A file of analyses, each row its own gas (percents, fractions, a quoted cell,
        // the states in two units): every method's rows are the tool's -m METHOD on the
        // same file, and "all methods" its -m all, to the bit.
        {
          const logFile = path.join(args.artifacts, "analyses.csv");
          fs.writeFileSync(logFile, "time,T_K,P[psig],methane,ethane,propane,CO2,N2,hydrogen\n" +
            "08:00,288.2,700,94.1,3.2,0.7,0.8,1.2,0\n08:05,\"275.5\",900,0.80,0.05,0.03,0.08,0.04,0\n" +
            "08:10,330,3000,70,5,5,10,5,5\n");
          // The gross method offers none of W ...: the tool refuses those columns for it alone.
          const grossProps = "D,Z,Fpv";
          const tool = (method, list) => {
            let text;
            try {
              text = execFileSync(args.gasz, ["-m", method, "-i", logFile, "-p", `T,P,${list}`, "-f", "csv"],
                { encoding: "utf8" });
            } catch (e) {
              text = e.stdout;  // exit status 1: a row without values
            }
            const lines = text.trim().split("\n");
            const head = lines[0].split(",").map((h) => h.replace(/\[.*$/, ""));
            return lines.slice(1).map((l) => ({ method,
              ...Object.fromEntries(l.split(",").map((c, i) => [head[i], c])) }));
          };
          await setFields(page, { method: "detailed", gas: "methane=100" });
          await (await page.$("#states-file")).uploadFile(logFile);
          await page.waitForFunction(() => /3 analyses/.test(document.getElementById("status").textContent),
            { timeout: 10000 });
          for (const method of ["detailed", "gerg2008", "gross", "all"]) {
            const list = method === "gross" ? grossProps : props;
            const want = tool(method, list);
            const res = await compute(page, { method });
            // The tool's rows follow the states, the page's the methods.
            const order = ["detailed", "gross", "gerg2008"];
            want.sort((a, b) => order.indexOf(a.method) - order.indexOf(b.method));
            check(res.rows.length === want.length && want.length >= 3,
              `analyses, ${method}: ${res.rows.length} rows, the tool ${want.length} (${res.status})`);
            res.rows.forEach((r, i) => {
              const w = want[i] || {};
              check(r.method === w.method && r.T === Number(w.T) && r.P === Number(w.P) && r.status === w.status,
                `analyses, ${method}, row ${i + 1}: ${r.method} (${r.T}, ${r.P}) ${r.status}, the tool ${JSON.stringify(w)}`);
              for (const p of list.split(",")) {
                const got = r.values[p] === undefined ? "" : Number(r.values[p]);
                const exp = w[p] === undefined || w[p] === "" ? "" : Number(w[p]);
                const what = `analyses, ${method}, row ${i + 1} ${r.method} ${p}: ${got}, the tool ${exp}`;
                // GERG-2008's Helmholtz properties sum terms of the browser's exp and pow,
                // which may differ from glibc's in the last bit (as on the page's
                // ordinary road: compare_native.py): within its 1e-12 there.
                if (r.method === "gerg2008" && !["D", "Z", "Fpv"].includes(p) && got !== "" && exp !== "") {
                  close(got, exp, what, 1e-12, Math.max(Math.abs(exp), p === "H" ? 8.314472 * r.T : p === "S" ? 8.314472 : 0));
                } else {
                  check(got === exp, what);
                }
              }
            });
          }
          // Three different gases, not the composition box's methane.
          const zs = new Set((await shown(page)).rows.filter((r) => r.method === "detailed").map((r) => r.values.Z));
          check(zs.size === 3, `analyses: three different gases, Z ${[...zs]}`);
          // A bad cell is named at the file's field by its line and column.
          const badLog = path.join(args.artifacts, "bad-analyses.csv");
          fs.writeFileSync(badLog, "T_K,P_MPa,methane,ethane\n300,5,95,5\n300,5,95,five\n");
          await (await page.$("#states-file")).uploadFile(badLog);
          await page.waitForFunction(() => document.getElementById("states-file").classList.contains("invalid"),
            { timeout: 10000 });
          const marked = (await shown(page)).marked["states-file"] || "";
          check(/line 3: column ethane: "five" is not a number/.test(marked), `bad analyses file: ${marked}`);
          await setFields(page, { method: "detailed" });
        }

        // A bad line is named at the file's field.
        const bad = path.join(args.artifacts, "bad-states.csv");
        fs.writeFileSync(bad, "T_K,P_MPa\n300,5\n300,five\n");
        await (await page.$("#states-file")).uploadFile(bad);
        await page.waitForFunction(() => document.getElementById("states-file").classList.contains("invalid"),
          { timeout: 10000 });
        const res = await shown(page);
        check(/line 3: column P_MPa: "five" is not a number/.test(res.marked["states-file"] || ""),
          `bad states file: ${JSON.stringify(res.marked)}`);
        await page.click("#states-clear").catch(() => {});
        await page.evaluate(() => {
          const f = document.getElementById("states-file");
          f.value = "";
          f.dispatchEvent(new Event("change"));
        });
      }

      // The page from file://, its worker made from the inlined library.
      {
        const local = await browser.newPage();
        local.on("pageerror", (e) => check(false, `file:// page error: ${e.message}`));
        await local.goto(`file://${path.resolve(args.page, "index.html")}`, { waitUntil: "load" });
        await local.waitForSelector("body[data-ready=true]", { timeout: 30000 });
        const res = await compute(local, { method: "detailed", gas: DETAILED[1].gas, T: DETAILED[1].T, P: DETAILED[1].P });
        checkPoint(res, "detailed", DETAILED[1], "file://");
        await local.close();
      }
    }
    if (wanted.has("detailed-properties")) {
      // The detailed method's properties, once the method gives them.
      const detailedProps = methods.detailed && methods.detailed.props.includes("W");
      if (!detailedProps) {
        skipped.push(`detailed properties (${DETAILED_PROPS.length} states): the page lists no W for the detailed method`);
      } else {
        ran++;
        for (const [i, c] of DETAILED_PROPS.entries()) {
          const at = typeof c.gas === "number" ? DETAILED[c.gas] : c;
          const res = await compute(page, { method: "detailed", gas: at.gas, T: at.T, P: at.P,
            "phase-check": !at.single });
          const r = res.rows[0];
          check(res.rows.length === 1 && r.status === "ok", `detailed properties ${i + 1}: ${res.status}`);
          if (!r) continue;
          for (const p of ["W", "Cp", "Cv", "H", "S", "JT", "kappa", "dPdD", "dPdT"])
            closeProp(p, Number(r.values[p]), c[p], `detailed properties ${i + 1} ${p}`,
              Math.max(1e-9, lastDigit(c[p])), R_DETAILED, r.T);
        }
        // Engineering units on every column: the first state's cells against the SI
        // values by the units' definitions (ft = 0.3048 m, Btu = 1055.056 J, lb =
        // 0.4535924 kg, psi = 0.006894757 MPa, R = K / 1.8), to the ten digits shown.
        await setFields(page, { units: "3" });
        const eng = await page.evaluate(() => ({
          head: Array.from(document.querySelectorAll("#results thead th")).map((th) => th.textContent),
          cells: Object.fromEntries(Array.from(document.querySelectorAll("#results tbody tr:first-child td[data-prop]"))
            .map((td) => [td.dataset.prop, [Number(td.dataset.value), Number(td.textContent)]])),
        }));
        await setFields(page, { units: "1" });
        const lbmol = 453.5924, btu = 1055.056, psi = 0.006894757;
        const factor = { W: 1 / 0.3048, H: lbmol / btu, S: lbmol / btu / 1.8, Cp: lbmol / btu / 1.8,
          Cv: lbmol / btu / 1.8, JT: 1.8 * psi, dPdD: lbmol / 28.31684659 / psi, dPdT: 1 / psi / 1.8,
          Z: 1, Fpv: 1, kappa: 1, D: lbmol / 28.31684659 };
        const labels = { W: "ft/s", H: "Btu/lbmol", S: "Btu/(lbmol·°R)", JT: "°F/psi", D: "lbmol/ft^3",
          dPdD: "psi·ft^3/lbmol", dPdT: "psi/°R" };
        for (const [p, u] of Object.entries(labels))
          check(eng.head.includes(`${p} (${u})`), `engineering header of ${p}: ${eng.head}`);
        for (const [p, f] of Object.entries(factor)) {
          const [si, shownValue] = eng.cells[p] || [];
          close(shownValue, p === "D" ? si / f : si * f, `engineering ${p}`, 1e-9);
        }
      }

    }
    if (wanted.has("gerg2008")) {
      // GERG-2008, once the page lists it.
      if (!(methods.gerg2008 && methods.gerg2008.available)) {
        skipped.push(`GERG-2008 (${GERG.length} states): the page lists it as not in this build`);
      } else {
        ran++;
        const withProps = methods.gerg2008.props.includes("W");
        if (!withProps) skipped.push("GERG-2008 properties: the page lists no W for GERG-2008");
        for (const [i, c] of GERG.entries()) {
          const label = `gerg2008 gas ${i + 1}`;
          const res = await compute(page, { method: "gerg2008", gas: c.gas, T: String(c.T), P: String(c.P),
            "phase-check": !c.single });
          const r = res.rows[0];
          check(res.rows.length === 1 && r.method === "gerg2008" && r.status === "ok",
            `${label}: ${res.rows.length} rows, status ${r && r.status} (${res.status})`);
          if (!r) continue;
          close(Number(r.values.D), c.D, `${label} D`);
          close(Number(r.values.Z), c.Z, `${label} Z`);
          if (!withProps) continue;
          close(Number(r.values.W), c.W, `${label} W`);
          for (const p of GERG_PROPS.filter((x) => x !== "W"))
            closeProp(p, Number(r.values[p]), c[p], `${label} ${p}`, 1e-8, R_GERG, c.T);
        }
        await setFields(page, { "phase-check": true });
        // A noted root says why in its tooltip: carbon dioxide at 250 K has no
        // gas-branch root at 6 MPa.
        const res = await compute(page, { method: "gerg2008", gas: "carbon dioxide=100", T: "250", P: "6" });
        const r = res.rows[0] || {};
        check(r.status === "note" && /dense root/.test(r.tip), `note tooltip: ${r.status} "${r.tip}"`);
      }

    }
    if (wanted.has("envelope")) {
      // The check values' ternary: its envelope drawn in the panel, the flashed state
      // inside it, and the special points with the tool's numbers.
      ran++;
      const gas = "methane=90, ethane=7, propane=3";
      await compute(page, { method: "gerg2008", gas, T: "215.5", P: "3" });
      await page.waitForSelector("#envelope[data-ready=true]", { timeout: 30000 });
      const env = await page.evaluate(() => {
        const box = document.getElementById("envelope");
        const c = document.getElementById("envelope-canvas");
        const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
        let ink = 0;
        for (let i = 3; i < d.length; i += 4) if (d[i] > 0) ink++;
        return { series: JSON.parse(box.dataset.series), points: JSON.parse(box.dataset.points), ink,
          phases: Array.from(document.querySelectorAll("#envelope-legend [data-phase]"))
            .map((e) => e.dataset.phase) };
      });
      const kinds = env.series.map((s) => s.kind);
      check(kinds.join() === "dew,bubble", `envelope series: ${kinds}`);
      for (const s of env.series)
        check(s.T.length > 10 && s.T.length === s.P.length, `envelope ${s.kind}: ${s.T.length} points`);
      check(env.ink > 2000, `envelope canvas: ${env.ink} drawn pixels`);
      check(env.phases.join() === "two", `the state at 215.5 K, 3 MPa placed as ${env.phases}`);
      const csv = execFileSync(args.gasz, ["envelope", "-g", gas.replace(/ /g, ""), "-f", "csv"],
        { encoding: "utf8" }).trim().split("\n").map((l) => l.split(","));
      for (const [kind, T, P] of [["cricondentherm", 230.4934827, 5.179561408],
        ["cricondenbar", 222.3424641, 6.764846544], ["critical", 215.6584294, 6.493720274]]) {
        const got = env.points.find((p) => p.kind === kind);
        const tool = csv.find((r) => r[0] === kind);
        check(got && tool, `envelope ${kind}: page ${JSON.stringify(got)}, tool ${tool}`);
        if (!got || !tool) continue;
        // The critical point is extrapolated in ln K, which magnifies the last bits in
        // which the browser's exp and log differ from the native ones.
        const same = kind === "critical" ? 1e-6 : 1e-9;
        close(got.T, Number(tool[1]), `envelope ${kind} T against the tool`, same);
        close(got.P, Number(tool[2]), `envelope ${kind} P against the tool`, same);
        const tol = kind === "critical" ? 1e-4 : 1e-7;
        close(got.T, T, `envelope ${kind} T`, tol);
        close(got.P, P, `envelope ${kind} P`, tol);
      }
      // The panel as the guide shows it, with a grid of states across the envelope.
      await compute(page, { T: "180:240:10", P: "1:8:1" });
      await page.waitForSelector("#envelope[data-ready=true]", { timeout: 30000 });
      const panel = await page.$("#envelope-section");
      await panel.screenshot({ path: path.join(args.artifacts, "phase-envelope.png") });
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const what of skipped) console.log(`SKIPPED: ${what}`);
  console.log(`${checks - failures} passed, ${failures} failed, ${skipped.length} skipped`);
  process.exit(failures ? 1 : ran === 0 ? 77 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
