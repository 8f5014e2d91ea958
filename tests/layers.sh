#!/usr/bin/env bash
# The folders of src/ stand on each other in floors; no file includes a header from a floor
# above its own. Battle and places share a floor and may use each other.
#   bash tests/layers.sh <buildDir> <sourceDir>
set -u
src=$2/src
fail=0
floor() {
  case $1 in
    base) echo 0 ;; maths) echo 1 ;; platform) echo 2 ;; state) echo 3 ;; notation|sound) echo 4 ;; map) echo 5 ;;
    dialogs) echo 6 ;; battle|places) echo 7 ;; flow) echo 8 ;; app) echo 9 ;; *) echo "" ;;
  esac
}
for dir in "$src"/*/; do
  name=$(basename "$dir")
  mine=$(floor "$name")
  [ -n "$mine" ] || { echo "FAIL: src/$name is on no floor; give it one in tests/layers.sh"; fail=1; continue; }
  while IFS=: read -r file line include; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$include")
    theirs=$(floor "$target")
    [ -n "$theirs" ] || continue
    if [ "$theirs" -gt "$mine" ]; then
      echo "FAIL: ${file#$2/}:$line includes $target/ from the floor above: $include"
      fail=1
    fi
  done < <(grep -rn --include=*.h --include=*.cpp -E '^#include "[a-z_]+/' "$dir")
done
[ $fail -eq 0 ] && echo "PASS: every folder stands only on the floors below it"
exit $fail
