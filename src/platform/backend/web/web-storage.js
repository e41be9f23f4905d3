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
      if (store.writeError) return "the browser refused to store it (" + store.writeError + ")";
      return "";
    },
    persist: function () {
      // A record that could not be loaded must not be replaced by a fresh one.
      if (store.readError) return;
      if (store.busy) {
        store.again = true;
        return;
      }
      store.busy = true;
      FS.syncfs(false, function (error) {
        store.writeError = error ? describe(error) : "";
        store.busy = false;
        if (store.again) {
          store.again = false;
          store.persist();
        }
      });
    },
  };
  Module["brindlemoorStore"] = store;

  function describe(error) {
    if (error && error.name && error.message) return error.name + ": " + error.message;
    if (error && error.errno !== undefined) return "file system error " + error.errno;
    return String(error);
  }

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
