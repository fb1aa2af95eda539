#!/usr/bin/env bash
# Every program given answers alike: --help and --version print to standard output and
# exit 0 ("NAME X.Y.Z" for the version); an unknown option gives one line on standard error
# and exit 2. The first program is the game, whose bad values are refused the same way.
set -u
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

# refuses PROGRAM ARGS...: exit 2 with exactly one line on standard error.
refuses() {
  local err status
  err=$("$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] ||
    fail "$(basename "$1") ${*:2}: status $status, stderr \"$err\""
}

for program in "$@"; do
  name=$(basename "$program")
  out=$("$program" --help 2>/dev/null)
  status=$?
  [ "$status" -eq 0 ] && [ -n "$out" ] || fail "$name --help: status $status"
  out=$("$program" --version 2>/dev/null)
  status=$?
  [ "$status" -eq 0 ] && [[ "$out" =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version: \"$out\" (status $status)"
  refuses "$program" --no-such-option
done

game=$1
for args in "--scale 0" "--scale" "--scale=two" "--quest notes.txt" "--windowed=1" \
            "--data-path /nonexistent-thornvale-data" "--quest /nonexistent-thornvale.qst"; do
  # shellcheck disable=SC2086  # the arguments are split on purpose
  refuses "$game" $args
done

[ "$failed" -eq 0 ]
