#!/usr/bin/env python3
# make_game_seeds.py -- writes the hand-made seed scripts of the game fuzz target into fuzz/corpus/game/.
# A script is a start byte and then 6-byte frames: x, y (int16 little-endian), buttons, flags.
import base64
import os
import struct

LEFT, RIGHT = 1, 2
ESCAPE, CLOSE = 1, 2
TITLE = {"new": (268, 152), "continue": (266, 168), "trial": (264, 184), "config": (260, 200), "quit": (255, 216)}
CONFIG_ENTRY_X = 104
CONFIG_SE_Y, CONFIG_APPLY_Y = 32, 112
GAMEOVER_CONTINUE = (272, 152)


class Script:
    def __init__(self, start):
        self.start = start
        self.frames = []
        self.x, self.y = 10, 10

    def wait(self, n, buttons=0, flags=0):
        for _ in range(n):
            self.frames.append((self.x, self.y, buttons, flags))

    def move(self, x, y, n=1):
        for i in range(1, n + 1):
            self.frames.append((self.x + (x - self.x) * i // n, self.y + (y - self.y) * i // n, 0, 0))
        self.x, self.y = x, y

    def click(self, x, y, button=LEFT):
        self.x, self.y = x, y
        self.wait(6)                 # the press guard wants the button up a while
        self.wait(1, buttons=button)
        self.wait(1)

    def to_title(self):
        for _ in range(8):           # skips the opening and the way into the title
            self.click(10, 10)
        self.wait(10)

    def swing(self, n):
        """The hero runs left and right under the wall."""
        for i in range(n // 40):
            self.move(40 if i % 2 else 90, 100, 40)

    def bytes(self):
        out = bytes([self.start])
        for x, y, b, f in self.frames:
            out += struct.pack("<hhBB", x, y, b, f)
        return out


def from_title(entry, start=0, wait=400):
    """A script that skips to the title, chooses the entry and waits (the count-down to play)."""
    s = Script(start)
    s.to_title()
    s.click(*TITLE[entry])
    s.wait(wait)
    return s


def seeds():
    s = from_title("new")
    s.swing(200)
    s.click(100, 100, RIGHT)
    s.wait(50)
    s.click(100, 100, RIGHT)
    s.swing(200)
    yield "new_game_pause", s

    for start, save in enumerate(["0", "1", "10", "20", "21", "99"], 1):
        if save != "1":
            s = from_title("continue", start)
            s.swing(400)
            yield "continue_save_" + save, s

    s = from_title("trial")
    for _ in range(15):               # running side to side in time with the swing breaks the tether
        s.move(5, 150)
        s.wait(100)
        s.move(300, 150)
        s.wait(100)
    s.wait(300)
    s.click(*GAMEOVER_CONTINUE)
    s.wait(300)
    yield "trial_lost", s

    s = from_title("config", wait=30)
    s.click(CONFIG_ENTRY_X, CONFIG_SE_Y)
    s.click(CONFIG_ENTRY_X, CONFIG_APPLY_Y)
    s.wait(100)
    yield "config_apply", s

    yield "quit", from_title("quit", wait=100)

    s = from_title("new")
    s.swing(120)
    s.wait(1, flags=ESCAPE)
    yield "escape_in_play", s


folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus", "game")
os.makedirs(folder, exist_ok=True)
for name, script in seeds():
    with open(os.path.join(folder, name + ".b64"), "w") as f:
        f.write(base64.encodebytes(script.bytes()).decode())
