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

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (found) {
      if (found) return found;
      if (request.mode === "navigate") {
        return cache.match("index.html").then(function (page) { return page || fetch(request); });
      }
      return fetch(request);
    });
  }));
});
