#!/usr/bin/env bash
# Builds every file of the American English voice from the pinned CMU
# Pronouncing Dictionary package: the converted dictionary (cmudict.txt), the
# inventory, the trained rules and the exception dictionary (dictionary.txt).
#
# usage: voices/american/build.sh [--full] [--offline] [--train PROGRAM] [OUTDIR]
#   --full           dictionary.txt becomes the whole CMU dictionary instead of
#                    the entries that the rules get wrong
#   --offline        take cmudict.txt and inventory.txt as committed instead of
#                    making them from the package (no network needed)
#   --train PROGRAM  the voxfront-train to use (default: build it with the
#                    default preset)
#   OUTDIR           where to write the files (default: this folder)
# Same input, same bytes: nothing written depends on the time or the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

full=0
offline=0
train=""
out="$here"
while (($#)); do
  case "$1" in
    --full) full=1 ;;
    --offline) offline=1 ;;
    --train) train="$2"; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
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

if ((offline)); then
  # The converted dictionary and the inventory as committed; only the
  # training step runs again.
  [[ "$out" == "$here" ]] || cp "$here/cmudict.txt" "$here/inventory.txt" "$out/"
else
  # npm ci installs exactly the locked version and checks it against the lock
  # file's sha512 integrity hash. A registry that does not answer is tried
  # again a few times before the build gives up.
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  for attempt in 1 2 3; do
    if (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error \
        --fetch-retries=2 --fetch-retry-mintimeout=2000 --fetch-retry-maxtimeout=10000 >/dev/null); then
      break
    fi
    if ((attempt == 3)); then
      echo "build.sh: npm ci failed: the package could not be fetched and verified" >&2
      exit 3
    fi
    sleep $((attempt * 5))
  done

  node "$here/make_data.mjs" "$work/node_modules/cmu-pronouncing-dictionary/index.js" \
    "$here/data" "$out"
fi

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
