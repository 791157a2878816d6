#!/usr/bin/env bash
# The golden cases, the examples and mirel-explain's cases run with the
# Windows programs under Wine, against the same expected files byte for byte:
# standard output, exit status, and standard error (empty unless NAME.err).
# Each case that runs on its own source also runs through mirel-explain with
# all its views, whose view lines removed must give the case's output.
#   tests/wine/run.sh BUILD_DIR        (BUILD_DIR holds mirel.exe and mirel-explain.exe)
# Wine runs in a prefix of its own inside BUILD_DIR, with one server started
# for the whole run; the cases run one at a time. A run that printed nothing
# at all is run once more, and said so: the programs always print before they
# end, so an empty run is Wine failing to start the program, not a result.
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
mirel=$build/mirel.exe explain=$build/mirel-explain.exe
for program in "$mirel" "$explain"; do
  [ -f "$program" ] || { echo "no $program: build it with cmake --workflow --preset windows" >&2; exit 2; }
done
command -v wine > /dev/null || { echo "no wine: install it (Debian: wine64)" >&2; exit 2; }

export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
scratch=$(mktemp -d)
cleanup() { wineserver -k 2> /dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
# One server for the whole run, started with the prefix before any case.
wineboot -i > /dev/null 2>&1
wineserver -p

passes=0 failures=0 retries=0

# run_case PROGRAM DIR NAME [--views-removed]: runs one case and compares it.
run_case() {
  local program=$1 dir=$2 name=$3 mode=${4:-} label args=() expected_err="" status
  label=${dir#"$root"/}/$name${mode:+ ($mode)}
  if [ -f "$dir/$name.args" ]; then
    mapfile -t args < "$dir/$name.args"
  else
    args=("$name.c")
  fi
  [ "$mode" = --views-removed ] && args=("$name.c")
  for attempt in 1 2; do
    (cd "$dir" && timeout 120 wine "$program" "${args[@]}" > "$scratch/out" 2> "$scratch/err")
    status=$?
    [ -s "$scratch/out" ] || [ -s "$scratch/err" ] || [ $attempt -eq 2 ] || {
      echo "retry: $label printed nothing at all (status $status): run again"
      retries=$((retries + 1)); continue; }
    break
  done
  [ "$mode" = --views-removed ] && { grep -av '^  ' "$scratch/out" > "$scratch/kept"; mv "$scratch/kept" "$scratch/out"; }
  [ -f "$dir/$name.err" ] && expected_err=$dir/$name.err
  local why=()
  [ "$status" -eq "$(cat "$dir/$name.status")" ] || why+=("status $status, expected $(cat "$dir/$name.status")")
  cmp -s "$scratch/out" "$dir/$name.out" || why+=("standard output differs: $(cmp "$scratch/out" "$dir/$name.out" 2>&1 | head -1)")
  if [ -n "$expected_err" ]; then
    cmp -s "$scratch/err" "$expected_err" || why+=("standard error differs from $name.err")
  else
    [ -s "$scratch/err" ] && why+=("standard error not empty: $(head -c 200 "$scratch/err")")
  fi
  if [ ${#why[@]} -eq 0 ]; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
    echo "FAIL $label: ${why[*]}"
  fi
}

for status_file in "$root"/tests/golden/*/*.status "$root"/examples/*.status; do
  dir=$(dirname "$status_file") name=$(basename "$status_file" .status)
  run_case "$mirel" "$dir" "$name"
  if [ -f "$dir/$name.c" ] && [ ! -f "$dir/$name.args" ]; then
    run_case "$explain" "$dir" "$name" --views-removed
  fi
done
for status_file in "$root"/tests/explain/*.status; do
  run_case "$explain" "$(dirname "$status_file")" "$(basename "$status_file" .status)"
done

echo "wine: $passes passed, $failures failed, $retries run again after printing nothing"
[ $failures -eq 0 ]
