#!/usr/bin/python3
"""The web build, played in Debian's headless Chromium over the DevTools protocol.

  tests/web/browser_test.py [SITE] [OUT]   (defaults: build-web/site, build-web/test-output)

Run by Debian's python3 (/usr/bin/python3), which has python3-websocket.

Serves SITE, starts Chromium on a fresh profile and checks, in order:
  1. the page loads and draws its first frame;
  2. touch events (a finger pressed on stage 1's stone, dragged right, lifted) clear stage 1,
     a tap on NEXT books it, and it is written through to IndexedDB;
  3. a tab killed the moment the clear is booked, before IndexedDB has been written, loses
     nothing: a new tab on the same profile finds level 2, and a reload of it too;
  4. a second tab on the same site is refused on screen and starts nothing;
  5. a second finger laid down during a swipe is ignored (the stone still slides once);
  6. a script given by the address runs and its dump reaches the console;
  7. a storage that refuses the save (IndexedDB and localStorage full) says so once, in the
     game's own text.
  8. IndexedDB alone refusing says nothing on screen, and localStorage's copy keeps level 2.
The screenshot of the played stage goes to OUT/stage1-cleared.png, with one per other step,
and OUT/figures.json keeps the times the page measured (docs/web.md quotes them).
Exits 1 naming the failed check; 0 when all pass. Chromium runs with --no-sandbox only as root.
"""
import base64
import functools
import http.server
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket  # Debian: python3-websocket

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Failure(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failure(what)
    print("  ok:", what, flush=True)


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Chromium:
    """One headless Chromium and one DevTools connection to it, sessions flattened onto it."""

    def __init__(self, profile, extra=()):
        flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--ignore-gpu-blocklist", "--window-size=540,960", "--remote-debugging-port=0",
                 "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
                 "--autoplay-policy=user-gesture-required", *extra]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        self.proc = subprocess.Popen(["chromium", *flags, "about:blank"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.time() + 30
        while time.time() < deadline and url is None:
            line = self.proc.stderr.readline()
            if not line and self.proc.poll() is not None:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                url = m.group(1)
        if not url:
            self.close()
            raise Failure("Chromium did not start its DevTools endpoint")
        threading.Thread(target=self._drain, daemon=True).start()
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = queue.Queue()
        self.console = []
        self.seen = []  # (session, method) of the other events that came

    def _drain(self):
        for _ in self.proc.stderr:
            pass

    def send(self, method, params=None, session=None):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        self.ws.send(json.dumps(msg))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self._event(reply)

    def fire(self, method, params=None, session=None):
        """Sends a command whose reply may never come (Page.crash)."""
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        self.ws.send(json.dumps(msg))

    def wait_event(self, method, session, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if (session, method) in self.seen:
                return
            self.pump()
        raise Failure(f"{what} (waited {seconds} s for {method})")

    def _event(self, e):
        if "method" in e:
            self.seen.append((e.get("sessionId"), e["method"]))
        if e.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in e["params"]["args"])
            self.console.append((e.get("sessionId"), text))

    def pump(self):
        """Reads the events that came meanwhile (console lines)."""
        self.ws.settimeout(0.01)
        try:
            while True:
                self._event(json.loads(self.ws.recv()))
        except (websocket.WebSocketTimeoutException, TimeoutError):
            pass
        finally:
            self.ws.settimeout(60)

    def open_tab(self, url, before_load=None):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        tab = Tab(self, session, target)
        tab.send("Runtime.enable")
        tab.send("Page.enable")
        tab.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if before_load:
            tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        tab.send("Page.navigate", {"url": url})
        return tab

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Tab:
    def __init__(self, browser, session, target):
        self.browser, self.session, self.target = browser, session, target

    def send(self, method, params=None):
        return self.browser.send(method, params, self.session)

    def eval(self, expression):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True})
        if "exceptionDetails" in r:
            raise Failure(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r["result"].get("value")

    def wait(self, expression, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                if self.eval(expression):
                    return
            except Failure:
                pass
            time.sleep(0.1)
        raise Failure(f"{what} (waited {seconds} s for {expression})")

    def frames(self):
        return self.eval("window.sweepguard ? sweepguard.frames : 0") or 0

    def wait_frames(self, n=2):
        start = self.frames()
        self.wait(f"sweepguard.frames >= {start + n}", 20, "the page stopped drawing frames")

    def dump(self, path):
        """One value of the state dump by its dotted path, as a script's conditions read it."""
        return self.eval("(() => { let v = sweepguard.dump(); for (const k of "
                         + json.dumps(path.split(".")) + ") v = v == null ? v : v[k]; "
                         "return v; })()")

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def swipe(self, name, dx, dy, second_finger=None):
        p = self.eval(f"sweepguard.screenPoint({json.dumps(name)})")
        check(p is not None, f"{name} is on the screen")
        x, y = p["x"], p["y"]
        self.touch("touchStart", [(0, (x, y))])
        self.wait_frames()
        steps = 8
        for i in range(1, steps + 1):
            fingers = [(0, (x + dx * i / steps, y + dy * i / steps))]
            if second_finger and i == 2:
                self.touch("touchStart", fingers + [(1, second_finger)])
            elif second_finger and 2 < i < steps:
                fingers.append((1, (second_finger[0] - 10 * i, second_finger[1])))
            self.touch("touchMove", fingers)
            self.wait_frames(1)
        self.touch("touchEnd", [])
        self.wait_frames()

    def tap(self, name):
        p = self.eval(f"sweepguard.screenPoint({json.dumps(name)})")
        check(p is not None, f"{name} is on the screen")
        self.touch("touchStart", [(0, (p["x"], p["y"]))])
        self.wait_frames()
        self.touch("touchEnd", [])
        self.wait_frames()

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print("  screenshot:", path, flush=True)

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})


# The moment a killed tab loses the most: the page stops (a debugger statement) as it is about
# to open the IndexedDB transaction that writes a commit through, once it is asked to.
PAUSE_BEFORE_IDB_WRITE = (
    "(() => { const open = IDBDatabase.prototype.transaction;"
    " IDBDatabase.prototype.transaction = function (stores, mode) {"
    " if (mode === 'readwrite' && window.sgPauseBeforeWrite) {"
    " window.sgPauseBeforeWrite = false; debugger; }"
    " return open.apply(this, arguments); }; })();")


def wait_stage_ready(tab):
    # As the shipped solutions do: the stage is rebuilt on every full-white frame of the
    # opening, so a swipe counts only once the cover starts to fade.
    tab.wait("sweepguard.dump().stage.loaded === true", 60, "stage 1 did not load")
    tab.wait("sweepguard.dump().stage.opening._whiteOut === true", 30, "the opening did not fade")


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site"))
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build-web", "test-output"))
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"web test: no site in {site} (run ./scripts/build-web)")
        return 1
    os.makedirs(out, exist_ok=True)
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="sweepguard-web-")
    figures = {}
    browser = Chromium(profile)
    try:
        print("web test: the page loads and draws its first frame", flush=True)
        tab = browser.open_tab(base + "?seed=1&lang=en", before_load=PAUSE_BEFORE_IDB_WRITE)
        tab.wait("window.sweepguard && sweepguard.frames > 0", 60, "no first frame")
        figures["first_frame_ms"] = tab.eval("sweepguard.firstFrameMs")
        check(tab.dump("debug.scene") == "GameMain", "the first scene is the game's main one")
        check(tab.dump("store.NowLevel") == 1, "a fresh profile starts at level 1")

        print("web test: touch clears stage 1", flush=True)
        wait_stage_ready(tab)
        tab.swipe("Stone1", 110, 0)  # stage 1's solution: its stone slides right
        tab.wait("sweepguard.dump().stage.stones[0].resting === true", 10, "the stone did not rest")
        tab.screenshot(os.path.join(out, "stage1-swiped.png"))
        tab.wait("sweepguard.dump().store.GameMode === 1", 120, "stage 1 was not cleared")
        figures["frame_ms"] = tab.eval(
            "(() => { const a = sweepguard.frameMs.slice(-300).sort((x, y) => x - y);"
            " return {median: a[a.length >> 1], p90: a[Math.floor(a.length * 0.9)], n: a.length}; })()")
        figures["frame_period_ms"] = tab.eval(
            "new Promise((done) => { const t = []; const f = (now) => { t.push(now);"
            " if (t.length < 121) requestAnimationFrame(f); else { const d = t.slice(1).map((v, i) => v - t[i]).sort((x, y) => x - y);"
            " done(d[d.length >> 1]); } }; requestAnimationFrame(f); })")
        tab.wait_frames(30)
        tab.screenshot(os.path.join(out, "stage1-cleared.png"))
        tab.wait("!sweepguard.pending", 20, "the clear was not written to IndexedDB")
        check(tab.eval("sweepguard.syncErrors") == 0, "IndexedDB took every write")

        print("web test: a tab killed as the clear is booked keeps it", flush=True)
        # NEXT books the clear and starts level 2; its commit asks for a write through in the
        # same frame, which stops the page before IndexedDB's transaction, and the tab is
        # crashed there: no write to IndexedDB happened after the commit.
        tab.send("Debugger.enable")
        tab.eval("window.sgPauseBeforeWrite = true")
        p = tab.eval("sweepguard.screenPoint('BtnNext')")
        check(p is not None, "BtnNext is on the screen")
        tab.touch("touchStart", [(0, (p["x"], p["y"]))])
        tab.wait_frames()
        tab.touch("touchEnd", [])
        browser.wait_event("Debugger.paused", tab.session, 20, "the commit wrote nothing through")
        browser.fire("Page.crash", session=tab.session)
        browser.wait_event("Inspector.targetCrashed", tab.session, 20, "the tab was not killed")
        tab.close()
        tab = browser.open_tab(base + "?seed=1&lang=en")
        tab.wait("window.sweepguard && sweepguard.frames > 0", 60, "no frame in the new tab")
        check(tab.dump("store.NowLevel") == 2, "the new tab finds level 2 kept")
        browser.pump()
        check(any(s == tab.session and "took the copy in localStorage" in t
                  for s, t in browser.console), "from the copy in localStorage")
        tab.wait_frames(30)
        tab.screenshot(os.path.join(out, "killed-tab-reopened.png"))
        # The copy it started from is written through to IndexedDB as well.
        tab.wait("!sweepguard.pending", 20, "the kept copy was not written to IndexedDB")
        check(tab.eval("sweepguard.syncErrors") == 0, "IndexedDB took every write")

        print("web test: a reload keeps level 2", flush=True)
        tab.send("Page.reload", {"ignoreCache": False})
        time.sleep(0.5)
        tab.wait("window.sweepguard && sweepguard.frames > 0", 60, "no frame after the reload")
        check(tab.dump("store.NowLevel") == 2, "level 2 is kept across the reload")

        print("web test: a second tab is refused", flush=True)
        second = browser.open_tab(base + "?lang=en")
        second.wait("window.sweepguard && sweepguard.refused !== null", 30,
                    "the second tab never decided")
        check(second.eval("sweepguard.refused") is True, "the second tab is refused")
        text = second.eval("document.getElementById('status').textContent")
        check(text == "The game is open in another tab", f"it says so on screen ({text!r})")
        time.sleep(1)
        check(second.eval("sweepguard.frames") == 0, "and runs no frame")
        second.screenshot(os.path.join(out, "second-tab.png"))
        second.close()
        check(tab.dump("store.NowLevel") == 2, "the first tab still holds level 2")

        print("web test: a second finger is ignored", flush=True)
        wait_stage_ready(tab)
        stones = tab.dump("stage.stones")
        before = [s.get("position") for s in stones]
        # Stage 2's solution slides its stone left; a second finger lands and drags meanwhile.
        tab.swipe("Stone1", -110, 0, second_finger=(400, 800))
        tab.wait("sweepguard.dump().stage.stones[0].resting === true", 10, "the stone did not rest")
        after = [s.get("position") for s in tab.dump("stage.stones")]
        moved = [i for i, (a, b) in enumerate(zip(before, after)) if a != b]
        check(moved == [0] and after[0][0] < before[0][0],
              f"the first finger's stone slid left, and nothing else moved ({before} -> {after})")
        tab.close()
    except Failure as e:
        print("web test: FAILED:", e)
        browser.close()
        return 1
    finally:
        pass
    browser.close()

    # A scenario by address, on a profile of its own: the dump reaches the console.
    try:
        print("web test: a script given by the address", flush=True)
        with open(os.path.join(site, "test-script.txt"), "w") as f:
            f.write("frames 5\ndump\n")
        browser = Chromium(tempfile.mkdtemp(prefix="sweepguard-web-"))
        tab = browser.open_tab(base + "?seed=1&script=test-script.txt")
        deadline = time.time() + 60
        dumped = None
        while time.time() < deadline and dumped is None:
            browser.pump()
            dumped = next((t for s, t in browser.console if s == tab.session and '"NowLevel"' in t), None)
            time.sleep(0.2)
        check(dumped is not None, "the script's dump is on the console")
        state = json.loads(dumped[dumped.index("{"):])
        check(state["store"]["NowLevel"] == 1 and state["debug"]["frame"] >= 5,
              "and it is the state after the script's frames")
        browser.close()

        # A storage that refuses every write: the game says once that progress will not be kept.
        print("web test: a refused storage is said on screen", flush=True)
        browser = Chromium(tempfile.mkdtemp(prefix="sweepguard-web-"))
        probe = browser.open_tab("about:blank")
        # Every write to IndexedDB and to localStorage fails as a full storage fails it.
        probe.send("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "IDBObjectStore.prototype.put = Storage.prototype.setItem = function () {"
            " throw new DOMException('the storage is full', 'QuotaExceededError'); };")})
        probe.send("Page.navigate", {"url": base + "?lang=en"})
        probe.wait("window.sweepguard && sweepguard.frames > 0", 60, "no first frame")
        wait_stage_ready(probe)
        probe.swipe("Stone1", 110, 0)
        probe.wait("sweepguard.syncErrors > 0", 60, "the refused write was not seen")
        probe.wait_frames(10)
        notice = probe.eval("JSON.stringify(sweepguard.dump().debug)")
        check(notice.count('"TxtSaveNotice"') == 1, "the save notice is on the screen")
        probe.screenshot(os.path.join(out, "storage-refused.png"))
        # Later commits (the clear, then NEXT) neither write nor say it again.
        probe.wait("sweepguard.dump().store.GameMode === 1", 120, "stage 1 was not cleared")
        probe.tap("BtnNext")
        probe.wait("sweepguard.dump().store.NowLevel === 2", 10, "NEXT did not book level 2")
        probe.wait_frames(10)
        notice = probe.eval("JSON.stringify(sweepguard.dump().debug)")
        check(notice.count('"TxtSaveNotice"') <= 1, "the notice is not repeated")
        browser.pump()
        refusals = [t for s, t in browser.console if "storage refused the save" in t]
        check(len(refusals) == 1, f"the game logged the refusal once ({len(refusals)} lines)")
        check(probe.eval("sweepguard.syncErrors") == 1, "and no write was tried after it")
        browser.close()

        # IndexedDB alone refuses: localStorage keeps the save, so nothing is said on screen,
        # and a reload starts from that copy.
        print("web test: IndexedDB alone refusing is not a refused storage", flush=True)
        browser = Chromium(tempfile.mkdtemp(prefix="sweepguard-web-"))
        probe = browser.open_tab(base + "?lang=en", before_load=(
            "IDBObjectStore.prototype.put = function () {"
            " throw new DOMException('the storage is full', 'QuotaExceededError'); };"))
        probe.wait("window.sweepguard && sweepguard.frames > 0", 60, "no first frame")
        wait_stage_ready(probe)
        probe.swipe("Stone1", 110, 0)
        probe.wait("sweepguard.dump().store.GameMode === 1", 120, "stage 1 was not cleared")
        probe.tap("BtnNext")
        probe.wait("sweepguard.dump().store.NowLevel === 2", 10, "NEXT did not book level 2")
        probe.wait_frames(10)
        check(probe.eval("sweepguard.syncErrors") == 1 and probe.eval("sweepguard.localErrors") == 0,
              "IndexedDB refused once, localStorage took every copy")
        notice = probe.eval("JSON.stringify(sweepguard.dump().debug)")
        check('"TxtSaveNotice"' not in notice, "no save notice is on the screen")
        probe.send("Page.reload", {"ignoreCache": False})
        time.sleep(0.5)
        probe.wait("window.sweepguard && sweepguard.frames > 0", 60, "no frame after the reload")
        check(probe.dump("store.NowLevel") == 2, "level 2 is kept in localStorage across the reload")
        browser.close()
    except Failure as e:
        print("web test: FAILED:", e)
        browser.close()
        return 1
    finally:
        os.remove(os.path.join(site, "test-script.txt"))
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
    print("web test: figures", json.dumps(figures))
    print("web test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
