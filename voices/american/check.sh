#!/usr/bin/env bash
# Rebuilds the American voice into a temporary folder and compares every file
# with the committed one. Needs node, npm and the package registry.
#
# usage: voices/american/check.sh [--train PROGRAM]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$here/build.sh" "$@" "$tmp" 2>"$tmp/build.log" || { cat "$tmp/build.log" >&2; exit 1; }
status=0
for f in cmudict.txt inventory.txt rules.txt dictionary.txt; do
  if ! cmp -s "$tmp/$f" "$here/$f"; then
    echo "check.sh: voices/american/$f differs from a fresh build" >&2
    status=1
  fi
done
if ((status == 0)); then echo "check.sh: the American voice matches a fresh build"; fi
exit $status
