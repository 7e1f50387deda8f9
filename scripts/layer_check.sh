#!/usr/bin/env bash
# Fails when a source file includes a folder of a higher layer than its own, or a higher-ranked
# sub-folder of its own layer.
# Layers, lowest first (a layer may include its own and every lower one):
#   platform schemas framework battle progression net server battle_client lobby services devtools prototype app
# progression/ holds the player-progression rules that the servers and the client share.
# Tools may use the layers up to server (the harness runs the progression rules, and makes robot
# accounts as the lobby does to measure them); tests and benchmarks may use everything.
# Inside a layer the sub-folders have ranks too, lowest first ("." is the folder's own files), at
# every depth: where an include crosses from one sub-folder of a folder to another, that folder
# must rank its sub-folders in sub_ranks, and a sub-folder includes only its own and lower ones.
# A folder whose sub-folders never include each other needs no ranks; a ranked folder with a
# sub-folder missing from its list fails until it gets its rank. So platform's engine and small
# libraries never include its backends (sdl/, net/, services/), framework/core/ includes nothing of
# the framework outside core/, and no two nested folders include each other.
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
  [framework/config]=". records"
  [framework/ui]=". widgets"
  [battle]="config geometry random frame common property unit wave context core player ai tick"
  [battle_client]="view map display driver windows scene"
  [server]=". battle lobby host"
  [lobby]="common matching login . cards guide rewards medalroad giftpack shop pass playtimes widgets idle main scene flow"
  [services]="kit analytics ads"
  [devtools]="debug battle panel singlemode ."
  [prototype]="property path editor unit bullet effect ."
  [app]="startup ."
  [tools/battle-harness]="harness ."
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
    # Within the layer, then one folder deeper for as long as both sit in the same sub-folder.
    scope=$own
    while [ "$target" = "$own" ]; do
      from=$(sub_folder "$file" "$scope")
      to=$(sub_folder "$included" "$scope")
      if [ -z "${sub_ranks[$scope]+x}" ]; then
        if [ "$from" != "$to" ]; then
          report "$file" "$included" "$scope ranks none of its sub-folders"
        elif [ "$from" != . ]; then
          scope=$scope/$from
          continue
        fi
        break
      fi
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
