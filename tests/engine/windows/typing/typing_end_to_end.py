#!/usr/bin/env python3
"""Types on the real keyboard under Wine and checks the text that reaches a real edit control.

Real X key events (xdotool, US X keymap: key names are key positions) go through Wine to the
engine's low-level keyboard hook, the key mapper and the emitter in the test window program,
which types into its edit control. The window program also answers the helper commands used
here: ready (foreground and focus polled), expect (text polled) and send (commands).

Usage: typing_end_to_end.py WINE_RUN TYPING_WINDOW_EXE
"""
import ctypes
import os
import subprocess
import sys
import tempfile
import time

WINE_RUN, EXE = sys.argv[1], sys.argv[2]
TITLE = f"Varlune typing test {os.getpid()}"


def helper(*args, timeout=60):
    done = subprocess.run(["bash", WINE_RUN, EXE, *args], capture_output=True, text=True,
                          timeout=timeout)
    return done.returncode, done.stdout.strip()


def xdotool(*args, timeout=30):
    subprocess.run(["xdotool", *args], check=True, timeout=timeout, capture_output=True)


class XLock:
    """Sets the X server's Caps Lock state without a key event. Wine brings Windows' Caps Lock
    in line with X's at every key event, so after a Caps Lock press that the hook swallowed
    (as on Windows, the system state did not change) X must be brought in line with Windows."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XkbLockModifiers.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                              ctypes.c_uint]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def set(self, on):
        use_core_keyboard, lock_mask = 0x0100, 0x02
        self.x11.XkbLockModifiers(self.display, use_core_keyboard, lock_mask,
                                  lock_mask if on else 0)
        self.x11.XSync(self.display, 0)


def state():
    code, out = helper("send", TITLE, "state")
    if code != 0:
        raise RuntimeError("the window does not answer")
    value = int(out)
    return {"enabled": bool(value & 1), "paused": bool(value & 2), "front": bool(value & 4),
            "soft_caps": bool(value & 8), "windows_caps": bool(value & 16),
            "toggles": (value >> 8) & 0xFF, "searches": (value >> 16) & 0xFF}


def sync_caps_lock(lock):
    lock.set(state()["windows_caps"])


def toggle_chord(lock):
    xdotool("keydown", "Control_L", "keydown", "Shift_L")
    xdotool("key", "Caps_Lock")
    sync_caps_lock(lock)  # before any other key event reaches Wine
    xdotool("keyup", "Shift_L", "keyup", "Control_L")


def hex_units(text):
    data = text.encode("utf-16-le")
    units = [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]
    return "".join(f"{u:04x}" for u in units) or "-"


def from_hex(hex_text):
    if hex_text in ("-", ""):
        return ""
    try:
        data = b"".join(int(hex_text[i:i + 4], 16).to_bytes(2, "little")
                        for i in range(0, len(hex_text), 4))
        return data.decode("utf-16-le", errors="replace")
    except ValueError:
        return hex_text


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
# AltGr under Wine's US layout: Right Alt there is a plain Alt, whose text Windows delivers as
# WM_SYSCHAR (an edit ignores it), so AltGr is typed as Right Ctrl + Left Alt, the engine's
# other AltGr. And Wine puts the Alt context bit (lParam bit 29) into the character of a
# Unicode key event while Alt is held (ù arrives as U+20F9): the AltGr characters typed here
# are ones whose UTF-16 unit already has that bit.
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
    ("in a password field (Wine's answer for every edit) the search shortcut is withheld",
     [keys("ctrl+shift+f"), searches_are(0), keys("q")], "a"),
    # Last: from here on the edit is not taken for a password field.
    ("a lockable layer: Greek locked by a double tap, Escape unlocks",
     [command("style-only"), double_tap_greek, keys("q", "b", "g"), keys("Escape"), keys("q")],
     "αβγa"),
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
    """Leaves the engine on, not paused, and Caps Lock off for the next case."""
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


def main():
    if not os.environ.get("DISPLAY"):
        print("no X display: run under tools/run-windows-tests.sh")
        return 1
    log = tempfile.NamedTemporaryFile(prefix="varlune-typing-", suffix=".log", delete=False)
    window = subprocess.Popen(["bash", WINE_RUN, EXE, "window", TITLE], stdout=log,
                              stderr=subprocess.STDOUT)
    failures = []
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
        for name, steps, wanted in CASES:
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
        failures.append(str(error))
        print(f"FAIL {error}")
    finally:
        helper("send", TITLE, "quit")
        try:
            window.wait(timeout=20)
        except subprocess.TimeoutExpired:
            window.kill()
        log.close()
        with open(log.name, encoding="utf-8", errors="replace") as f:
            output = f.read().strip()
        os.unlink(log.name)
        if output and failures:
            print("window program output:\n" + output)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases passed" if failures
          else "all cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
