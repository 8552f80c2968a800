# shellcheck shell=bash
# Steps that the Spanish and Dutch voice builds share; their build.sh sources
# this file after setting `root` (the repository) and `work` (a scratch
# folder that it removes).
# shellcheck disable=SC2154

# The Python tools: the shared ones here and the language module of the voice
# in the folder named by $1.
voice_python() {
  local language_tools="$1"
  shift
  PYTHONPATH="$language_tools:$root/voices/tools" python3 -B "$@"
}

# Stops with the packages to install when a file that the build reads is
# missing: voice_require "PACKAGES" FILE...
voice_require() {
  local packages="$1"
  shift
  local f
  for f in "$@"; do
    if [[ ! -e "$f" ]]; then
      echo "build.sh: $f missing: apt-get install $packages" >&2
      exit 1
    fi
  done
}

# The installed version of a Debian package.
voice_version() { dpkg-query -W -f='${Version}' "$1"; }

# The trainer: the one named (by --train or VOXFRONT_TRAIN), or the default
# preset's, built first.
voice_trainer() {
  local named="$1"
  if [[ -n "$named" ]]; then
    [[ -x "$named" ]] || { echo "build.sh: $named is not a program" >&2; exit 1; }
    echo "$named"
    return
  fi
  (cd "$root" && cmake --preset default >/dev/null &&
     cmake --build --preset default --target voxfront-train >/dev/null)
  echo "$root/build/default/bin/voxfront-train"
}

# Compiles the espeak-ng programs of the French voice (transcribe, durations)
# and the ICU number words (spellout) into $work.
voice_compile_tools() {
  cc -O2 -o "$work/transcribe" "$root/voices/french/tools/transcribe.c" -lespeak-ng
  cc -O2 -o "$work/durations" "$root/voices/french/tools/durations.c" -lespeak-ng -lm
  # shellcheck disable=SC2046
  c++ -O2 -std=c++17 -o "$work/spellout" "$root/voices/tools/spellout.cpp" \
    $(pkg-config --cflags --libs icu-i18n icu-uc)
}
