// Figures of the browser build in headless Chromium: time from navigation to the first pixels and to the
// map, frame times and CPU in level 59 played by the bot, and memory. Prints one line each.
//   node figures.mjs URL [RUNS]      (tools/web_test.sh --figures serves the site and runs this)
import puppeteer from 'puppeteer-core';

const base = process.argv[2];
const runs = Number(process.argv[3] || 3);
const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Marks, on the page's own clock, when the first frame was painted and when the map's scene loaded.
function marks() {
  window.__astro = { firstPaint: -1, map: -1 };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (e.name === 'first-contentful-paint' && window.__astro.firstPaint < 0) window.__astro.firstPaint = e.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
  const log = console.log.bind(console);
  console.log = (line, ...rest) => {
    if (window.__astro.map < 0 && typeof line === 'string' && line.includes('"scene":"Game"'))
      window.__astro.map = performance.now();
    log(line, ...rest);
  };
}

async function processCpu(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const out = {};
  for (const p of processInfo) out[p.type] = (out[p.type] || 0) + p.cpuTime;
  return out;
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const starts = [], maps = [];
  for (let i = 0; i < runs; i++) {
    // A fresh context each time: nothing cached, no service worker yet, as a first visit.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(marks);
    await page.goto(base + '?events=1');
    for (let k = 0; k < 200; k++) {
      const m = await page.evaluate(() => window.__astro);
      if (m.map >= 0 && m.firstPaint >= 0) { starts.push(m.firstPaint); maps.push(m.map); break; }
      await sleep(50);
    }
    await context.close();
  }
  console.log(`navigation to first pixels: median ${median(starts).toFixed(0)} ms (${starts.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`navigation to the map: median ${median(maps).toFixed(0)} ms (${maps.map((v) => v.toFixed(0)).join(', ')})`);

  // Level 59 by the bot: 10 s of frames once play has settled.
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(base + '?level=59&autoplay=1&events=1');
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  for (let k = 0; k < 200; k++) {
    if (await page.evaluate(() => document.title.length > 0 && !!window.Module && !!window.Module.astroApp)) break;
    await sleep(50);
  }
  await sleep(8000);  // past the level's opening messages, which the bot closes
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metrics();
  const system = await browser.target().createCDPSession();
  const c0 = await processCpu(system);
  const t0 = Date.now();
  const deltas = await page.evaluate(() => new Promise((resolve) => {
    const out = [];
    let last = -1;
    const end = performance.now() + 10000;
    const step = (t) => {
      if (last >= 0) out.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(step); else resolve(out);
    };
    requestAnimationFrame(step);
  }));
  const wall = (Date.now() - t0) / 1000;
  const m1 = await metrics();
  const c1 = await processCpu(system);
  const fps = deltas.length / (deltas.reduce((a, b) => a + b, 0) / 1000);
  console.log(`level 59: ${deltas.length} frames, ${fps.toFixed(1)} a second, frame interval median ${median(deltas).toFixed(2)} ms, p95 ${pct(deltas, 0.95).toFixed(2)} ms, longest ${Math.max(...deltas).toFixed(1)} ms, ${deltas.filter((d) => d > 25).length} over 25 ms`);
  console.log(`level 59: main thread busy ${((m1.TaskDuration - m0.TaskDuration) / wall * 100).toFixed(1)} % (script ${((m1.ScriptDuration - m0.ScriptDuration) / wall * 100).toFixed(1)} %)`);
  const cpu = Object.keys(c1).map((k) => `${k} ${(((c1[k] - (c0[k] || 0)) / wall) * 100).toFixed(1)} %`).join(', ');
  console.log(`level 59: CPU of a core by process: ${cpu}`);
  const heap = await page.evaluate(() => ({ wasm: window.Module && Module.HEAP8 ? Module.HEAP8.length : -1 }));
  console.log(`memory: JS heap ${(m1.JSHeapUsedSize / 1048576).toFixed(1)} MB used of ${(m1.JSHeapTotalSize / 1048576).toFixed(1)} MB, WebAssembly memory ${(heap.wasm / 1048576).toFixed(1)} MB`);
} finally {
  await browser.close();
}
