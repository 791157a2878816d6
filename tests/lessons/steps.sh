#!/usr/bin/env bash
# A lesson in examples/ sends its reader to a moment of the run as
# "step N (`TEXT`)": the Nth line of mirel-explain's output with all its views
# is TEXT, its two leading blanks aside. Every such citation must still hold,
# so a change that adds, drops or moves an event cannot leave a lesson
# pointing at the wrong place.
# Usage: steps.sh MIREL_EXPLAIN EXAMPLES_DIR
set -u
explain=$1
dir=$2
failures=0
cited=0
for source in "$dir"/*.c; do
  trace=$("$explain" "$source" 2>&1)
  # The citations, one "N<TAB>TEXT" a line; a citation may wrap after "step".
  citations=$(perl -0777 -ne 'while (/\bsteps? (\d+)\s+\(`([^`]*)`\)/g) { print "$1\t$2\n" }' "$source")
  while IFS=$'\t' read -r n text; do
    [ -n "$n" ] || continue
    cited=$((cited + 1))
    line=$(printf '%s\n' "$trace" | sed -n "${n}p")
    line=${line#  }
    if [ "$line" != "$text" ]; then
      printf '%s: step %s is cited as\n  [%s]\nbut the run has\n  [%s]\n' "${source##*/}" "$n" "$text" "$line"
      failures=$((failures + 1))
    fi
  done <<<"$citations"
done
if [ "$cited" -eq 0 ]; then
  echo "no step is cited in $dir: the citation pattern no longer matches the lessons"
  exit 1
fi
[ "$failures" -eq 0 ]
