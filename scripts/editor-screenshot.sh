#!/usr/bin/env bash
# Takes a screenshot of the X display while a program shows the plug-in's
# editor (tests/plugin/EditorWindowProgram.cpp):
#   scripts/editor-screenshot.sh SCREENSHOT.png [--compare COMPARE...] PROGRAM... PLUGIN
# The program is given a marker file after PLUGIN, which this script creates
# once the screenshot is taken.  With --compare, the editor's part of the
# screenshot is then judged by COMPARE... (all words up to "--"), given the
# program the editor shows, the screenshot and the editor's top-left corner
# (tests/plugin/EditorPictureCompare.cpp).  Ends with
# "screenshot: 1 passed, 0 failed" when the program showed the editor, the
# picture was written (and passed the comparison) and the program closed
# the window.
set -uo pipefail
shot=$1; shift
compare=()
if [ "${1:-}" = "--compare" ]; then
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do compare+=("$1"); shift; done
  shift
fi
marker="$shot.taken"
log="$shot.log"
rm -f "$shot" "$marker" "$log"

"$@" "$marker" > "$log" 2>&1 &
program=$!

for _ in $(seq 600); do
  grep -q "shows the editor" "$log" && break
  kill -0 "$program" 2> /dev/null || break
  sleep 0.1
done

# xwd reads every window's attributes; one that Wine closes meanwhile makes it
# fail (BadWindow), so it is asked again.
if grep -q "shows the editor" "$log"; then
  for _ in 1 2 3 4 5; do
    xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$shot" && [ -s "$shot" ] && break
    sleep 0.2
  done
fi
touch "$marker"
wait "$program"
status=$?
cat "$log"

# "shows the editor at W x H, top left X Y, program P"
compared=0
if [ ${#compare[@]} -gt 0 ] && [ -s "$shot" ]; then
  read -r x y shown < <(tr -d '\r' < "$log" | sed -n 's/.*top left \(-\?[0-9]\+\) \(-\?[0-9]\+\), program \([0-9]\+\).*/\1 \2 \3/p' | head -n1)
  if [ -n "${shown:-}" ]; then
    "${compare[@]}" "$shown" "$shot" "$x" "$y" || compared=1
  else
    echo "screenshot: the program did not say where the editor is"
    compared=1
  fi
fi

if [ "$status" -eq 0 ] && [ "$compared" -eq 0 ] && [ -s "$shot" ] && grep -q "editor window: closed$" <(tr -d '\r' < "$log"); then
  echo "screenshot: $shot"
  echo "screenshot: 1 passed, 0 failed"
  exit 0
fi
echo "screenshot: 0 passed, 1 failed (exit $status)"
exit 1
