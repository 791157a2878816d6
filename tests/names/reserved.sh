#!/usr/bin/env bash
# No file or folder of the project has a name that Windows reserves for a
# device (nul, con, aux, prn, com1 to com9, lpt1 to lpt9, in any case and
# with any extension): on Windows such a file cannot be checked out, and a
# program that opens it reads the device. The project's files are git's
# when the tree is a checkout, else every file but the build folders'.
#   reserved.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path ./.git -prune -o -path './build*' -prune -o -name node_modules -prune -o -type f -print |
          sed 's|^\./||')
fi
[ -n "$files" ] || { echo "no files found under $1"; exit 2; }
reserved=$(printf '%s\n' "$files" | tr '/' '\n' | sort -u |
           grep -iE '^(nul|con|aux|prn|com[1-9]|lpt[1-9])( *\..*)?$')
if [ -n "$reserved" ]; then
  echo "names that Windows reserves:"
  printf '%s\n' "$files" | grep -iE '(^|/)(nul|con|aux|prn|com[1-9]|lpt[1-9])( *\.[^/]*)?(/|$)'
  exit 1
fi
echo "ok   $(printf '%s\n' "$files" | wc -l) files, no name that Windows reserves"
