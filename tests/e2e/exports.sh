#!/usr/bin/env bash
# The window module reaches the host only through the calls it is given when it starts
# (platform/host/frontend.h), so the programs export nothing of their own, and the module exports
# its entry point alone. What a program exports of the libraries it links is theirs: a symbol
# with a version (name@LIB), a name reserved to the compiler and its run-time (__...), and the
# standard library's templates, which an unoptimised build keeps out of line and exports because
# the library defines them too.
# Usage: exports.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
command -v nm >/dev/null || { echo "SKIP: no nm"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# own FILE: the symbols of FILE's own code that its dynamic symbol table defines, one a line.
own() {
  local table
  table=$(nm -D --defined-only --demangle "$1") || return 1
  # The name starts after the address and the kind: "0000000000001234 T name".
  printf '%s\n' "$table" | cut -c20- |
    grep -v -e '@' -e '^__' -e '^std::' -e '^__gnu_cxx::' -e '^$' || true
}

for program in stereon pictor; do
  exported=$(own "$BUILD/$program") || fail "nm could not read $program"
  [ -z "$exported" ] || fail "$program exports: $(echo "$exported" | head -5 | tr '\n' ' ')"
done

# Besides its entry point the module defines only the linker's markers of its own extent.
module=$(own "$BUILD/stereon-window.so") || fail "nm could not read the window module"
exported=$(printf '%s\n' "$module" | grep -v -x -e stereon_window_module -e _edata -e _end -e '')
[ -z "$exported" ] || fail "the window module exports: $(echo "$exported" | head -5 | tr '\n' ' ')"
printf '%s\n' "$module" | grep -q -x stereon_window_module ||
  fail "the window module has no entry point"
echo "ok"
