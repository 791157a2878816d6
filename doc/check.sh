#!/usr/bin/env bash
# The documents agree with the build: the man pages and CHANGELOG.md carry
# the project's version, the README names the packages by it, and every
# sample output the README shows is the golden file it was taken from, so
# a change that alters one fails here until the text follows it.
#   doc/check.sh SOURCE_DIR VERSION CONTACT
set -uo pipefail
cd "$1" || exit 2
version=$2
contact=$3
failed=0
check() {
  if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failed=1; fi
}

# The fenced block that follows the first README line containing $1.
readme_block() {
  awk -v marker="$1" 'state == 0 && index($0, marker) { state = 1; next }
                      state == 1 && /^```/ { state = 2; next }
                      state == 2 && /^```/ { exit }
                      state == 2 { print }' README.md
}
# Whether the lines of $1 stand, in a row, among the lines of file $2.
lines_within() {
  [ -n "$1" ] && [[ $'\n'"$(cat "$2")"$'\n' == *$'\n'"$1"$'\n'* ]]
}

for page in doc/mirel.1 doc/mirel-explain.1; do
  check "$page carries version $version" grep -q "^\.TH [A-Z-]* 1 [0-9-]* \"mirel $version\" " "$page"
done
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
check "CHANGELOG.md's newest release is $version and makes a Debian changelog" \
  sh packaging/debian-changelog.sh CHANGELOG.md "$version" "$contact" "$scratch"
check "the README names the packages by version $version" \
  bash -c '! grep -oE "mirel(_[0-9][^_ ]*_amd64\.deb|-[0-9][^ ]*-Linux\.tar\.gz)" README.md |
           grep -vxF -e "mirel_$1_amd64.deb" -e "mirel-$1-Linux.tar.gz"' _ "$version"
check "the README asks for the CMake that CMakeLists.txt requires" \
  grep -qF "CMake $(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt) or later" README.md
check "the README's example is examples/road.c" \
  [ "$(readme_block '`examples/road.c`:')" = "$(cat examples/road.c)" ]
check "the README's trace of the example is examples/road.out" \
  [ "$(readme_block '`mirel examples/road.c` prints')" = "$(cat examples/road.out)" ]
check "the README's steps stand in tests/explain/road_steps.out" \
  lines_within "$(readme_block '`./build/mirel-explain --steps examples/road.c` shows')" tests/explain/road_steps.out
# The calls example, cut at its "..." lines: each run stands in the golden file.
readme_runs_within() {
  local run=
  while IFS= read -r line; do
    if [ "$line" = "..." ]; then lines_within "$run" "$2" || return 1; run=
    else run=${run:+$run$'\n'}$line; fi
  done < <(readme_block "$1")
  lines_within "$run" "$2"
}
check "the README's calls and tree stand in tests/explain/road_calls_tree.out" \
  readme_runs_within '`./build/mirel-explain --calls --tree examples/road.c` shows' tests/explain/road_calls_tree.out
check "the README's table of f and g is tests/explain/precedence.out" \
  [ "$(readme_block '`./build/mirel-explain --precedence` prints')" = "$(cat tests/explain/precedence.out)" ]

# The Coming from C section: each case's output is its golden file, whole,
# or its last lines after a line "...", and the status named beside it is
# the case's.
from_c_case() {
  local name=$1 case=tests/golden/from_c/$1 block status
  block=$(readme_block "\`$case.c\`")
  status=$(cat "$case.status")
  grep -qF "\`$case.c\`" README.md || return 1
  tr '\n' ' ' < README.md | grep -qF "\`$case.c\`, status $status" || return 1
  if [ "${block%%$'\n'*}" = "..." ]; then
    [ "${block#...$'\n'}" = "$(tail -n "$(($(printf '%s\n' "$block" | wc -l) - 1))" "$case.out")" ]
  else
    [ "$block" = "$(cat "$case.out")" ]
  fi
}
for source in tests/golden/from_c/*.c; do
  name=$(basename "$source" .c)
  check "the README's Coming from C output of $name is its golden file" from_c_case "$name"
done
# The Coming from C lessons quote lines of their own traces.
quotes_own_trace() {
  local quote
  while IFS= read -r quote; do
    grep -qxF -- "$quote" "${1%.c}.out" || { echo "  not in ${1%.c}.out: $quote"; return 1; }
  done < <(perl -0777 -ne 'while (/`([^`\n]*)`/g) { print "$1\n" }' "$1")
}
for lesson in examples/from_c_*.c; do
  check "$lesson quotes lines of its trace" quotes_own_trace "$lesson"
done

# mirel-explain --help fits in 80 columns and gives the package's contact
# as the address for reports.
check "mirel-explain --help fits in 80 columns" \
  bash -c '! awk "length(\$0) > 80" tests/explain/help.out | grep -q .'
check "mirel-explain --help gives the address for reports" \
  grep -qxF "Report bugs to <$(sed 's/^.*<\(.*\)>$/\1/' <<< "$contact")>." tests/explain/help.out
for page in doc/mirel.1 doc/mirel-explain.1; do
  check "$page gives the address for reports" \
    grep -qF "Report bugs to <$(sed 's/^.*<\(.*\)>$/\1/' <<< "$contact")>" "$page"
done
exit $failed
