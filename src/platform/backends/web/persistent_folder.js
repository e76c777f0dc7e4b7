// The persistent data folder (see persistent_folder.h). Module.tesselStorage tells the page and
// the browser test how the folder stands: read back, flushing, flushes done, last error.
// Its fields are named in quotes: the page and the test read them from outside the optimised script.
// Opening the database is most of the wait for the saved progress: it starts once the runtime's
// script has run (preInit), while the code still compiles; the folder is filled from it once
// the runtime can hold files (preRun). Main waits for both.
var tesselStorageOpened = null;  // the reads waiting for the early open, then true
Module['preInit'] = [].concat(Module['preInit'] || []);
Module['preInit'].push(function () {
  var waiting = (tesselStorageOpened = []);
  IDBFS.getDB('/persistent', function () {
    tesselStorageOpened = true;
    waiting.forEach(function (read) { read(); });
  });
});
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var folder = '/persistent';
  var state = (Module['tesselStorage'] = { 'loaded': false, 'syncing': false, 'again': false, 'flushes': 0, 'error': null });
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('tessel-persistent-folder');
  // Without IndexedDB (some private windows) the game still runs, on a folder that lasts one visit.
  function read() {
    FS.syncfs(true, function (error) {
      if (error) {
        state['error'] = 'reading saved progress from IndexedDB: ' + error;
        err('tessel: ' + state['error'] + '; progress will not last beyond this visit');
      }
      state['loaded'] = !error;
      removeRunDependency('tessel-persistent-folder');
    });
  }
  if (tesselStorageOpened && tesselStorageOpened !== true) tesselStorageOpened.push(read);
  else read();
});

Module['tesselFlushStorage'] = function () {
  var state = Module['tesselStorage'];
  if (state['syncing']) {
    state['again'] = true;
    return;
  }
  state['syncing'] = true;
  FS.syncfs(false, function (error) {
    state['syncing'] = false;
    if (error) {
      state['error'] = 'saving progress to IndexedDB: ' + error;
      err('tessel: ' + state['error']);
    } else {
      state['flushes']++;
    }
    if (state['again']) {
      state['again'] = false;
      Module['tesselFlushStorage']();
    }
  });
};
