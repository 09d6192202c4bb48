#!/usr/bin/env bash
# No circle of includes inside the GUI layer, counted between components: a header and the
# sources of its class (X.h, X.cpp and X<Operation>.cpp in the same folder) are one component,
# so the worker's source including the main window's header, whose operation includes the
# worker's header, is a circle although no single file includes itself. The analysis worker
# and the drop target include nothing of the main window (gui/frame/).
# The checker is first tried on small trees: it must report a circle and a worker made on
# purpose, and pass the same tree without them.
set -uo pipefail

# The component of a file under src: its folder and the longest stem of a header of that
# folder that the file's name is or begins with (followed by a capital), else its own stem.
component() { # src, file relative to src
  local dir base stem best=""
  dir=$(dirname "$2")
  base=$(basename "$2")
  base=${base%.*}
  for header in "$1/$dir"/*.h; do
    [ -e "$header" ] || continue
    stem=$(basename "$header" .h)
    case $base in
    "$stem") best=$stem && break ;;
    "$stem"[A-Z]*) [ ${#stem} -gt ${#best} ] && best=$stem ;;
    esac
  done
  echo "$dir/${best:-$base}"
}

# Prints "from to" for every include of one GUI component by another.
edges() { # src
  local file from target
  while IFS= read -r file; do
    from=$(component "$1" "$file")
    while IFS= read -r target; do
      [ -e "$1/$target" ] || continue
      target=$(component "$1" "$target")
      [ "$target" != "$from" ] && echo "$from $target"
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"(gui\/[^"]+)".*/\1/p' "$1/$file")
  done < <(cd "$1" && find gui -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
}

# Reports the circles and the worker or drop target that includes the main window; status 1
# when there is any.
check() { # src
  local status=0 loops hits
  # tsort names the components of every circle it meets and then fails.
  if ! loops=$(edges "$1" | sort -u | tsort 2>&1 >/dev/null); then
    echo "FAIL: circle of includes among these components of $1/gui:" >&2
    sed 's/^tsort: //' <<<"$loops" >&2
    status=1
  fi
  hits=$(cd "$1" && grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"gui/frame/' \
    gui/MyWorkerThread.* gui/RecordingDropTarget.* 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "FAIL: the worker or the drop target includes the main window:" >&2
    echo "$hits" >&2
    status=1
  fi
  return "$status"
}

self_test() {
  local tree
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' RETURN
  mkdir -p "$tree/gui/a" "$tree/gui/b"
  echo '#pragma once' >"$tree/gui/a/Alpha.h"
  echo '#include "gui/b/Beta.h"' >"$tree/gui/a/AlphaRun.cpp"
  echo '#pragma once' >"$tree/gui/b/Beta.h"
  echo '#include "gui/b/Beta.h"' >"$tree/gui/b/Beta.cpp"
  echo '#pragma once' >"$tree/gui/MyWorkerThread.h"
  echo '#include "gui/b/Beta.h"' >"$tree/gui/MyWorkerThread.cpp"
  if ! check "$tree" 2>/dev/null; then
    echo "FAIL: the checker refuses a tree without circles" >&2
    check "$tree"
    return 1
  fi
  # No file includes itself through others: the circle is AlphaRun.cpp → Beta.h,
  # Beta.cpp → Alpha.h, between the components Alpha and Beta.
  echo '#include "gui/a/Alpha.h"' >>"$tree/gui/b/Beta.cpp"
  echo '#include "gui/frame/MyFrame.h"' >>"$tree/gui/MyWorkerThread.cpp"
  local report
  if report=$(check "$tree" 2>&1); then
    echo "FAIL: the checker passes a tree with a circle and a worker including the window" >&2
    return 1
  fi
  if ! grep -q "gui/a/Alpha" <<<"$report" || ! grep -q "gui/b/Beta" <<<"$report" ||
    ! grep -q "MyWorkerThread.cpp:2:" <<<"$report"; then
    echo "FAIL: the checker's report does not name the circle and the worker's include:" >&2
    echo "$report" >&2
    return 1
  fi
}

self_test || exit 1
src=$(cd "$(dirname "$0")/../../src" && pwd)
check "$src" || exit 1
echo "no circle of includes among the GUI's components; the worker and the drop target do not include the main window"
