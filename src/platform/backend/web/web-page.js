// The page's half of the game in the browser (WebPage.cpp is the game's): the notch inset, the
// back gesture, the sound when the page comes back from the background, and the first frame.
(function () {
  var probe = null;
  Module["brindlemoorPage"] = {
    // Canvas pixels at the top that the notch or the status bar covers; -1 when the page cannot tell.
    safeTop: function () {
      var canvas = Module["canvas"];
      probe = probe || document.getElementById("safe-area");
      if (!probe || !canvas) return -1;
      var inset = parseFloat(getComputedStyle(probe).paddingTop) || 0;
      var shown = canvas.getBoundingClientRect().height;
      return shown > 0 ? inset * canvas.height / shown : -1;
    },
    firstFrame: function () {
      if (window.performance && performance.mark) performance.mark("brindlemoor-first-frame");
      if (Module["onFirstFrame"]) Module["onFirstFrame"]();
    },
  };

  // Back goes to an entry of our own in the page's history, so that the gesture stays in the game
  // and acts as a phone's back button; the entry goes back in at once. The first one waits for a
  // gesture of the player's: browsers skip entries that a page adds before any when going back.
  var guarded = !!(history.state && history.state.brindlemoor === "game");
  function guard() {
    if (guarded || !history.pushState) return;
    guarded = true;
    history.pushState({ brindlemoor: "game" }, "");
  }
  ["pointerup", "touchend", "keyup"].forEach(function (name) {
    window.addEventListener(name, guard, true);
  });
  window.addEventListener("popstate", function (event) {
    if (event.state && event.state.brindlemoor === "game") {
      guarded = true;
      return;
    }
    if (!guarded) return;
    guarded = false;
    if (Module["calledRun"] && Module["_brindlemoor_back"]) Module["_brindlemoor_back"]();
    guard();
  });

  // A phone stops the sound of a page in the background and does not always give it back; the
  // game's sound stops with the page and starts again when it returns, or at the next touch.
  function sound() {
    return Module["SDL2"] && Module["SDL2"].audioContext;
  }
  function resume() {
    var context = sound();
    if (!context || document.hidden || context.state === "running" || context.state === "closed") return;
    // Until the player's first gesture the browser refuses anyway.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    context.resume();
  }
  document.addEventListener("visibilitychange", function () {
    var context = sound();
    if (document.hidden) {
      if (context && context.state === "running") context.suspend();
    } else {
      resume();
    }
  });
  window.addEventListener("pageshow", resume);
  window.addEventListener("focus", resume);
  ["pointerdown", "touchend", "keydown"].forEach(function (name) {
    document.addEventListener(name, resume, true);
  });
})();
