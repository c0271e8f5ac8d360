// Runs inside the program's script before it starts: the browser's storage, the back key, leaving.
(function () {
  'use strict';
  var root = '/data';

  // The store lives in IndexedDB through Emscripten's file system: read in before main, written back after
  // each save. Without it (private browsing, a full quota) play goes on in memory, said once.
  var storage = { ok: true, busy: false, again: false };
  function failed(what, err) {
    if (!storage.ok) return;
    storage.ok = false;
    console.warn('astrobrick: the browser keeps no storage for this page (' + what + ': ' +
                 (err && err.message ? err.message : err) + '); progress lasts until the page is closed');
  }
  storage.sync = function () {
    if (!storage.ok) return;
    // One write at a time; a save meanwhile is written once the running one ends.
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      if (err) failed('writing', err);
      if (storage.again) { storage.again = false; storage.sync(); }
    });
  };
  Module.astroStorage = storage;

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir(root);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, root);
    } catch (e) {
      failed('opening', e);
      return;
    }
    addRunDependency('astrobrick-storage');
    FS.syncfs(true, function (err) {
      if (err) failed('reading', err);
      removeRunDependency('astrobrick-storage');
    });
  });

  // The browser's back (a phone's back gesture) is the game's back key: each one is taken back at once by a
  // new history entry, so the page stays, and counted for the next frame.
  Module.astroBackPresses = 0;
  if (window.history && history.pushState) {
    history.replaceState({ astrobrick: 'base' }, '');
    history.pushState({ astrobrick: 'game' }, '');
    window.addEventListener('popstate', function () {
      Module.astroBackPresses++;
      history.pushState({ astrobrick: 'game' }, '');
    });
  }

  // A hidden or left tab saves what was played and goes silent at once: no frame may come after that.
  function visibility(hidden) {
    if (Module.astroApp && Module._astro_page_visibility) Module._astro_page_visibility(Module.astroApp, hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () {
    visibility(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { visibility(true); });

  // Quit: an installed app's window closes; a tab cannot be closed by its page, so the game starts over.
  Module.astroLeave = function () {
    window.close();
    setTimeout(function () { location.replace(location.pathname); }, 300);
  };
})();
