#!/usr/bin/env bash
# Checks the layering of the sources: every folder includes only its own headers and those of
# the folders below it (ARCHITECTURE.md). Includes name their folder from the source root, so
# a grep over them is the whole check. Exits 1 and lists every include that breaks a rule.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

engine_all="engine/graphics engine/sound engine/video engine/console engine/ui engine/host"

# The folders each folder may include, its own first.
allowed_for() {
  case "$1" in
    engine/graphics) echo "engine/graphics" ;;
    engine/sound) echo "engine/sound engine/graphics" ;;
    engine/video) echo "engine/video" ;;
    engine/console) echo "engine/console" ;;
    engine/ui) echo "engine/ui engine/graphics engine/video engine/console" ;;
    engine/host) echo "$engine_all" ;;
    game/board) echo "game/board" ;;
    game/data) echo "game/data game/board $engine_all" ;;
    screens) echo "screens game/data game/board $engine_all" ;;
    game) echo "game screens game/data game/board $engine_all" ;;
    # The generator uses the data it shares with the game: the puzzle catalogue, the font advances.
    resources/generator) echo "resources/generator game/board game/data" ;;
    resources/embed) echo "resources/embed" ;;
    tools) echo "tools game/board" ;;
    *) return 1 ;;
  esac
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

while IFS= read -r file; do
  folder=$(dirname "$file")
  if ! allowed=$(allowed_for "$folder"); then
    fail "$file: its folder has no place in the layers"
    continue
  fi
  while IFS=: read -r line header; do
    [ -n "$header" ] || continue
    # Qt's generated meta-object code is included by file name.
    case "$header" in moc_*.cpp|*.moc) continue ;; esac
    if [ ! -f "$header" ]; then
      fail "$file:$line: \"$header\" is not a path from the source root"
      continue
    fi
    target=$(dirname "$header")
    ok=0
    for a in $allowed; do
      [ "$target" = "$a" ] && ok=1
    done
    [ $ok = 1 ] || fail "$file:$line: includes \"$header\" from a folder above or beside it"
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" \
             | sed 's/^\([0-9]*\):.*"\([^"]*\)".*/\1:\2/' || true)
done < <(find engine game screens resources tools -name '*.cpp' -o -name '*.h' | sort)

# Tests name their headers from the source root as well, so no test finds one by a bare name.
while IFS=: read -r file line header; do
  case "$header" in moc_*.cpp|*.moc) continue ;; esac
  [ -f "$header" ] || fail "$file:$line: \"$header\" is not a path from the source root"
done < <(grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' tests \
           | sed 's/^\([^:]*\):\([0-9]*\):.*"\([^"]*\)".*/\1:\2:\3/' || true)

if [ $failures -gt 0 ]; then
  echo "$failures include(s) break the layers" >&2
  exit 1
fi
echo "layers: every include stays in its folder or goes down"
