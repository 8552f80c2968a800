#!/usr/bin/env bash
# Builds every file of the American English voice from the pinned CMU
# Pronouncing Dictionary package: the converted dictionary (cmudict.txt), the
# inventory, the trained rules and the exception dictionary (dictionary.txt).
#
# usage: voices/american/build.sh [--full] [--train PROGRAM] [OUTDIR]
#   --full           dictionary.txt becomes the whole CMU dictionary instead of
#                    the entries that the rules get wrong
#   --train PROGRAM  the voxfront-train to use (default: build it with the
#                    default preset)
#   OUTDIR           where to write the files (default: this folder)
# Same input, same bytes: nothing written depends on the time or the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

full=0
train=""
out="$here"
while (($#)); do
  case "$1" in
    --full) full=1 ;;
    --train) train="$2"; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "build.sh: unknown option $1" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ -z "$train" ]]; then
  (cd "$repo" && cmake --preset default >/dev/null &&
     cmake --build --preset default --target voxfront-train >/dev/null)
  train="$repo/build/default/bin/voxfront-train"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# npm ci installs exactly the locked version and checks it against the lock
# file's sha512 integrity hash.
cp "$here/package.json" "$here/package-lock.json" "$work/"
(cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)

node "$here/make_data.mjs" "$work/node_modules/cmu-pronouncing-dictionary/index.js" \
  "$here/data" "$out"

"$train" "$out/cmudict.txt" -o "$out/rules.txt" --exceptions "$work/exceptions.txt"

if ((full)); then
  cp "$out/cmudict.txt" "$out/dictionary.txt"
else
  {
    echo "# The words of cmudict.txt that the rules in rules.txt do not pronounce exactly;"
    echo "# every other word of it is left to the rules. Made by build.sh; see README.md."
    cat "$work/exceptions.txt"
  } >"$out/dictionary.txt"
fi
