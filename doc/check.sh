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
exit $failed
