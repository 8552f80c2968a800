#!/usr/bin/env bash
# Rebuilds a voice made by voices/tools into a temporary folder and compares
# every file with the committed one; the check.sh of the Spanish and Dutch
# voices run it.
#
#   check_voice.sh VOICE TEXT [--train PROGRAM]
#
# VOICE is the voice's folder (voices/spanish), TEXT its test text
# (tests/data/spanish/reference.txt), both from the repository root. The
# Debian packages that the build reads must be installed (scripts/setup.sh
# installs them); when their versions differ from those that the committed
# dictionary names, the same bytes cannot be expected: the check says so and
# compares nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
voice="$1"
text="$2"
shift 2
name="$(basename "$voice")"

# The packages and versions that the committed dictionary was built from, on
# the comment line after "Built from:".
built_from="$(sed -n '/Built from:$/{n;s/^# //;s/\.$//;p;q}' "$root/$voice/dictionary.txt")"
if [[ -z "$built_from" ]]; then
  echo "check.sh: $voice/dictionary.txt does not name its sources" >&2
  exit 1
fi
missing=()
changed=()
IFS=',' read -ra sources <<<"$built_from"
for source in "${sources[@]}"; do
  read -r package version <<<"$source"
  installed="$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null || true)"
  if [[ -z "$installed" ]]; then
    missing+=("$package")
  elif [[ "$installed" != "$version" ]]; then
    changed+=("$package $version (installed: $installed)")
  fi
done
if ((${#missing[@]})); then
  echo "check.sh: cannot rebuild the ${name^} voice: apt-get install ${missing[*]} libespeak-ng-dev" >&2
  exit 1
fi
if ((${#changed[@]})); then
  printf 'check.sh: WARNING: the %s voice was built from other package versions: %s; not compared\n' \
    "${name^}" "$(IFS=';'; echo "${changed[*]}")" >&2
  exit 0
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if ! "$root/$voice/build.sh" "$@" "$tmp" 2>"$tmp/build.log"; then
  cat "$tmp/build.log" >&2
  exit 1
fi
status=0
for f in inventory.txt dictionary.txt rules.txt; do
  if ! cmp -s "$tmp/$f" "$root/$voice/$f"; then
    echo "check.sh: $voice/$f differs from a fresh build" >&2
    status=1
  fi
done
if ! cmp -s "$tmp/$(basename "$text")" "$root/$text"; then
  echo "check.sh: $text differs from a fresh build" >&2
  status=1
fi
if ((status == 0)); then
  echo "check.sh: the ${name^} voice matches a fresh build (inventory, dictionary, rules, $text)"
fi
exit $status
