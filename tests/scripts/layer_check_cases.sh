#!/usr/bin/env bash
# Runs the layer check on small trees of its own: nested folders that include each other fail at
# any depth, an include down the ranks passes, and the real tree passes.
set -euo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Writes a tree of header files, each line "path: included path ..."; runs the check on it.
check_tree() {
  local dir=$work/$1
  shift
  mkdir -p "$dir/scripts"
  cp "$repo/scripts/layer_check.sh" "$dir/scripts/"
  local line file
  for line in "$@"; do
    file=${line%%:*}
    mkdir -p "$dir/$(dirname "$file")"
    : >"$dir/$file"
    for included in ${line#*:}; do echo "#include \"$included\"" >>"$dir/$file"; done
  done
  git -C "$dir" init -q
  "$dir/scripts/layer_check.sh" >"$dir/out" 2>&1
}

expect() {
  local want=$1 name=$2
  shift 2
  local got=passes
  check_tree "$name" "$@" || got=fails
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: the check $got, expected it $want"
    cat "$work/$name/out"
    failures=$((failures + 1))
  fi
}

expect fails unranked_siblings_include_each_other \
  "framework/storage/a/A.h: framework/storage/b/B.h" \
  "framework/storage/b/B.h: framework/storage/a/A.h"
expect fails unranked_sibling_one_way \
  "framework/storage/a/A.h: framework/storage/b/B.h" "framework/storage/b/B.h:"
expect fails folder_includes_its_higher_ranked_sub_folder \
  "framework/ui/U.h: framework/ui/widgets/W.h" "framework/ui/widgets/W.h:"
expect fails three_levels_deep \
  "platform/engine/canvas/x/X.h: platform/engine/canvas/y/Y.h" "platform/engine/canvas/y/Y.h:"
expect passes sub_folder_includes_its_lower_ranked_parent \
  "framework/ui/U.h:" "framework/ui/widgets/W.h: framework/ui/U.h"
expect passes one_sub_folder_needs_no_ranks \
  "framework/storage/a/A.h: framework/storage/a/B.h" "framework/storage/a/B.h:"
expect passes different_layers_downward \
  "battle/common/C.h: framework/ui/U.h" "framework/ui/U.h:"

if ! "$repo/scripts/layer_check.sh" >"$work/repo_out" 2>&1; then
  echo "FAIL the repository does not pass the layer check"
  cat "$work/repo_out"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "layer check cases: passed"
exit "$failures"
