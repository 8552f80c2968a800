#!/usr/bin/env bash
# Rebuilds the Arabic voice into a temporary folder and compares every file
# with the committed one, then checks the table of words that covers the
# voice's rules (tests/data/arabic/words.tsv) against tools/pronounce.py and
# the rebuilt dictionary. Needs python3, espeak-ng and libespeak-ng-dev.
#
# usage: voices/arabic/check.sh [--train PROGRAM]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$here/build.sh" "$@" "$tmp" 2>"$tmp/build.log"; then
  cat "$tmp/build.log" >&2
  exit 1
fi
status=0
files=(inventory.txt dictionary.txt rules.txt)
for f in "${files[@]}"; do
  if ! cmp -s "$tmp/$f" "$here/$f"; then
    echo "check.sh: voices/arabic/$f differs from a fresh build" >&2
    status=1
  fi
done
if ! python3 -B "$here/tools/pronounce.py" --check "$repo/tests/data/arabic/words.tsv" \
    "$tmp/dictionary.txt" >"$tmp/table.log"; then
  cat "$tmp/table.log" >&2
  status=1
fi
if ((status == 0)); then
  echo "check.sh: the Arabic voice matches a fresh build (${files[*]}); tests/data/arabic/words.tsv agrees"
fi
exit $status
