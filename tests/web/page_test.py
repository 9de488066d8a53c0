#!/usr/bin/env python3
"""The web page in real headless Chromium: each check opens the page from a local server bound to
127.0.0.1 and compares what it shows with what the native programs show headless.

usage: page_test.py SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server, read_png_rgb  # noqa: E402

SITE, NATIVE, SOURCE = (os.path.abspath(a) for a in sys.argv[1:4])
MODELS = os.path.join(SOURCE, "models")
DATA = os.path.join(SOURCE, "tests", "web", "data")
WORK = tempfile.mkdtemp(prefix="stereon-web-")


def native(program, args, cwd=MODELS):
    """Runs a native program headless; returns what it printed."""
    run = subprocess.run([os.path.join(NATIVE, program), "--headless"] + args, cwd=cwd,
                         stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
    return run.stdout + run.stderr


def native_view(name, program, args, cwd=MODELS):
    """The picture a native headless run ends on, as the page shows it: its view, RGB."""
    path = os.path.join(WORK, name + ".png")
    native(program, ["--snapshot-view" if program == "stereon" else "--snapshot", path] + args,
           cwd)
    return read_png_rgb(path)


def count(picture, test):
    width, height, rgb = picture
    return sum(1 for i in range(0, len(rgb), 3) if test(rgb[i], rgb[i + 1], rgb[i + 2]))


class Check:
    def __init__(self, browser, server):
        self.browser, self.server = browser, server
        self.page = None

    def open(self, query=""):
        self.page = self.browser.page()
        self.page.call("Network.enable")
        self.page.open(self.server.url + query)
        return self.page

    def shows(self, expected, timeout=15):
        """Waits until the page's picture is expected; fails with how far it is off."""
        deadline = time.monotonic() + timeout
        while True:
            got = self.page.picture()
            if got == expected:
                return
            if time.monotonic() > deadline:
                if got is None:
                    raise AssertionError("the page shows no picture")
                if got[:2] != expected[:2]:
                    raise AssertionError("the picture is %dx%d, not %dx%d" % (got[:2] +
                                                                             expected[:2]))
                off = sum(1 for i in range(0, len(got[2]), 3)
                          if got[2][i:i + 3] != expected[2][i:i + 3])
                raise AssertionError("%d pixels differ from the headless run's" % off)
            time.sleep(0.1)

    def running(self):
        assert self.page.wait_for("stereonPage.state === 'running' && stereonPage.presents > 0"), \
            "the program did not start: " + str(self.page.eval("stereonPage.message()"))

    def ended_with(self, message, status):
        assert self.page.wait_for("stereonPage.state === 'ended'"), "the program did not end"
        said = self.page.wait_for("stereonPage.message()")
        assert said == message, "the page says %r, not %r" % (said, message)
        got = self.page.eval("stereonPage.status")
        assert got == status, "status %r, not %r" % (got, status)

    def finish(self):
        """Whatever the check did, the console holds no error and nothing came from elsewhere."""
        problems = self.page.problems()
        assert not problems, "the console says: " + "; ".join(problems)
        foreign = self.page.eval(
            "performance.getEntriesByType('resource').map(e => e.name)"
            ".filter(u => !u.startsWith(location.origin + '/'))")
        assert not foreign, "the page fetched from elsewhere: " + ", ".join(foreign)
        self.page.close()


# --- The checks ------------------------------------------------------------------------------

def first_picture(c):
    """stereon starts on the shuttle at once; both eyes' viewports show it, as headless."""
    c.open()
    c.running()
    expected = native_view("first", "stereon", [])
    c.shows(expected)
    left = count((320, 350, b"".join(expected[2][y * 1920:y * 1920 + 960] for y in range(350))),
                 lambda r, g, b: r or g or b)
    right = count((320, 350, b"".join(expected[2][y * 1920 + 960:(y + 1) * 1920]
                                      for y in range(350))), lambda r, g, b: r or g or b)
    assert left > 1000 and right > 1000, "an eye's viewport is empty: %d, %d" % (left, right)


def scripted_drag(c):
    """An input script from the site turns the shuttle exactly as it does headless."""
    c.open("?input=test/drag.txt")
    c.running()
    script = os.path.join(DATA, "drag.txt")
    expected = native_view("drag", "stereon", ["--input", script])
    assert expected != native_view("first", "stereon", []), "the drag does not turn the model"
    c.shows(expected)


def anaglyph(c):
    """?view=anaglyph shows the left eye's picture in red and the right eye's in cyan."""
    c.open("?view=anaglyph")
    c.running()
    expected = native_view("anaglyph", "stereon", ["--view", "anaglyph"])
    c.shows(expected)
    red = count(expected, lambda r, g, b: r and not g and not b)
    cyan = count(expected, lambda r, g, b: not r and g and b)
    assert red > 500 and cyan > 500, "red %d, cyan %d pixels" % (red, cyan)
    # The eye separation chosen for the shuttle, as the window's title names it.
    shown = c.page.eval("document.getElementById('eyesep').placeholder")
    assert shown == "default: 2.4", "the page shows the separation as %r" % shown


def query_chooses(c):
    """The model, draw mode, view and eye separation come from the page's address."""
    c.open("?model=teapot.sim&mode=faces&view=anaglyph&eyesep=4")
    c.running()
    c.shows(native_view("teapot", "stereon", ["--mode", "faces", "--view", "anaglyph",
                                              "--eye-separation", "4", "teapot.sim"]))
    assert c.page.eval("['model', 'mode', 'view', 'eyesep']"
                       ".map(id => document.getElementById(id).value).join()") == \
        "teapot.sim,faces,anaglyph,4"


def pictor(c):
    """?program=pictor&picture=coffee shows the shipped picture as pictor does headless."""
    c.open("?program=pictor&picture=coffee")
    c.running()
    c.shows(native_view("coffee", "pictor", ["coffee"]))


def dropped_bad_model(c):
    """A bad model dropped on the page ends stereon with the program's own message."""
    c.open()
    c.running()
    with open(os.path.join(DATA, "bad.sim")) as f:
        text = f.read()
    c.page.eval("""(() => {
        const files = new DataTransfer();
        files.items.add(new File([%s], 'bad.sim'));
        document.getElementById('stage').dispatchEvent(
            new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
    })()""" % repr(text))
    folder = os.path.join(WORK, "bad")
    os.makedirs(folder, exist_ok=True)
    for name in ("settings.dat", "bad.sim"):
        shutil.copy(os.path.join(MODELS if name == "settings.dat" else DATA, name), folder)
    message = native("stereon", ["bad.sim"], cwd=folder).strip()
    assert message.startswith("bad.sim: line 3:"), "the native run says " + message
    c.ended_with(message, 1)
    # stereon beeps as it ends, but the page has had no click or key: it stays silent.
    assert c.page.eval("stereonPage.sound") == {"unlocked": False, "asked": [1000, 0]}


def drop(c, paths):
    """Drops the files on the page, as from the visitor's file manager."""
    node = c.page.call("DOM.getDocument")["root"]["nodeId"]
    stage = c.page.call("DOM.querySelector", {"nodeId": node, "selector": "#stage"})["nodeId"]
    box = c.page.call("DOM.getBoxModel", {"nodeId": stage})["model"]["content"]
    x, y = (box[0] + box[4]) / 2, (box[1] + box[5]) / 2
    for kind in ("dragEnter", "drop"):
        c.page.call("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": {
            "items": [], "files": paths, "dragOperationsMask": 1}})


def converter_run(tool, args, names):
    """Runs a native converter in a folder of its own on copies of the test files."""
    folder = tempfile.mkdtemp(dir=WORK)
    for name in names:
        shutil.copy(os.path.join(DATA, name), folder)
    run = subprocess.run([os.path.join(NATIVE, tool)] + args, cwd=folder, capture_output=True,
                         text=True, timeout=60)
    return folder, run


def dropped_mesh(c):
    """A mesh dropped with its material file is converted in the page by simconv and shown as
    the native simconv and stereon show it."""
    c.open()
    c.running()
    drop(c, [os.path.join(DATA, "wedge.obj"), os.path.join(DATA, "wedge.mtl")])
    assert c.page.wait_for("document.getElementById('model').value === 'wedge.sim' && "
                           "stereonPage.state === 'running'"), c.page.eval("stereonPage.message()")
    folder, run = converter_run("simconv", ["--simplify", "--shade", "wedge.obj", "wedge.sim"],
                                ["wedge.obj", "wedge.mtl"])
    assert run.returncode == 0, run.stderr
    shutil.copy(os.path.join(MODELS, "settings.dat"), folder)
    c.shows(native_view("wedge", "stereon", ["wedge.sim"], cwd=folder))
    # A mesh simconv cannot read: its own message.
    drop(c, [os.path.join(DATA, "broken.obj")])
    folder, run = converter_run("simconv", ["--simplify", "--shade", "broken.obj", "broken.sim"],
                                ["broken.obj"])
    assert run.returncode == 1
    said = c.page.wait_for("stereonPage.message()")
    assert said == (run.stdout + run.stderr).strip(), "the page says %r" % said


def dropped_png(c):
    """A PNG dropped on the page is converted by rawconv and shown by pictor, as natively."""
    c.open("?program=pictor")
    c.running()
    folder = tempfile.mkdtemp(dir=WORK)
    png = os.path.join(folder, "cup.png")
    subprocess.run([os.path.join(NATIVE, "rawconv"), "to-png", os.path.join(MODELS, "coffee"),
                    png], check=True, capture_output=True)
    drop(c, [png])
    assert c.page.wait_for("document.getElementById('picture').value === 'cup' && "
                           "stereonPage.state === 'running'"), c.page.eval("stereonPage.message()")
    subprocess.run([os.path.join(NATIVE, "rawconv"), "to-raw", "cup.png", "cup"], cwd=folder,
                   check=True, capture_output=True)
    c.shows(native_view("cup", "pictor", ["cup"], cwd=folder))


def file_picker(c):
    """A model opened with the file picker is shown as stereon shows it headless."""
    c.open()
    c.running()
    mine = os.path.join(WORK, "mine.sim")
    shutil.copy(os.path.join(MODELS, "icosahedron.sim"), mine)
    node = c.page.call("DOM.getDocument")["root"]["nodeId"]
    picker = c.page.call("DOM.querySelector", {"nodeId": node, "selector": "#open"})["nodeId"]
    c.page.call("DOM.setFileInputFiles", {"nodeId": picker, "files": [mine]})
    assert c.page.wait_for("document.getElementById('model').value === 'mine.sim' && "
                             "stereonPage.state === 'running'")
    c.shows(native_view("mine", "stereon", ["icosahedron.sim"]))


def mouse(c, kind, x, y, button="none", buttons=0):
    c.page.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button,
                                             "buttons": buttons, "clickCount": 1})


def pointer_lock(c):
    """A click captures the pointer and only captures it; a drag with the left button held then
    turns the model; the middle button gives the pointer back."""
    c.open()
    c.running()
    before = c.page.picture()
    mouse(c, "mousePressed", 500, 350, "left", 1)
    mouse(c, "mouseReleased", 500, 350, "left")
    assert c.page.wait_for("document.pointerLockElement === document.getElementById('screen')"), \
        "the click did not capture the pointer"
    time.sleep(0.2)
    assert c.page.picture() == before, "the capturing click moved the model"
    mouse(c, "mousePressed", 500, 350, "left", 1)
    for x in range(505, 560, 5):
        mouse(c, "mouseMoved", x, 350, "left", 1)
        time.sleep(0.02)
    mouse(c, "mouseReleased", 560, 350, "left")
    assert c.page.wait_for("stereonPage.presents > 1"), "the drag showed nothing new"
    time.sleep(0.2)
    assert c.page.picture() != before, "the drag did not turn the model"
    mouse(c, "mousePressed", 560, 350, "middle", 4)
    mouse(c, "mouseReleased", 560, 350, "middle")
    assert c.page.wait_for("document.pointerLockElement === null"), "the pointer stays captured"


def key_ends(c):
    """A key pressed on the picture ends stereon, as on the desktop, with nothing to say."""
    c.open()
    c.running()
    c.page.eval("document.getElementById('screen').focus()")
    for kind in ("keyDown", "keyUp"):
        c.page.call("Input.dispatchKeyEvent", {"type": kind, "key": "q", "text": "q"
                                               if kind == "keyDown" else ""})
    assert c.page.wait_for("stereonPage.state === 'ended'"), "the key did not end stereon"
    assert c.page.eval("stereonPage.message()") == ""
    assert c.page.eval("stereonPage.status") == 1
    # The key was the visitor's: the page may sound, and stereon's closing beep played.
    assert c.page.eval("stereonPage.sound") == {"unlocked": True, "asked": [1000, 0]}


def wheel_and_option_errors(c):
    """The wheel goes on to the next view; a wrong eye separation gives the program's usage."""
    c.open("?eyesep=30")
    c.ended_with(native("stereon", ["--eye-separation", "30"]).strip(), 2)
    c.page.close()
    c.open()
    c.running()
    c.page.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": 500, "y": 350,
                                             "deltaX": 0, "deltaY": 100})
    assert c.page.wait_for("stereonPage.view === 'parallel'"), "the wheel changed no view"
    # The run started in the screen view, whose constants the later view keeps.
    c.shows(native_view("parallel", "stereon", ["--view", "parallel", "--framing", "as-drawn"]))


def bare_page(c):
    """?ui=0 shows the picture alone."""
    c.open("?ui=0")
    c.running()
    assert c.page.eval("getComputedStyle(document.getElementById('controls')).display") == "none"
    assert c.page.eval("getComputedStyle(document.getElementById('status')).display") == "none"


CHECKS = [first_picture, scripted_drag, anaglyph, query_chooses, pictor, dropped_bad_model,
          file_picker, dropped_mesh, dropped_png, pointer_lock, key_ends, wheel_and_option_errors, bare_page]


def main():
    server = Server(SITE, DATA)
    browser = Browser(os.environ.get("CHROMIUM", "chromium"))
    passed = failed = 0
    try:
        for check in CHECKS:
            c = Check(browser, server)
            started = time.monotonic()
            try:
                check(c)
                c.finish()
                passed += 1
                print("ok   %-24s %.1f s" % (check.__name__, time.monotonic() - started))
            except Exception as error:  # every failure is reported, the other checks still run
                failed += 1
                print("FAIL %-24s %s" % (check.__name__, error))
            sys.stdout.flush()
    finally:
        browser.close()
        server.close()
        shutil.rmtree(WORK, ignore_errors=True)
    print("web: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
