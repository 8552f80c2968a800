#!/usr/bin/env bash
# Rebuilds the American voice into a temporary folder and compares every file
# with the committed one. Needs node, npm and the package registry; when the
# registry cannot be reached it says so and checks what it can without it:
# the rules and the exception dictionary trained again from the committed
# cmudict.txt.
#
# usage: voices/american/check.sh [--train PROGRAM]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
files=(cmudict.txt inventory.txt rules.txt dictionary.txt)
build_status=0
"$here/build.sh" "$@" "$tmp" 2>"$tmp/build.log" || build_status=$?
if ((build_status == 3)); then
  cat "$tmp/build.log" >&2
  echo "check.sh: WARNING: the package could not be fetched and verified; checking the training step only" >&2
  "$here/build.sh" --offline "$@" "$tmp" 2>"$tmp/build.log" || { cat "$tmp/build.log" >&2; exit 1; }
  files=(rules.txt dictionary.txt)
elif ((build_status != 0)); then
  cat "$tmp/build.log" >&2
  exit 1
fi
status=0
for f in "${files[@]}"; do
  if ! cmp -s "$tmp/$f" "$here/$f"; then
    echo "check.sh: voices/american/$f differs from a fresh build" >&2
    status=1
  fi
done
if ((status == 0)); then echo "check.sh: the American voice matches a fresh build (${files[*]})"; fi
exit $status
