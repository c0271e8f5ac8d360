// The browser build played in Debian's Chromium, headless, the way a phone's player would: through the
// page's console events, real touches, a gamepad, and the browser's own back, reload and offline.
//   node browser_test.mjs SITE NEXT_SITE HALF_SITE SHOTS_DIR   (tools/web_test.sh makes them and runs this)
// NEXT_SITE is a later build of the same site, published over the first one halfway through; HALF_SITE is
// the host caught in the middle of that: the next build's files and worker, the first build's page.
import puppeteer from 'puppeteer-core';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite } from './site_server.mjs';

const [siteDir, nextDir, halfDir] = [process.argv[2], process.argv[3], process.argv[4]];
const shots = process.argv[5] || '.';
mkdirSync(shots, { recursive: true });
const site = await serveSite(siteDir);
const base = site.url;
// A phone's shape: 360 x 640 points at three device pixels a point.
const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const failures = [];
let checks = 0;

function check(ok, what) {
  checks++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// A page whose console events are collected as they come.
async function openPage(browser, query) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const tab = { page, events: [], lines: [], waiters: [] };
  page.on('console', (m) => {
    const text = m.text();
    tab.lines.push(text);
    if (text.startsWith('{')) {
      try { tab.events.push(JSON.parse(text)); } catch { /* not an event */ }
    }
    tab.waiters = tab.waiters.filter((w) => !w());
  });
  page.on('pageerror', (e) => tab.lines.push('pageerror: ' + e.message));
  if (query !== undefined) await page.goto(base + query);
  return tab;
}

// The first event from index `from` on that `match` accepts, or null after `seconds`.
function waitEvent(tab, match, seconds, from = 0) {
  const find = () => tab.events.slice(from).find(match) || null;
  return new Promise((resolve) => {
    const hit = find();
    if (hit) return resolve(hit);
    const timer = setTimeout(() => resolve(find()), seconds * 1000);
    tab.waiters.push(() => {
      const h = find();
      if (h) { clearTimeout(timer); resolve(h); }
      return !!h;
    });
  });
}

// A screenshot at 1.5 pixels a point (540 x 960), the size of the desktop's own.
const shot = (page, name) => page.screenshot({
  path: `${shots}/${name}.png`, clip: { x: 0, y: 0, width: phone.width, height: phone.height, scale: 0.5 } });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scene = (name) => (e) => e.type === 'scene_loaded' && e.scene === name;

// A touch at a point of the viewport (CSS pixels), as a finger: down, a short hold, up.
async function tap(page, x, y) {
  const cdp = await page.createCDPSession();
  const point = [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await sleep(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Average x of the bright pixels in a horizontal band of a screenshot (the bat), in CSS pixels.
async function brightCentre(page, top, bottom) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, top, bottom, scale) => {
    const blob = await (await fetch('data:image/png;base64,' + data)).blob();
    const image = await createImageBitmap(blob);
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const y0 = Math.round(top * scale), y1 = Math.round(bottom * scale);
    const px = g.getImageData(0, y0, image.width, y1 - y0).data;
    let sum = 0, n = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (px[i] + px[i + 1] + px[i + 2] > 500) { sum += (i / 4) % image.width; n++; }
    }
    return n > 0 ? sum / n / scale : -1;
  }, png, top, bottom, phone.deviceScaleFactor);
}

// The share of gold pixels (a won star's) in a rectangle of the page (CSS pixels).
async function goldShare(page, box) {
  const png = await page.screenshot({ encoding: 'base64', clip: box });
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    let gold = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] > 180 && px[i + 1] > 130 && px[i + 2] < 110) gold++;
    return gold / (px.length / 4);
  }, png);
}

// Level 1's button on the map as it rests now, found in a screenshot (CSS pixels): the lowest blue globe
// between the top panel and the banner, since only unlocked levels are blue and the path climbs from level
// 1. Its lit upper part is told by colour; a finger taps it 20 points below its top, and `stars` is the
// box of its stars, across its lower edge. Null when no blue globe is shown.
async function findLevel1(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  const found = await page.evaluate(async (data, scale, top, bottom) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const y0 = Math.round(top * scale), y1 = Math.round(bottom * scale);
    const px = g.getImageData(0, y0, image.width, y1 - y0).data;
    const blue = (x, y) => {
      const i = (y * image.width + x) * 4;
      return px[i + 2] > 170 && px[i + 1] > 70 && px[i] < 90;
    };
    const rowBlue = (y) => {
      let n = 0;
      for (let x = 0; x < image.width; x++) n += blue(x, y) ? 1 : 0;
      return n;
    };
    // The lowest row wide enough to be no stray pixel, then up through the globe's rows to its top.
    let low = -1;
    for (let y = y1 - y0 - 1; y >= 0 && low < 0; y--) if (rowBlue(y) >= 6 * scale) low = y;
    if (low < 0) return null;
    let high = low;
    for (let y = low - 1, gap = 0; y >= 0 && gap <= 2 * scale; y--) {
      if (rowBlue(y) > 0) { high = y; gap = 0; } else gap++;
    }
    let left = image.width, right = -1;
    for (let y = high; y <= low; y++) {
      for (let x = 0; x < image.width; x++) if (blue(x, y)) { left = Math.min(left, x); right = Math.max(right, x); }
    }
    return { x: (left + right) / 2 / scale, top: (high + y0) / scale };
  }, png, phone.deviceScaleFactor, 120, 570);
  if (!found) return null;
  return { x: found.x, y: found.top + 20, stars: { x: found.x - 30, y: found.top + 30, width: 60, height: 24 } };
}

// The share of gold in level 1's stars where the map shows them now; -1 when level 1 is not found.
async function level1Gold(page) {
  const level1 = await findLevel1(page);
  return level1 ? goldShare(page, level1.stars) : -1;
}

// A built site's id and its program's file names, as its page names them.
function buildOf(dir) {
  const page = readFileSync(join(dir, 'index.html'), 'utf8');
  return { id: page.match(/astroBuild: '([0-9a-f]+)'/)[1], files: page.match(/astrobrick\.[0-9a-f]+\.(?:js|wasm|data)/g) };
}

// The store's files as the page keeps them in IndexedDB (Emscripten's IDBFS: one record a path), each
// with a checksum of its bytes; with 'spoil', the database's bytes are first replaced by garbage.
function storeFiles(what) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      const found = [];
      tx.objectStore('FILE_DATA').openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        let bytes = cursor.value.contents;
        if (bytes) {
          if (what === 'spoil' && String(cursor.key).endsWith('/prefs.db')) {
            bytes = new Uint8Array(bytes.length);
            for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 7919 + 13) % 251;
            cursor.update({ ...cursor.value, contents: bytes });
          }
          let sum = 0;
          for (const b of bytes) sum = (sum * 31 + b) >>> 0;
          found.push({ path: String(cursor.key), sum });
        }
        cursor.continue();
      };
      tx.oncomplete = () => resolve(what === 'spoil' ? found.filter((f) => f.path.endsWith('/prefs.db')) : found);
      tx.onerror = () => reject(tx.error);
    };
  });
}

// A gamepad for the page, made before its script runs: the browser's standard layout (buttons 0 A, 12 up;
// axis 0 the left stick across), its state changed by window.astroPad and read through getGamepads.
const pad_a = 0, pad_up = 12;
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const gamepad = { id: 'Astrobrick test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                    timestamp: performance.now(), axes: [0, 0, 0, 0], buttons };
  window.astroPad = {
    set(button, down) { buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 }; gamepad.timestamp = performance.now(); },
    stick(x) { gamepad.axes[0] = x; gamepad.timestamp = performance.now(); },
  };
  navigator.getGamepads = () => [gamepad, null, null, null];
  window.addEventListener('load', () => {
    const connected = new Event('gamepadconnected');
    Object.defineProperty(connected, 'gamepad', { value: gamepad });
    window.dispatchEvent(connected);
  });
}

// The state of the page's sound output: Emscripten's OpenAL keeps its contexts in the page's AL.
const soundState = (page) => page.evaluate(() => {
  const contexts = typeof AL === 'undefined' ? [] : Object.values(AL.contexts);
  return contexts.length ? contexts.map((c) => c.audioCtx.state).join(',') : 'none';
});

// Where the play dialog and the messages put their controls at the phone's size (CSS pixels).
const playButton = { x: 180, y: 416 };
const okButton = { x: 180, y: 412 };
const batBand = { top: 512, bottom: 526 };
const resumeButton = { x: 241, y: 412 };

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=user-gesture-required'],
});
try {
  // 1. The scenes in order up to the map, then a player's taps, drags and back key.
  const a = await openPage(browser, '?events=1');
  const map = await waitEvent(a, scene('Game'), 20);
  const order = a.events.filter((e) => e.type === 'scene_loaded').map((e) => e.scene);
  check(map && order.join(',') === 'Consent,Splash,Loading,Game', `the scenes come in order: ${order}`);
  check(!a.lines.some((l) => l.startsWith('pageerror')), 'no error on the page');
  await sleep(1500);
  const level1 = await findLevel1(a.page);
  check(level1 !== null, `level 1 is on the map (${level1 ? `${level1.x.toFixed(0)}, ${level1.y.toFixed(0)}` : 'no blue globe'})`);
  const freshStars = level1 ? await goldShare(a.page, level1.stars) : -1;
  await shot(a.page, 'web-map');
  // Sound may start only once the browser counts the page as activated (driven headless, it may already).
  const before = await soundState(a.page);
  const activated = await a.page.evaluate(() => navigator.userActivation.hasBeenActive);
  check(before === 'suspended' || activated,
        `sound waits for the first gesture or is let play (${before}, activated ${activated})`);
  let mark = a.events.length;
  await tap(a.page, level1 ? level1.x : 180, level1 ? level1.y : 467);
  check(await waitEvent(a, (e) => e.type === 'dialog_opened' && e.dialog === 'DialogPlay', 5, mark),
        'a tap on level 1 opens its dialog');
  await sleep(700);
  check(await soundState(a.page) === 'running', 'the first tap starts the sound');
  await shot(a.page, 'web-dialog');
  mark = a.events.length;
  await tap(a.page, playButton.x, playButton.y);
  check(await waitEvent(a, (e) => e.type === 'level_started' && e.level === 1, 5, mark),
        'a tap on Play starts level 1');
  // The level's opening messages, each closed by its OK.
  for (const name of ['MessageTip1', 'MessageBricksRed']) {
    check(await waitEvent(a, (e) => e.type === 'message_shown' && e.name === name, 8, mark), `${name} is shown`);
    await sleep(900);
    if (name === 'MessageTip1') await shot(a.page, 'web-tip');
    mark = a.events.length;
    await tap(a.page, okButton.x, okButton.y);
  }
  check(await waitEvent(a, (e) => e.type === 'state' && e.state === 'RUNNING', 8, mark), 'play runs');
  // A tab in the background pauses play and is silent; back in front, the sound comes again. Done while the
  // ball is still held on the bat, so that nothing in play (a lost ball and its message) can pause it first.
  // (The mark comes first: opening the other tab may already hide this one.)
  mark = a.events.length;
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(800);
  const hidden = await a.page.evaluate(() => document.visibilityState);
  const hiddenSound = await soundState(a.page);
  await a.page.bringToFront();
  await other.close();
  check(hidden === 'hidden' && hiddenSound === 'suspended', `a hidden tab is silent (${hidden}, ${hiddenSound})`);
  check(await waitEvent(a, (e) => e.type === 'state' && e.state === 'PAUSED', 8, mark), 'a hidden tab pauses play');
  await sleep(500);
  check(await soundState(a.page) === 'running', 'the sound comes back with the tab');
  mark = a.events.length;
  await tap(a.page, resumeButton.x, resumeButton.y);
  check(await waitEvent(a, (e) => e.type === 'state' && e.state === 'RUNNING', 8, mark), 'Resume plays on');
  await sleep(500);
  // A finger held down and dragged moves the bat with it; lifting it launches the ball.
  const cdp = await a.page.createCDPSession();
  const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: 560, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  await touch('touchStart', 200);
  for (let x = 200; x >= 60; x -= 20) { await touch('touchMove', x); await sleep(30); }
  await sleep(500);
  const left = await brightCentre(a.page, batBand.top, batBand.bottom);
  for (let x = 60; x <= 300; x += 20) { await touch('touchMove', x); await sleep(30); }
  await sleep(500);
  const right = await brightCentre(a.page, batBand.top, batBand.bottom);
  check(left > 0 && right - left > 100, `a drag moves the bat (from x ${left.toFixed(0)} to ${right.toFixed(0)})`);
  mark = a.events.length;
  await touch('touchEnd', 300);
  check(await waitEvent(a, (e) => e.type === 'ball_released', 8, mark), 'lifting the finger launches the ball');
  await cdp.detach();
  await sleep(2000);
  await shot(a.page, 'web-play');
  // The browser's back is the back key: it pauses play, and the page stays.
  mark = a.events.length;
  await a.page.evaluate(() => history.back());
  check(await waitEvent(a, (e) => e.type === 'state' && e.state === 'PAUSED', 8, mark), 'the back key pauses play');
  await sleep(500);
  check(a.page.url().startsWith(base), 'the page stays after back');
  await shot(a.page, 'web-paused');
  // Turning the phone refits the game to the new shape, at the same pixel density.
  await a.page.setViewport({ ...phone, width: 640, height: 360 });
  await sleep(1200);
  const drawable = await a.page.evaluate(() => [document.getElementById('canvas').width,
                                                 document.getElementById('canvas').height]);
  check(drawable[0] === 640 * phone.deviceScaleFactor && drawable[1] === 360 * phone.deviceScaleFactor,
        `a rotated phone refits the canvas (${drawable.join(' x ')})`);
  await shot(a.page, 'web-landscape');
  await a.page.close();

  // 2. The bot wins level 1; its progress is in the browser's storage once the level's end is saved.
  const b = await openPage(browser, '?level=1&autoplay=1&events=1');
  const ending = await waitEvent(b, (e) => e.type === 'level_ending', 90);
  check(ending && ending.won === true, 'the bot wins level 1');
  check(await waitEvent(b, (e) => e.type === 'dialog_opened' && e.dialog === 'DialogWon', 10),
        'the won dialog opens');
  await sleep(1500);
  await b.page.close();

  // 3. After a reload the map shows level 1 won with its stars, and level 2 opens.
  const c = await openPage(browser, '?events=1');
  check(await waitEvent(c, scene('Game'), 20), 'the map comes again after a reload');
  await sleep(1500);
  const wonStars = await level1Gold(c.page);
  check(freshStars >= 0 && freshStars < 0.02 && wonStars > 0.05,
        `level 1 shows its stars (gold ${(freshStars * 100).toFixed(1)} % fresh, ${(wonStars * 100).toFixed(1)} % won)`);
  await shot(c.page, 'web-map-won');
  await c.page.close();
  const d = await openPage(browser, '?events=1&press=ButtonLevel2,ButtonPlay');
  check(await waitEvent(d, (e) => e.type === 'level_started' && e.level === 2, 20), 'level 2 is unlocked');
  await d.page.close();

  // 4. A player who installed the game comes back after the next build was published: the page, its
  // program and its worker are then all the next build's, never half of each, and the progress stays.
  const e = await openPage(browser, '?events=1');
  await waitEvent(e, scene('Game'), 20);
  const controlled = await e.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 50 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    return !!navigator.serviceWorker.controller;
  });
  check(controlled, 'the service worker controls the page');
  const first = buildOf(siteDir), next = buildOf(nextDir);
  const fetched = [];
  e.page.on('response', (r) => {
    const name = r.url().match(/\/(astrobrick\.[0-9a-f]+\.(?:js|wasm|data))$/);
    if (name) fetched.push(name[1]);
  });
  // Caught halfway, the host's page is still the first build's: that build plays on, whole, and the next
  // build's worker, which would keep a page naming files it does not hold, is not installed.
  site.publish(halfDir);
  let from = e.events.length;
  await e.page.reload();
  check(await waitEvent(e, scene('Game'), 20, from), 'halfway through a publication a reload reaches the map');
  const halfway = await e.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    for (let i = 0; i < 30 && (registration.installing || registration.waiting); i++) await new Promise((r) => setTimeout(r, 100));
    return `${Module.astroBuild} ${Module.astroMark || 'unmarked'}, kept ${(await caches.keys()).join(' ')}`;
  });
  check(new RegExp(`^${first.id} unmarked, kept astrobrick-[0-9.]+-${first.id}$`).test(halfway) &&
        fetched.length === 3 && fetched.every((f) => first.files.includes(f)),
        `halfway it plays the first build whole and keeps only its files (${halfway})`);
  fetched.length = 0;
  site.publish(nextDir);
  from = e.events.length;
  await e.page.reload();
  check(await waitEvent(e, scene('Game'), 20, from), 'after the next build is published a reload reaches the map');
  const runs = await e.page.evaluate(() => `${Module.astroBuild} ${Module.astroMark || 'unmarked'}`);
  check(runs === `${next.id} next` && first.id !== next.id, `the reload plays the next build (${runs})`);
  check(fetched.length === 3 && fetched.every((f) => next.files.includes(f)),
        `its program's files are all the next build's (${fetched.join(', ')})`);
  await sleep(1500);
  check(await level1Gold(e.page) > 0.05, 'the next build shows level 1 won');
  const caches = await e.page.evaluate(async (id) => {
    for (let i = 0; i < 50; i++) {
      const keys = await caches.keys();
      if (keys.length === 1 && keys[0].endsWith(id)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    return (await caches.keys()).join(', ');
  }, next.id);
  check(new RegExp(`^astrobrick-[0-9.]+-${next.id}$`).test(caches),
        `the next build's worker keeps its files alone (${caches})`);
  await e.page.close();

  // Offline: the host gone, a second visit starts the kept build, with the progress.
  await site.stop();
  const o = await openPage(browser, '?events=1');
  check(await waitEvent(o, scene('Game'), 20), 'with the host stopped a new visit reaches the map');
  await sleep(1500);
  const offline = await o.page.evaluate(() => Module.astroBuild);
  check(offline === next.id && await level1Gold(o.page) > 0.05,
        `offline it plays the kept build with level 1 won (${offline})`);
  await o.page.close();
  await site.start();

  // 5. Bad query values get one console line each and the page plays on.
  const f = await openPage(browser, '?events=1&level=abc&autoplay=maybe&bogus=1');
  check(await waitEvent(f, scene('Game'), 20), 'bad parameters do not stop the page');
  const said = f.lines.filter((l) => l.startsWith('astrobrick: ') && /level|autoplay|bogus/.test(l));
  check(said.length === 3, `one line for each bad parameter (${said.length})`);
  check(!f.events.some((x) => x.type === 'level_started'), 'a bad ?level starts no level');
  await f.page.close();

  // Quit on the map's quit dialog: a tab cannot close itself, so the game starts over at its own address.
  const q = await openPage(browser, '?events=1&press=wait:2,back,ButtonQuit');
  const quitSaid = await new Promise((resolve) => {
    const t = setTimeout(() => resolve(false), 20000);
    q.page.on('console', (m) => { if (m.text() === 'astrobrick: quit from the app') { clearTimeout(t); resolve(true); } });
  });
  check(quitSaid, 'Quit on the quit dialog quits the app');
  await sleep(2500);
  const again = await q.page.evaluate(() => location.search === '' && !!window.Module && !!Module.astroApp);
  check(again, 'after Quit the page starts over at its own address');
  await q.page.close();

  // 6. Without IndexedDB (some private windows) play goes on in memory, said in one line.
  const g = await browser.newPage();
  await g.setViewport(phone);
  await g.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { get: () => undefined }); });
  const gTab = { page: g, events: [], lines: [], waiters: [] };
  g.on('console', (m) => { gTab.lines.push(m.text()); if (m.text().startsWith('{')) gTab.events.push(JSON.parse(m.text())); });
  await g.goto(base + '?events=1');
  await sleep(4000);
  const noStore = gTab.lines.filter((l) => l.includes('keeps no storage'));
  check(gTab.events.some(scene('Game')) && noStore.length === 1,
        `without storage the map still comes, with one line (${noStore.length})`);
  await g.close();

  // 7. A browser without WebAssembly gets a page that says what it needs.
  const h = await browser.newPage();
  await h.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await h.goto(base);
  const plain = await h.evaluate(() => getComputedStyle(document.getElementById('plain')).display !== 'none' &&
                                       document.getElementById('plain-text').textContent);
  check(typeof plain === 'string' && plain.includes('WebAssembly'), 'without WebAssembly a plain page says so');
  await h.close();

  // 8. A gamepad, from the map into a level: the page's Gamepad API answered by a pad of our own (the
  // browser's standard layout), which SDL reads as it reads a real one.
  const p = await openPage(browser);
  const pad = p.page;
  await pad.evaluateOnNewDocument(fakePad);
  await pad.goto(base + '?events=1');
  check(await waitEvent(p, scene('Game'), 20), 'with a gamepad plugged in the map comes');
  await sleep(1500);
  const press = async (button) => {
    await pad.evaluate((b) => window.astroPad.set(b, true), button);
    await sleep(150);
    await pad.evaluate((b) => window.astroPad.set(b, false), button);
    await sleep(250);
  };
  mark = p.events.length;
  await press(pad_up);
  await press(pad_a);
  check(await waitEvent(p, (x) => x.type === 'dialog_opened' && x.dialog === 'DialogPlay', 5, mark),
        'the pad picks a level on the map and opens its dialog');
  await sleep(700);
  mark = p.events.length;
  await press(pad_a);
  const padLevel = await waitEvent(p, (x) => x.type === 'level_started', 5, mark);
  check(padLevel, `the pad's A on Play starts the level (${padLevel && padLevel.level})`);
  for (let i = 0; i < 6 && !p.events.slice(mark).some((x) => x.type === 'state' && x.state === 'RUNNING'); i++) {
    await sleep(1200);
    await press(pad_a);  // closes the level's opening messages, if it has any
  }
  check(await waitEvent(p, (x) => x.type === 'state' && x.state === 'RUNNING', 5, mark), 'play runs');
  await sleep(500);
  const padStart = await brightCentre(pad, batBand.top, batBand.bottom);
  // A flick: from rest to full within one frame, the first move of the stick since the page opened.
  await pad.evaluate(() => window.astroPad.stick(-1));
  await sleep(1000);
  const padLeft = await brightCentre(pad, batBand.top, batBand.bottom);
  await pad.evaluate(() => window.astroPad.stick(0));
  check(padStart > 0 && padStart - padLeft > 60,
        `the stick moves the bat (from x ${padStart.toFixed(0)} to ${padLeft.toFixed(0)})`);
  mark = p.events.length;
  await press(pad_a);
  check(await waitEvent(p, (x) => x.type === 'ball_released', 8, mark), "the pad's A launches the ball");
  await pad.close();

  // 9. A damaged store: its bytes in the browser's storage made garbage. The game starts from defaults with
  // one line saying where it set the damaged one aside, and the damaged bytes are kept under that name.
  const files = await browser.newPage();
  await files.goto(base + 'fonts-dejavu-copyright.txt');
  const spoiled = await files.evaluate(storeFiles, 'spoil');
  check(spoiled.length === 1, `the store's file is made garbage (${spoiled.map((f) => f.path)})`);
  const r = await openPage(browser, '?events=1');
  check(await waitEvent(r, scene('Game'), 20), 'with a damaged store the map still comes');
  const setAside = r.lines.filter((l) => l.includes('was unreadable') && l.includes('moved it to'));
  check(setAside.length === 1, `one line says the damaged store was set aside: ${setAside[0]}`);
  check(!r.lines.some((l) => l.startsWith('pageerror')), 'no error on the page');
  await sleep(1000);
  const defaults = await level1Gold(r.page);
  check(defaults >= 0 && defaults < 0.02, 'play starts from defaults');
  await r.page.close();
  const after = await files.evaluate(storeFiles, 'list');
  const kept = after.find((f) => f.path !== spoiled[0].path && f.path.startsWith(spoiled[0].path) && f.sum === spoiled[0].sum);
  check(!!kept && after.some((f) => f.path === spoiled[0].path),
        `the damaged bytes are kept aside and a new store is made (${after.map((f) => f.path).join(', ')})`);
  await files.close();
} finally {
  await browser.close();
  await site.stop();
}
console.log(`${checks - failures.length} of ${checks} checks passed`);
process.exit(failures.length === 0 ? 0 : 1);
