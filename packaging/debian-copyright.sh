#!/bin/sh
# Writes the package's copyright file in Debian's machine-readable format
# from LICENSE, the one place the licence, its years and holder are kept.
#   debian-copyright.sh LICENSE OUTPUT
set -eu
[ $# -eq 2 ] || { echo "usage: $0 LICENSE OUTPUT" >&2; exit 2; }
text=$(awk '
NR == 1 { if ($0 != "MIT License") { print FILENAME ": not the MIT licence" > "/dev/stderr"; exit 1 }; next }
!notice && /^Copyright \(c\) / { notice = substr($0, 15); next }
!notice { next }
!started && /^$/ { next }
{ started = 1; body = body (length($0) ? " " $0 : " .") "\n" }
END {
    if (!notice || !started) { print FILENAME ": no copyright line or no licence text" > "/dev/stderr"; exit 1 }
    print "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    print "Upstream-Name: mirel"
    print ""
    print "Files: *"
    print "Copyright: " notice
    print "License: Expat"
    printf "%s", body
}' "$1")
printf '%s\n' "$text" > "$2"
