#!/usr/bin/env bash
# Rebuilds the Spanish voice into a temporary folder and compares every file,
# and the test text, with the committed one. Needs the Debian packages that
# build.sh reads, at the versions that dictionary.txt names.
#
# usage: voices/spanish/check.sh [--train PROGRAM]
exec "$(dirname "$0")/../tools/check_voice.sh" voices/spanish tests/data/spanish/reference.txt "$@"
