#!/usr/bin/env bash
# The window module reaches the host only through the calls it is given when it starts
# (platform/host/frontend.h), so the programs export nothing of their own, and the module exports
# its entry point alone. A symbol with a version (name@LIB) is a library's, not the program's.
# Usage: exports.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
command -v nm >/dev/null || { echo "SKIP: no nm"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# own FILE: the unversioned symbols FILE's dynamic symbol table defines, one a line.
own() { nm -D --defined-only "$1" | awk '$3 !~ /@/ { print $3 }'; }

for program in stereon pictor; do
  exported=$(own "$BUILD/$program") || fail "nm could not read $program"
  [ -z "$exported" ] || fail "$program exports: $(echo "$exported" | head -5 | tr '\n' ' ')"
done

# Besides its entry point the module defines only the linker's markers of its own extent.
exported=$(own "$BUILD/stereon-window.so" | grep -v -x -e stereon_window_module -e __bss_start \
  -e _edata -e _end) || true
[ -z "$exported" ] || fail "the window module exports: $(echo "$exported" | head -5 | tr '\n' ' ')"
own "$BUILD/stereon-window.so" | grep -q -x stereon_window_module ||
  fail "the window module has no entry point"
echo "ok"
