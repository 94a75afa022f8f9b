#!/usr/bin/env python3
"""The whole program under Wine: start, hidden window and tray icon, a second start, typing from
real X key events into an edit control of another program, the toggle chord, the taskbar's
restart, the end of the session, a damaged settings file, quitting from the menu, and the review
prompt with the menu's rate command.

The program under test is the real one (entry point, tray application, engine); the harness
build of it writes its notification-area calls to shell.txt and its hook installations to
hook.txt in the data folder. The product's own Varlune.exe is started for the quit case.

Usage: tray_end_to_end.py WINE_RUN HARNESS_EXE TOOL_EXE VARLUNE_EXE
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "support"))
from wine_desktop import XLock, from_hex, hex_units, xdotool  # noqa: E402

WINE_RUN, HARNESS, TOOL, PROGRAM = sys.argv[1:5]
CLASS = "Varlune_Wnd"
WM_COMMAND, WM_QUERYENDSESSION, WM_ENDSESSION = "0x111", "0x11", "0x16"
QUIT, LAYER_GREEK, RATE = "1005", "1041", "1031"
WM_APP_ICON, NIN_BALLOONUSERCLICK = "0x8001", "0x405"
PROCESSES = []  # every program started, killed by pid at the end when still running
FINDINGS = []


def tool(*args, timeout=60):
    for _ in range(3):
        done = subprocess.run(["bash", WINE_RUN, TOOL, *args], capture_output=True, text=True,
                              timeout=timeout)
        # A helper can fail to start under a busy wine server: its exit code is then not ours.
        if done.returncode in (0, 1):
            break
        time.sleep(0.3)
    return done.returncode, done.stdout.strip()


def wait_until(predicate, seconds=10.0, what="condition"):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.1)
    raise RuntimeError(f"timed out waiting for {what}")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class Run:
    """One data folder and one program started in it."""

    def __init__(self, config_text, exe=HARNESS, copy_exe=False):
        self.folder = tempfile.mkdtemp(prefix="varlune-tray-")
        if config_text is not None:
            with open(os.path.join(self.folder, "config.json"), "w", encoding="utf-8") as f:
                f.write(config_text)
        if copy_exe:
            # The product keeps its data beside itself.
            exe = shutil.copy(exe, os.path.join(self.folder, "Varlune.exe"))
        self.exe = exe
        self.process = None
        self.env = {}

    def start(self):
        env = dict(os.environ, VARLUNE_TEST_DATA=windows_path(self.folder), **self.env)
        process = subprocess.Popen(["bash", WINE_RUN, self.exe], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        PROCESSES.append(process)
        return process

    def launch(self):
        self.process = self.start()
        code, _ = tool("find", CLASS, "20000")
        if code != 0:
            raise RuntimeError("no window of class Varlune_Wnd appeared")
        self.started = time.time()
        return self

    def settle(self):
        """Waits out the first 8 seconds, in which the hook is re-installed three times."""
        time.sleep(max(0.0, self.started + 9 - time.time()))

    def lines(self, name):
        try:
            with open(os.path.join(self.folder, name), encoding="utf-8") as f:
                return [line.rstrip("\n").split("|") for line in f]
        except FileNotFoundError:
            return []

    def shell(self):
        """The icon calls: message, flags, tooltip, balloon title, balloon text, icon, outcome."""
        return [line for line in self.lines("shell.txt") if len(line) == 7]

    def opened(self):
        """The addresses the tray asked the shell to open."""
        return [line[2] for line in self.lines("shell.txt") if line[0] == "open"]

    def balloons(self):
        return [line for line in self.shell() if int(line[1]) & 16]

    def hooks(self):
        return [line for line in self.lines("hook.txt") if line[0] == "set"]

    def log(self):
        try:
            with open(os.path.join(self.folder, "error.log"), encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def tooltip(self):
        tips = [line[2] for line in self.shell() if line[0] in ("add", "modify") and
                int(line[1]) & 4]
        return tips[-1] if tips else None

    def quit(self):
        if self.process and self.process.poll() is None:
            tool("post", CLASS, WM_COMMAND, QUIT, "0")
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def close(self):
        self.quit()
        shutil.rmtree(self.folder, ignore_errors=True)


def consent_config():
    # A game-mode rule for a game now known for its anti-cheat: dropped at start.
    return json.dumps({"activationConsent": True, "appLanguage": "en",
                       "compatibility": {"valorant.exe": "forceOn"}})


def saved_settings(run):
    tool("send", CLASS, WM_QUERYENDSESSION, "0", "0")
    with open(os.path.join(run.folder, "config.json"), encoding="utf-8") as f:
        return json.load(f)


class EditWindow:
    """A window of another program with an edit control, the target of the typing."""

    def __init__(self, program_name=None):
        self.title = f"Varlune tray test {os.getpid()}.{time.time_ns()}"
        exe = TOOL
        if program_name:
            # The same window in a program of that name.
            self.folder = tempfile.mkdtemp(prefix="varlune-tray-app-")
            exe = shutil.copy(TOOL, os.path.join(self.folder, program_name))
        self.process = subprocess.Popen(["bash", WINE_RUN, exe, "window", self.title],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        PROCESSES.append(self.process)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                f"^{self.title}$"], capture_output=True, text=True, timeout=60)
        ids = found.stdout.split()
        if not ids:
            raise RuntimeError("the edit window did not appear")
        self.id = ids[0]
        self.focus()

    def focus(self):
        for _ in range(3):
            # Without a window manager the windows overlap: the click must land on this one.
            xdotool("windowraise", self.id)
            xdotool("mousemove", "--window", self.id, "60", "60", "click", "1")
            xdotool("windowfocus", "--sync", self.id)
            if tool("ready", self.title, "10000")[0] == 0:
                # The engine notices the new foreground through its 250 ms poll.
                time.sleep(0.6)
                return
        raise RuntimeError("the edit window did not take the focus")

    def clear(self):
        tool("clear", self.title)

    def expect(self, text, milliseconds=5000):
        code, out = tool("expect", self.title, hex_units(text), str(milliseconds))
        if code != 0:
            raise RuntimeError(f"the edit holds {from_hex(out)!r} instead of {text!r}")

    def close(self):
        tool("close", self.title)
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        if getattr(self, "folder", None):
            shutil.rmtree(self.folder, ignore_errors=True)


def toggle_chord():
    xdotool("keydown", "Control_L", "keydown", "Shift_L")
    xdotool("key", "Caps_Lock")
    # The hook swallowed Caps Lock, so Windows' Caps Lock stayed off: X must follow, before any
    # other key event reaches Wine.
    XLock().set(False)
    xdotool("keyup", "Shift_L", "keyup", "Control_L")


# ---- The cases of the main run, in order; each gets the run and the edit window. ----

def starts_with_window_and_icon(run, edit):
    wait_until(lambda: any(line[0] in ("add", "modify") and line[-1] == "ok"
                           for line in run.shell()), 10, "the icon to be added")
    if run.shell()[0][0] != "add":
        raise RuntimeError(f"the first icon call is {run.shell()[0]}")
    wait_until(lambda: run.hooks(), 10, "the keyboard hook")
    wait_until(lambda: run.tooltip() == "Varlune v1.3.0 — Active", 10, "the active tooltip")
    if not any(line[3] == "Game mode removed" and "valorant.exe" in line[4]
               for line in run.balloons()):
        raise RuntimeError("no notice that the game-mode rule was removed")
    if "OverrideInvalidCleanup" not in run.log():
        raise RuntimeError("the removal is not in the log")
    if saved_settings(run).get("compatibility", {}).get("valorant.exe"):
        raise RuntimeError("the game-mode rule of an anti-cheat game was kept")


def types_from_real_keys(run, edit):
    edit.focus()
    edit.clear()
    xdotool("key", "--delay", "40", "q", "w", "e", "r", "t", "y", "shift+q", "shift+1")
    edit.expect("azertyA1")


def toggle_chord_turns_off_and_on(run, edit):
    edit.focus()
    edit.clear()
    icons = len([line for line in run.shell() if int(line[1]) & 2])
    toggle_chord()
    wait_until(lambda: (run.tooltip() or "").startswith("Varlune v1.3.0 — Off"), 10,
               "the tooltip to say off")
    # The toggle notification shows without taking the foreground, then hides itself.
    if tool("shown", "Varlune_ToggleNotif", "5000")[0] != 0:
        raise RuntimeError("the toggle notification did not show")
    if tool("ready", edit.title, "0")[0] != 0:
        raise RuntimeError("the toggle notification took the foreground or the focus")
    if tool("hidden", "Varlune_ToggleNotif", "6000")[0] != 0:
        raise RuntimeError("the toggle notification stayed on screen")
    wait_until(lambda: len([line for line in run.shell() if int(line[1]) & 2]) > icons, 10,
               "a new icon")
    xdotool("key", "--delay", "40", "q", "w")
    edit.expect("qw")
    toggle_chord()
    wait_until(lambda: run.tooltip() == "Varlune v1.3.0 — Active", 10, "the tooltip to say on")
    xdotool("key", "--delay", "40", "q", "w")
    edit.expect("qwaz")


def taskbar_restart_readds_icon_and_hook(run, edit):
    adds = len([line for line in run.shell() if line[0] == "add"])
    hooks = len(run.hooks())
    if tool("post", CLASS, "TaskbarCreated", "0", "0")[0] != 0:
        raise RuntimeError("TaskbarCreated could not be posted")
    wait_until(lambda: len([line for line in run.shell() if line[0] == "add"]) > adds, 10,
               "the icon to be added again")
    wait_until(lambda: len(run.hooks()) > hooks, 10, "the hook to be installed again")
    edit.focus()
    edit.clear()
    xdotool("key", "--delay", "40", "q")
    edit.expect("a")


def second_start_signals_and_exits(run, edit):
    second = run.start()
    # Not packaged: the second start says that the program runs already, then ends.
    if tool("dialog", "Varlune", "20000")[0] != 0:
        raise RuntimeError("the second start showed no message")
    second.wait(timeout=20)
    if tool("find", CLASS, "1000")[0] != 0 or run.process.poll() is not None:
        raise RuntimeError("the first instance ended")
    wait_until(lambda: "SecondInstance" in run.log(), 10, "SecondInstance in the log")
    # What a packaged second start posts: the running instance tells its state.
    balloons = len(run.balloons())
    tool("post", CLASS, "Varlune_RelaunchRequested", "0", "0")
    wait_until(lambda: any(line[3] == "Active" for line in run.balloons()[balloons:]), 10,
               "the state balloon")


def end_of_session_saves_and_cleans_up(run, edit):
    code, out = tool("send", CLASS, WM_COMMAND, LAYER_GREEK, "0")
    code, out = tool("send", CLASS, WM_QUERYENDSESSION, "0", "0")
    if code != 0 or out != "1":
        raise RuntimeError(f"WM_QUERYENDSESSION answered {out!r}")
    with open(os.path.join(run.folder, "config.json"), encoding="utf-8") as f:
        saved = json.load(f)
    if "maintainableGreekEnabled" not in saved:
        raise RuntimeError(f"the settings were not saved: {saved}")
    code, out = tool("send", CLASS, WM_ENDSESSION, "1", "0")
    if code != 0:
        raise RuntimeError("WM_ENDSESSION was not answered")
    shell = run.shell()
    if ([line[0] for line in shell].count("delete") != 1 or
            ["unregister-session"] not in run.lines("shell.txt")):
        raise RuntimeError(f"no clean-up: {shell[-3:]}")
    hooks = run.lines("hook.txt")
    if not hooks or hooks[-1][0] != "unhook":
        raise RuntimeError(f"the hook stayed installed: {hooks[-2:]}")
    # Quitting afterwards cleans up nothing twice.
    run.quit()
    if run.process.returncode is None or [line[0] for line in run.shell()].count("delete") != 1:
        raise RuntimeError("the clean-up ran twice or the program did not end")


def session_return_and_resume_reinstall_hook(run, edit):
    # Wine sends neither: the test sends them as Windows would.
    hooks = len(run.hooks())
    tool("send", CLASS, "0x2B1", "7", "1")  # WTS_SESSION_LOCK
    time.sleep(0.5)
    if len(run.hooks()) != hooks:
        raise RuntimeError("locking the session re-installed the hook")
    tool("send", CLASS, "0x2B1", "8", "1")  # WTS_SESSION_UNLOCK
    wait_until(lambda: len(run.hooks()) > hooks, 5, "a re-install after the unlock")
    hooks = len(run.hooks())
    tool("send", CLASS, "0x218", "7", "0")  # PBT_APMRESUMESUSPEND
    wait_until(lambda: len(run.hooks()) > hooks, 5, "a re-install after the resume")
    hooks = len(run.hooks())
    tool("send", CLASS, "0x218", "4", "0")  # PBT_APMSUSPEND changes nothing
    time.sleep(0.5)
    if len(run.hooks()) != hooks:
        raise RuntimeError("another power event re-installed the hook")
    edit.focus()
    edit.clear()
    xdotool("key", "--delay", "40", "q")
    edit.expect("a")


def stops_in_front_of_anti_cheat_game(run, edit):
    # The window takes the foreground as soon as it is made.
    balloons = len(run.balloons())
    game = EditWindow("valorant.exe")
    try:
        game.clear()
        wait_until(lambda: any(line[3] == "Suspended in valorant"
                               for line in run.balloons()[balloons:]), 10,
                   "the suspension notice")
        wait_until(lambda: "AntiCheatDetected" in run.log(), 5, "AntiCheatDetected in the log")
        wait_until(lambda: run.tooltip() == "Varlune v1.3.0 — Paused: anti-cheat game", 5,
                   "the tooltip to tell the suspension")
        # The keys reach the game untouched.
        xdotool("key", "--delay", "40", "q", "w")
        game.expect("qw")
        balloons = len(run.balloons())
        edit.focus()
        edit.clear()
        wait_until(lambda: any(line[3] == "Active again" for line in run.balloons()[balloons:]),
                   10, "the return notice")
        xdotool("key", "--delay", "40", "q")
        edit.expect("a")
    finally:
        game.close()


def game_mode_refused_for_remote_client(run, edit):
    balloons = len(run.balloons())
    client = EditWindow("mstsc.exe")
    try:
        wait_until(lambda: any(line[3] == "Suspended during mstsc"
                               for line in run.balloons()[balloons:]), 10,
                   "the remote-session notice")
        # The menu remembers the application in front; closing it chooses nothing.
        menus = len([line for line in run.lines("shell.txt") if line[0] == "menu"])
        tool("post", CLASS, "0x8001", "0", "0x205")
        wait_until(lambda: len([line for line in run.lines("shell.txt")
                                if line[0] == "menu"]) > menus, 10, "the menu")
        tool("post", CLASS, "0x1F", "0", "0")  # WM_CANCELMODE closes it
        balloons = len(run.balloons())
        tool("send", CLASS, WM_COMMAND, "1021", "0")
        wait_until(lambda: any(line[3] == "Can’t force compatibility"
                               for line in run.balloons()[balloons:]), 10, "the refusal")
        if "mstsc.exe" in saved_settings(run).get("compatibility", {}):
            raise RuntimeError("game mode was stored for a remote-desktop client")
        tool("send", CLASS, WM_COMMAND, "1022", "0")
        rules = saved_settings(run).get("compatibility", {})
        if rules.get("mstsc.exe") != "forceOff":
            raise RuntimeError(f"force off was not stored: {rules}")
    finally:
        client.close()
        edit.focus()


MAIN_CASES = [
    ("the program starts with its window of class Varlune_Wnd and its tray icon",
     starts_with_window_and_icon),
    ("the engine types into another program's edit control from real X key events",
     types_from_real_keys),
    ("the toggle chord turns it off and on; icon and tooltip follow",
     toggle_chord_turns_off_and_on),
    ("after TaskbarCreated the icon is added again and the hook re-installed",
     taskbar_restart_readds_icon_and_hook),
    ("a session unlock and a resume from sleep re-install the hook; a lock does not",
     session_return_and_resume_reinstall_hook),
    ("in front of an anti-cheat game it stops and says so, and says when it is back",
     stops_in_front_of_anti_cheat_game),
    ("game mode is refused for a remote-desktop client; force off is stored",
     game_mode_refused_for_remote_client),
    ("a second start says it runs already and exits; the first tells its state",
     second_start_signals_and_exits),
    ("WM_QUERYENDSESSION saves at once, WM_ENDSESSION cleans up once",
     end_of_session_saves_and_cleans_up),
]


def run_main(cases):
    failures = []
    run = Run(consent_config())
    edit = None
    try:
        run.launch()
        run.settle()
        edit = EditWindow()
        for name, case in cases:
            try:
                case(run, edit)
                print(f"ok   {name}")
            except (RuntimeError, subprocess.SubprocessError, OSError, ValueError) as error:
                print(f"FAIL {name}: {error}")
                print("     last icon calls: " + "; ".join("|".join(line[:4])
                                                        for line in run.shell()[-4:]))
                print("     log: " + " / ".join(run.log().splitlines()[-6:]))
                failures.append(name)
                # Later cases build on the state of earlier ones.
                failures.extend(n for n, _ in cases[cases.index((name, case)) + 1:])
                break
    except (RuntimeError, subprocess.SubprocessError) as error:
        print(f"FAIL {error}")
        failures = [name for name, _ in cases]
    finally:
        if edit:
            edit.close()
        run.close()
    return failures


def damaged_settings():
    run = Run("{ this is not JSON")
    try:
        run.launch()
        wait_until(lambda: glob.glob(os.path.join(run.folder, "config.json.illisible-*")), 10,
                   "the damaged file to be moved aside")
        wait_until(lambda: any(line[3] in ("Settings reset", "Paramètres réinitialisés")
                               for line in run.balloons()), 10,
                   "the settings-reset balloon")
        if run.hooks():
            raise RuntimeError("the hook was installed without consent")
    finally:
        run.close()


def quits_from_the_menu():
    run = Run(consent_config(), exe=PROGRAM, copy_exe=True)
    try:
        run.launch()
        time.sleep(1)
        code, memory = tool("memory", CLASS)
        if code == 0:
            FINDINGS.append(f"memory of the running Varlune.exe: {memory}")
        tool("post", CLASS, WM_COMMAND, QUIT, "0")
        run.process.wait(timeout=20)
        if tool("gone", CLASS, "5000")[0] != 0:
            raise RuntimeError("a window of class Varlune_Wnd is left")
        if "FATAL" in run.log():
            raise RuntimeError(f"the log holds a fatal error: {run.log()}")
    finally:
        run.close()


def review_prompt_and_rate():
    # Links allowed and statistics kept, as the Store package has them; a user of 25 special
    # characters and 12 minutes whose version first ran long before the tray's clock.
    for name in ("ExternalLinksEnabled", "UsageStatsEnabled"):
        if tool("policy", name, "1")[0] != 0:
            raise RuntimeError(f"the policy {name} could not be set")
    run = Run(json.dumps({"activationConsent": True, "appLanguage": "en",
                          "showOnboardingAtStartup": False,
                          "currentVersionFirstRunVersion": "1.3.0",
                          "currentVersionFirstRunDate": "2030-06-01",
                          "currentVersionUpgradedWithUsage": True}))
    with open(os.path.join(run.folder, "usage-stats.json"), "w", encoding="utf-8") as f:
        json.dump({"firstRemapDate": "2026-01-05", "lastActiveDate": "2026-01-05",
                   "activeDaysCount": 3, "totalActiveMinutes": 12, "symbolsCount": 25}, f)
    # Errors of this run lie years before the clock: they do not hold the prompt back.
    run.env = {"VARLUNE_TEST_NOW": "2030-06-15T18:00:00+00:00"}
    edit = None
    try:
        run.launch()
        run.settle()
        if any(line[3] == "Enjoying Varlune?" for line in run.balloons()):
            raise RuntimeError("the first prompt came at start-up")
        edit = EditWindow()
        edit.clear()
        xdotool("key", "--delay", "40", "q")
        edit.expect("a")
        typed = time.time()
        # 15 s without typing, then the next tick of the 5 s timer.
        wait_until(lambda: any(line[3] == "Enjoying Varlune?" for line in run.balloons()), 40,
                   "the review prompt's balloon")
        if time.time() - typed < 14:
            raise RuntimeError("the prompt did not wait for 15 s of quiet")
        prompt = [line for line in run.balloons() if line[3] == "Enjoying Varlune?"][-1]
        if not prompt[4].startswith("The project is free and open source."):
            raise RuntimeError(f"the prompt says {prompt[4]!r}")
        saved = saved_settings(run)
        if saved.get("reviewPromptCount") != 1 or saved.get("reviewPromptLastShown") != "2030-06-15":
            raise RuntimeError(f"the prompt was not recorded: {saved}")
        # Wine sends no balloon notifications: the test sends the click as Windows would.
        tool("post", CLASS, WM_APP_ICON, "0", NIN_BALLOONUSERCLICK)
        wait_until(lambda: any("/contact?" in url and "source=app-notification" in url
                               for url in run.opened()), 10, "the feedback page")
        # Not the Store package: the Store's dialog does not start and its address opens.
        tool("send", CLASS, WM_COMMAND, RATE, "0")
        wait_until(lambda: any(url.startswith("ms-windows-store://review/?ProductId=")
                               for url in run.opened()), 10, "the Store's review address")
        if not saved_settings(run).get("reviewPromptClicked"):
            raise RuntimeError("the click was not recorded")
        if "StoreReview" in run.log():
            raise RuntimeError(f"the Store's dialog was tried: {run.log()}")
    finally:
        if edit:
            edit.close()
        run.close()
        for name in ("ExternalLinksEnabled", "UsageStatsEnabled"):
            tool("policy", name, "-")


def once_more(name, case):
    for attempt in range(2):
        try:
            case()
            print(f"ok   {name}")
            return True
        except (RuntimeError, subprocess.SubprocessError, OSError) as error:
            print(f"{'again' if attempt == 0 else 'FAIL '} {name}: {error}")
    return False


def main():
    if not os.environ.get("DISPLAY"):
        print("no X display: run under tools/run-windows-tests.sh")
        return 1
    failures = run_main(MAIN_CASES)
    if failures:
        # A Wine program can stop answering under load: the failed cases run once more, from
        # the first failed one on, in a fresh run.
        first = min(i for i, case in enumerate(MAIN_CASES) if case[0] in failures)
        print(f"running {len(MAIN_CASES) - first} cases again in a fresh run")
        failures = run_main(MAIN_CASES[:1] + MAIN_CASES[max(first, 1):])
    for name, case in [("a damaged config.json is moved aside and the reset notice shown",
                        damaged_settings),
                       ("the program quits from the menu's quit command, no process left",
                        quits_from_the_menu),
                       ("after 15 s of quiet typing the review prompt shows; its click and the "
                        "menu's rate command open the feedback page and the Store's address",
                        review_prompt_and_rate)]:
        if not once_more(name, case):
            failures.append(name)
    for process in PROCESSES:
        if process.poll() is None:
            process.kill()
            process.wait()
    for finding in FINDINGS:
        print(finding)
    print(f"{len(failures)} cases failed: {', '.join(failures)}" if failures
          else "all cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
