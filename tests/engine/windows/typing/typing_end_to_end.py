#!/usr/bin/env python3
"""Types on the real keyboard under Wine and checks the text that reaches a real edit control.

Real X key events (xdotool, US X keymap: key names are key positions) go through Wine to the
engine's low-level keyboard hook, the key mapper and the emitter in the test window program,
which types into its edit control. The window program also answers the helper commands used
here: ready (foreground and focus polled), expect (text polled) and send (commands).

Usage: typing_end_to_end.py WINE_RUN TYPING_WINDOW_EXE
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "support"))
from wine_desktop import XKeys, XLock, from_hex, hex_units, xdotool  # noqa: E402

WINE_RUN, EXE = sys.argv[1], sys.argv[2]
TITLE = f"Varlune typing test {os.getpid()}"


def helper(*args, timeout=60):
    done = subprocess.run(["bash", WINE_RUN, EXE, *args], capture_output=True, text=True,
                          timeout=timeout)
    return done.returncode, done.stdout.strip()


WINDOW = None  # the window program's process, for diagnostics
RUNS = []


def state():
    # A helper process can fail to start under a busy wine server: ask up to three times.
    for attempt in range(3):
        code, out = helper("send", TITLE, "state")
        if code == 0:
            break
        time.sleep(0.3)
    else:
        alive = WINDOW is not None and WINDOW.poll() is None
        raise RuntimeError(f"the window does not answer (helper exit {code}, {out!r}, window "
                           f"program {'running' if alive else 'ended'})")
    value = int(out)
    return {"enabled": bool(value & 1), "paused": bool(value & 2), "front": bool(value & 4),
            "soft_caps": bool(value & 8), "windows_caps": bool(value & 16),
            "secure": bool(value & 32),
            "toggles": (value >> 8) & 0xFF, "searches": (value >> 16) & 0xFF}


def sync_caps_lock(lock):
    lock.set(state()["windows_caps"])


def toggle_chord(lock):
    xdotool("keydown", "Control_L", "keydown", "Shift_L")
    xdotool("key", "Caps_Lock")
    sync_caps_lock(lock)  # before any other key event reaches Wine
    xdotool("keyup", "Shift_L", "keyup", "Control_L")


def expect(text, milliseconds=5000):
    code, out = helper("expect", TITLE, hex_units(text), str(milliseconds))
    return code == 0, from_hex(out)


def focus(window_id):
    for _ in range(3):
        xdotool("mousemove", "--window", window_id, "60", "60", "click", "1")
        xdotool("windowfocus", "--sync", window_id)
        code, _ = helper("ready", TITLE, "10000")
        if code == 0:
            return True
    return False


def keys(*names):
    return lambda lock: xdotool("key", "--delay", "40", *names)


def command(name):
    def run(lock):
        code, out = helper("send", TITLE, name)
        if code != 0 or out != "1":
            raise RuntimeError(f"command {name} answered {out!r}")
    return run


def chord(lock):
    toggle_chord(lock)


def caps_lock(lock):
    xdotool("key", "Caps_Lock")


def right_alt(*keycodes):
    # Right Alt held (X keycode 108) while each key is pressed; a negative keycode is pressed
    # with Left Shift.
    def run(lock):
        x = XKeys()
        x.press(108, True)
        try:
            for code in keycodes:
                if code < 0:
                    x.press(50, True)
                x.press(abs(code), True)
                x.press(abs(code), False)
                if code < 0:
                    x.press(50, False)
        finally:
            x.press(108, False)
    return run


def double_tap_greek(lock):
    # Shift + the key right of the home row's last letter selects the Greek layer; two quick
    # taps lock it.
    xdotool("keydown", "Shift_L")
    xdotool("key", "--delay", "150", "backslash", "backslash")
    xdotool("keyup", "Shift_L")


def reinstall_while_typing(lock):
    # The hook is replaced while keys arrive: none may be lost or typed twice.
    typing = subprocess.Popen(["xdotool", "key", "--delay", "60", "q", "w", "e", "r", "t",
                               "y", "u", "i", "o", "p"])
    for _ in range(3):
        time.sleep(0.1)
        command("reinstall")(lock)
    typing.wait(timeout=30)


def counts():
    """Keys decided (KeyDecided raised) and texts reported for the usage statistics so far."""
    code, out = helper("send", TITLE, "counts")
    if code != 0:
        raise RuntimeError(f"counts answered {out!r}")
    value = int(out)
    return value & 0xFFFF, (value >> 16) & 0xFFFF


def field(name, secure):
    # The focus moves to the other edit; the engine must see the password field as one, and
    # the plain field as none.
    def run(lock):
        command(name)(lock)
        deadline = time.time() + 3
        while state()["secure"] != secure and time.time() < deadline:
            time.sleep(0.05)
        if state()["secure"] != secure:
            raise RuntimeError(f"secure input is {state()['secure']} in the {name}")
    return run


def typed(names, text, counted):
    # Types, waits for the text, then checks whether the keys were decided and the text
    # reported for the statistics (outside a password field), or the text not reported (inside
    # one; the keys are still decided there because the field belongs to this very program,
    # whose own windows follow every key).
    def run(lock):
        before = counts()
        keys(*names)(lock)
        shows(text)(lock)
        decided, emitted = (a - b for a, b in zip(counts(), before))
        if counted and (decided == 0 or emitted == 0):
            raise RuntimeError(f"not counted: {decided} keys decided, {emitted} texts reported")
        if not counted and emitted:
            raise RuntimeError(f"counted in a password field: {emitted} texts reported")
    return run


def searches_are(count):
    def run(lock):
        deadline = time.time() + 3
        while state()["searches"] != count and time.time() < deadline:
            time.sleep(0.05)
        if state()["searches"] != count:
            raise RuntimeError(f"{state()['searches']} search requests instead of {count}")
    return run


def wait_engine(enabled, paused):
    def run(lock):
        deadline = time.time() + 5
        while time.time() < deadline:
            s = state()
            if s["enabled"] == enabled and s["paused"] == paused:
                return
            time.sleep(0.05)
        raise RuntimeError(f"engine state {state()} instead of enabled={enabled} "
                           f"paused={paused}")
    return run


def shows(text):
    def run(lock):
        ok, got = expect(text)
        if not ok:
            raise RuntimeError(f"on the way: wanted {text!r}, got {got!r}")
    return run


# Each case starts from an empty edit, engine on, Caps Lock off.
# Under Wine's US layout Right Alt is a plain Alt, which the engine lifts around its text. The
# engine's other AltGr, Right Ctrl + Left Alt, stays held: Wine puts the Alt context bit
# (lParam bit 29) into the character of a Unicode key event while Alt is held (ù would arrive
# as U+20F9), so the characters typed that way here are ones whose UTF-16 unit has that bit.
CASES = [
    ("letters of the AZERTY positions", [keys("q", "w", "e", "r", "t", "y", "a", "semicolon")],
     "azertyqm"),
    ("Shift gives capitals and the digits", [keys("shift+q", "shift+1", "shift+2", "shift+0")],
     "A120"),
    ("Caps Lock gives capital accented letters; Shift the digits",
     [caps_lock, keys("2", "9", "0", "q", "shift+2", "shift+9"), caps_lock], "ÉÇÀA29"),
    ("AltGr characters",
     [keys("Control_R+Alt_L+e", "Control_R+Alt_L+t", "Control_R+Alt_L+4",
           "Control_R+Alt_L+shift+t", "Control_R+Alt_L+shift+z", "Control_R+Alt_L+shift+x")],
     "€–’—“”"),
    ("Right Alt types the AltGr layer on a Windows layout without AltGr",
     [right_alt(24, 26, 30, 32, -32), keys("q")], "æ€ùœŒa"),
    ("dead-key compositions",
     [keys("bracketleft", "e", "bracketleft", "space", "shift+bracketleft", "e",
           "apostrophe", "e", "shift+apostrophe", "q")],
     "ê^ëéà"),
    # Wine's edit undoes the typing and the paste at once.
    ("Ctrl + C and Ctrl + V reach the window; Ctrl + Z is translated to this layout's Z",
     [keys("q", "b", "c", "shift+Home", "ctrl+c", "End", "ctrl+v"), shows("abcabc"),
      keys("ctrl+w")],
     ""),
    ("the toggle chord turns the engine off and on",
     [chord, wait_engine(False, False), keys("q", "w"), chord, wait_engine(True, False),
      keys("q", "w")],
     "qwaz"),
    ("the toggle chord ends a pause",
     [command("pause"), wait_engine(True, True), keys("q"), chord, wait_engine(True, False),
      keys("q")],
     "qa"),
    ("the hook re-installed while keys arrive loses and doubles none",
     [reinstall_while_typing], "azertyuiop"),
    ("the engine's own input passes its hook: text with a character beyond the BMP",
     [command("emit")], "\u2713\u00e9\U0001D11E"),
    ("the marker: marked input passes untouched, a remote agent's is remapped",
     [command("marker")], "qa"),
    ("typing into a plain edit is counted: keys decided and text reported",
     [field("plain-field", False), typed(["q", "w"], "az", True)], "az"),
    ("typing into a password edit is not counted, and the search shortcut is withheld",
     [field("password-field", True), typed(["q", "w"], "az", False), keys("ctrl+shift+f"),
      searches_are(0), keys("q"), field("plain-field", False)], ""),
    ("a lockable layer: Greek locked by a double tap, Escape unlocks",
     [double_tap_greek, keys("q", "b", "g"), keys("Escape"), keys("q")], "αβγa"),
    ("the search shortcut is recognised, once, and typing goes on",
     [keys("ctrl+shift+f"), searches_are(1), keys("q")], "a"),
]


def run_case(window_id, lock, steps, wanted):
    helper("send", TITLE, "clear")
    sync_caps_lock(lock)
    if not expect("", 3000)[0] or not state()["front"]:
        focus(window_id)
    try:
        for step in steps:
            step(lock)
        return expect(wanted)
    except (RuntimeError, subprocess.SubprocessError) as error:
        return False, f"<{error}>"


def restore(lock):
    """Leaves the engine on, not paused, the plain edit focused and Caps Lock off for the next
    case."""
    helper("send", TITLE, "plain-field")
    for _ in range(2):
        s = state()
        if s["enabled"] and not s["paused"]:
            break
        toggle_chord(lock)
        try:
            wait_engine(True, False)(lock)
        except RuntimeError:
            pass
    if state()["windows_caps"]:
        xdotool("key", "Caps_Lock")


def run_window(cases):
    """Runs the cases against one window program; answers the names of the failed cases and
    what the window program printed."""
    global WINDOW, TITLE
    # A new title for each window program: a stale window of the same title breaks the lookup.
    TITLE = f"Varlune typing test {os.getpid()}.{len(RUNS)}"
    RUNS.append(TITLE)
    log = tempfile.NamedTemporaryFile(prefix="varlune-typing-", suffix=".log", delete=False)
    WINDOW = subprocess.Popen(["bash", WINE_RUN, EXE, "window", TITLE], stdout=log,
                              stderr=subprocess.STDOUT)
    failures = []
    index = -1
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                f"^{TITLE}$"], capture_output=True, text=True, timeout=60)
        ids = found.stdout.split()
        if not ids:
            raise RuntimeError("the test window did not appear")
        window_id = ids[0]
        if not focus(window_id):
            raise RuntimeError("the test window did not take the focus")
        lock = XLock()
        for index, (name, steps, wanted) in enumerate(cases):
            # A window of another program may take the focus meanwhile: a case that fails is
            # run once more after the focus is taken back, and fails only if it fails again.
            for attempt in range(2):
                ok, got = run_case(window_id, lock, steps, wanted)
                if ok or attempt == 1:
                    break
                print(f"again {name}: wanted {wanted!r}, got {got!r}, state {state()}")
                restore(lock)
                focus(window_id)
            print(f"{'ok  ' if ok else 'FAIL'} {name}: wanted {wanted!r}, got {got!r}")
            if not ok:
                failures.append(name)
            restore(lock)
    except (RuntimeError, subprocess.SubprocessError) as error:
        print(f"FAIL {error}")
        # The case under way and those not reached count as failed.
        failures.extend(name for name, _, _ in cases[max(index, 0):] if name not in failures)
    finally:
        helper("send", TITLE, "quit")
        try:
            WINDOW.wait(timeout=20)
        except subprocess.TimeoutExpired:
            WINDOW.kill()
            WINDOW.wait()
        log.close()
        with open(log.name, encoding="utf-8", errors="replace") as f:
            output = f.read().strip()
        os.unlink(log.name)
    return failures, output


def main():
    if not os.environ.get("DISPLAY"):
        print("no X display: run under tools/run-windows-tests.sh")
        return 1
    failures, output = run_window(CASES)
    if failures:
        # A Wine program can stop answering under load: the failed cases run once more in a
        # new window program, and fail only if they fail again.
        print("window program output:\n" + (output or "(none)"))
        # Later cases build on earlier ones' state: run again from the first failed case on.
        first = min(i for i, case in enumerate(CASES) if case[0] in failures)
        again = CASES[first:]
        print(f"running {len(again)} cases again in a new window program")
        failures, output = run_window(again)
        if failures and output:
            print("window program output:\n" + output)
    print(f"{len(failures)} cases failed: {', '.join(failures)}" if failures
          else "all cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
