#!/usr/bin/env bash
# The stages form floors, and no include points up a floor or sideways to
# another folder of the same floor: output/ at the bottom, then lexer/, then
# symbols/ and expr/, then parser/, driver/, and the companions on top.
#   check.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
declare -A floor=([output]=0 [lexer]=1 [symbols]=2 [expr]=2 [parser]=3 [driver]=4 [explain]=5 [web]=6)
bad=0
for dir in "${!floor[@]}"; do
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$hit")
    [ "$target" = "$dir" ] && continue
    if [ -z "${floor[$target]+set}" ]; then
      echo "$file includes $target/, a folder of no known floor"; bad=1
    elif [ "${floor[$target]}" -ge "${floor[$dir]}" ]; then
      echo "$file (floor ${floor[$dir]}) includes $target/ (floor ${floor[$target]})"; bad=1
    fi
  done < <(grep -H -E '^#include "[a-z_]+/' "$dir"/*.cpp "$dir"/*.h 2>/dev/null || true)
done
[ $bad -eq 0 ] && echo "every include points down a floor"
exit $bad
