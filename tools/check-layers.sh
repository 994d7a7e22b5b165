#!/usr/bin/env bash
# Checks the layering of the sources: every folder includes only its own headers and those of
# the folders below it (ARCHITECTURE.md). Includes name their folder from the source root, so
# a grep over them is the whole check. Exits 1 and lists every include that breaks a rule.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The folders each folder may include come from the layer table the build links by
# (cmake/layers.txt): a folder's own, then the folders it uses.
declare -A allowed_by_folder=()
layer_folders=()
while read -r folder library uses; do
  case "$folder" in ''|\#*) continue ;; esac
  allowed_by_folder[$folder]="$folder $uses"
  layer_folders+=("$folder")
done < cmake/layers.txt

allowed_for() {
  [ -n "${allowed_by_folder[$1]+set}" ] || return 1
  echo "${allowed_by_folder[$1]}"
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# The table reads bottom-up: a folder uses only folders that stand above it in the table.
declare -A listed=()
for folder in "${layer_folders[@]}"; do
  for used in ${allowed_by_folder[$folder]#"$folder"}; do
    [ -n "${listed[$used]+set}" ] || fail "cmake/layers.txt: $folder uses $used, which is not listed before it"
  done
  listed[$folder]=1
done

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
done < <(find $(printf '%s\n' "${layer_folders[@]}" | cut -d/ -f1 | sort -u) -name '*.cpp' -o -name '*.h' | sort)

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
