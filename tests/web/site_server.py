"""Serves the game's site as a web host would: each file's brotli or gzip copy where the browser takes
one (Content-Encoding, Vary), the wasm as application/wasm, and validators (ETag) so that the
browser's cache asks before it reuses a file.

    site_server.py SITE_DIR [PORT]    (PORT 0 or none: any free port; prints the address)
"""

import http.server
import os
import posixpath
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."
    # Every response, for the tests' figures: (path, encoding, bytes sent).
    sent = None

    def log_message(self, *args):
        pass

    def local_path(self):
        """The file the request names inside the site, or None: no '..', no hidden or compressed
        copies asked for by name."""
        path = urllib.parse.urlsplit(self.path).path
        path = posixpath.normpath(urllib.parse.unquote(path))
        parts = [p for p in path.split("/") if p]
        if any(p.startswith(".") for p in parts):
            return None
        if not parts or self.path.split("?")[0].endswith("/"):
            parts.append("index.html")
        full = os.path.join(self.root, *parts)
        if os.path.splitext(full)[1] in (".br", ".gz") or not os.path.isfile(full):
            return None
        return full

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = self.local_path()
        if path is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        chosen, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        info = os.stat(chosen)
        tag = f'"{info.st_size:x}-{info.st_mtime_ns:x}-{encoding or "identity"}"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return
        with open(chosen, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)
            if self.sent is not None:
                self.sent.append((os.path.relpath(path, self.root), encoding, len(data)))


def serve(root, port=0):
    """Starts a server for the site in root on 127.0.0.1; returns (server, origin). The handler's
    root can be changed while it runs (a new build put in place)."""
    handler = type("Handler", (SiteHandler,), {"root": os.path.abspath(root), "sent": []})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or not os.path.isdir(sys.argv[1]):
        print(__doc__)
        sys.exit(2)
    server, origin = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print(f"serving {sys.argv[1]} at {origin}/ (Ctrl+C ends)")
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
