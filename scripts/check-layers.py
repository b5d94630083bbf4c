#!/usr/bin/env python3
"""Fails when an #include runs upward: between the libraries under src/ (and the tests of each),
or between the levels of the game layer (src/GameMain/Scripts). docs/ARCHITECTURE.md explains the
order. Every include is resolved (quoted or angled, written from src/ or relative to the file), so
a path spelt another way is checked as well; a folder of the game layer that has no level, or a
directory under src/ that is no library, fails too, until it is given its place below. The engine
and the framework name no path of the game's content (the game hands its paths in at start-up):
"Assets/GameMain" in their code, outside comments, fails as well.

Usage: check-layers.py [repository root]    (exit 0: clean, 1: upward includes listed)
"""
import os
import re
import sys

# Each library and the libraries it may include (itself included).
LIBRARIES = {
    "Engine": {"Engine"},
    "Framework": {"Engine", "Framework"},
    "Extensions": {"Engine", "Framework", "Extensions"},
    "Platform": {"Engine", "Framework", "Platform"},
    "ParloomSDK": {"Engine", "Framework", "Platform", "ParloomSDK"},
    "GameMain": {"Engine", "Framework", "Extensions", "Platform", "ParloomSDK", "GameMain"},
    "App": {"Engine", "Framework", "Extensions", "Platform", "ParloomSDK", "GameMain", "App"},
}

# The game layer's levels, lowest first; a file may include its own level and those below.
GAME_ROOT = "GameMain/Scripts"
LEVELS = [
    # with the basics: the service locator GameEntry (Base), the built-in data it hands out, the
    # text helpers and the wrappers of the platform services (Managers), none of which uses the game
    ("Utility / Definition / Event",
     ["Utility", "Definition", "Event", "Base", "BuiltinData", "Localization", "Managers"]),
    ("DataTable", ["DataTable"]),
    ("Data", ["Data"]),
    ("Extension", ["Extension", "Sound"]),
    ("Entity / FSM", ["Entity", "FSM", "Camera", "Scene"]),
    ("Level", ["Level"]),
    ("UI", ["UI"]),
    # the assembly of the game (GameClasses) lives beside the procedures, and so do the developer
    # tools, which reach the screens and the battle
    ("Procedure", ["Procedure", "DevTools"]),
]
LEVEL_OF = {folder: i for i, (_, folders) in enumerate(LEVELS) for folder in folders}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inl")

# Libraries below the game, which must not name where the game keeps its content.
NO_GAME_PATHS = ("Engine", "Framework")
GAME_PATH = "Assets/GameMain"


def library_of(src_rel):
    return src_rel.split("/", 1)[0]


def game_folder(src_rel):
    """The game-layer folder of a path written from src/, or None outside the game layer."""
    if not src_rel.startswith(GAME_ROOT + "/"):
        return None
    rest = src_rel[len(GAME_ROOT) + 1 :]
    return rest.split("/", 1)[0] if "/" in rest else "(top)"


def resolve(root, including_dir, kind, target):
    """The included file as a path from src/, or None when it is not ours (system, gtest, ...)."""
    target = target.replace("\\", "/")
    src = os.path.join(root, "src")
    candidates = []
    if kind == '"':
        candidates.append(os.path.normpath(os.path.join(including_dir, target)))
    candidates.append(os.path.normpath(os.path.join(src, target)))
    for c in candidates:
        rel = os.path.relpath(c, src).replace(os.sep, "/")
        if not rel.startswith("..") and os.path.isfile(c):
            return rel
    # Written from src/ but to a file that does not exist (yet): judged by its path all the same.
    if library_of(target) in LIBRARIES:
        return os.path.normpath(target).replace(os.sep, "/")
    return None


def check(root):
    problems = []
    scan = [("src", None), ("tests", "tests"), ("bench", "bench")]
    for top, _ in scan:
        base = os.path.join(root, top)
        for d, dirs, files in os.walk(base):
            dirs.sort()
            for f in sorted(files):
                if not f.endswith(SOURCE):
                    continue
                path = os.path.join(d, f)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                problems += check_file(root, top, rel, path)
    return problems


def code_only(text):
    """The text with its comments blanked out (line breaks kept, so line numbers still hold)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def game_paths(rel, path):
    with open(path, encoding="utf-8", errors="replace") as fh:
        code = code_only(fh.read())
    return [f"{rel}:{n}: names the game's content path \"{GAME_PATH}\"; the game hands it in at start-up "
            f"(Engine::EngineSettings)"
            for n, line in enumerate(code.split("\n"), 1) if GAME_PATH in line]


def check_file(root, top, rel, path):
    out = []
    parts = rel.split("/")
    if top == "src":
        own = parts[1] if len(parts) > 2 else None
        if own not in LIBRARIES:
            return [f"{rel}: lies in no library (src/ holds {', '.join(sorted(LIBRARIES))})"]
    elif top == "tests":
        # tests/<Library>/... may include what that library may, and the test support.
        own = parts[1] if len(parts) > 2 and parts[1] in LIBRARIES else None
    else:
        own = None
    src_rel = "/".join(parts[1:]) if top == "src" else None
    if top == "src" and own in NO_GAME_PATHS:
        out += game_paths(rel, path)
    folder = game_folder(src_rel) if src_rel else None
    if folder is not None and folder not in LEVEL_OF:
        out.append(f"{rel}: the game-layer folder '{folder}' has no level; give it one in scripts/check-layers.py "
                   f"(and docs/ARCHITECTURE.md)")
        return out
    with open(path, encoding="utf-8", errors="replace") as fh:
        for n, line in enumerate(fh, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = resolve(root, os.path.dirname(path), m.group(1), m.group(2))
            if target is None:
                continue
            lib = library_of(target)
            where = f"{rel}:{n}: #include {m.group(1)}{m.group(2)}{'>' if m.group(1) == '<' else chr(34)}"
            if lib not in LIBRARIES:
                continue
            if own is not None and lib not in LIBRARIES[own]:
                out.append(f"{where} runs upward: {own} may include only {', '.join(sorted(LIBRARIES[own]))}")
                continue
            to_folder = game_folder(target)
            if folder is None or to_folder is None:
                continue
            if to_folder not in LEVEL_OF:
                out.append(f"{where}: '{to_folder}' is no declared level of the game layer")
                continue
            a, b = LEVEL_OF[folder], LEVEL_OF[to_folder]
            if b > a:
                out.append(f"{where} runs upward: {folder} (level '{LEVELS[a][0]}') may not include "
                           f"{to_folder} (level '{LEVELS[b][0]}'); the order, lowest first: "
                           f"{' -> '.join(name for name, _ in LEVELS)}")
    return out


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} problem(s); see docs/ARCHITECTURE.md")
        return 1
    print("check-layers: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
