#!/usr/bin/env bash
# The figures the docs repeat are the system's own: the store's size and what each point, edge
# and face costs (platform/api/store_budget.h), simconv's --size range (its --help), and the
# README's parallax table for the shipped models (bench/parallax.py).
# Usage: doc_figures.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
help=$(mktemp)
trap 'rm -f "$help"' EXIT
"$BUILD/simconv" --help >"$help" || { echo "FAIL: simconv --help"; exit 1; }
python3 - "$SOURCE" "$help" <<'PY'
import re
import subprocess
import sys

source, help_file = sys.argv[1], sys.argv[2]
failed = []
def read(name):
    return open(f"{source}/{name}", encoding="utf-8").read()

def flat(text):
    # roff's unbreakable spaces and line breaks read as plain spaces; figures lose their spaces.
    text = re.sub(r"\s+", " ", text.replace("\\ ", " "))
    return re.sub(r"(\d) (\d\d\d)\b", r"\1\2", re.sub(r"(\d) (\d\d\d) (\d\d\d)\b", r"\1\2\3", text))

budget = read("platform/api/store_budget.h")
def constant(name):
    return int(re.search(rf"\b{name} = (\d+)", budget).group(1))
store = constant("FarHeapAtStart") - constant("CoreReserve")
sizes = (constant("PointDataSize"), constant("EdgeDataSize"), constant("FaceDataSize"))
sentence = re.compile(r"shares (\d+) bytes among points \((\d+) bytes each\), edges \((\d+)\) and "
                      r"faces \((\d+)\)")
for doc in ("README.md", "docs/man/simconv.1"):
    found = sentence.findall(flat(read(doc)))
    if not found:
        failed.append(f"{doc} does not give the store's size")
    for figures in found:
        if (int(figures[0]),) + tuple(int(f) for f in figures[1:]) != (store,) + sizes:
            failed.append(f"{doc}: the store shares {figures}; store_budget.h says {store}, {sizes}")

size_range = re.search(r"--size S .*?(\S+ <= S < \S+)", open(help_file).read()).group(1)
for doc in ("README.md", "docs/man/simconv.1"):
    if size_range not in flat(read(doc)):
        failed.append(f"{doc} does not give --size as simconv --help does: {size_range}")

# Each row of the README's parallax table that names shipped models holds the figures
# bench/parallax.py works out for each of them.
def numbers(cells):
    return [float(n) for n in re.findall(r"[-+]?\d+(?:\.\d+)?", " ".join(cells).replace("\u2212", "-"))]

rows = [r for r in read("README.md").splitlines() if re.match(r"\| `\w+\.sim`", r)]
if not rows:
    failed.append("the README has no parallax table of the shipped models")
for row in rows:
    cells = [c.strip() for c in row.strip("|").split("|")]
    for model in re.findall(r"`(\w+\.sim)`", cells[0]):
        out = subprocess.run([sys.executable, f"{source}/bench/parallax.py",
                              f"{source}/models/{model}"], capture_output=True, text=True,
                             check=True).stdout.splitlines()[-1]
        got = [c.strip() for c in out.strip("|").split("|")]
        if numbers(cells[1:]) != numbers(got[1:]):
            failed.append(f"README parallax row of {model}: {' | '.join(cells[1:])}; "
                          f"bench/parallax.py: {' | '.join(got[1:])}")
for f in failed:
    print("FAIL:", f)
sys.exit(1 if failed else 0)
PY
status=$?
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
