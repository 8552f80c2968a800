#!/usr/bin/env bash
# Checks every shipped voice: voxfront-check must find nothing that fails at
# run time, and each voice's own check.sh must rebuild it byte for byte.
# Run after the default preset has been built.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/bin
status=0
for config in voices/*/*.ini; do
  echo "== voxfront-check $config"
  if ! "$bin/voxfront-check" "$config" | tail -n 1; then status=1; fi
done
for check in voices/*/check.sh; do
  echo "== $check"
  if ! "$check" --train "$bin/voxfront-train"; then status=1; fi
done
exit $status
