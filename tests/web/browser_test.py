"""The browser build played in headless Chromium, checked against brindlemoor-sim.

The page comes from a local server on 127.0.0.1. The simulator runs the same game at the same screen
size, so it tells where the buttons and tiles are and what the screen should show at each step; the
test clicks there in the browser and compares the browser's pictures with the simulator's.

    browser_test.py WEB_DIR SIM    (WEB_DIR holds index.html; SIM is build/bin/brindlemoor-sim)

Chromium and chromedriver come from PATH, or from BRINDLEMOOR_CHROMIUM and BRINDLEMOOR_CHROMEDRIVER.
Exits 0 after printing why when they or Selenium are missing (77 with BRINDLEMOOR_REQUIRE_BROWSER=1).
"""

import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

SKIP = 0 if os.environ.get("BRINDLEMOOR_REQUIRE_BROWSER") != "1" else 77
WIDTH, HEIGHT = 540, 960


def skip(why):
    print(f"browser test SKIPPED: {why}")
    print("  (scripts/setup-web.sh installs chromium, chromium-driver, python3-selenium and python3-pil)")
    sys.exit(SKIP)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
except ImportError as e:
    skip(f"no Selenium for {sys.executable} ({e})")
try:
    from PIL import Image
except ImportError:
    Image = None


def find_program(setting, names):
    path = os.environ.get(setting)
    if path:
        if not os.access(path, os.X_OK):
            skip(f"{setting}={path} is not a program")
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    skip(f"none of {', '.join(names)} on PATH (or set {setting})")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Sim:
    """brindlemoor-sim at the browser's screen size, one command and one answer at a time."""

    def __init__(self, program, width, height, data):
        self.process = subprocess.Popen(
            [program, "--start", "LoadingScene", "--screen", f"{width}x{height}", "--data", data],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def run(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if "error" in answer:
            raise AssertionError(f"brindlemoor-sim: {command}: {answer['error']}")
        return answer

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


def picture(png_bytes):
    return Image.open(io.BytesIO(png_bytes)).convert("RGB")


def difference(a, b, box=None):
    """Mean difference of two pictures per channel, 0..255, on a coarse grid (renderers differ in
    the last bit of their filtering, not in what they show)."""
    if box:
        a, b = a.crop(box), b.crop(box)
    size = (max(1, a.width // 8), max(1, a.height // 8))
    a, b = a.resize(size, Image.BILINEAR), b.resize(size, Image.BILINEAR)
    total = sum(abs(p - q) for pa, pb in zip(a.getdata(), b.getdata()) for p, q in zip(pa, pb))
    return total / (size[0] * size[1] * 3)


class BrowserTest:
    def __init__(self, web_dir, sim_program):
        self.web_dir = os.path.abspath(web_dir)
        self.sim_program = sim_program
        self.work = tempfile.mkdtemp(prefix="brindlemoor-browser-")
        self.results = []

    def start(self):
        chromium = find_program("BRINDLEMOOR_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"])
        chromedriver = find_program("BRINDLEMOOR_CHROMEDRIVER", ["chromedriver"])
        if Image is None:
            skip(f"no Pillow (python3-pil) for {sys.executable}")
        if not os.path.exists(os.path.join(self.web_dir, "index.html")):
            raise SystemExit(f"browser test: no index.html in {self.web_dir}; run scripts/build-web.sh")
        self.servers = []
        self.origin = self.serve()
        self.url = self.origin + "/index.html"

        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + os.path.join(self.work, "profile"),
                     f"--window-size={WIDTH},{HEIGHT}",
                     # Sound waits for the first click, as in a browser that a person uses.
                     "--autoplay-policy=document-user-activation-required"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(chromedriver), options=options)
        self.driver.set_page_load_timeout(60)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})

    def serve(self):
        """Serves the page from one more port, which the browser takes for another site with a
        storage of its own; returns the site's origin."""
        handler = functools.partial(QuietHandler, directory=self.web_dir)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.servers.append(server)
        return f"http://127.0.0.1:{server.server_address[1]}"

    def stop(self):
        try:
            self.driver.quit()
        except Exception:
            pass
        for server in self.servers:
            server.shutdown()
        shutil.rmtree(self.work, ignore_errors=True)

    # --- the page ----------------------------------------------------------------------------

    def js(self, script):
        return self.driver.execute_script(script)

    def load(self, url=None):
        self.driver.get(url or self.url)
        deadline = time.time() + 90
        while time.time() < deadline:
            state = self.js("var c = document.getElementById('cover'); return [c.style.display, "
                            "document.getElementById('status').textContent, c.className]")
            if state[2] == "failed":
                raise AssertionError(f"the page says: {state[1]}")
            if state[0] == "none":
                break
            time.sleep(0.2)
        else:
            raise AssertionError("the game did not start within 90 s")
        size = self.js("var c = document.getElementById('canvas'); return [c.width, c.height]")
        return tuple(size)

    def loudest_sample(self, seconds):
        """The loudest sample the game sends to the speakers over some seconds, 0..1: the page's
        sound output is listened to beside the speakers."""
        self.js("var s = Module.SDL2; window.brindlemoorEar = s.audioContext.createAnalyser();"
                "window.brindlemoorEar.fftSize = 2048; s.audio.scriptProcessorNode.connect(window.brindlemoorEar)")
        loudest = 0.0
        deadline = time.time() + seconds
        while time.time() < deadline:
            loudest = max(loudest, self.js(
                "var b = new Float32Array(2048); window.brindlemoorEar.getFloatTimeDomainData(b);"
                "var m = 0; for (var i = 0; i < b.length; i++) m = Math.max(m, Math.abs(b[i])); return m"))
            time.sleep(0.1)
        return loudest

    def screen(self):
        return picture(self.driver.find_element("id", "canvas").screenshot_as_png)

    def click(self, x, y):
        """A click at canvas pixel (x, y)."""
        canvas = self.driver.find_element("id", "canvas")
        rect = self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                       "return [r.width, r.height]")
        scale_x, scale_y = rect[0] / self.canvas[0], rect[1] / self.canvas[1]
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, x * scale_x - rect[0] / 2, y * scale_y - rect[1] / 2).click().perform()

    def wait_for(self, reference, what, box=None, seconds=20, within=12.0):
        """Waits until the browser shows what the simulator showed (reference); returns the picture."""
        deadline = time.time() + seconds
        best = None
        while time.time() < deadline:
            shown = self.screen()
            d = difference(shown, reference, box)
            best = d if best is None else min(best, d)
            if d <= within:
                return shown
            time.sleep(0.25)
        shown.save(os.path.join(self.work, "..", "brindlemoor-browser-last.png"))
        raise AssertionError(f"the browser never showed {what} (closest mean difference {best:.1f})")

    # --- the checks --------------------------------------------------------------------------

    def check(self, name, body):
        try:
            body()
            self.results.append((name, None))
            print(f"[  PASSED  ] {name}")
        except Exception as e:
            self.results.append((name, e))
            print(f"[  FAILED  ] {name}: {e}")
            if not isinstance(e, AssertionError):
                traceback.print_exc()

    def sim_screen(self, sim, name):
        path = os.path.join(self.work, name + ".png")
        sim.run(f"shot {path}")
        return Image.open(path).convert("RGB")

    def play_the_lessons_triple(self, sim, level, before):
        """Taps the three tiles that the lesson of level 1-1 shows, in the simulator and in the browser,
        and checks that the browser shows the board without them."""
        # The lesson takes only the three tiles it shows; the simulator tells which of the free tiles
        # those are, and the browser gets the same taps.
        free = [t for t in level["board"] if t["pickable"]]
        triple = []
        for tile in free:
            if len(triple) == 3:
                break
            if triple and tile["type"] != triple[0]["type"]:
                continue
            answer = sim.run(f"tap {tile['id']}")
            answer = sim.run("wait 0.6")
            if any(t["id"] == tile["id"] for t in answer["board"]):
                continue  # refused: it is still on the board
            triple.append(tile)
            self.click(tile["screenX"], tile["screenY"])
            time.sleep(0.6)
        assert len(triple) == 3, f"no triple the lesson takes among {free}"
        after_sim = sim.run("wait 2")
        assert len(after_sim["board"]) == len(level["board"]) - 3 and not after_sim["stack"]
        expected = self.sim_screen(sim, "triple")
        after = self.wait_for(expected, "the board without the triple", seconds=15, within=20)
        # Where the three tiles were, the browser's picture changed.
        for tile in triple:
            x, y = tile["screenX"], tile["screenY"]
            box = (int(x - 20), int(y - 20), int(x + 20), int(y + 20))
            assert difference(before, after, box) > 10, f"tile {tile['id']} still shows"

    def play_a_triple_and_reload(self):
        self.canvas = self.load()
        sim = Sim(self.sim_program, self.canvas[0], self.canvas[1], os.path.join(self.work, "sim-data"))
        try:
            # Home, after the loading bar.
            home = sim.run("wait 4")
            assert home["scene"] == "HomeScene", home["scene"]
            self.wait_for(self.sim_screen(sim, "home"), "the home screen", seconds=30)
            sound = self.js("var s = Module.SDL2 && Module.SDL2.audioContext; return s ? s.state : 'none'")
            assert sound == "suspended", f"sound before the first click: {sound}"

            play = home["places"]["StartPlayGame"]
            self.click(play["x"], play["y"])
            level = sim.run("press StartPlayGame")
            level = sim.run("wait 4")
            assert level["scene"] == "GameScene" and level["level"]["levelID"] == 1, level["scene"]
            board_shown = self.sim_screen(sim, "level")
            before = self.wait_for(board_shown, "level 1-1", seconds=30, within=20)
            sound = self.js("return Module.SDL2.audioContext.state")
            assert sound == "running", f"sound after the first click: {sound}"
            loudest = self.loudest_sample(seconds=1.5)
            assert loudest > 0.005, f"the game is silent after the first click (loudest sample {loudest})"

            self.play_the_lessons_triple(sim, level, before)
        finally:
            sim.close()

        # The page goes away and comes back: the record must come back from the browser's storage.
        # The lesson is done, so level 1-1 now opens without it, as in the simulator that played
        # along; a first visit would show the lesson again.
        self.driver.refresh()
        self.canvas = self.load()
        kept = Sim(self.sim_program, self.canvas[0], self.canvas[1], os.path.join(self.work, "sim-data"))
        fresh = Sim(self.sim_program, self.canvas[0], self.canvas[1], os.path.join(self.work, "fresh"))
        try:
            pictures = {}
            for name, sim in (("kept", kept), ("fresh", fresh)):
                home = sim.run("wait 4")
                pictures[name + "-home"] = self.sim_screen(sim, name + "-home")
                sim.run("press StartPlayGame")
                level = sim.run("wait 4")
                pictures[name + "-level"] = self.sim_screen(sim, name + "-level")
                pictures[name + "-lesson"] = level["saved"]["HasCompletedTutorial1"]
            assert pictures["kept-lesson"] and not pictures["fresh-lesson"]
            self.wait_for(pictures["kept-home"], "the home screen again", seconds=30)
            self.click(home["places"]["StartPlayGame"]["x"], home["places"]["StartPlayGame"]["y"])
            shown = self.wait_for(pictures["kept-level"], "level 1-1 without its lesson", seconds=30, within=12)
            to_kept = difference(shown, pictures["kept-level"])
            to_fresh = difference(shown, pictures["fresh-level"])
            assert to_fresh > to_kept + 3, (
                f"after the reload level 1-1 looks like a first visit (difference {to_fresh:.1f} to a first "
                f"visit, {to_kept:.1f} to the progress kept)")
        finally:
            kept.close()
            fresh.close()

    def full_storage_says_so_and_play_goes_on(self):
        # A site of its own, whose storage the browser holds to a single byte: every copy of the record
        # is refused, as when the player's disk or the browser's share of it is full.
        origin = self.serve()
        self.driver.get("about:blank")
        self.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
        self.canvas = self.load(origin + "/index.html")
        sim = Sim(self.sim_program, self.canvas[0], self.canvas[1], os.path.join(self.work, "full-data"))
        try:
            home = sim.run("wait 4")
            self.wait_for(self.sim_screen(sim, "full-home"), "the home screen", seconds=30)
            play = home["places"]["StartPlayGame"]
            self.click(play["x"], play["y"])
            sim.run("press StartPlayGame")
            level = sim.run("wait 4")
            expected = self.sim_screen(sim, "full-level")
            # The game says so for a few seconds, where the simulator, whose record was kept, shows
            # nothing; the rest of the screen is the level.
            notice = self.notice_box()
            rest = (0, notice[3], self.canvas[0], self.canvas[1])
            deadline = time.time() + 20
            told = None
            while time.time() < deadline and told is None:
                shown = self.screen()
                if difference(shown, expected, notice) > 8 and difference(shown, expected, rest) < 12:
                    told = shown
                time.sleep(0.2)
            problem = self.js("return Module.brindlemoorStore.problem()")
            assert problem == "the browser's storage for this page is full", f"the page's storage says {problem!r}"
            assert told is not None, "the game never showed that the progress was not kept"
            # Play goes on.
            self.play_the_lessons_triple(sim, level, told)
        finally:
            sim.close()

    def notice_box(self):
        """Where the game scene tells of a record it could not keep, in canvas pixels: the layout puts
        it 306 to 436 design pixels above the middle, at the scale that keeps the 1080 x 1920 design
        on the screen."""
        width, height = self.canvas
        scale = min(width / 1080, height / 1920)
        return (0, int(height / 2 - 444 * scale), width, int(height / 2 - 298 * scale))

    def run(self):
        self.start()
        try:
            self.check("BrowserTest.PlaysATripleOfLevel1And1AndKeepsTheProgressOverAReload",
                       self.play_a_triple_and_reload)
            self.check("BrowserTest.AFullStorageIsToldOnTheScreenAndPlayGoesOn",
                       self.full_storage_says_so_and_play_goes_on)
        finally:
            logs = self.driver.get_log("browser")
            errors = [e["message"] for e in logs if e["level"] == "SEVERE" and "favicon" not in e["message"]]
            for message in errors:
                print(f"  browser console: {message[:300]}")
            self.stop()
        failed = sum(1 for _, e in self.results if e)
        print(f"browser: {len(self.results) - failed} passed, {failed} failed")
        return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(BrowserTest(sys.argv[1], sys.argv[2]).run())
