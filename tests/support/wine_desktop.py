"""Real X input for the end-to-end tests under Wine: xdotool, key presses by X keycode through
XTest, the X server's Caps Lock state, and UTF-16 text as the Windows helpers write it (units
in hex)."""
import ctypes
import subprocess
import time


def xdotool(*args, timeout=30):
    subprocess.run(["xdotool", *args], check=True, timeout=timeout, capture_output=True)


def _display():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    return x11, display


class XKeys:
    """Presses keys by X keycode (scan code + 8) through XTest. xdotool presses Left Alt too
    when asked for Right Alt, which makes Alt + key a shortcut to the engine."""

    def __init__(self):
        self.x11, self.display = _display()
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]

    def press(self, keycode, down):
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)
        time.sleep(0.04)


class XLock:
    """Sets the X server's Caps Lock state without a key event. Wine brings Windows' Caps Lock
    in line with X's at every key event, so after a Caps Lock press that the hook swallowed
    (as on Windows, the system state did not change) X must be brought in line with Windows."""

    def __init__(self):
        self.x11, self.display = _display()
        self.x11.XkbLockModifiers.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                              ctypes.c_uint]

    def set(self, on):
        use_core_keyboard, lock_mask = 0x0100, 0x02
        self.x11.XkbLockModifiers(self.display, use_core_keyboard, lock_mask,
                                  lock_mask if on else 0)
        self.x11.XSync(self.display, 0)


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
