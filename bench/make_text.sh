#!/usr/bin/env bash
# Writes the English benchmark text: lines of the fortune files of Debian's
# `fortunes` package (BSD licence, see the package's copyright file),
# taken in a fixed order, without the "%" separator lines, empty lines and
# backspace overstrikes, up to the line that reaches WORDS words.
#
#   bench/make_text.sh OUT [WORDS]     (WORDS defaults to 100000)
#
# Same package version, same bytes.
set -euo pipefail

out=${1:?usage: bench/make_text.sh OUT [WORDS]}
words=${2:-100000}
dir=/usr/share/games/fortunes
files=(literature wisdom science people work politics art education computers)

for f in "${files[@]}"; do
  if [[ ! -r $dir/$f ]]; then
    echo "make_text: $dir/$f missing; install the fortunes package (apt-get install fortunes)" >&2
    exit 1
  fi
done

(cd "$dir" && cat "${files[@]}") |
  LC_ALL=C sed -e 's/.\x08//g' -e 's/\r$//' | LC_ALL=C tr -d '\010' |
  LC_ALL=C awk -v limit="$words" '
    total >= limit || $0 == "%" || NF == 0 { next }
    { print; total += NF }
    END { if (total < limit) { print "make_text: only " total " words" > "/dev/stderr"; exit 1 } }
  ' >"$out"
