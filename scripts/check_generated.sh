#!/usr/bin/env bash
# Runs every generator in scripts/ on a copy of the checkout and fails when its output differs from
# the committed files (or adds one), so committed art, sounds, templates, tables and records are
# always what their generators make. Usage: scripts/check_generated.sh [source folder]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: nothing to compare"
  exit 0
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy" 2>/dev/null) || true
git -C "$copy" init -q
git -C "$copy" add -A
git -C "$copy" -c user.name=check -c user.email=check@localhost commit -qm committed
# Debian's interpreter, where the packaged libraries the art generators use (Pillow) live.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
# Generators that read another's output run after it (tables before the templates that read them).
for generator in "$copy"/scripts/gen_config_tables.py "$copy"/scripts/gen_*.py; do
  "$python" "$generator" >/dev/null
done
git -C "$copy" add -A
if ! git -C "$copy" diff --cached --quiet; then
  echo "generated files differ from the committed ones (re-run the generator and commit):"
  git -C "$copy" diff --cached --stat | tail -n 40
  exit 1
fi
echo "every generated file matches its generator"
