#!/usr/bin/env python3
"""Key latency under Wine: from a real X key event (XTest) to the WM_CHAR it gives in a Wine
window, median and 99th percentile.

Runs, each in a fresh window program: Wine's own path without any hook, a bare pass-through
low-level keyboard hook, and the engine's hook (in a program of its own, as the tray runs it)
for plain letters, AltGr characters (Right Alt, X keycode 108, held for each) and dead-key
compositions (the letter after the dead key is timed). Both sides stamp with
CLOCK_MONOTONIC_RAW: the driver before each XTest key-down, the window with Wine's
NtQueryPerformanceCounter (100 ns units of that clock).

Columns: lost (no character), other (characters that came in between), menus (Alt taps that
would have opened the window's menu).

Usage: key_latency.py [--smoke] [--count N] [--spacing MS] [--runs a,b,...] WINE_RUN EXE
"""
import argparse
import os
import queue
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "..", "tests", "support"))
from wine_desktop import _display, xdotool  # noqa: E402

RIGHT_ALT = 108
DEAD_CIRCUMFLEX = 34  # the key right of P: ^ in this layout
# X keycodes (scan code + 8) of the top letter row, Q to P.
LETTER_ROW = [24, 25, 26, 27, 28, 29, 30, 31, 32, 33]

# name: (hook, what is typed, keycodes, characters expected in the window)
RUNS = {
    "native": (None, "letters", LETTER_ROW, "qwertyuiop"),
    "bare-hook": ("bare", "letters", LETTER_ROW, "qwertyuiop"),
    # Right Alt is a plain Alt to Wine's US layout: Alt + letter, WM_SYSCHAR.
    "native-alt": (None, "altgr", [24, 26, 30, 32], "qeuo"),
    "engine-letters": ("engine", "letters", LETTER_ROW, "azertyuiop"),
    "engine-altgr": ("engine", "altgr", [24, 26, 30, 32], "\u00e6\u20ac\u00f9\u0153"),
    "engine-dead": ("engine", "dead", [26, 24, 30, 32], "\u00ea\u00e2\u00fb\u00f4"),
}


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)


class Keys:
    def __init__(self):
        import ctypes
        self.x11, self.display = _display()
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]

    def key(self, keycode, down):
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)


class Program:
    """A Windows program whose output lines are read as they come."""

    def __init__(self, wine_run, exe, *args):
        self.process = subprocess.Popen(["bash", wine_run, exe, *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def wait_for(self, prefix, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.01, deadline - time.monotonic()))
            except queue.Empty:
                break
            if line.startswith(prefix):
                return line
        return None

    def drain(self):
        lines = []
        while True:
            try:
                lines.append(self.lines.get_nowait())
            except queue.Empty:
                return lines

    def stop(self):
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def check_clock(wine_run, exe):
    before = now_ns()
    out = subprocess.run(["bash", wine_run, exe, "clock"], capture_output=True, text=True,
                         timeout=60).stdout.strip()
    after = now_ns()
    stamp = int(out) * 100
    if not before <= stamp <= after:
        raise RuntimeError(f"the Wine counter ({stamp} ns) is not CLOCK_MONOTONIC_RAW "
                           f"({before}..{after} ns)")


def chars(lines):
    """(character, time in ns) of each WM_CHAR / WM_SYSCHAR line."""
    out = []
    for line in lines:
        parts = line.split()
        if len(parts) == 3 and parts[0] in ("char", "syschar"):
            out.append((chr(int(parts[1], 16)), int(parts[2]) * 100))
    return out


def type_one(keys, kind, keycode):
    """Types one character; answers the time of the timed key-down."""
    if kind == "altgr":
        keys.key(RIGHT_ALT, True)
        time.sleep(0.004)
    elif kind == "dead":
        keys.key(DEAD_CIRCUMFLEX, True)
        keys.key(DEAD_CIRCUMFLEX, False)
        time.sleep(0.008)
    stamp = now_ns()
    keys.key(keycode, True)
    time.sleep(0.004)
    keys.key(keycode, False)
    if kind == "altgr":
        time.sleep(0.004)
        keys.key(RIGHT_ALT, False)
    return stamp


def focus(window, window_id, keys, kind, keycode, wanted):
    """Takes the focus and types until the window gets the wanted character."""
    for _ in range(5):
        xdotool("mousemove", "--window", window_id, "60", "60", "click", "1")
        xdotool("windowfocus", "--sync", window_id)
        window.wait_for("focus", 1)
        type_one(keys, kind, keycode)
        time.sleep(0.5)
        if any(c == wanted for c, _ in chars(window.drain())):
            return True
    return False


def measure(wine_run, exe, name, count, spacing):
    hook_kind, kind, keycodes, expected = RUNS[name]
    title = f"Varlune key latency {os.getpid()} {name}"
    keys = Keys()
    hook = None
    window = None
    try:
        if hook_kind:
            hook = Program(wine_run, exe, "hook", hook_kind, title)
            if not hook.wait_for("hook ready", 60):
                raise RuntimeError("the hook program did not start")
        window = Program(wine_run, exe, "window", title)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                f"^{title}$"], capture_output=True, text=True, timeout=60)
        if not found.stdout.split():
            raise RuntimeError("the window did not appear")
        if not focus(window, found.stdout.split()[0], keys, kind, keycodes[0], expected[0]):
            raise RuntimeError("the window does not get the keys")
        time.sleep(0.3)
        window.drain()
        presses = []
        start = time.monotonic()
        for i in range(count):
            slot = start + i * spacing / 1000
            delay = slot - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            presses.append((expected[i % len(expected)],
                            type_one(keys, kind, keycodes[i % len(keycodes)])))
        time.sleep(1.0)
        lines = window.drain()
        deadline = time.monotonic() + 10
        while len(chars(lines)) < count and time.monotonic() < deadline:
            time.sleep(0.2)
            lines += window.drain()
        received = chars(lines)
        menus = lines.count("menu")
        keys.key(9, True)  # Escape ends the window, and with it the hook program
        keys.key(9, False)
    finally:
        for program in (window, hook):
            if program:
                program.stop()
    # Each press takes the next received character that is the one it should type.
    latencies, wrong, at = [], 0, 0
    for wanted, stamp in presses:
        for j in range(at, min(at + 4, len(received))):
            if received[j][0] == wanted:
                wrong += j - at
                latencies.append((received[j][1] - stamp) / 1e6)
                at = j + 1
                break
    return latencies, count - len(latencies), wrong, menus


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(round(fraction * len(ordered))) - 1))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--smoke", action="store_true", help="a handful of keys, checked")
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--spacing", type=float, default=30.0, help="milliseconds")
    parser.add_argument("--runs", default=",".join(RUNS))
    parser.add_argument("wine_run")
    parser.add_argument("exe")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("no X display: run under tools/run-windows-tests.sh or export DISPLAY")
        return 1
    count = 8 if args.smoke else args.count
    runs = ["engine-letters", "engine-altgr", "engine-dead"] if args.smoke else \
        args.runs.split(",")
    check_clock(args.wine_run, args.exe)
    failed = False
    print(f"{count} characters, {args.spacing:g} ms apart; latency in ms")
    print(f"{'run':16} {'median':>8} {'p99':>8} {'max':>8} {'lost':>5} {'other':>5} "
          f"{'menus':>5}")
    for name in runs:
        try:
            latencies, lost, wrong, menus = measure(args.wine_run, args.exe, name, count,
                                                    args.spacing)
        except (RuntimeError, subprocess.SubprocessError) as error:
            print(f"{name:16} failed: {error}")
            failed = True
            continue
        if not latencies:
            print(f"{name:16} no character arrived")
            failed = True
            continue
        print(f"{name:16} {statistics.median(latencies):8.2f} {percentile(latencies, 0.99):8.2f} "
              f"{max(latencies):8.2f} {lost:5} {wrong:5} {menus:5}", flush=True)
        engine = RUNS[name][0] == "engine"
        if args.smoke and (lost or wrong or (engine and menus) or min(latencies) < 0 or
                           max(latencies) > 5000):
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
