// The persistent data folder (see persistent_folder.h): /persistent in the page's store of files
// (file_store.js), kept in IndexedDB: read back before main() runs, stored again on every flush.
// Module.tesselStorage tells the page and the browser test how the folder stands: read back,
// flushing, flushes done, last error. Its fields are named in quotes: the page and the test read
// them from outside the optimised script.
// The database is the one Emscripten's IDBFS kept the folder in (named after the folder, one
// record per path: time, mode, bytes), so progress saved by an earlier build is read back.
// Opening it (the first time, making it) is most of the wait for the saved progress: it starts
// once the runtime's script has run (preInit), and the folder is read back from it into the
// page's store of files right away, while the code still compiles. Main waits for that (preRun).
var tesselStorageFolder = '/persistent';
var tesselStorageStore = 'FILE_DATA';
var tesselStorageDb = null;         // the open database, once open
var tesselStorageOpenError = null;  // why it could not be opened
var tesselStorageRead = false;      // the folder is read back (or could not be)
var tesselStorageWaited = false;    // main is held until it is
var tesselStorageKept = {};         // the paths the database holds
// A record's mode as a POSIX file system has it: what it holds is in its type bits.
var tesselFolderMode = 0x41ff, tesselFileMode = 0x81b6;  // 040777, 0100666
function tesselIsFolder(mode) { return (mode & 0xf000) === 0x4000; }

function tesselStorageOpen(done) {
  var request;
  try {
    request = indexedDB.open(tesselStorageFolder, 21);
  } catch (e) {
    return done(e);
  }
  request.onupgradeneeded = function () {
    var store = request.result.objectStoreNames.contains(tesselStorageStore)
      ? request.transaction.objectStore(tesselStorageStore)
      : request.result.createObjectStore(tesselStorageStore);
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
  };
  request.onsuccess = function () { done(null, request.result); };
  request.onerror = function (event) {
    event.preventDefault();
    done(request.error);
  };
}

// Without IndexedDB (some private windows) the game still runs, on a folder that lasts one visit.
function tesselStorageReadBack(finish) {
  if (!tesselStorageDb) return finish(tesselStorageOpenError);
  var records = [];
  try {
    var transaction = tesselStorageDb.transaction([tesselStorageStore], 'readonly');
    transaction.objectStore(tesselStorageStore).openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (!cursor) return;
      records.push([cursor.key, cursor.value]);
      cursor.continue();
    };
    transaction.oncomplete = function () {
      try {
        records.forEach(function (record) {
          var path = record[0], entry = record[1];
          tesselStorageKept[path] = true;
          var put = tesselIsFolder(entry['mode']) ? tesselMakeFolders(path)
            : tesselPutFile(path, new Uint8Array(entry['contents']));
          if (!put) throw path + ' is kept both as a file and as a folder';
        });
      } catch (e) {
        return finish(e);
      }
      finish(null);
    };
    transaction.onabort = function () { finish(transaction.error || 'the reading was stopped'); };
  } catch (e) {
    finish(e);
  }
}

Module['preInit'] = [].concat(Module['preInit'] || []);
Module['preInit'].push(function () {
  var state = (Module['tesselStorage'] = { 'loaded': false, 'syncing': false, 'again': false, 'flushes': 0, 'error': null });
  tesselMakeFolders(tesselStorageFolder);
  tesselStorageOpen(function (error, db) {
    tesselStorageDb = db || null;
    tesselStorageOpenError = error || (db ? null : 'no database');
    tesselStorageReadBack(function (error) {
      if (tesselStorageRead) return;  // a failed transaction may also report its abort
      if (error) {
        state['error'] = 'reading saved progress from IndexedDB: ' + error;
        err('tessel: ' + state['error'] + '; progress will not last beyond this visit, and what the database holds is left as it is');
      }
      state['loaded'] = !error;
      tesselStorageRead = true;
      if (tesselStorageWaited) removeRunDependency('tessel-persistent-folder');
    });
  });
});

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  if (tesselStorageRead) return;
  tesselStorageWaited = true;
  addRunDependency('tessel-persistent-folder');
});

// Every file and folder under /persistent goes into one transaction, and what is gone from the
// folder goes from the database: the database holds the folder as it was when the flush began,
// or, if the transaction fails, as it was before.
Module['tesselFlushStorage'] = function () {
  var state = Module['tesselStorage'];
  // A folder that could not be read back stays in the database as it was: this visit's files
  // written over it, and the records it could not read deleted, would lose that progress.
  if (tesselStorageRead && !state['loaded']) return;
  if (state['syncing']) {
    state['again'] = true;
    return;
  }
  var over = false;
  function done(error, kept) {
    if (over) return;  // a failed transaction may also report its abort
    over = true;
    state['syncing'] = false;
    if (error) {
      state['error'] = 'saving progress to IndexedDB: ' + error;
      err('tessel: ' + state['error']);
    } else {
      tesselStorageKept = kept;
      state['flushes']++;
    }
    if (state['again']) {
      state['again'] = false;
      Module['tesselFlushStorage']();
    }
  }
  state['syncing'] = true;
  if (!tesselStorageDb) return done(tesselStorageOpenError);
  var transaction = null;
  try {
    var kept = {};
    transaction = tesselStorageDb.transaction([tesselStorageStore], 'readwrite');
    var store = transaction.objectStore(tesselStorageStore);
    var now = new Date();
    Object.keys(tesselFiles).forEach(function (path) {
      if (path.indexOf(tesselStorageFolder + '/') !== 0) return;
      var bytes = tesselFiles[path];
      var entry = { 'timestamp': now, 'mode': bytes === null ? tesselFolderMode : tesselFileMode };
      if (bytes !== null) entry['contents'] = bytes;
      store.put(entry, path);
      kept[path] = true;
    });
    Object.keys(tesselStorageKept).forEach(function (path) {
      if (!kept[path]) store.delete(path);
    });
    transaction.oncomplete = function () { done(null, kept); };
    transaction.onabort = function () { done(transaction.error || 'the saving was stopped'); };
  } catch (e) {
    // Nothing of a flush that failed half way is kept.
    try {
      if (transaction) transaction.abort();
    } catch (ignored) {}
    done(e);
  }
};
