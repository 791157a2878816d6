#!/usr/bin/env bash
# Faults around the run: standard output that cannot be written, sources
# that open but cannot be read, and memory that must not grow with the input.
#   faults.sh MIREL PEAK_MEMORY MIREL_EXPLAIN
set -u
mirel=$1 peak_memory=$2 explain=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passes=0

check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passes=$((passes + 1)); else echo "FAIL: $name"; failures=$((failures + 1)); fi
}

# One small valid function: its parameter stays in the global scope and
# every later copy passes over it, so no table fills however often it repeats.
printf 'f(a)\nint a;\n{\nint y;\ny = a + 1;\n}\n' > "$work/unit.c"
cp "$work/unit.c" "$work/1mb.c"
while [ "$(stat -c %s "$work/1mb.c")" -lt 1048576 ]; do
  cat "$work/1mb.c" "$work/1mb.c" > "$work/next.c" && mv "$work/next.c" "$work/1mb.c"
done

# Standard output on a full device: status 1 and one line on standard error.
"$mirel" "$work/unit.c" > /dev/full 2> "$work/err"; rc=$?
check "full device: status" [ $rc -eq 1 ]
check "full device: message" [ "$(wc -l < "$work/err")" -eq 1 ]
check "full device: the trace is named" [ "$(cat "$work/err")" = "mirel: cannot write the trace to standard output" ]

# Standard output closed.
"$mirel" "$work/unit.c" >&- 2> "$work/err"; rc=$?
check "closed output: status" [ $rc -eq 1 ]
check "closed output: message" [ "$(wc -l < "$work/err")" -eq 1 ]

# A pipe whose reader goes away while the trace is still being written.
"$mirel" "$work/1mb.c" 2> "$work/err" | head -c 10 > /dev/null; rc=${PIPESTATUS[0]}
check "closed pipe: status" [ $rc -eq 1 ]
check "closed pipe: message" [ "$(wc -l < "$work/err")" -eq 1 ]

# mirel-explain writes through the same buffer: the same faults, told in its own name.
for views in --steps ""; do
  "$explain" $views "$work/unit.c" > /dev/full 2> "$work/err"; rc=$?
  check "explain $views, full device" [ $rc -eq 1 -a "$(cat "$work/err")" = "mirel-explain: cannot write the trace to standard output" ]
  "$explain" $views "$work/1mb.c" 2> "$work/err" | head -c 10 > /dev/null; rc=${PIPESTATUS[0]}
  check "explain $views, closed pipe" [ $rc -eq 1 -a "$(cat "$work/err")" = "mirel-explain: cannot write the trace to standard output" ]
done

# What is written before any trace, into a full device: the usage line and a
# file that cannot be opened, and mirel-explain's help, version and table.
"$mirel" > /dev/full 2> "$work/err"; rc=$?
check "usage line, full device" [ $rc -eq 1 -a "$(cat "$work/err")" = "mirel: cannot write the message to standard output" ]
"$mirel" "$work/gone.c" > /dev/full 2> "$work/err"; rc=$?
check "file error, full device" [ $rc -eq 1 -a "$(cat "$work/err")" = "mirel: cannot write the message to standard output" ]
for answer in "--help:help" "--version:version" "--precedence:table of f and g"; do
  "$explain" "${answer%%:*}" > /dev/full 2> "$work/err"; rc=$?
  check "explain ${answer%%:*}, full device" \
    [ $rc -eq 1 -a "$(cat "$work/err")" = "mirel-explain: cannot write the ${answer#*:} to standard output" ]
  "$explain" "${answer%%:*}" >&- 2> "$work/err"; rc=$?
  check "explain ${answer%%:*}, closed output" \
    [ $rc -eq 1 -a "$(cat "$work/err")" = "mirel-explain: cannot write the ${answer#*:} to standard output" ]
done

# Sources that cannot be read: a dangling link, and a file that opens but
# fails its first read.
ln -s "$work/gone.c" "$work/link.c"
out=$("$mirel" "$work/link.c"); rc=$?
check "dangling link" [ $rc -eq 1 -a "$out" = "The file $work/link.c was not opened" ]
out=$("$mirel" /proc/self/mem); rc=$?
check "unreadable file" [ $rc -eq 1 -a "$out" = "The file /proc/self/mem was not opened" ]

# A file removed after it was opened is still read to its end.
cp "$work/unit.c" "$work/vanishing.c"
exec 3< "$work/vanishing.c"
rm "$work/vanishing.c"
out=$("$mirel" /dev/fd/3); rc=$?
exec 3<&-
check "file removed after opening" [ $rc -eq 0 -a "$(printf '%s\n' "$out" | tail -n 1)" = "Main:  END OF FILE." ]

# Peak memory: the same for 1 MB and 100 MB of input, within 300 KB.
# peak_memory measures each run with the same address layout and on one
# processor, so the figure does not move from run to run or with the load.
for _ in $(seq 84); do cat "$work/1mb.c"; done > "$work/100mb.c"
read -r small small_rc < <("$peak_memory" "$mirel" "$work/1mb.c")
read -r large large_rc < <("$peak_memory" "$mirel" "$work/100mb.c")
echo "peak resident memory: ${small} KB for 1 MB, ${large} KB for $(( $(stat -c %s "$work/100mb.c") / 1048576 )) MB"
check "large inputs run clean" [ "$small_rc" -eq 0 -a "$large_rc" -eq 0 ]
check "memory does not grow with the input" [ $((large - small)) -le 300 -a $((small - large)) -le 300 ]

echo "faults: $passes passed, $failures failed"
[ $failures -eq 0 ]
