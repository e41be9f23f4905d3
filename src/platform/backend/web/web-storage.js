// The player's data folder (SDL's preferences folder) is kept in the browser's IndexedDB. Before the
// game starts, the stored copy is loaded into memory; WebStorage::Persist copies it back.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  var folder = "/libsdl";
  var store = {
    folder: folder,
    readError: "",
    writeError: "",
    busy: false,
    again: false,
    problem: function () {
      if (store.readError)
        return "the browser's storage could not be opened (" + store.readError +
          "), so this visit's progress is lost when the page closes";
      return store.writeError;
    },
    copy: 0,
    persist: function () {
      // A record that could not be loaded must not be replaced by a fresh one.
      if (store.readError) return;
      if (store.busy) {
        store.again = true;
        return;
      }
      store.busy = true;
      var copy = ++store.copy;
      FS.syncfs(false, function (error) {
        store.ended(copy, error ? refusal(error) : "");
      });
    },
    // A copy ends once, by the file system's answer or by the browser aborting its transaction.
    ended: function (copy, error) {
      if (copy !== store.copy || !store.busy) return;
      store.writeError = error;
      store.busy = false;
      if (store.again) {
        store.again = false;
        store.persist();
      }
    },
  };
  Module["brindlemoorStore"] = store;

  function refusal(error) {
    if (error && error.name === "QuotaExceededError") return "the browser's storage for this page is full";
    return "the browser refused to store it (" + describe(error) + ")";
  }

  function describe(error) {
    if (error && error.name && error.message) return error.name + ": " + error.message;
    if (error && error.errno !== undefined) return "file system error " + error.errno;
    return String(error);
  }

  // When the browser's storage is full it aborts the copy's transaction, and the file system never
  // answers that copy; the database is watched here so that the player hears of it.
  var openDatabase = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    openDatabase(name, function (error, db) {
      if (db && !db.brindlemoorWatched) {
        db.brindlemoorWatched = true;
        var transaction = db.transaction.bind(db);
        db.transaction = function (names, mode) {
          var started = transaction(names, mode);
          if (mode === "readwrite") {
            var copy = store.copy;
            started.addEventListener("abort", function () {
              store.ended(copy, refusal(started.error || "it gave up"));
            });
          }
          return started;
        };
      }
      callback(error, db);
    });
  };

  try {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    store.readError = describe(error);
    return;
  }
  if (typeof indexedDB === "undefined") {
    store.readError = "this browser keeps no storage for pages";
    return;
  }
  addRunDependency("brindlemoor-record");
  FS.syncfs(true, function (error) {
    if (error) store.readError = describe(error);
    removeRunDependency("brindlemoor-record");
  });
});
