"""The browser build as a phone opens it from a link, in headless Chromium with phone emulation.

A 390 x 844 touch screen (two pixels a point) with a notch plays the lesson of level 1-1 by touches,
goes back with the page's back gesture, turns on its side and back, goes to the background and
returns with its sound; then the network is cut and the page reloads into the same progress from the
service worker; Chromium's own check finds the page installable; a new build replaces the kept one
whole, and a server caught half-way through an update changes nothing. The simulator, at the same
screen size and notch, says what the screen should show at each step.

    pwa_test.py SITE_DIR SIM          (SITE_DIR is build-web/site; SIM is build/bin/brindlemoor-sim)
    pwa_test.py --measure SITE_DIR    first-load figures on Chromium's "Fast 3G" profile, no checks

The page is served by site_server.py from a copy of SITE_DIR, with its compressed copies. Skips as
browser_test.py does when Chromium, chromedriver, Selenium or Pillow are missing.
"""

import glob
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import site_server  # noqa: E402
# Skips, as its own tests do, without Selenium.
from browser_test import BrowserTest, Sim, difference  # noqa: E402

CSS_WIDTH, CSS_HEIGHT, PIXEL_RATIO = 390, 844, 2
# A notched phone's insets in points, upright and on its side.
PORTRAIT_INSETS = {"top": 47, "bottom": 34}
LANDSCAPE_INSETS = {"left": 47, "right": 47, "bottom": 21}
WEB_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "platform", "backend",
                           "web")
# Chromium's "Fast 3G" profile, as DevTools defines it.
FAST_3G = {"offline": False, "latency": 562.5, "downloadThroughput": 1.6 * 1024 * 1024 / 8 * 0.9,
           "uploadThroughput": 750 * 1024 / 8 * 0.9}
MEGABYTE = 1000 * 1000


class PhoneSim(Sim):
    """brindlemoor-sim at the phone's screen size, with the notch the phone reports."""

    def __init__(self, program, width, height, data, safe_top):
        self.process = subprocess.Popen(
            [program, "--start", "LoadingScene", "--screen", f"{width}x{height}", "--data", data,
             "--safe-top", str(safe_top)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.commands = []

    def run(self, command):
        self.commands.append(command)
        return super().run(command)

    def replay(self, program, width, height, data, safe_top):
        """A new simulator at another screen size brought to the same state by the same commands."""
        other = PhoneSim(program, width, height, data, safe_top)
        for command in self.commands:
            if not command.startswith("shot "):
                other.run(command)
        return other


class PhoneTest(BrowserTest):

    def serve(self):
        server, origin = site_server.serve(self.site)
        self.servers.append(server)
        self.handler = server.RequestHandlerClass
        return origin

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def start(self):
        # The server's copy, which a test may swap for another build.
        self.site = os.path.join(self.work, "site")
        if os.path.isdir(self.web_dir):
            shutil.copytree(self.web_dir, self.site)
        super().start()
        self.url = self.origin + "/"
        self.cdp("Network.enable")
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.hold(portrait=True)

    def hold(self, portrait):
        """The phone upright or on its side, with the notch where it then is."""
        width, height = (CSS_WIDTH, CSS_HEIGHT) if portrait else (CSS_HEIGHT, CSS_WIDTH)
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": PIXEL_RATIO, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary" if portrait else "landscapePrimary",
                                  "angle": 0 if portrait else 90}})
        self.cdp("Emulation.setSafeAreaInsetsOverride",
                 {"insets": PORTRAIT_INSETS if portrait else LANDSCAPE_INSETS})

    def canvas_size(self):
        return tuple(self.js("var c = document.getElementById('canvas'); return [c.width, c.height]"))

    def click(self, x, y):
        """A tap of a finger at canvas pixel (x, y)."""
        r = self.js("var c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                    "return [r.left, r.top, r.width / c.width, r.height / c.height]")
        point = {"x": r[0] + x * r[2], "y": r[1] + y * r[3], "id": 1}
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(0.05)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def load_figures(self):
        """(ms from the navigation to the game's first frame, bytes the server sent for it)."""
        first = self.js("var m = performance.getEntriesByName('brindlemoor-first-frame');"
                        "return m.length ? m[0].startTime : null")
        return first, sum(sent for _, _, sent in self.handler.sent)

    def wait_until(self, script, what, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError(f"{what} within {seconds} s")

    # --- the checks --------------------------------------------------------------------------

    def plays_by_touch_goes_back_and_turns(self):
        self.handler.sent.clear()
        self.canvas = self.load()
        first_frame, _ = self.load_figures()
        deadline = time.time() + 30
        while time.time() < deadline and not any(p == "brindlemoor-later.data" for p, _, _ in self.handler.sent):
            time.sleep(0.2)
        sizes = {path: (encoding, count) for path, encoding, count in self.handler.sent}
        # What the first frame waits for: all but the later package and the worker's own script.
        sent = sum(c for p, (e, c) in sizes.items() if not p.startswith("brindlemoor-later") and p != "sw.js")
        print(f"  first visit: first frame after {first_frame:.0f} ms, {sent / MEGABYTE:.2f} MB before it, "
              f"{sum(c for e, c in sizes.values()) / MEGABYTE:.2f} MB in all: "
              + ", ".join(f"{p} {c / MEGABYTE:.2f} MB {e or 'plain'}" for p, (e, c) in sorted(sizes.items())))
        assert self.canvas == (CSS_WIDTH * PIXEL_RATIO, CSS_HEIGHT * PIXEL_RATIO), \
            f"the game does not fill the phone's screen: canvas {self.canvas}"
        notch = PORTRAIT_INSETS["top"] * PIXEL_RATIO
        told = self.js("return Module.brindlemoorPage.safeTop()")
        assert abs(told - notch) < 0.5, f"the page tells the game of a {told} px notch, not {notch}"

        data = os.path.join(self.work, "phone-data")
        sim = PhoneSim(self.sim_program, *self.canvas, data, notch)
        bare = PhoneSim(self.sim_program, *self.canvas, os.path.join(self.work, "bare-data"), 0)
        try:
            home = sim.run("wait 4")
            bare.run("wait 4")
            assert home["scene"] == "HomeScene", home["scene"]
            shown = self.wait_for(self.sim_screen(sim, "phone-home"), "the home screen", seconds=30)
            # The bars at the top keep clear of the notch: the top of the screen is the notched
            # simulator's, not one without a notch.
            top = (0, 0, self.canvas[0], notch * 3)
            to_notched = difference(shown, self.sim_screen(sim, "phone-home"), top)
            to_bare = difference(shown, self.sim_screen(bare, "bare-home"), top)
            assert to_bare > to_notched + 3, (
                f"the top of the home screen ignores the notch ({to_notched:.1f} to the notched screen, "
                f"{to_bare:.1f} to one without)")
            self.driver.get_screenshot_as_file(os.path.join(self.work, "..", "brindlemoor-phone-home.png"))

            play = home["places"]["StartPlayGame"]
            self.click(play["x"], play["y"])
            sim.run("press StartPlayGame")
            level = sim.run("wait 4")
            assert level["scene"] == "GameScene"
            before = self.wait_for(self.sim_screen(sim, "phone-level"), "level 1-1", seconds=30, within=20)
            sound = self.js("return Module.SDL2.audioContext.state")
            assert sound == "running", f"sound after the first touch: {sound}"
            self.play_the_lessons_triple(sim, level, before)

            # The page's back gesture acts as a phone's back button: the pause menu, then closed again,
            # and the page stays the game.
            address = self.driver.current_url
            self.driver.back()
            sim.run("press OpenPausePopUp")
            sim.run("wait 1")
            self.wait_for(self.sim_screen(sim, "phone-pause"), "the pause menu after going back", within=20)
            self.driver.back()
            sim.run("press PausePopUp/Close")
            sim.run("wait 1")
            self.wait_for(self.sim_screen(sim, "phone-unpaused"), "the level after going back again", within=20)
            assert self.driver.current_url == address, f"going back left the game for {self.driver.current_url}"
            assert self.js("return !!window.Module && Module.calledRun"), "going back reloaded the game"

            # On its side: the game takes the new shape at once, and again when upright.
            self.hold(portrait=False)
            self.wait_until(f"var c = document.getElementById('canvas'); return c.width == {self.canvas[1]}"
                            f" && c.height == {self.canvas[0]}", "the game did not take the turned screen")
            turned = sim.replay(self.sim_program, self.canvas[1], self.canvas[0],
                                os.path.join(self.work, "turned-data"), 0)
            try:
                self.canvas = self.canvas_size()
                self.wait_for(self.sim_screen(turned, "phone-turned"), "the level on its side", within=20)
                self.driver.get_screenshot_as_file(os.path.join(self.work, "..", "brindlemoor-phone-turned.png"))
            finally:
                turned.close()
            self.hold(portrait=True)
            self.wait_until(f"return document.getElementById('canvas').height == {CSS_HEIGHT * PIXEL_RATIO}",
                            "the game did not take the upright screen again")
            self.canvas = self.canvas_size()
            self.wait_for(self.sim_screen(sim, "phone-upright"), "the level upright again", within=20)
        finally:
            sim.close()
            bare.close()
        self.phone_data = data
        assert sent < 5 * MEGABYTE, f"the first frame waited for {sent / MEGABYTE:.2f} MB, more than 5 MB"

    def sound_comes_back_with_the_page(self):
        # Another tab in front hides the game's page: the sound stops with it and comes back with it.
        # The page notes what it went through, for the driver looks only at the tab in front.
        self.js("window.brindlemoorSeen = []; document.addEventListener('visibilitychange', function () {"
                "  setTimeout(function () { brindlemoorSeen.push([document.hidden, Module.SDL2.audioContext.state]); },"
                "  300); })")
        game = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.get("about:blank")
        time.sleep(1)
        self.driver.close()
        self.driver.switch_to.window(game)
        self.cdp("Page.bringToFront")
        seen = self.wait_until("return brindlemoorSeen.length >= 1 && brindlemoorSeen",
                               "the page was never hidden", seconds=10)
        assert seen[0] == [True, "suspended"], f"behind another tab the page was {seen[0]} (hidden, sound)"
        self.wait_until("return !document.hidden && Module.SDL2.audioContext.state == 'running'",
                        "the sound did not come back with the page", seconds=10)
        loudest = self.loudest_sample(seconds=1.5)
        assert loudest > 0.005, f"the game is silent after coming back (loudest sample {loudest})"

    def offline_reload_keeps_the_progress(self):
        version = self.wait_until(
            "return navigator.serviceWorker.controller && navigator.serviceWorker.controller.state == 'activated'"
            " && navigator.serviceWorker.controller.scriptURL", "the service worker did not take the page")
        assert version.endswith("/sw.js"), version
        self.cdp("Network.emulateNetworkConditions",
                 {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            self.handler.sent.clear()
            self.driver.refresh()
            self.canvas = self.load()
            first_frame, _ = self.load_figures()
            print(f"  offline visit: first frame after {first_frame:.0f} ms, nothing sent: {not self.handler.sent}")
            assert not self.handler.sent, f"offline, the server still sent {self.handler.sent}"
            assert self.js("return navigator.onLine") is False
            notch = PORTRAIT_INSETS["top"] * PIXEL_RATIO
            pictures = {}
            for name, net in (("off", "off"), ("on", "on")):
                sim = PhoneSim(self.sim_program, *self.canvas, self.phone_data + "-" + name, notch)
                shutil.copytree(self.phone_data, self.phone_data + "-" + name)
                try:
                    sim.run(f"net {net}")
                    home = sim.run("wait 4")
                    pictures[name + "-home"] = self.sim_screen(sim, "offline-home-" + name)
                    sim.run("press StartPlayGame")
                    level = sim.run("wait 4")
                    assert level["saved"]["HasCompletedTutorial1"], "the simulator lost the lesson"
                    pictures[name + "-level"] = self.sim_screen(sim, "offline-level-" + name)
                finally:
                    sim.close()
            self.wait_for(pictures["off-home"], "the home screen offline", seconds=30)
            self.click(home["places"]["StartPlayGame"]["x"], home["places"]["StartPlayGame"]["y"])
            shown = self.wait_for(pictures["off-level"], "level 1-1 offline without its lesson", seconds=30)
            self.driver.get_screenshot_as_file(os.path.join(self.work, "..", "brindlemoor-phone-offline.png"))
            # Our advertisements say they are offline, as on a phone without a connection.
            to_off = difference(shown, pictures["off-level"])
            to_on = difference(shown, pictures["on-level"])
            assert to_on > to_off + 1, (
                f"offline, the level shows the advertisements of a connected phone ({to_off:.1f} to the "
                f"offline screen, {to_on:.1f} to the connected one)")
        finally:
            self.cdp("Network.emulateNetworkConditions",
                     {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def chromium_finds_it_installable(self):
        errors = self.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        assert not errors, f"Chromium finds the page not installable: {errors}"
        manifest = self.cdp("Page.getAppManifest")
        assert not manifest.get("errors"), f"the manifest has errors: {manifest['errors']}"

    def make_build(self, name, marker):
        """Another build of the site: the same game, a page that says marker, made by the build's own
        step (without the compressed copies, which only take time here); returns its folder."""
        web = os.path.join(self.work, name + "-sources")
        shutil.copytree(WEB_SOURCES, web)
        with open(os.path.join(web, "index.html")) as f:
            page = f.read()
        with open(os.path.join(web, "index.html"), "w") as f:
            f.write(page.replace("<title>", f'<meta name="brindlemoor-build" content="{marker}">\n<title>', 1))
        site = os.path.join(self.work, name)
        os.makedirs(site)
        subprocess.run(["cmake", f"-DBIN={self.web_dir}", f"-DLATER={self.web_dir}", f"-DSITE={site}", f"-DWEB={web}",
                        f"-DICONS={os.path.join(self.web_dir, 'icons')}", "-P", os.path.join(web, "make-site.cmake")],
                       check=True, stdout=subprocess.DEVNULL)
        return site

    def build_shown(self):
        return self.js("var m = document.querySelector('meta[name=brindlemoor-build]'); return m ? m.content : ''")

    def kept_builds(self):
        return sorted(self.driver.execute_async_script(
            "var done = arguments[0]; caches.keys().then(function (k) { done(k); })"))

    def update_outcome(self):
        """Asks the service worker to look for a new build; the new worker's end state, or none."""
        return self.driver.execute_async_script("""
            var done = arguments[0];
            navigator.serviceWorker.getRegistration().then(function (r) {
              return r.update().then(function () {
                var w = r.installing || r.waiting;
                if (!w) return done('none');
                if (w.state == 'installed') return done('installed');
                w.addEventListener('statechange', function () {
                  if (w.state == 'installed' || w.state == 'redundant') done(w.state);
                });
              });
            }).catch(function (e) { done('error: ' + e.message); });""")

    def a_new_build_replaces_the_kept_one_whole(self):
        self.driver.set_script_timeout(60)
        old = self.kept_builds()
        assert len(old) == 1, f"builds kept before the update: {old}"
        second = self.make_build("site-second", "second")
        self.handler.root = second
        # The page that is open goes on with its own build; the new one waits beside it.
        outcome = self.update_outcome()
        assert outcome == "installed", f"the new build was not kept: {outcome}"
        assert self.build_shown() == "", "the open page changed its build"
        both = self.kept_builds()
        assert len(both) == 2 and old[0] in both, f"builds kept while the old page is open: {both}"
        # The next visit starts on the new build, and the old one is gone whole.
        self.driver.get("about:blank")
        self.canvas = self.load(self.url)
        assert self.build_shown() == "second", f"after the update the page is build {self.build_shown()!r}"
        now = self.kept_builds()
        assert len(now) == 1 and now[0] != old[0], f"builds kept after the update: {now}"

        # A server caught half-way through putting up a third build: its worker names files the server
        # does not have yet. Nothing of it is kept, and the page stays on the second build.
        third = self.make_build("site-third", "third")
        shutil.copy(os.path.join(second, "index.html"), os.path.join(third, "index.html"))
        for stale in glob.glob(os.path.join(third, "index.html.*")):
            os.remove(stale)
        self.handler.root = third
        outcome = self.update_outcome()
        assert outcome == "redundant", f"a worker with files of two builds was kept: {outcome}"
        assert self.kept_builds() == now, f"builds kept after the mixed update: {self.kept_builds()}"
        self.driver.get("about:blank")
        self.canvas = self.load(self.url)
        assert self.build_shown() == "second", f"after the mixed update the page is build {self.build_shown()!r}"

    def run(self):
        self.start()
        try:
            self.check("PhoneTest.PlaysTheLessonByTouchGoesBackAndTurnsWithTheNotchKeptClear",
                       self.plays_by_touch_goes_back_and_turns)
            self.check("PhoneTest.TheSoundComesBackWithThePage", self.sound_comes_back_with_the_page)
            self.check("PhoneTest.ChromiumFindsTheGameInstallable", self.chromium_finds_it_installable)
            if hasattr(self, "phone_data"):
                self.check("PhoneTest.OfflineTheGameStartsFromTheWorkerWithTheProgressKept",
                           self.offline_reload_keeps_the_progress)
            self.check("PhoneTest.ANewBuildReplacesTheKeptOneWholeAndAMixedOneIsRefused",
                       self.a_new_build_replaces_the_kept_one_whole)
        finally:
            logs = self.driver.get_log("browser")
            errors = [e["message"] for e in logs if e["level"] == "SEVERE" and "favicon" not in e["message"]]
            for message in errors:
                print(f"  browser console: {message[:300]}")
            self.stop()
        failed = sum(1 for _, e in self.results if e)
        print(f"phone: {len(self.results) - failed} passed, {failed} failed")
        return 1 if failed else 0


class Measure(PhoneTest):
    """First-load figures on the Fast 3G profile: an empty cache, then a second visit (from the
    service worker where the site has one, else from the browser's cache)."""

    def __init__(self, site_dir):
        super().__init__(site_dir, None)

    def shown_after(self):
        """Ms from the navigation until the loading cover gave way to the game."""
        deadline = time.time() + 300
        while time.time() < deadline:
            if self.js("return document.getElementById('cover').style.display == 'none'"):
                return self.js("return performance.now()")
            time.sleep(0.05)
        raise AssertionError("the game did not start within 300 s")

    def run(self):
        self.start()
        try:
            self.cdp("Network.emulateNetworkConditions", FAST_3G)
            for visit in ("empty cache", "second visit"):
                self.handler.sent.clear()
                self.driver.get(self.url)
                shown = self.shown_after()
                first_frame, _ = self.load_figures()
                # What had come over the network by then, as the browser counts it (compressed).
                received = self.driver.execute_script(
                    "var end = arguments[0], n = performance.getEntriesByType('navigation')[0].transferSize;"
                    "performance.getEntriesByType('resource').forEach(function (r) {"
                    "  if (r.responseEnd <= end) n += r.transferSize; });"
                    "return n", first_frame or shown)
                paint = self.js("var p = performance.getEntriesByName('first-contentful-paint');"
                                "return p.length ? p[0].startTime : 0")
                frame = f"first frame mark {first_frame / 1000:.2f} s, " if first_frame else ""
                frame += f"the page's cover painted at {paint / 1000:.2f} s, "
                print(f"Fast 3G, {visit}: game shown after {shown / 1000:.2f} s ({frame}"
                      f"{received / MEGABYTE:.2f} MB over the network by then)")
                if visit == "empty cache":
                    # Everything the site keeps for later visits arrives first.
                    time.sleep(5)
                    self.js("return true")
                    deadline = time.time() + 300
                    while time.time() < deadline and self.js(
                            "return !!navigator.serviceWorker && !!document.querySelector('link[rel=manifest]')"
                            " && !navigator.serviceWorker.controller"):
                        time.sleep(0.5)
        finally:
            self.stop()
        return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--measure":
        sys.exit(Measure(sys.argv[2]).run())
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(PhoneTest(sys.argv[1], sys.argv[2]).run())
