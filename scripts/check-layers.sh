#!/usr/bin/env bash
# Fails when an engine folder includes a folder at or above its own layer, naming the file, the
# line and the include. Usage: scripts/check-layers.sh [ENGINE_DIR] (default: engine/).
# The layers, lowest first; a folder may include only folders of a lower layer:
#   core < input < scene < physics, animation, audio, render < navigation, ui < model < platform < app
set -uo pipefail
engine="${1:-$(dirname "$0")/../engine}"

declare -A layer=(
  [core]=0 [input]=1 [scene]=2
  [physics]=3 [animation]=3 [audio]=3 [render]=3
  [navigation]=4 [ui]=4
  [model]=5 [platform]=6 [app]=7
)

status=0
for top in "$engine/src" "$engine/include/gloam"; do
  [ -d "$top" ] || continue
  for folder in "$top"/*/; do
    module="$(basename "$folder")"
    if [ -z "${layer[$module]+set}" ]; then
      echo "${folder%/}: engine folder '$module' has no place in the layer order (scripts/check-layers.sh)"
      status=1
      continue
    fi
    while IFS=: read -r file line text; do
      used="$(sed -E 's|.*#include *"gloam/([a-z_]+)/.*|\1|' <<<"$text")"
      [ "$used" = "$module" ] && continue
      if [ -z "${layer[$used]+set}" ] || [ "${layer[$used]}" -ge "${layer[$module]}" ]; then
        echo "$file:$line: includes $(sed -E 's|.*#include *("[^"]*").*|\1|' <<<"$text"), but $used is not below $module in the engine's layers"
        status=1
      fi
    done < <(grep -rnE '^\s*#\s*include\s*"gloam/[a-z_]+/' "$folder" 2>/dev/null)
  done
done
[ $status -eq 0 ] && echo "engine layers: every include points down"
exit $status
