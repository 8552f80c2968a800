#!/usr/bin/env bash
# The voxfront program under valgrind's memcheck, end to end with a voice (the
# American one unless told) and a fast synthesizer command named after line 5:
#   tests/robustness/valgrind.sh [BUILD_DIR] [CONFIG]
# Fails on any memcheck error (invalid access, uninitialised use) or on memory
# "definitely lost" or "indirectly lost" at exit.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/default}
config=${2:-voices/american/american.ini}
cd "$root"  # the voice's configuration names its files from the repository root
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/text.txt" <<'TEXT'
Hello world, this is a test of the American voice.
The quick brown fox jumps over the lazy dog!
Numbers 123 and 4.56, \Tname tags, zyxwvut qwrtp.
  Bytes: é ü ñ, tabs	and carriage returns
TEXT
printf '\x01\x02 \xff\xfe\x80 ma\0x\n\n%0300d\nlast line without newline' 0 >>"$work/text.txt"
status=0
env "$(sed -n 5p "$config")=cat > /dev/null" valgrind --tool=memcheck --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --track-origins=yes \
  --log-file="$work/valgrind.txt" "$build/bin/voxfront" "$config" <"$work/text.txt" \
  >"$work/out.txt" 2>"$work/err.txt" || status=$?
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|in use at exit' \
  "$work/valgrind.txt" | sed 's/^==[0-9]*== *//'
echo "utterances echoed: $(grep -c '^; Target ' "$work/err.txt" || true), exit status $status"
if ((status != 0)); then
  cat "$work/valgrind.txt"
  echo "FAIL"
  exit 1
fi
echo "valgrind run passed"
