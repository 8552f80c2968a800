#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets:
#   tests/install/install_test.sh BUILD_DIR SOURCE_DIR CXX [FLAGS]
# FLAGS go to the compiler and linker of the consumer (the sanitizers of a
# sanitizer build). Fails at the first thing missing or wrong.
set -euo pipefail
build=$1
source=$2
cxx=$3
flags=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install failed"
}

programs=(voxfront voxfront-batch voxfront-check voxfront-insert voxfront-plot voxfront-train)
for program in "${programs[@]}"; do
  [[ -x $prefix/bin/$program ]] || fail "$program not installed"
  "$prefix/bin/$program" --version | grep -q "^$program [0-9]" || fail "$program --version"
  [[ -f $prefix/share/man/man1/$program.1 ]] || fail "no manual page for $program"
done
for page in voxfront-config voxfront-inventory voxfront-dictionary voxfront-rules voxfront-phonemes; do
  [[ -f $prefix/share/man/man5/$page.5 ]] || fail "no manual page $page(5)"
done
[[ -f $prefix/include/voxfront/driver/config.h ]] || fail "headers not under include/voxfront"
[[ ! -e $prefix/include/voxfront/driver/options.h ]] || fail "a program's header installed"

# The installed configurations name their data files by absolute paths, and
# keep every other line as the source tree's have it.
voices=$prefix/share/voxfront/voices
for config in "$source"/voices/*/*.ini; do
  installed=$voices/${config#"$source"/voices/}
  [[ -f $installed ]] || fail "$installed not installed"
  for line in 1 5; do
    [[ $(sed -n "${line}p" "$config") == $(sed -n "${line}p" "$installed") ]] ||
      fail "$installed: line $line changed"
  done
  cmp -s <(tail -n +6 "$config") <(tail -n +6 "$installed") ||
    fail "$installed: the lines after the fifth changed"
  for line in 2 3 4; do
    path=$(sed -n "${line}p" "$installed")
    [[ $path == "$prefix"/* && -f $path ]] || fail "$installed: line $line is $path"
  done
done

# One configuration rewritten, with voice options after the fifth line (a
# carriage return, trailing spaces, an empty line, a semicolon and brackets)
# and a data file that is not in the source tree, whose line stays as it is.
fixture=tests/data/install/options.ini
cmake -DVOXFRONT_CONFIG_SOURCE="$source/$fixture" -DVOXFRONT_CONFIG_RELATIVE="$fixture" \
  -DVOXFRONT_SOURCE_ROOT="$source" -DVOXFRONT_DATADIR=share -DCMAKE_INSTALL_PREFIX="$work/fixture" \
  -P "$source/cmake/install_voice.cmake" >/dev/null
{
  sed -n 1p "$source/$fixture"
  echo "$work/fixture/share/voxfront/tests/data/driver/inventory.txt"
  echo "$work/fixture/share/voxfront/tests/data/driver/dictionary.txt"
  tail -n +4 "$source/$fixture"
} | cmp -s - "$work/fixture/share/voxfront/$fixture" || fail "the rewriting of $fixture"

# Voices by name, from a folder that is neither the prefix nor the source
# tree, with nothing in $VOXFRONT_VOICES.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset VOXFRONT_VOICES
"$prefix/bin/voxfront" --list-voices >"$work/voices.txt"
printf 'american\t%s\namerican-full\t%s\narabic\t%s\ndutch\t%s\nfrench\t%s\nspanish\t%s\n' \
  "$voices/american/american.ini" "$voices/american/american-full.ini" \
  "$voices/arabic/arabic.ini" "$voices/dutch/dutch.ini" "$voices/french/french.ini" \
  "$voices/spanish/spanish.ini" | cmp -s - "$work/voices.txt" ||
  { cat "$work/voices.txt"; fail "--list-voices"; }
line="Hello world, this is voxfront."
echo "$line" | VOXFRONT_AMERICAN="cat > $work/sent.txt" "$prefix/bin/voxfront" american \
  >"$work/out.txt" 2>"$work/echo.txt" || fail "voxfront american failed: $(cat "$work/echo.txt")"
[[ $(cat "$work/out.txt") == $'Wait while loading data\nReady:' ]] || fail "voxfront's progress"
echo "$line" | "$prefix/bin/voxfront-batch" american.ini >"$work/batch.txt"
cmp -s "$work/batch.txt" "$work/sent.txt" || fail "voxfront sent what voxfront-batch does not write"
cmp -s "$work/batch.txt" "$work/echo.txt" || fail "voxfront's echo"
grep -q "^; Target $line\$" "$work/batch.txt" || fail "no utterance text"
"$prefix/bin/voxfront-check" french >/dev/null || fail "voxfront-check french"

# A consumer through the CMake package...
cmake -S "$source/tests/install/consumer" -B "$work/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/consumer.log" 2>&1 &&
  cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "find_package consumer"; }
"$work/consumer/consumer" "$voices/american/american.ini" "$line" | cmp -s - "$work/batch.txt" ||
  fail "the find_package consumer's text"

# ... and through pkg-config.
pc=$(dirname "$(find "$prefix" -name voxfront.pc | head -n 1)")
[[ -n $pc ]] || fail "no voxfront.pc"
read -r -a pc_flags <<<"$(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs voxfront)"
read -r -a extra <<<"$flags"
"$cxx" -std=c++20 "${extra[@]}" "$source/tests/install/consumer/main.cpp" "${pc_flags[@]}" \
  -o "$work/pc-consumer" || fail "pkg-config consumer"
"$work/pc-consumer" "$voices/american/american.ini" "$line" | cmp -s - "$work/batch.txt" ||
  fail "the pkg-config consumer's text"
[[ $(PKG_CONFIG_PATH=$pc pkg-config --modversion voxfront) == \
   $("$prefix/bin/voxfront" --version | cut -d' ' -f2) ]] || fail "pkg-config version"
echo "install test passed"
