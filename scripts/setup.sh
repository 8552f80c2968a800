#!/usr/bin/env bash
# Installs what building and testing voxfront needs on a fresh Debian machine.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev clang
          libclang-rt-14-dev clang-format valgrind
          # what voices/spanish/check.sh and voices/dutch/check.sh rebuild from
          python3 pkg-config libicu-dev espeak-ng libespeak-ng-dev wspanish hunspell-es
          hunspell-tools debian-reference-es wdutch debian-faq-nl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
