// Keeps one build of the game for offline play. Every build has its own cache, filled whole before
// the build may take over (each file checked against the build's own digest, so a server caught
// half-way through an update cannot mix two builds), and only that cache answers the pages it runs.
"use strict";
var VERSION = "@VERSION@";
var FILES = /*@FILES@*/[];
var PREFIX = "brindlemoor-";
var CACHE = PREFIX + VERSION;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
    return (b < 16 ? "0" : "") + b.toString(16);
  }).join("");
}

// The file as this build has it: from the browser's cache when that copy is the right one, else
// from the server.
function fetchChecked(file, mode) {
  return fetch(file.name, { cache: mode }).then(function (response) {
    if (!response.ok) throw new Error(file.name + ": " + response.status);
    var type = response.headers.get("Content-Type") || "application/octet-stream";
    return response.arrayBuffer().then(function (bytes) {
      return crypto.subtle.digest("SHA-256", bytes).then(function (digest) {
        if (hex(digest) !== file.sha256) {
          if (mode !== "reload") return fetchChecked(file, "reload");
          throw new Error(file.name + " on the server is not the one of build " + VERSION);
        }
        return new Response(bytes, { headers: { "Content-Type": type } });
      });
    });
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      return fetchChecked(file, "no-cache").then(function (response) { return cache.put(file.name, response); });
    }));
  }).catch(function (error) {
    // Nothing half-filled stays behind.
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// A page that loaded the old build asks for the new one before it loads anything more.
self.addEventListener("message", function (event) {
  if (event.data === "take-over") self.skipWaiting();
});

var OWN = FILES.map(function (file) { return new URL(file.name, self.location).href; });

self.addEventListener("fetch", function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  url.search = "";
  var wanted = request.mode === "navigate" && OWN.indexOf(url.href) < 0 && /\/$/.test(url.pathname)
    ? new URL("index.html", self.location).href : url.href;
  if (OWN.indexOf(wanted) < 0) return;
  // Only from this build's cache, never another's; the server only when the browser has thrown the
  // whole cache away to make room.
  event.respondWith(caches.match(wanted, { cacheName: CACHE }).then(function (found) {
    if (found) return found;
    return caches.has(CACHE).then(function (kept) { return kept ? Response.error() : fetch(request); });
  }));
});
