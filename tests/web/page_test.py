#!/usr/bin/env python3
"""The web page in real headless Chromium: each check opens the page from a local server bound to
127.0.0.1 and compares what it shows with what the native programs show headless.

usage: page_test.py SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR [CHECK...]"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402
from picture_files import apng_frames, gif_frames, jpeg_size, mpo_pictures, \
    read_png_rgb  # noqa: E402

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

    def downloads(self):
        """A folder of its own, where the browser puts what the page downloads from now on."""
        folder = tempfile.mkdtemp(dir=WORK)
        self.browser.call("Browser.setDownloadBehavior", {"behavior": "allow",
                                                          "downloadPath": folder})
        return folder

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


def names(c):
    """A model or picture is named as a person names it: teapot, teapot.sim and TEAPOT.SIM all
    open the teapot (and the address then names it as the file is named); a name that would be
    read as an option is refused before anything runs."""
    teapot = native_view("teapot-edges", "stereon", ["teapot.sim"])
    for name in ("teapot", "teapot.sim", "TEAPOT.SIM", "Teapot"):
        c.open("?model=" + name)
        c.running()
        c.shows(teapot)
        assert c.page.eval("location.search") == "?model=teapot.sim", name
        assert c.page.eval("document.getElementById('model').value") == "teapot.sim", name
        c.page.close()
    c.open("?program=pictor&picture=COFFEE.RAW")
    c.running()
    c.shows(native_view("coffee", "pictor", ["coffee"]))
    for query, name, kind in [("?model=-V", "-V", "model"),
                              ("?model=--input%3D/stereon/settings.dat",
                               "--input=/stereon/settings.dat", "model"),
                              ("?program=pictor&picture=-h", "-h", "picture")]:
        c.page.close()
        c.open(query)
        said = c.page.wait_for("stereonPage.message()")
        assert said and said.startswith("%s: not a %s name." % (name, kind)), \
            "%s: the page says %r" % (query, said)
        time.sleep(0.3)
        assert c.page.eval("stereonPage.state") == "none", query + " started a program"


def set_control(c, name, value):
    """Sets a control as the visitor does: its value, then its change."""
    c.page.eval("""(() => {
        const control = document.getElementById(%r);
        if (control.type === 'checkbox') control.checked = %s; else control.value = %r;
        control.dispatchEvent(new Event(control.type === 'range' ? 'input' : 'change'));
    })()""" % (name, "true" if value == "1" else "false", value))


def controls(c):
    """Each control changes the picture as the native run with the same option draws it, and
    the address then holds every choice: a copied link opens the same picture and settings."""
    c.open("?view=anaglyph")
    c.running()
    chosen = [("view", ["--view", "anaglyph"])]
    for name, value, option in [("mode", "faces", ["--mode", "faces"]),
                                ("eyesep", "3", ["--eye-separation", "3"]),
                                ("convergence", "infinity", ["--convergence", "infinity"]),
                                ("convergence", "20", ["--convergence", "20"]),
                                ("anaglyph", "grey", ["--anaglyph", "grey"]),
                                ("glasses", "amber-blue", ["--glasses", "amber-blue"]),
                                ("swap", "1", ["--swap-eyes"]),
                                ("framing", "as-drawn", ["--framing", "as-drawn"]),
                                ("model", "torus.sim", ["torus.sim"])]:
        set_control(c, name, value)
        chosen = [a for a in chosen if a[0] != name] + [(name, option)]
        args = [word for _, words in chosen for word in words]
        expected = native_view("control", "stereon", args)
        c.running()
        c.shows(expected)
    set_control(c, "pair", "2")
    link = c.page.eval("location.href")
    assert all(words in link for words in ("pair=156", "convergence=20", "anaglyph=grey",
                                           "glasses=amber-blue", "swap=1",
                                           "framing=as-drawn")), link
    c.page.close()
    c.open(link[len(c.server.url):])
    c.running()
    c.shows(expected)
    got = c.page.eval("['model', 'mode', 'view', 'eyesep', 'convergence', 'pair', 'anaglyph', "
                      "'glasses', 'framing'].map(id => document.getElementById(id).value).join()"
                      " + (document.getElementById('swap').checked ? ',swapped' : '')")
    assert got == "torus.sim,faces,anaglyph,3,20,2,grey,amber-blue,as-drawn,swapped", \
        "the link opens " + got


def canvas(c):
    """What the canvas shows, in canvas pixels: (width, height, RGB bytes)."""
    shot = c.page.eval("stereonPage.canvas()")
    return shot["width"], shot["height"], base64.b64decode(shot["rgb"])


def lit_box(picture):
    """The box of the lit pixels: left, top, right, bottom."""
    width, height, rgb = picture
    xs, ys = set(), set()
    for i in range(0, len(rgb), 3):
        if rgb[i] or rgb[i + 1] or rgb[i + 2]:
            xs.add(i // 3 % width)
            ys.add(i // 3 // width)
    return min(xs), min(ys), max(xs), max(ys)


def colours(picture):
    rgb = picture[2]
    return {rgb[i:i + 3] for i in range(0, len(rgb), 3)}


def scaling(c):
    """The canvas shows the picture by the window's rule: reduced, each shown pixel the
    brightest of its block, so the points mode's single pixels keep their full colours and no
    colour is mixed; Ctrl and the wheel make a pair a quarter larger a step, the wheel alone
    changes the view."""
    c.open("?mode=points&view=parallel")
    c.running()
    assert c.page.wait_for("stereonPage.scaled"), "the page has no scaler"
    picture = c.page.picture(as_presented=True)
    time.sleep(0.2)
    shown = canvas(c)
    # A shown pixel takes each of red, green and blue from some pixel of its block: smoothing
    # would make levels the picture does not have, fading would lose a colour.
    for channel in range(3):
        levels = [set(p[2][channel::3]) for p in (picture, shown)]
        assert levels[1] <= levels[0], "the canvas blends: levels %s" % sorted(levels[1] -
                                                                              levels[0])
    assert colours(picture) <= colours(shown), "the canvas loses colours"
    left, _, right, _ = lit_box(shown)
    assert shown[0] > picture[0] > right - left, "the pair is not reduced"
    for step in (1, 2):
        c.page.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": 500, "y": 350,
                                                 "deltaX": 0, "deltaY": -100, "modifiers": 2})
        assert c.page.wait_for("location.search.includes('pair=%d')" % [125, 156][step - 1]), \
            c.page.eval("location.search")
    time.sleep(0.2)
    larger = lit_box(canvas(c))
    ratio = (larger[2] - larger[0]) / (right - left)
    assert 1.45 < ratio < 1.67, "two steps made the pair %.2f times as wide" % ratio
    assert c.page.eval("stereonPage.view") == "parallel", "Ctrl and the wheel changed the view"


def touch(c):
    """One finger drags as the left button held, two as the right, a pen's tip as the left:
    each turns or pushes the model exactly as the native run's script with those buttons."""
    cases = [("one finger", "left", 1), ("two fingers", "right", 2), ("pen", "left", 0)]
    moves = [(0, 60), (80, 0), (-30, 25)]
    for name, button, fingers in cases:
        script = os.path.join(WORK, "touch-%s.txt" % button)
        with open(script, "w") as f:
            f.write("wait 300\npress %s\nwait 200\n" % button)
            f.write("".join("move %d %d\nwait 300\n" % m for m in moves))
            f.write("release %s\n" % button)
        expected = native_view("touch", "stereon", ["--input", script])
        c.open()
        c.running()
        x, y = 400, 400
        if fingers:
            points = lambda: [{"x": x + 40 * i, "y": y, "id": i} for i in range(fingers)]
            c.page.call("Input.dispatchTouchEvent", {"type": "touchStart",
                                                     "touchPoints": points()})
        else:
            c.page.call("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y,
                                                     "button": "left", "buttons": 1,
                                                     "pointerType": "pen", "clickCount": 1})
        time.sleep(0.2)
        for dx, dy in moves:
            x, y = x + dx, y + dy
            if fingers:
                c.page.call("Input.dispatchTouchEvent", {"type": "touchMove",
                                                         "touchPoints": points()})
            else:
                c.page.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y,
                                                         "button": "left", "buttons": 1,
                                                         "pointerType": "pen"})
            time.sleep(0.3)
        if fingers:
            c.page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            c.page.call("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y,
                                                     "button": "left", "pointerType": "pen"})
        try:
            c.shows(expected)
        except AssertionError as error:
            raise AssertionError("%s: %s" % (name, error))
        assert c.page.eval("document.pointerLockElement") is None, name + " locked the pointer"
        if name != cases[-1][0]:
            c.page.close()


def fullscreen(c):
    """The button puts the picture on the whole screen, drawn there by the same rule; Alt+Enter
    brings the page back."""
    c.open("?view=anaglyph")
    c.running()
    box = c.page.eval("(() => { const r = document.getElementById('fullscreen')"
                      ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];"
                      " })()")
    mouse(c, "mousePressed", box[0], box[1], "left", 1)
    mouse(c, "mouseReleased", box[0], box[1], "left")
    assert c.page.wait_for("document.fullscreenElement === document.getElementById('stage')"), \
        "the page did not fill the screen"
    assert c.page.wait_for("(() => { const s = document.getElementById('screen'); "
                           "return s.width === screen.width && s.height === screen.height; })()"), \
        "the canvas is %s" % c.page.eval("[screen.width, screen.height, "
                                         "document.getElementById('screen').width]")
    time.sleep(0.3)
    shown, picture = canvas(c), c.page.picture()
    size = tuple(c.page.eval("[screen.width, screen.height]"))
    assert shown[:2] == size, "the full screen shows %dx%d pixels" % shown[:2]
    # The picture as wide as the screen: its lit part as many times wider.
    left, _, right, _ = lit_box(shown)
    p_left, _, p_right, _ = lit_box(picture)
    scale = size[0] / picture[0]
    assert abs((right - left + 1) - (p_right - p_left + 1) * scale) <= scale + 1, \
        "the lit part is %d pixels wide, not %.0f" % (right - left + 1,
                                                      (p_right - p_left + 1) * scale)
    for kind in ("rawKeyDown", "keyUp"):
        c.page.call("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                               "windowsVirtualKeyCode": 13, "modifiers": 1})
    assert c.page.wait_for("document.fullscreenElement === null"), "Alt+Enter did not leave it"
    assert c.page.eval("stereonPage.state") == "running", "Alt+Enter reached the program"


def save(c):
    """Save downloads the view as the native --snapshot-view writes it (square pixels),
    under a name that says what it shows."""
    folder = c.downloads()
    c.open("?model=teapot&mode=faces&view=anaglyph")
    c.running()
    expected = native_view("save", "stereon", ["--mode", "faces", "--view", "anaglyph",
                                               "teapot.sim"])
    c.shows(expected)
    c.page.eval("document.getElementById('save').click()")
    downloaded(folder, "stereon-teapot-faces-anaglyph.png")
    path = os.path.join(folder, "stereon-teapot-faces-anaglyph.png")
    assert read_png_rgb(path) == expected, "the saved picture is not the view"


def shown_whole(c, what):
    """The canvas shows the picture one picture pixel a canvas pixel, on even rows and columns."""
    picture, shown = c.page.picture(as_presented=True), canvas(c)
    left, top = (shown[0] - picture[0]) // 4 * 2, (shown[1] - picture[1]) // 4 * 2
    part = b"".join(shown[2][((top + y) * shown[0] + left) * 3:
                             ((top + y) * shown[0] + left + picture[0]) * 3]
                    for y in range(picture[1]))
    assert part == picture[2], what + ": the canvas does not show it pixel for pixel"
    return picture, shown


def views(c):
    """Every view of the View list draws as the native headless run started in that view draws
    it (wiggle, which changes by itself, has a check of its own). The interlaced views fill the
    room they are shown in: given a canvas of about the headless picture's size, they are that
    picture, shown one picture pixel a canvas pixel."""
    views = ["parallel", "cross", "left", "right", "sbs-half", "over-under", "over-under-half",
             "rows", "columns", "checkerboard"]
    for view in views:
        expected = native_view("view", "stereon", ["--mode", "faces", "--view", view])
        c.open("?mode=faces&view=" + view)
        c.running()
        interlaced = view in ("rows", "columns", "checkerboard")
        if interlaced:
            # The headless picture's height and a pixel more than its width: the picture's shape
            # in a room is rounded down, its headless size to the nearest pixel.
            c.page.eval("document.getElementById('screen').style.cssText = 'inset: auto; "
                        "width: %dpx; height: %dpx'" % (expected[0] + 1, expected[1]))
        try:
            c.shows(expected)
        except AssertionError as error:
            raise AssertionError("%s: %s" % (view, error))
        if interlaced:
            time.sleep(0.2)
            shown_whole(c, view)
        if view != views[-1]:
            c.page.close()


def interlaced_room(c):
    """In a large canvas the interlaced views are made as large as it holds them, and still
    shown one picture pixel a canvas pixel."""
    c.page = c.browser.page()
    c.page.call("Emulation.setDeviceMetricsOverride", {"width": 1400, "height": 1000,
                                                       "deviceScaleFactor": 1, "mobile": False})
    c.page.open(c.server.url + "?view=rows")
    c.running()
    width, height, _ = native_view("rows", "stereon", ["--view", "rows"])
    assert c.page.wait_for("stereonPage.picture().width > %d" % (1.5 * width)), \
        "the rows are %dx%d in a large canvas" % c.page.picture()[:2]
    time.sleep(0.2)
    picture, shown = shown_whole(c, "rows")
    assert max(picture[0] / shown[0], picture[1] / shown[1]) > 0.9, \
        "the rows are %dx%d in a canvas of %dx%d" % (picture[:2] + shown[:2])


def wiggle(c):
    """The wiggle view shows the left eye's picture and the right eye's in turn, each as the
    native run draws it, about seven changes a second."""
    left = native_view("wiggle", "stereon", ["--mode", "faces", "--view", "wiggle"])
    right = native_view("wiggle-right", "stereon", ["--mode", "faces", "--view", "wiggle",
                                                    "--swap-eyes"])
    assert left != right
    c.open("?mode=faces&view=wiggle")
    c.running()
    c.shows(left)
    seen, started = [], time.monotonic()
    while time.monotonic() - started < 2:
        got = c.page.picture()
        assert got in (left, right), "the wiggle shows a picture of neither eye"
        if not seen or seen[-1] != (got == left):
            seen.append(got == left)
    changes = len(seen) - 1
    assert 10 <= changes <= 16, "%d changes in two seconds" % changes


def downloaded(folder, name):
    """The bytes of the file the page downloads as name into folder, once it is there."""
    path = os.path.join(folder, name)
    deadline = time.monotonic() + 10
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.1)
    assert os.path.exists(path), "nothing downloaded as %s: %s" % (name, os.listdir(folder))
    time.sleep(0.2)
    with open(path, "rb") as f:
        return f.read()


def save_files(c):
    """Save as MPO downloads the two eyes' pictures and GIF or APNG the wiggle view, whatever the
    view shown, byte for byte as the native --snapshot-view writes them: the MPO's index leads to
    two JPEGs of the eyes, the left one first; the animations' frames are the eyes' pictures in
    turn, 143 ms each, repeated for ever."""
    folder = c.downloads()
    options = ["--mode", "faces", "teapot.sim"]
    c.open("?model=teapot&mode=faces&view=anaglyph")
    c.running()
    c.shows(native_view("save", "stereon", ["--view", "anaglyph"] + options))
    left = native_view("save-left", "stereon", ["--view", "wiggle"] + options)
    right = native_view("save-right", "stereon", ["--view", "wiggle", "--swap-eyes"] + options)
    for ending, name in [("mpo", "stereon-teapot-faces.mpo"),
                         ("gif", "stereon-teapot-faces-wiggle.gif"),
                         ("apng", "stereon-teapot-faces-wiggle.apng")]:
        set_control(c, "save-as", ending)
        c.page.eval("document.getElementById('save').click()")
        got = downloaded(folder, name)
        path = os.path.join(WORK, "native." + ending)
        native("stereon", ["--view", "anaglyph" if ending == "mpo" else "wiggle",
                           "--snapshot-view", path] + options)
        with open(path, "rb") as f:
            assert got == f.read(), name + " is not the native file"
        if ending == "mpo":
            pictures = mpo_pictures(got)
            assert len(pictures) == 2, "%d pictures in the MPO" % len(pictures)
            assert [a >> 29 & 1 for a, _ in pictures] == [1, 0], "the left eye's is not first"
            assert all(jpeg_size(j) == left[:2] for _, j in pictures), "an eye's size is off"
            continue
        frames, delays, loops = (gif_frames if ending == "gif" else apng_frames)(got)
        assert frames == [left, right], name + ": the frames are not the eyes' pictures"
        assert delays == ([140, 140] if ending == "gif" else [143, 143]), delays
        assert loops == 0, name + " does not repeat for ever"
    assert c.page.eval("stereonPage.state") == "running"
    # pictor's pictures are no pair: Save makes their PNG.
    c.page.close()
    c.open("?program=pictor&picture=coffee")
    c.running()
    expected = native_view("coffee", "pictor", ["coffee"])
    c.shows(expected)
    c.page.eval("document.getElementById('save').click()")
    downloaded(folder, "pictor-coffee.png")
    assert read_png_rgb(os.path.join(folder, "pictor-coffee.png")) == expected, \
        "pictor's saved picture is not the one shown"


def dropped_mesh_axis(c):
    """A mesh's up axis and treatment, chosen once, hold for the mesh on show (converted again)
    and for every mesh dropped after it, as the native simconv with those options gives it."""
    c.open("?up=z")
    c.running()
    assert c.page.eval("document.getElementById('up').value") == "z"
    set_control(c, "shade", "0")
    drop(c, [os.path.join(DATA, "wedge.obj"), os.path.join(DATA, "wedge.mtl")])

    def shows_native(options):
        folder, run = converter_run("simconv", options + ["wedge.obj", "wedge.sim"],
                                    ["wedge.obj", "wedge.mtl"])
        assert run.returncode == 0, run.stderr
        shutil.copy(os.path.join(MODELS, "settings.dat"), folder)
        c.running()
        expected = native_view("wedge", "stereon", ["wedge.sim"], cwd=folder)
        c.shows(expected)
        return expected

    upright = shows_native(["--up", "z", "--simplify"])
    set_control(c, "up", "x")
    assert shows_native(["--up", "x", "--simplify"]) != upright, "the axis changed nothing"
    assert "up=x" in c.page.eval("location.search")


def chord(c, key, code, number):
    """Ctrl+Alt and a key, pressed and let go."""
    for kind in ("rawKeyDown", "keyUp"):
        c.page.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                               "windowsVirtualKeyCode": number, "modifiers": 3})


def page_keys(c):
    """The window's keys step through the views and save the view, and none reaches the
    program, which ends on any key it gets."""
    folder = c.downloads()
    c.open()
    c.running()
    c.page.eval("document.getElementById('screen').focus()")
    chord(c, "ArrowRight", "ArrowRight", 39)
    assert c.page.wait_for("stereonPage.view === 'parallel'"), "Ctrl+Alt+Right: no next view"
    # The run started in the screen view, whose constants the later view keeps.
    c.shows(native_view("parallel", "stereon", ["--view", "parallel", "--framing", "as-drawn"]))
    # Ctrl+Alt+E swaps the eyes at once, in the running program, and back.
    chord(c, "e", "KeyE", 69)
    assert c.page.wait_for("stereonPage.swapped && location.search.includes('swap=1')"), \
        "Ctrl+Alt+E: not swapped"
    c.shows(native_view("swapped", "stereon", ["--view", "parallel", "--framing", "as-drawn",
                                               "--swap-eyes"]))
    chord(c, "e", "KeyE", 69)
    assert c.page.wait_for("!stereonPage.swapped && !document.getElementById('swap').checked")
    c.shows(native_view("parallel", "stereon", ["--view", "parallel", "--framing", "as-drawn"]))
    chord(c, "ArrowLeft", "ArrowLeft", 37)
    assert c.page.wait_for("stereonPage.view === 'screen'"), "Ctrl+Alt+Left: no view before"
    # PageDown and PageUp step the views as the arrows do.
    chord(c, "PageDown", "PageDown", 34)
    assert c.page.wait_for("stereonPage.view === 'parallel'"), "Ctrl+Alt+PageDown: no next view"
    chord(c, "PageUp", "PageUp", 33)
    assert c.page.wait_for("stereonPage.view === 'screen'"), "Ctrl+Alt+PageUp: no view before"
    chord(c, "s", "KeyS", 83)
    downloaded(folder, "stereon-shuttle-edges-screen.png")  # Ctrl+Alt+S saved it
    assert c.page.eval("stereonPage.state") == "running", "a page key reached the program"


def help_panel(c):
    """Ctrl+Alt+H or the Help button opens the help over the picture with every control, chord and page
    key; Esc or the close button hides it; the program runs on."""
    c.open()
    c.running()
    chord(c, "h", "KeyH", 72)
    assert c.page.wait_for("!document.getElementById('help').hidden"), "Ctrl+Alt+H showed none"
    text = c.page.eval("document.getElementById('help').innerText")
    for words in ("left button held", "both buttons held", "Ctrl and the wheel", "two fingers",
                  "Alt+Enter", "Ctrl+Alt+H", "Ctrl+Alt+S", "Ctrl+Alt+Right", "Ctrl+Alt+E",
                  "Convergence", "Pair size", "Glasses", "Swap eyes", "checkerboard", "wiggle",
                  "Meshes", "Save", "MPO", "APNG"):
        assert words in text, "the help does not say " + words
    # Esc leaves the help, and does not reach the program, which would end on it.
    for kind in ("rawKeyDown", "keyUp"):
        c.page.call("Input.dispatchKeyEvent", {"type": kind, "key": "Escape", "code": "Escape",
                                               "windowsVirtualKeyCode": 27})
    assert c.page.wait_for("document.getElementById('help').hidden"), "Esc left the help open"
    c.page.eval("document.getElementById('help-button').click()")
    assert c.page.wait_for("!document.getElementById('help').hidden"), "the button showed none"
    c.page.eval("document.getElementById('help-close').click()")
    assert c.page.wait_for("document.getElementById('help').hidden")
    time.sleep(0.2)
    assert c.page.eval("stereonPage.state") == "running", "the help's keys reached the program"


def phone(c):
    """At a phone's width (360 CSS pixels) every control lies within the page, large enough to
    tap, and the picture keeps most of the height. The screenshot is kept when PHONE_SHOT names
    a file, to be looked at."""
    c.page = c.browser.page()
    c.page.call("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740,
                                                       "deviceScaleFactor": 2, "mobile": True})
    c.page.open(c.server.url + "?view=parallel")
    c.running()
    assert c.page.eval("document.documentElement.scrollWidth") <= 360, "the page is too wide"
    small = c.page.eval("""[...document.querySelectorAll(`#controls select, #controls input,
        #controls button, #controls .button, #controls summary`)]
        .filter(e => e.offsetParent !== null && e.type !== 'checkbox')
        .map(e => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
        .filter(([, r]) => r.left < 0 || r.right > 360 || r.height < 20)
        .map(([id]) => id)""")
    assert not small, "controls outside the page or too small to tap: " + ", ".join(small)
    height = c.page.eval("document.getElementById('stage').clientHeight")
    assert height >= 300, "the picture has only %d pixels of height" % height
    if os.environ.get("PHONE_SHOT"):
        shot = c.page.call("Page.captureScreenshot", {"format": "png"})
        with open(os.environ["PHONE_SHOT"], "wb") as f:
            f.write(base64.b64decode(shot["data"]))


CHECKS = [first_picture, scripted_drag, anaglyph, query_chooses, pictor, dropped_bad_model,
          file_picker, dropped_mesh, dropped_png, pointer_lock, key_ends, wheel_and_option_errors,
          bare_page, names, controls, views, interlaced_room, wiggle, scaling, touch, fullscreen,
          save, save_files, dropped_mesh_axis, page_keys, help_panel, phone]


def main():
    server = Server(SITE, DATA)
    browser = Browser(os.environ.get("CHROMIUM", "chromium"))
    passed = failed = 0
    try:
        # Names of checks after the three folders run those alone.
        for check in [k for k in CHECKS if not sys.argv[4:] or k.__name__ in sys.argv[4:]]:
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
