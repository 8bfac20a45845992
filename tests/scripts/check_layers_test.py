#!/usr/bin/env python3
"""scripts/check-layers on small trees of its own: what it lets through and what it stops."""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        # A tree in order: each folder includes only what its line names.
        self.write("src/platform/runtime/object.h", "#include <SDL2/SDL.h>\n")
        self.write("src/foundation/data/data.h", '#include "platform/runtime/object.h"\n')
        self.write("src/services/analytics/analytics.h", '#include "foundation/data/data.h"\n')
        self.write("src/ui/kit/kit.h", '#include "services/analytics/analytics.h"\n#include <vector>\n')
        self.write("src/gameplay/turn/turn.cpp", '#include "ui/kit/kit.h"\n#include "gameplay/turn/turn.h"\n')
        self.write("src/screens/map/map.cpp", '#include "gameplay/turn/turn.h"\n')
        self.write("src/app/main.cpp", '#include "screens/map/map.h"\n#include "standins/server.h"\n')
        self.write("standins/server.cpp", '#include "platform/runtime/object.h"\n')

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text, root=None):
        path = (root or self.root) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def check(self, script=SCRIPT):
        run = subprocess.run([sys.executable, script, "--root", self.root], capture_output=True, text=True)
        return run.returncode, run.stderr.strip().splitlines()

    def test_a_tree_in_order_passes(self):
        self.assertEqual(self.check(), (0, []))

    def test_includes_against_the_order_are_named_by_file_and_line(self):
        cases = [
            ("src/ui/kit/buttons.cpp", '#include "gameplay/turn/turn.h"', "ui may not include gameplay/turn/turn.h"),
            ("src/gameplay/grid/grid.h", '#include "shooting/aim/aim.h"', "gameplay may not include shooting/aim/aim.h"),
            ("src/services/log.cpp", '#include "screens/map/map.h"', "services may not include screens/map/map.h"),
            # Below it, but not on its line: the claim flow knows nothing of the level.
            ("src/claim/flow.cpp", '#include "gameplay/turn/turn.h"', "claim may not include gameplay/turn/turn.h"),
            ("src/screens/menu.cpp", '#include "app/game.h"', "screens may not include app/game.h"),
            ("src/foundation/clock.cpp", '#include "ui/kit/kit.h"', "foundation may not include ui/kit/kit.h"),
            ("src/platform/frame.cpp", '#include "foundation/data/data.h"', "platform may not include foundation/data/data.h"),
            ("standins/store.cpp", '#include "store/shop.h"', "standins may not include store/shop.h"),
            ("src/ui/text.cpp", "#include <SDL2/SDL_ttf.h>", "only the platform may include SDL2/SDL_ttf.h"),
            ("src/ui/kit/json.h", "#include <nlohmann/json.hpp>", "only the platform may include nlohmann/json.hpp"),
            ("src/ui/kit/glyphs.cpp", "#include <freetype/freetype.h>", "only the platform may include freetype/freetype.h"),
            ("src/ui/kit/shaping.cpp", "#include <hb-ft.h>", "only the platform may include hb-ft.h"),
            ("src/features/common/days.cpp", "#include <date/tz.h>", "only the platform may include date/tz.h"),
            ("src/foundation/device/pid.cpp", "#include <unistd.h>", "only the platform may include unistd.h"),
            ("src/app/files.cpp", "#include <sys/stat.h>", "only the platform may include sys/stat.h"),
        ]
        for name, line, objection in cases:
            with self.subTest(name):
                self.write(name, f"#pragma once\n\n{line}\n")
                self.assertEqual(self.check(), (1, [f"{name}:3: {objection}"]))
                (self.root / name).unlink()

    def test_only_legacy_code_includes_legacy_code(self):
        self.write("src/gameplay/legacy/old.h", "#pragma once\n")
        self.write("src/gameplay/legacy/older.cpp", '#include "gameplay/legacy/old.h"\n')
        self.write("src/screens/legacy/oldest.cpp", '#include "gameplay/legacy/old.h"\n')
        self.assertEqual(self.check(), (0, []))
        self.write("src/screens/map/live.cpp", '#include "gameplay/legacy/old.h"\n')
        self.assertEqual(self.check(), (1, ["src/screens/map/live.cpp:1: live code may not include gameplay/legacy/old.h"]))

    def test_a_folder_without_a_line_is_refused(self):
        self.write("src/lobby/lobby.cpp", '#include "ui/kit/kit.h"\n')
        self.assertEqual(self.check(), (1, ["src/lobby has no line in the order of scripts/check-layers"]))

    def test_a_line_may_name_only_folders_below_it(self):
        # Were gameplay to name shooting, which stands above it, the two could include each other.
        text = SCRIPT.read_text(encoding="utf-8")
        changed = re.sub(r"(\n\s*gameplay:[^\n]*)", r"\1 shooting", text, count=1)
        self.assertNotEqual(changed, text)
        script = self.root / "check-layers"
        script.write_text(changed, encoding="utf-8")
        code, lines = self.check(script)
        self.assertEqual(code, 1)
        self.assertIn("gameplay may include only folders declared below it, not shooting", lines[-1])


if __name__ == "__main__":
    unittest.main()
