#!/bin/sh
# Writes the package's changelog in Debian's format, compressed as Debian
# wants it (gzip -9n), from CHANGELOG.md: each released version's section
# becomes one entry and its list items the entry's items; the Unreleased
# section is left out. Fails when the newest released version is not the
# project's or when CHANGELOG.md strays from the form it documents.
#   debian-changelog.sh CHANGELOG.md VERSION MAINTAINER OUTPUT.gz
set -eu
[ $# -eq 4 ] || { echo "usage: $0 CHANGELOG.md VERSION MAINTAINER OUTPUT.gz" >&2; exit 2; }
text=$(awk -v version="$2" -v maintainer="$3" '
function fail(why) { printf "%s:%d: %s\n", FILENAME, NR, why > "/dev/stderr"; failed = 1; exit 1 }
function put(line) {
    if (length(line) > 80) fail("longer than 80 characters in the Debian changelog: " line)
    print line
}
# The day of the week of a date, 0 for Sunday (Sakamoto).
function weekday(y, m, d,   t) {
    split("0 3 2 5 0 3 5 1 4 6 2 4", t, " ")
    if (m < 3) y -= 1
    return (y + int(y / 4) - int(y / 100) + int(y / 400) + t[m] + d) % 7
}
function close_entry() {
    if (!open) return
    if (!items) fail("version " entry " has no items")
    put("")
    put(" -- " maintainer "  " stamp)
    open = 0
}
BEGIN {
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
    split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
}
/^## Unreleased$/ { close_entry(); skipping = 1; next }
/^## / {
    close_entry()
    if ($0 !~ /^## [0-9]+\.[0-9]+\.[0-9]+ - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)
        fail("a version heading is \"## X.Y.Z - YYYY-MM-DD\" or \"## Unreleased\"")
    entry = $2
    if (!released++ && entry != version) fail("the newest released version is " entry ", the project is " version)
    split($4, ymd, "-")
    stamp = sprintf("%s, %02d %s %04d 00:00:00 +0000", days[weekday(ymd[1] + 0, ymd[2] + 0, ymd[3] + 0) + 1],
                    ymd[3], months[ymd[2] + 0], ymd[1])
    if (released > 1) put("")
    put("mirel (" entry ") unstable; urgency=medium")
    put("")
    open = 1; items = 0; skipping = 0
    next
}
skipping || !released { next }
/^$/ { next }
/^- / { put("  * " substr($0, 3)); items++; next }
/^  +- / { put("  " $0); next }
/^  +[^ ]/ { put("  " $0); next }
{ fail("a version section holds only list items and their indented continuations") }
END {
    if (failed) exit 1
    close_entry()
    if (!released) fail("no released version")
}' "$1")
printf '%s\n' "$text" | gzip -9n > "$4"
