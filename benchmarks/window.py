#!/usr/bin/env python3
"""The game in a real window on software OpenGL under Xvfb, side by side with Debian's Frozen Bubble in the same run.

    window.py BIN_FOLDER RESULTS_FOLDER [--runs N] [--seconds S] [--logs FOLDER]

Each run measures Frozen Bubble at its menu, then the game at its menu, in a level waiting for the shot, with a ball
in flight, and on the map at rest: the CPU time of the whole process, every thread included, over S seconds, and the
resident memory. The game's log says how each stretch of motion kept up ("Motion for ..."): a ball's flight and what it
set off, and a popup's entrance, must drop no frame. It writes one JSON file in the benchmarks' format, with the
medians of the runs and each target beside its figure.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW = (513, 912)
FROZEN_BUBBLE = "/usr/games/frozen-bubble"
TICKS = os.sysconf("SC_CLK_TCK")
PERIOD_MS = 1000 / 60


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def cores(pid, seconds):
    """Cores used on average over `seconds`."""
    start, ran = time.monotonic(), cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - ran) / (time.monotonic() - start)


def eventually(what, condition, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    sys.exit(f"window.py: gave up waiting for {what}")


class Display:
    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1080x1920x24", "-nolisten",
                                        "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ":" + answer.readline().strip()
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()

    def environment(self, **more):
        return {**os.environ, "DISPLAY": self.name, "SDL_AUDIODRIVER": "dummy", "ALSOFT_DRIVERS": "null", **more}

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *arguments], env=self.environment(), check=check, capture_output=True,
                              text=True).stdout


def scout(bin_folder, user):
    """Where Play and Quit lie at this size, and a player who has seen the tutorials."""
    commands = ["start", "until button Play", "ui", "tap Play", "until scene game", "until ready", "key Escape",
                "until button Quit", "run 1", "ui", "tap Quit", "until scene Map", "until ready", "quit"]
    answers = subprocess.run([f"{bin_folder}/glimmerdrop-drive", "--user-dir", user, "--size", "x".join(map(str, WINDOW)),
                              "--skip-tutorials"], input="\n".join(commands) + "\n", capture_output=True, text=True,
                             check=True).stdout.splitlines()
    places = {}
    for line in answers:
        for button in json.loads(line).get("buttons", []):
            x, y, w, h = button["rect"]
            places.setdefault(button["name"], (x + w // 2, y + h // 2))
    return places


def frozen_bubble(display, home):
    game = subprocess.Popen([FROZEN_BUBBLE, "--no-sound", "--no-fullscreen"], env=display.environment(HOME=home),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def shown():
            if game.poll() is not None:
                sys.exit("window.py: Frozen Bubble ended")
            return display.xdotool("search", "--onlyvisible", "--name", "Frozen", check=False).strip()
        eventually("Frozen Bubble's window", shown)
        time.sleep(5)
        return {"menu": cores(game.pid, args.seconds), "menu_mb": resident_mb(game.pid)}
    finally:
        game.terminate()
        game.wait()


class Game:
    def __init__(self, display, bin_folder, user):
        self.display, self.log = display, os.path.join(user, "run.log")
        self.process = subprocess.Popen([f"{bin_folder}/glimmerdrop", "--user-dir", user, "--size",
                                         "x".join(map(str, WINDOW)), "--verbose"], env=display.environment(),
                                        stdout=subprocess.DEVNULL, stderr=open(self.log, "w"))
        self.wait_for("Scene: menu")
        self.window = display.xdotool("search", "--pid", str(self.process.pid), "--name", "Glimmer Drop").split()[0]
        self.read = 0

    def text(self):
        with open(self.log, errors="replace") as log:
            return log.read()

    def wait_for(self, line, seconds=60):
        eventually(f'"{line}" in the log', lambda: line in self.text() or self.process.poll() is not None, seconds)
        if self.process.poll() is not None:
            sys.exit(f"window.py: the game ended:\n{self.text()[-2000:]}")

    def click(self, place):
        self.display.xdotool("mousemove", "--window", self.window, str(place[0]), str(place[1]), "click", "1")

    def key(self, name):
        self.display.xdotool("key", "--window", self.window, name)

    def shoot(self):
        x, y = WINDOW[0] // 2, WINDOW[1] // 3
        self.display.xdotool("mousemove", "--window", self.window, str(x), str(y), "mousedown", "1")
        time.sleep(0.4)
        self.display.xdotool("mousemove", "--window", self.window, str(x + 8), str(y), "mouseup", "1")

    def motion_since(self, mark):
        """The stretches of motion that the log reported after `mark` characters of it."""
        pattern = r"Motion for ([\d.]+) s: (\d+) frames, (\d+) drawn, (\d+) late, at most ([\d.]+) ms apart; " \
                  r"input shown within ([\d.]+) ms"
        return [tuple(map(float, found)) for found in re.findall(pattern, self.text()[mark:])]

    def close(self):
        self.process.terminate()
        self.process.wait()


def play(display, bin_folder, user, places):
    """The figures of one run; "motion" holds the stretches of motion reported in each part of it."""
    figures, motion = {}, {}
    game = Game(display, bin_folder, user)
    try:
        time.sleep(4)
        figures["menu"], figures["menu_mb"] = cores(game.process.pid, args.seconds), resident_mb(game.process.pid)

        mark = len(game.text())
        eventually("Play to answer", lambda: game.click(places["Play"]) or "Scene: game" in game.text(), 30)
        game.wait_for("SetCurrentGameState : Playing")
        time.sleep(7)  # the goal leaves by itself after four seconds; then the window calms down
        figures["level"], figures["level_mb"] = cores(game.process.pid, args.seconds), resident_mb(game.process.pid)
        motion["scene changes"] = game.motion_since(mark)

        # A stretch of motion is reported once the window has been calm for two seconds.
        mark = len(game.text())
        game.shoot()
        time.sleep(6)
        motion["a ball's flight and what it set off"] = game.motion_since(mark)

        mark = len(game.text())
        game.key("Escape")
        game.wait_for("Quit added to popup stack")
        time.sleep(3)
        motion["a popup's entrance"] = game.motion_since(mark)

        mark = len(game.text())
        eventually("Quit to answer", lambda: game.click(places["Quit"]) or "Scene: Map" in game.text(), 30)
        game.wait_for("MenuPlay added to popup stack")
        time.sleep(3)
        game.key("Escape")
        time.sleep(5)
        figures["map"], figures["map_mb"] = cores(game.process.pid, args.seconds), resident_mb(game.process.pid)
        motion["scene changes"] += game.motion_since(mark)
    finally:
        game.close()
        if args.logs:
            shutil.copy(game.log, os.path.join(args.logs, f"game{len(os.listdir(args.logs))}.log"))
    figures["motion"] = motion
    return figures


def main():
    work = tempfile.mkdtemp(prefix="glimmerdrop-window-")
    try:
        with Display() as display:
            scouted = os.path.join(work, "scouted")
            places = scout(args.bin, scouted)
            runs = []
            for run in range(args.runs):
                print(f"Window run {run + 1} of {args.runs}", file=sys.stderr)
                home = os.path.join(work, f"home{run}")
                os.makedirs(home)
                theirs = frozen_bubble(display, home)
                user = os.path.join(work, f"user{run}")
                shutil.copytree(scouted, user)
                ours = play(display, args.bin, user, places)
                runs.append((theirs, ours))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def median(pick):
        return statistics.median(pick(theirs, ours) for theirs, ours in runs)

    their_menu = median(lambda theirs, ours: theirs["menu"])
    record = {"name": "RealWindowAgainstFrozenBubble", "frozen_bubble_menu_cores": their_menu,
              "frozen_bubble_menu_mb": median(lambda theirs, ours: theirs["menu_mb"])}
    # Memory may not grow beyond what it was before drawing was put on a budget.
    most_mb = {"menu": 159, "level": 187, "map": 220}
    for screen in ("menu", "level", "map"):
        record[f"{screen}_cores"] = median(lambda theirs, ours: ours[screen])
        record[f"{screen}_ratio"] = median(lambda theirs, ours: ours[screen] / max(theirs["menu"], 1e-3))
        record[f"{screen}_ratio.max"] = 2
        record[f"{screen}_mb"] = median(lambda theirs, ours: ours[f"{screen}_mb"])
        record[f"{screen}_mb.max"] = most_mb[screen]
    # Play is judged by its motion; a change of scene loads pictures and is only shown.
    played = [stretch for theirs, ours in runs for part, stretches in ours["motion"].items() if part != "scene changes"
              for stretch in stretches]
    loads = [stretch for theirs, ours in runs for stretch in ours["motion"]["scene changes"]]
    record["motion_stretches"] = len(played)
    record["late_frames"] = sum(stretch[3] for stretch in played)
    record["late_frames.max"] = 0
    record["longest_gap_ms"] = max((stretch[4] for stretch in played), default=0)
    record["input_to_screen_ms"] = max((stretch[5] for stretch in played), default=0)
    record["input_to_screen_ms.max"] = 2 * PERIOD_MS
    record["scene_change_late_frames"] = sum(stretch[3] for stretch in loads)
    if len(played) < 2 * len(runs):
        record["error_message"] = "the game reported too little motion"
    with open(os.path.join(args.out, "RealWindowAgainstFrozenBubble.json"), "w") as out:
        json.dump({"benchmarks": [record]}, out)
    print(json.dumps({"runs": runs}), file=sys.stderr)


parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("bin")
parser.add_argument("out")
parser.add_argument("--runs", type=int, default=3)
parser.add_argument("--seconds", type=float, default=10)
parser.add_argument("--logs", help="a folder to keep the game's logs in")
args = parser.parse_args()
main()
