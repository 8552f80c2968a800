#!/usr/bin/env bash
# Rebuilds the Dutch voice into a temporary folder and compares every file,
# and the test text, with the committed one. Needs the Debian packages that
# build.sh reads, at the versions that dictionary.txt names.
#
# usage: voices/dutch/check.sh [--train PROGRAM]
exec "$(dirname "$0")/../tools/check_voice.sh" voices/dutch tests/data/dutch/faq.txt "$@"
