// The player's data folder (SDL's preferences folder) is kept in the browser's IndexedDB. Before the
// game starts, the stored copy is loaded into memory; every change of the record is copied back
// within a moment (and at once when the page is hidden or left), so a reload keeps it.
//
// One tab plays at a time: the tab holding the lock "brindlemoor-record" owns the record. Another tab
// of the game waits and offers to play there instead; if the player takes it, the first tab stores
// the record, stops and lets go, and the new one loads what it stored.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  var folder = "/libsdl";
  var lockName = "brindlemoor-record";
  // Soon enough that a reload a moment after a purchase finds it stored, late enough to join the
  // writes of one frame into one copy.
  var copyDelay = 50;
  var store = {
    folder: folder,
    readError: "",
    writeError: "",
    busy: false,
    again: false,
    timer: 0,
    // Set once the record was handed to another tab: nothing here is stored any more.
    handedOver: false,
    idle: [],
    problem: function () {
      if (store.readError)
        return "the browser's storage could not be opened (" + store.readError +
          "), so this visit's progress is lost when the page closes";
      return store.writeError;
    },
    copy: 0,
    // The game stored a change in memory: copied to the browser's storage shortly.
    changed: function () {
      if (store.timer || store.handedOver) return;
      store.timer = setTimeout(function () {
        store.timer = 0;
        store.persist();
      }, copyDelay);
    },
    persist: function () {
      // A record that could not be loaded must not be replaced by a fresh one, nor may a tab that
      // gave the record away write over what the other tab now plays.
      if (store.readError || store.handedOver) return store.settle();
      if (store.timer) {
        clearTimeout(store.timer);
        store.timer = 0;
      }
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
        return;
      }
      store.settle();
    },
    // Calls back once every change so far is in the browser's storage (or could not be).
    whenStored: function (callback) {
      store.idle.push(callback);
      if (!store.busy && !store.timer) store.settle();
    },
    settle: function () {
      if (store.busy || store.timer) return;
      var waiting = store.idle;
      store.idle = [];
      waiting.forEach(function (callback) { callback(); });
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

  // Leaving or hiding the page may end it at any moment: the copy starts now.
  function storeNow() { if (!store.handedOver) store.persist(); }
  window.addEventListener("pagehide", storeNow);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") storeNow();
  });

  // --- one tab at a time -------------------------------------------------------------------

  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;
  var letGo = null;
  var panel = null;

  function say(message, offer) {
    if (!panel) {
      panel = document.createElement("div");
      panel.id = "brindlemoor-elsewhere";
      panel.setAttribute("role", "alertdialog");
      panel.style.cssText =
        "position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;align-items:center;" +
        "justify-content:center;gap:1.2em;padding:2em;text-align:center;background:#1d2b3a;" +
        "color:#f4efe4;font:18px/1.4 'DejaVu Sans',Verdana,sans-serif";
      document.body.appendChild(panel);
    }
    panel.textContent = "";
    var text = document.createElement("p");
    text.id = "brindlemoor-elsewhere-text";
    text.style.margin = "0";
    text.textContent = message;
    panel.appendChild(text);
    var button = document.createElement("button");
    button.id = "brindlemoor-play-here";
    button.textContent = "Play here";
    button.style.cssText =
      "font:inherit;font-weight:bold;padding:0.6em 1.6em;border:0;border-radius:0.6em;" +
      "background:#f0b73c;color:#1d2b3a;cursor:pointer";
    button.addEventListener("click", offer);
    panel.appendChild(button);
    panel.style.display = "flex";
  }

  function hide() {
    if (panel) panel.style.display = "none";
  }

  // Holds the lock until the record is handed over.
  function own(lock, onOwned) {
    hide();
    onOwned();
    return new Promise(function (resolve) { letGo = resolve; });
  }

  function claim(onOwned) {
    if (!navigator.locks || !navigator.locks.request) {
      // Without locks the browser cannot tell tabs apart; the game plays here as before.
      onOwned();
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return own(lock, onOwned);
      waitHere(onOwned);
      return undefined;
    });
  }

  function waitHere(onOwned) {
    say("Brindlemoor is open in another tab.", function () {
      document.getElementById("brindlemoor-elsewhere-text").textContent =
        "Taking Brindlemoor over from the other tab…";
      document.getElementById("brindlemoor-play-here").disabled = true;
      if (channel) channel.postMessage({ type: "take" });
      navigator.locks.request(lockName, function (lock) { return own(lock, onOwned); });
    });
  }

  // Another tab asks for the record: stop, store everything, then let go of it.
  if (channel)
    channel.onmessage = function (event) {
      if (!event.data || event.data.type !== "take" || !letGo) return;
      if (Module["pauseMainLoop"]) Module["pauseMainLoop"]();
      var sound = Module["SDL2"] && Module["SDL2"].audioContext;
      if (sound && sound.suspend) sound.suspend();
      store.persist();
      store.whenStored(function () {
        store.handedOver = true;
        var release = letGo;
        letGo = null;
        release();
        say("Brindlemoor is now played in another tab. Your progress went with it.", function () {
          // Back here: the page starts again and takes the record back.
          location.reload();
        });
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
  claim(function () {
    FS.syncfs(true, function (error) {
      if (error) store.readError = describe(error);
      removeRunDependency("brindlemoor-record");
    });
  });
});
