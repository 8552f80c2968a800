#!/usr/bin/env bash
# Prints the include graph by folder and fails when a folder includes one
# above it. The layers, lowest first (see docs/architecture.md):
#
#   base; phonemes, inventory; text; voice; languages; normalise; driver;
#   tools; tests, bench
#
# A folder may include its own files and those of any folder below it, except
# normalise (the text stage), which may use base and, of voice, only the
# interface it implements (voice/text_stage.h). Two folders of one layer may
# not include each other both ways.
#
#   scripts/include-graph.sh [ROOT]     (ROOT defaults to the repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A rank=(
  [base]=0 [phonemes]=1 [inventory]=1 [text]=2 [voice]=3 [languages]=4 [normalise]=5
  [driver]=6 [tools]=7 [tests]=8 [bench]=8
)

# The folder a source file belongs to: its folder under src/, or tools,
# tests or bench.
folder_of() {
  case $1 in
    src/*) local rest=${1#src/}; echo "${rest%%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

declare -A edges=() examples=()
while IFS= read -r -d '' file; do
  from=$(folder_of "$file")
  [[ -n ${rank[$from]+x} ]] || continue
  while IFS= read -r included; do
    # Only includes of library headers ("text/decision.h") are edges; a
    # tool's or a test's own headers are not.
    to=${included%%/*}
    [[ $included == */* && -n ${rank[$to]+x} && -f src/$included ]] || continue
    [[ $to == "$from" ]] && continue
    # the text stage implements the voice's interface and uses nothing else of it
    [[ $from == normalise && $included == voice/text_stage.h ]] && continue
    edges["$from $to"]=$((${edges["$from $to"]:-0} + 1))
    [[ -n ${examples["$from $to"]+x} ]] || examples["$from $to"]="$file includes $included"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src tools tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

status=0
while IFS= read -r edge; do
  [[ -n $edge ]] || continue
  read -r from to <<<"$edge"
  line="$from -> $to (${edges[$edge]} includes)"
  if ((rank[$to] > rank[$from])); then
    line+="  UPWARD: ${examples[$edge]}"
    status=1
  elif [[ $from == normalise && $to != base ]]; then
    line+="  NOT ALLOWED: normalise may use base and voice/text_stage.h only: ${examples[$edge]}"
    status=1
  elif ((rank[$to] == rank[$from])) && [[ -n ${edges["$to $from"]+x} ]]; then
    line+="  BOTH WAYS: ${examples[$edge]}"
    status=1
  fi
  echo "$line"
done < <(for edge in "${!edges[@]}"; do
  read -r from to <<<"$edge"
  printf '%d %s %d %s\n' "${rank[$from]}" "$from" "${rank[$to]}" "$to"
done | sort -k1,1n -k2,2 -k3,3n -k4,4 | cut -d' ' -f2,4)

if ((status == 0)); then
  echo "include graph: no folder includes one above it"
else
  echo "include graph: faulty edges above" >&2
fi
exit $status
