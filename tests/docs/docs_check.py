#!/usr/bin/env python3
"""The documents as a new user meets them: every self-contained Python block of the guide
(one that imports what it uses) defines a name before it uses it; the README's commands run
from the build tree before installation; and the installed guide finds every image it shows."""
import argparse
import ast
import builtins
import pathlib
import re
import subprocess
import sys
import tempfile


def python_blocks(text):
    for m in re.finditer(r"^```python\n(.*?)^```", text, re.S | re.M):
        yield text.count("\n", 0, m.start()) + 2, m.group(1)


def undefined_names(code):
    """Names a block loads before any statement of it (or the same one) stores them."""
    tree = ast.parse(code)
    if not any(isinstance(s, (ast.Import, ast.ImportFrom)) for s in tree.body):
        return []  # a fragment that continues the text around it
    defined = set(dir(builtins))
    missing = []
    for stmt in tree.body:
        stored = set()
        for node in ast.walk(stmt):
            if isinstance(node, ast.Name) and not isinstance(node.ctx, ast.Load):
                stored.add(node.id)
            elif isinstance(node, (ast.Import, ast.ImportFrom)):
                stored.update((a.asname or a.name).split(".")[0] for a in node.names)
            elif isinstance(node, (ast.FunctionDef, ast.ClassDef)):
                stored.add(node.name)
            elif isinstance(node, ast.arg):
                stored.add(node.arg)
        for node in ast.walk(stmt):
            if (isinstance(node, ast.Name) and isinstance(node.ctx, ast.Load)
                    and node.id not in defined and node.id not in stored):
                missing.append((node.lineno, node.id))
        defined |= stored
    return missing


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--build", required=True)
    args = ap.parse_args()
    src = pathlib.Path(args.source)
    problems = []

    guide = (src / "docs/guide.md").read_text()
    for first, code in python_blocks(guide):
        for line, name in undefined_names(code):
            problems.append(f"docs/guide.md:{first + line - 1}: {name} is used before it is defined")

    # Before its "Installing" section the README speaks of the build tree.
    readme = (src / "README.md").read_text()
    before = readme.split("\n## Installing", 1)[0]
    for n, line in enumerate(before.splitlines(), 1):
        for cmd in re.findall(r"(?:^\s*|`)((?:gasz|gasz32|gasz16|man) [^`]*)", line):
            if cmd.startswith("man ") and not cmd.startswith("man -l "):
                problems.append(f"README.md:{n}: \"{cmd.strip()}\" needs the installed page; "
                                "man -l docs/... reads it from the tree")
            elif not cmd.startswith("man "):
                problems.append(f"README.md:{n}: \"{cmd.strip()}\" is build/{cmd.split()[0]} "
                                "before installation")
    if "\n## Installing" not in readme:
        problems.append("README.md: no section on installing")

    # The guide has the Python module installed into .venv/ inside the tree.
    if ".venv/" in guide and ".venv/" not in (src / ".gitignore").read_text().split():
        problems.append(".gitignore: the guide's .venv/ is not ignored")

    with tempfile.TemporaryDirectory() as prefix:
        r = subprocess.run(["cmake", "--install", args.build, "--prefix", prefix],
                           capture_output=True, text=True)
        if r.returncode != 0:
            problems.append("cmake --install failed: " + r.stderr.strip())
        else:
            installed = list(pathlib.Path(prefix).glob("share/doc/*/guide.md"))
            if not installed:
                problems.append("the guide is not installed")
            for g in installed:
                for image in re.findall(r"!\[[^]]*\]\(([^)]+)\)", g.read_text()):
                    if not (g.parent / image).is_file():
                        problems.append(f"installed guide: its image {image} is not beside it")

    for p in problems:
        print(p)
    print(f"docs: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
