#!/usr/bin/env bash
# A lesson in examples/ sends its reader to a moment of the run as
# "step N (`TEXT`)": the Nth line of mirel-explain's output with all its views
# is TEXT, its two leading blanks aside; a TEXT ending in " ..." is the start
# of a line too long to quote. Every such citation must still hold, and every
# "step N" must carry one, so a change that adds, drops or moves an event
# cannot leave a lesson pointing at the wrong place. The lessons together
# cite every kind of event the views and the trace have, so each kind's
# numbering is checked.
# Usage: steps.sh MIREL_EXPLAIN EXAMPLES_DIR
set -u
explain=$1
dir=$2
failures=0
cited=0
declare -A kinds_cited=()
for source in "$dir"/*.c; do
  name=${source##*/}
  trace=$("$explain" "$source" 2>&1)
  # One "N<TAB>TEXT" a line for each mention of a step; TEXT is empty when
  # the mention cites nothing. A citation may wrap after "step".
  mentions=$(perl -0777 -ne 'while (/\bsteps? (\d+)(\s+\(`([^`]*)`\))?/gi) {
      print "$1\t", (defined $2 ? "=$3" : ""), "\n" }' "$source")
  while IFS=$'\t' read -r n text; do
    [ -n "$n" ] || continue
    if [ -z "$text" ]; then
      printf '%s: step %s is named without the text of its line\n' "$name" "$n"
      failures=$((failures + 1))
      continue
    fi
    text=${text#=}
    cited=$((cited + 1))
    line=$(printf '%s\n' "$trace" | sed -n "${n}p")
    line=${line#  }
    kinds_cited[${text%% *}]=1
    if [[ $text == *" ..." ]]; then
      prefix=${text% ...}
      [ "${line:0:${#prefix}}" = "$prefix" ] && continue
    elif [ "$line" = "$text" ]; then
      continue
    fi
    printf '%s: step %s is cited as\n  [%s]\nbut the run has\n  [%s]\n' "$name" "$n" "$text" "$line"
    failures=$((failures + 1))
  done <<<"$mentions"
done
if [ "$cited" -eq 0 ]; then
  echo "no step is cited in $dir: the citation pattern no longer matches the lessons"
  exit 1
fi
for kind in read token expr call return tree Line; do
  if [ -z "${kinds_cited[$kind]+set}" ]; then
    echo "no lesson cites a step whose line begins with \"$kind\""
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
