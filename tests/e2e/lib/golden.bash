# Shared by the golden-image tests: compares a snapshot with its golden PNG under tests/golden/.
# Source it with BUILD_DIR and SOURCE_DIR as arguments. UPDATE_GOLDEN=1 in the environment writes
# the snapshots as the new golden images instead (look at every one before committing it).

GOLDEN_DIR=$2/tests/golden
GOLDEN_FAILURES=$1/golden-failures

# golden_check NAME ACTUAL: ACTUAL must equal $GOLDEN_DIR/NAME.png pixel for pixel. On a
# difference, NAME.actual.png and NAME.diff.png are kept in $GOLDEN_FAILURES and it returns 1.
golden_check() {
  local name=$1 actual=$2 golden=$GOLDEN_DIR/$1.png differing
  if [ -n "${UPDATE_GOLDEN:-}" ]; then
    cp "$actual" "$golden"
    echo "wrote $golden"
    return 0
  fi
  [ -f "$golden" ] || { echo "$name: no golden image $golden (UPDATE_GOLDEN=1 writes it)" >&2; return 1; }
  # compare prints the number of differing pixels and exits 1 when there are any.
  differing=$(compare -metric AE "$golden" "$actual" "$actual.diff.png" 2>&1) || true
  [ "$differing" = "0" ] && return 0
  mkdir -p "$GOLDEN_FAILURES"
  cp "$actual" "$GOLDEN_FAILURES/$name.actual.png"
  [ -f "$actual.diff.png" ] && cp "$actual.diff.png" "$GOLDEN_FAILURES/$name.diff.png"
  echo "$name: snapshot differs from $golden in $differing pixels; actual and difference in $GOLDEN_FAILURES" >&2
  return 1
}
