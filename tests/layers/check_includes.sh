#!/usr/bin/env bash
# Checks that every quoted include under src/ points down the layers or across one layer, that
# no backend includes another, and that no folders include each other, around any cycle: each
# layer is a library that links only those below it.
#
# usage: check_includes.sh SRC_FOLDER
set -euo pipefail
cd "$1"

# From the bottom; a file may include headers of its own layer and of those below it. A unit is a
# folder under src/ or a lone file there.
layers='platform
platform/headless platform/sdl platform/web
state
sound settings
world
graphics
screens
desktop
main.cpp web_main.cpp'
backends=1

{
  find . -name '*.h' -o -name '*.cpp' | sed 's|^\./|file |'
  grep -rHo --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' . |
    sed 's|^\./||; s|:[^"]*"\([^"]*\)"$| \1|; s|^|include |'
} | awk -v layers="$layers" -v backends="$backends" '
  BEGIN {
    count = split(layers, rows, "\n")
    for (r = 1; r <= count; ++r) {
      n = split(rows[r], names, " ")
      for (i = 1; i <= n; ++i) rank[names[i]] = r - 1
      label[r - 1] = rows[r]
    }
  }
  # The unit of a path: the longest unit name that is the path or a folder above it.
  function unit_of(path,   u, best) {
    best = ""
    for (u in rank) {
      if ((path == u || index(path, u "/") == 1) && length(u) > length(best)) best = u
    }
    return best
  }
  $1 == "file" { known[$2] = 1; next }
  {
    file = $2; included = $3
    if (!(included in known)) {
      # A header beside the including file.
      beside = file; sub(/[^\/]*$/, "", beside)
      if ((beside included) in known) included = beside included
      else { print file ": \"" $3 "\" is no file under src/"; faults++; next }
    }
    from = unit_of(file); to = unit_of(included)
    if (from == "" || to == "") {
      print file ": \"" included "\" is outside the layers"; faults++; next
    }
    if (rank[to] > rank[from]) {
      print file " (" label[rank[from]] ") includes \"" included "\", a layer above (" label[rank[to]] ")"
      faults++
    } else if (from != to && rank[from] == backends && rank[to] == backends) {
      print file " includes \"" included "\" of another backend"; faults++
    }
    if (from != to) { edge[from, to] = 1; node[from] = 1; node[to] = 1 }
  }
  END {
    # Which unit reaches which, closed over every path (the graph has a dozen nodes).
    for (k in node) for (i in node) if ((i, k) in edge) for (j in node) if ((k, j) in edge) edge[i, j] = 1
    for (i in node) {
      if (!((i, i) in edge) || (i in seen)) continue
      members = ""
      for (j in node) if (i == j || (((i, j) in edge) && ((j, i) in edge))) { members = members " " j; seen[j] = 1 }
      n = split(substr(members, 2), parts, " ")
      # Sorted, to name it the same way every run.
      for (a = 1; a <= n; ++a) for (b = a + 1; b <= n; ++b) if (parts[b] < parts[a]) { t = parts[a]; parts[a] = parts[b]; parts[b] = t }
      sorted = parts[1]; for (a = 2; a <= n; ++a) sorted = sorted " " parts[a]
      print "a cycle between " sorted; faults++
    }
    if (faults) exit 1
    print "includes: every include points down the layers"
  }'
