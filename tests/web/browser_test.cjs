// The calculator page in a real browser: serves build/web on 127.0.0.1, drives
// Debian's Chromium headless through puppeteer-core, enters the check gases and
// compares what the page shows with the independent check values.
//
//   node browser_test.cjs --page build/web --chromium /usr/bin/chromium \
//        --modules build/web-npm/node_modules --artifacts build/web-test
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const k of ["page", "chromium", "modules", "artifacts"]) {
  if (!args[k]) { console.error(`missing --${k}`); process.exit(2); }
}
const puppeteer = require(path.resolve(args.modules, "puppeteer-core"));

// Results of an independent implementation, compared within 1e-9 relative.
// Fpv is checked against sqrt(ZB / Z) of the same table.
const DETAILED = [
  { gas: "1=100", T: "300", P: "10", D: 4.686538787, Z: 0.855440622, ZB: 0.9980332823 },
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
    T: "323.15", P: "12", D: 5.463606926, Z: 0.8174495874, ZB: 0.9971277529,
  },
  {
    gas: "CH4=88.0; C2H6=4.0; C3H8=1.0; CO2=3.0; N2=2.8; H2S=0.9; H2O=0.1; He=0.1; Ar=0.1",
    T: "263.15", P: "3", D: 1.511914834, Z: 0.9068884949, ZB: 0.9977461165,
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

let failures = 0;
let checks = 0;
function check(ok, what) {
  checks++;
  if (!ok) { failures++; console.log(`FAIL: ${what}`); }
}
function close(got, want, what) {
  const rel = Math.abs(got - want) / Math.abs(want);
  check(Number.isFinite(got) && rel <= 1e-9, `${what}: ${got}, expected ${want} (relative ${rel})`);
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
      el.value = value;
      el.dispatchEvent(new Event(el.tagName === "SELECT" ? "change" : "input", { bubbles: true }));
    }
  }, fields);
}

async function compute(page, fields) {
  await setFields(page, fields);
  await page.click("#compute");
  return page.evaluate(() => ({
    status: document.getElementById("status").textContent,
    rows: Array.from(document.querySelectorAll("#results tbody tr")).map((tr) => ({
      method: tr.dataset.method,
      T: Number(tr.dataset.T),
      P: Number(tr.dataset.P),
      status: tr.dataset.status,
      values: Object.fromEntries(Array.from(tr.querySelectorAll("td[data-value]"))
        .map((td) => [td.dataset.prop, td.dataset.value])),
    })),
    series: JSON.parse(document.getElementById("plot").dataset.series),
  }));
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

    for (const [i, c] of DETAILED.entries()) {
      const res = await compute(page, { method: "detailed", gas: c.gas, T: c.T, P: c.P });
      checkPoint(res, "detailed", c, `detailed gas ${i + 1}`);
    }
    for (const [i, c] of GROSS.entries()) {
      const res = await compute(page, { method: "gross", ...c.fields, T: c.T, P: c.P });
      checkPoint(res, "gross", c, `gross gas ${i + 1}`);
    }

    // An unknown component: a message, and nothing computed.
    {
      const res = await compute(page, { method: "detailed", gas: "methane=90, unobtainium=10", T: "300", P: "5" });
      check(/unknown component/.test(res.status), `unknown component: status "${res.status}"`);
      check(res.rows.length === 0 && res.series.length === 0, "unknown component: no results");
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
      const shown = new Set(res.rows.map((r) => r.method));
      check(shown.has("detailed") && shown.has("gross"), `range: methods ${[...shown]}`);
      check(res.rows.length === shown.size * 3 * 24, `range: ${res.rows.length} rows`);
      check(res.series.length === shown.size * 3, `range: ${res.series.length} series`);
      for (const s of res.series) {
        const rows = res.rows.filter((r) => r.method === s.method && r.T === s.T);
        check(rows.length === s.x.length && rows.length === s.y.length, `series ${s.method} ${s.T}: length`);
        rows.forEach((r, i) => {
          check(s.x[i] === r.P, `series ${s.method} ${s.T}: x[${i}] ${s.x[i]} vs ${r.P}`);
          check(s.y[i] === (r.values.Z === undefined ? null : Number(r.values.Z)), `series ${s.method} ${s.T}: y[${i}] ${s.y[i]} vs ${r.values.Z}`);
        });
      }
      const plot = await page.$("#plot");
      const png = await plot.screenshot({ path: path.join(args.artifacts, "plot.png") });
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
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${checks - failures} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
