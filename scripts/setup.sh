#!/usr/bin/env bash
# Installs what building, running and testing voxfront needs on a fresh Debian
# machine; with --dev also the developer's extras that CI uses: clang and its
# fuzzing runtime, clang-format, valgrind, Google Benchmark, lld (the release
# preset's link layout) and eSpeak NG (for bench/compare.sh), the word lists
# and texts that the Spanish and Dutch voices are rebuilt from (their
# check.sh), and node with npm (voices/american/check.sh) unless a node is
# there already. Safe to run again: packages already present are left alone.
#   scripts/setup.sh [--dev]
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev pkgconf groff-base libicu-dev
          nlohmann-json3-dev)
dev_packages=(clang libclang-rt-14-dev clang-format valgrind libbenchmark-dev lld espeak-ng
              libespeak-ng-dev python3
              # what voices/spanish/check.sh and voices/dutch/check.sh rebuild from
              wspanish hunspell-es hunspell-tools debian-reference-es wdutch debian-faq-nl)
for arg in "$@"; do
  case $arg in
    --dev)
      packages+=("${dev_packages[@]}")
      # A node from elsewhere (with its own npm) is left as it is.
      command -v npm >/dev/null || packages+=(nodejs npm)
      ;;
    -h | --help)
      sed -n '2,9s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    *)
      echo "setup.sh: unknown option $arg" >&2
      echo "Usage: scripts/setup.sh [--dev]" >&2
      exit 1
      ;;
  esac
done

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
