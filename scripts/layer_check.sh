#!/usr/bin/env bash
# Fails when a source file includes a folder of a higher layer than its own, or a higher-ranked
# sub-folder of its own layer.
# Layers, lowest first (a layer may include its own and every lower one):
#   platform schemas framework battle progression net server battle_client lobby services devtools prototype app
# progression/ holds the player-progression rules that the servers and the client share.
# Tools may use the layers up to server (the harness runs the progression rules, and makes robot
# accounts as the lobby does to measure them); tests and benchmarks may use everything.
# Inside a layer, listed in sub_ranks, the sub-folders have ranks too, lowest first ("." is the
# layer's own top folder): a sub-folder includes only its own and lower ones, and a sub-folder
# missing from the list fails until it gets its rank. A sub-folder listed there under its own path
# (platform/engine) ranks its own sub-folders the same way. So platform's engine and small libraries
# never include its backends (sdl/, net/, services/), and framework/core/ includes nothing of the
# framework outside core/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

layers=(platform schemas framework battle progression net server battle_client lobby services devtools prototype app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
rank[tools]=${rank[server]}

declare -A sub_ranks=(
  [platform]="containers fix64 random text proto engine services net sdl"
  [platform/engine]="system assets prefs scene audio input canvas anim templates"
  [framework]="core utils analytics statemachine root event native sharedata subsystem resources storage config audio pool ui scene game"
  [battle]="config geometry random frame common property unit wave context core player ai tick"
  [battle_client]="view map display driver windows scene"
  [server]=". battle lobby host"
  [lobby]="common matching login . cards guide rewards medalroad giftpack shop pass playtimes widgets idle main scene flow"
  [services]="kit analytics ads"
  [devtools]="debug battle panel singlemode ."
  [prototype]="property path editor unit bullet effect ."
  [app]="startup ."
)

# The sub-folder a path sits in below the folder $2 ("." for a file of that folder itself).
sub_folder() {
  local rest=${1#"$2"/}
  case "$rest" in */*) echo "${rest%%/*}" ;; *) echo . ;; esac
}

# The rank of sub-folder $2 in the ranked folder $1, or nothing when it has none.
sub_rank() {
  local i=0 name
  for name in ${sub_ranks[$1]}; do
    [ "$name" = "$2" ] && { echo $i; return; }
    i=$((i + 1))
  done
}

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
    # Within the layer, then within a ranked sub-folder that both share.
    scope=$own
    while [ "$target" = "$own" ] && [ -n "${sub_ranks[$scope]+x}" ]; do
      from=$(sub_folder "$file" "$scope")
      to=$(sub_folder "$included" "$scope")
      from_rank=$(sub_rank "$scope" "$from")
      to_rank=$(sub_rank "$scope" "$to")
      if [ -z "$from_rank" ]; then
        report "$file" "$included" "$scope/$from has no rank in the layer check"
      elif [ -z "$to_rank" ]; then
        report "$file" "$included" "$scope/$to has no rank in the layer check"
      elif [ "$to_rank" -gt "$from_rank" ]; then
        report "$file" "$included" "$scope/$to is above $scope/$from"
      elif [ "$from" = "$to" ] && [ "$from" != . ]; then
        scope=$scope/$from
        continue
      fi
      break
    done
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' '*.hpp' '*.cc')

if [ "$failures" -gt 0 ]; then
  echo "layer check: $failures upward or unranked include(s)"
  exit 1
fi
echo "layer check: passed"
