#!/usr/bin/env python3
"""Runs scripts/check-layers over small trees made here: a clean tree passes,
and each planted fault fails with its file and line."""

import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

CLEAN = {
    "platform/base/WinTypes.h": "#pragma once\n",
    "platform/gdi/Gdi.h": '#include "platform/base/WinTypes.h"\n',
    "foundation/ini/Ini.cpp": '#include "platform/gdi/Gdi.h"\n#include <vector>\n',
    "gfx/dib/Dib.cpp": '#include "foundation/ini/Ini.h"\n',
    "rvdba/client/Db.cpp": '#include "files/model/CFileInfo.h"\n',
    "thumbs/tags/Exif.cpp": '#include "app/memory/TypedAlloc.h"\n',
    "faces/F.cpp": '#include "libs/lentix/L.h"\n#include "mainwnd/M.h"\n',
    "mainwnd/window/W.cpp": '#include "engine/core/IEngineWindow.h"\n#include "audio/convert/IConversionPlayer.h"\n'
                            '#include "imaging/sidefile/IEditSideFileRotation.h"\n'
                            '#include "playback/service/IPlaybackWindow.h"\n'
                            '#include "video/targets/IVideoMainWindow.h"\n',
    "platform/files/Files.cpp": "#include <filesystem>\n#include <unistd.h>\n",
    "tests/foundation/T.cpp": '#include "mainwnd/Main.h"\n#include <fstream>\n',
}

# (what is planted, file, text, expected words in the report)
FAULTS = [
    ("an upward include", "foundation/paths/P.cpp", '\n#include "files/model/CFileInfo.h"\n',
     "foundation/paths/P.cpp:2: foundation includes files"),
    ("a step up the ladder", "rvdba/server/M.cpp", '#include "mediadb/handler/CDatabaseHandler.h"\n',
     "rvdba/server/M.cpp:1: rvdba includes mediadb"),
    ("a delivered library using the program", "libs/lentix/zorm/Z.cpp", '#include "foundation/ini/Ini.h"\n',
     "libs/lentix/zorm/Z.cpp:1: lentix includes foundation"),
    ("a delivered library using the main window", "libs/lentix/zorm/W.cpp", '#include "mainwnd/window/CKestruneDlg.h"\n',
     "libs/lentix/zorm/W.cpp:1: lentix includes mainwnd"),
    ("the engine reaching the window above it", "engine/executor/E.cpp", '#include "mainwnd/window/CKestruneDlg.h"\n',
     "engine/executor/E.cpp:1: engine includes mainwnd"),
    ("the audio subsystem reaching the window", "audio/convert/A.cpp", '#include "mainwnd/controller/CTessoMain.h"\n',
     "audio/convert/A.cpp:1: audio includes mainwnd"),
    ("the players reaching the window", "playback/player/P.cpp", '#include "mainwnd/window/CKestruneDlg.h"\n',
     "playback/player/P.cpp:1: playback includes mainwnd"),
    ("the video windows reaching the window", "video/monitor/V.cpp", '#include "mainwnd/window/CKestruneDlg.h"\n',
     "video/monitor/V.cpp:1: video includes mainwnd"),
    ("the working image reaching the window", "imaging/sidefile/I.cpp", '#include "mainwnd/window/CKestruneDlg.h"\n',
     "imaging/sidefile/I.cpp:1: imaging includes mainwnd"),
    ("a library named without its kind", "faces/G.cpp", '#include "lentix/L.h"\n',
     "faces/G.cpp:1: lentix lies in libs/, not as the include names it"),
    ("a folder under a kind it is not", "plugins/lentix/X.cpp", "\n",
     "plugins/lentix/: a folder the layer table does not know as one of plugins/"),
    ("a platform area reaching up", "platform/base/B.cpp", '#include "platform/user/Windows.h"\n',
     "platform/base/B.cpp:1: platform/base includes platform/user"),
    ("skin core reaching the controls", "skin/core/C.cpp", '#include "skin/controls/Button.h"\n',
     "skin/core/C.cpp:1: skin/core includes skin/controls"),
    ("std::filesystem above the platform", "gfx/dib/F.cpp", "namespace fs = std::filesystem;\n",
     "gfx/dib/F.cpp:1: std::filesystem outside platform/"),
    ("<fstream> above the platform", "rvdba/server/S.cpp", "#include <fstream>\n",
     "rvdba/server/S.cpp:1: <fstream> outside platform/"),
    ("a /proc read above the platform", "rvdba/server/U.cpp", 'auto f = open("/proc/self/status");\n',
     "rvdba/server/U.cpp:1: /proc read outside platform/"),
    ("a POSIX header above the platform", "foundation/threads/T.cpp", "#include <pthread.h>\n",
     "foundation/threads/T.cpp:1: POSIX header outside platform/"),
    ("an unknown source folder", "newthing/x/X.cpp", "\n", "newthing/: a source folder the layer table does not know"),
]


def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, CLEAN)
        result = run(root)
        if result.returncode != 0:
            print("FAIL: the clean tree was refused:\n" + result.stdout)
            failures += 1
    for what, rel, text, expected in FAULTS:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, dict(CLEAN, **{rel: text}))
            result = run(root)
            if result.returncode != 1 or expected not in result.stdout:
                print("FAIL: %s: exit %d, output:\n%s" % (what, result.returncode, result.stdout))
                failures += 1
    total = 1 + len(FAULTS)
    print("%d passed, %d failed" % (total - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
