#!/usr/bin/env bash
# Fails when a source file includes a folder of a higher layer than its own.
# Layers, lowest first (a layer may include its own and every lower one):
#   platform schemas framework battle net server battle_client lobby services devtools prototype app
# Tools may use the layers up to the server (the harness runs the progression rules too); tests and
# benchmarks may use everything.
# Inside a layer: platform's engine and small libraries never include its backends (sdl/, net/,
# services/), and framework/core/ includes nothing of the framework outside core/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

layers=(platform schemas framework battle net server battle_client lobby services devtools prototype app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
rank[tools]=${rank[server]}

failures=0
report() {
  echo "layer check: $1 includes \"$2\" ($3)"
  failures=$((failures + 1))
}

while IFS= read -r file; do
  own=${file%%/*}
  [ -n "${rank[$own]+x}" ] || continue
  while IFS= read -r included; do
    target=${included%%/*}
    [ -n "${rank[$target]+x}" ] || continue
    [ "$target" = tools ] && [ "$own" != tools ] && { report "$file" "$included" "tools are not a library layer"; continue; }
    if [ "${rank[$target]}" -gt "${rank[$own]}" ]; then
      report "$file" "$included" "$target is above $own"
      continue
    fi
    case "$file" in
      platform/sdl/* | platform/net/* | platform/services/*) ;;
      platform/*)
        case "$included" in
          platform/sdl/* | platform/net/* | platform/services/*) report "$file" "$included" "a platform backend" ;;
        esac ;;
      framework/core/*)
        case "$included" in
          framework/core/*) ;;
          framework/*) report "$file" "$included" "framework/core holds only what every module uses" ;;
        esac ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' '*.hpp' '*.cc')

if [ "$failures" -gt 0 ]; then
  echo "layer check: $failures upward include(s)"
  exit 1
fi
echo "layer check: passed"
