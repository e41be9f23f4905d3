"""The browser build's record in headless Chromium: kept over a reload that follows a change at once,
and owned by one tab at a time.

    record_test.py WEB_DIR SIM    (WEB_DIR holds index.html; SIM is build/bin/brindlemoor-sim)

The simulator, started on a copy of the same record at the browser's screen size, tells where the
buttons are and reads back the record that the browser stored. Skips as browser_test.py does.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import BrowserTest, Sim  # noqa: E402  (skips when Selenium is missing)

PREFS = "PlayerPrefs.xml"


class RecordTest(BrowserTest):
    def started(self):
        """Waits until the page that is open has started the game; returns the canvas size."""
        deadline = time.time() + 90
        while time.time() < deadline:
            state = self.js("var c = document.getElementById('cover'); return c ? [c.style.display, "
                            "document.getElementById('status').textContent, c.className] : null")
            if state and state[2] == "failed":
                raise AssertionError(f"the page says: {state[1]}")
            if state and state[0] == "none":
                return tuple(self.js("var c = document.getElementById('canvas'); return [c.width, c.height]"))
            time.sleep(0.2)
        raise AssertionError("the game did not start within 90 s")

    def reload(self):
        self.driver.refresh()
        self.canvas = self.started()

    # --- the record inside the page ------------------------------------------------------------

    def prefs_path(self):
        """Where the page's game keeps its preferences file (inside SDL's folder of the browser)."""
        return self.js("""
            function find(dir) {
              var names;
              try { names = FS.readdir(dir); } catch (e) { return null; }
              for (var i = 0; i < names.length; i++) {
                var name = names[i];
                if (name === '.' || name === '..') continue;
                var path = dir + '/' + name;
                if (name === 'PlayerPrefs.xml') return path;
                if (FS.isDir(FS.stat(path).mode)) { var found = find(path); if (found) return found; }
              }
              return null;
            }
            return find('/libsdl');""")

    def page_record(self, name):
        """The page's stored record, read by the simulator: its `saved` fields."""
        path = self.prefs_path()
        assert path, "the page keeps no preferences file"
        data = self.js(f"return Array.from(FS.readFile({path!r}))")
        folder = os.path.join(self.work, "read-" + name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        with open(os.path.join(folder, PREFS), "wb") as f:
            f.write(bytes(data))
        return self.sim_state(folder)["saved"]

    def sim_state(self, folder):
        answer = subprocess.run([self.sim_program, "--start", "HomeScene", "--data", folder],
                                input="state\n", capture_output=True, text=True, timeout=30)
        return __import__("json").loads(answer.stdout.splitlines()[0])

    def give_record(self, folder):
        """Puts the record of a simulator's data folder into the page's storage, then reloads."""
        path = self.prefs_path()
        assert path, "the page keeps no preferences file"
        with open(os.path.join(folder, PREFS), "rb") as f:
            data = list(f.read())
        self.driver.set_script_timeout(20)
        self.driver.execute_async_script(f"""
            var done = arguments[arguments.length - 1];
            FS.writeFile({path!r}, new Uint8Array({data}));
            Module.brindlemoorStore.persist();
            Module.brindlemoorStore.whenStored(function () {{ done(true); }});""")
        self.reload()

    def home_sim(self, folder):
        sim = Sim(self.sim_program, self.canvas[0], self.canvas[1], folder)
        home = sim.run("wait 4")
        assert home["scene"] == "HomeScene", home["scene"]
        return sim, home

    def press(self, sim, state, name, wait=0.8):
        """Presses a button in the simulator and clicks the same place in the browser."""
        place = state["places"].get(name.split("/")[-1])
        assert place, f"{name} is not on the screen: {sorted(state['places'])}"
        self.click(place["x"], place["y"])
        sim.run(f"press {name}")
        time.sleep(wait)
        return sim.run(f"wait {wait}")

    # --- the checks ------------------------------------------------------------------------------

    def prepared(self, name, commands):
        """A record made by the simulator (a first run, then commands), and its folder."""
        folder = os.path.join(self.work, name)
        subprocess.run([self.sim_program, "--start", "HomeScene", "--data", folder],
                       input="".join(c + "\n" for c in commands), capture_output=True, text=True,
                       timeout=30, check=True)
        return folder

    def a_reload_right_after_a_change_keeps_it(self):
        self.origin_record = self.serve()
        self.canvas = self.load(self.origin_record + "/index.html")
        start = self.prepared("rich", ["set Gold 900"])
        self.give_record(start)
        assert self.page_record("given")["Gold"] == 900, "the record given to the page did not load"

        # No More Ads, then the page is reloaded 0.2 s after the click.
        time.sleep(4)
        sim_folder = os.path.join(self.work, "rich-sim")
        shutil.copytree(start, sim_folder)
        sim, home = self.home_sim(sim_folder)
        try:
            state = self.press(sim, home, "OpenStorePopUp")
            state = self.press(sim, state, "StorePopUp/StoreTab1")
            place = state["places"]["GoldProduct5"]
            self.click(place["x"], place["y"])
            time.sleep(0.2)
            self.driver.refresh()
            bought = sim.run("press StorePopUp/GoldProduct5")
            bought = sim.run("wait 0.2")
        finally:
            sim.close()
        assert bought["saved"]["HasSkippedAds"], "the simulator did not buy"
        self.canvas = self.started()
        kept = self.page_record("after-purchase")
        assert (kept["Gold"], kept["HasSkippedAds"]) == (bought["saved"]["Gold"], True), (
            f"the purchase was lost in the reload: gold {kept['Gold']}, no ads {kept['HasSkippedAds']}")

        # A setting, then a reload 0.2 s after it.
        time.sleep(4)
        sim_folder = os.path.join(self.work, "setting-sim")
        os.makedirs(sim_folder)
        with open(os.path.join(sim_folder, PREFS), "wb") as f:
            f.write(bytes(self.js(f"return Array.from(FS.readFile({self.prefs_path()!r}))")))
        sim, home = self.home_sim(sim_folder)
        try:
            state = self.press(sim, home, "OpenSettingPopUp")
            place = state["places"]["ChangeBGMSoundState"]
            self.click(place["x"], place["y"])
            time.sleep(0.2)
            self.driver.refresh()
            changed = sim.run("press SettingPopUp/ChangeBGMSoundState")
            changed = sim.run("wait 0.2")
        finally:
            sim.close()
        assert changed["saved"]["SoundBGMOn"] is False, "the simulator did not switch the music off"
        self.canvas = self.started()
        kept = self.page_record("after-setting")
        assert kept["SoundBGMOn"] is False, "the music setting was lost in the reload"
        assert kept["HasSkippedAds"], "the purchase before it was lost"

    def elsewhere(self):
        return self.js("var p = document.getElementById('brindlemoor-elsewhere');"
                       "return p && p.style.display !== 'none' ? "
                       "document.getElementById('brindlemoor-elsewhere-text').textContent : null")

    def game_started(self):
        return self.js("return document.getElementById('cover').style.display === 'none'")

    def one_tab_plays_and_hands_the_record_over(self):
        origin = self.serve()
        url = origin + "/index.html"
        self.canvas = self.load(url)
        first = self.driver.current_window_handle
        start = self.prepared("tabs", ["set Gold 321"])
        self.give_record(start)
        assert self.page_record("first-tab")["Gold"] == 321

        # A second window of the same profile waits, and says why.
        self.driver.switch_to.new_window("window")
        second = self.driver.current_window_handle
        self.driver.get(url)
        deadline = time.time() + 30
        while time.time() < deadline and self.elsewhere() is None:
            time.sleep(0.2)
        assert self.elsewhere() == "Brindlemoor is open in another tab.", self.elsewhere()
        time.sleep(1)
        assert not self.game_started(), "the second tab started the game beside the first"

        # Everything of the first tab is stored; the second takes over and must find it.
        self.driver.switch_to.window(first)
        self.driver.set_script_timeout(20)
        self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            Module.brindlemoorStore.whenStored(function () { done(true); });""")
        self.driver.switch_to.window(second)
        self.driver.find_element("id", "brindlemoor-play-here").click()
        deadline = time.time() + 60
        while time.time() < deadline and not (self.game_started() and self.elsewhere() is None):
            time.sleep(0.2)
        assert self.game_started() and self.elsewhere() is None, "the second tab never took over"
        self.canvas = tuple(self.js("var c = document.getElementById('canvas'); return [c.width, c.height]"))
        assert self.page_record("second-tab")["Gold"] == 321, "the second tab did not get the record"

        self.driver.switch_to.window(first)
        told = self.elsewhere()
        assert told and "another tab" in told, f"the first tab says {told!r}"
        assert self.js("return Module.brindlemoorStore.handedOver"), "the first tab still stores"

        # The second tab's change survives the first tab going away and the second reloading.
        self.driver.switch_to.window(second)
        time.sleep(3)
        folder = os.path.join(self.work, "tabs-sim")
        os.makedirs(folder)
        with open(os.path.join(folder, PREFS), "wb") as f:
            f.write(bytes(self.js(f"return Array.from(FS.readFile({self.prefs_path()!r}))")))
        sim, home = self.home_sim(folder)
        try:
            state = self.press(sim, home, "OpenSettingPopUp")
            state = self.press(sim, state, "SettingPopUp/ChangeBGMSoundState")
        finally:
            sim.close()
        assert state["saved"]["SoundBGMOn"] is False
        time.sleep(0.6)
        self.driver.switch_to.window(first)
        self.driver.close()
        self.driver.switch_to.window(second)
        self.reload()
        kept = self.page_record("second-after")
        assert kept["SoundBGMOn"] is False and kept["Gold"] == 321, (
            f"the first tab wrote over the second's record: {kept['SoundBGMOn']}, {kept['Gold']}")

    def run(self):
        self.start()
        try:
            self.check("RecordTest.AReloadRightAfterAPurchaseOrASettingKeepsIt",
                       self.a_reload_right_after_a_change_keeps_it)
            self.check("RecordTest.OneTabPlaysAndASecondTakesTheRecordOverWhenAsked",
                       self.one_tab_plays_and_hands_the_record_over)
        finally:
            try:
                logs = self.driver.get_log("browser")
                for e in logs:
                    if e["level"] == "SEVERE" and "favicon" not in e["message"]:
                        print(f"  browser console: {e['message'][:300]}")
            except Exception:
                pass
            self.stop()
        failed = sum(1 for _, e in self.results if e)
        print(f"record: {len(self.results) - failed} passed, {failed} failed")
        return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(RecordTest(sys.argv[1], sys.argv[2]).run())
