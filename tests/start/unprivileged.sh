#!/usr/bin/env bash
# Runs the read-only install tests as a user who cannot write a read-only folder: as root
# they would skip. The test program and the item catalogue it copies are put where that
# user can read them; a test that skips or a missing test is a failure.
# Usage: unprivileged.sh START_TESTS SHIPPED_CONTENT_DIR
set -euo pipefail
program=$1
content=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/thornvale-unprivileged.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$program" "$scratch/start_tests"
cp "$content/items.dat" "$scratch/items.dat"
chmod -R a+rX "$scratch"
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
status=0
output=$(cd "$scratch" && env -i PATH="$PATH" HOME="$scratch" TV_SHIPPED_CONTENT_DIR="$scratch" \
  "${as_user[@]}" ./start_tests --gtest_filter='ReadOnlyInstall.*' 2>&1) || status=$?
echo "$output"
[ "$status" -eq 0 ] || exit 1
if grep -q "SKIPPED" <<<"$output"; then echo "FAIL: tests were skipped"; exit 1; fi
grep -Eq "^\[  PASSED  \] [1-9][0-9]* test" <<<"$output" || { echo "FAIL: no read-only install test ran"; exit 1; }
