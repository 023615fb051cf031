#!/usr/bin/env bash
# A storm of random clicks and keys on the real program under Xvfb, with calculations running:
# command, item, history and report labels, the group chooser, the enlarged view, the settings
# panel opened, used and closed (never its Save; E2E_STORM_SETTINGS=0 leaves it out), keys into the boxes, and bursts of clicks on 計算
# during a calculation, one of them beyond the nesting bound. Afterwards the program still
# answers, Exit ends it with status 0, and no group file has changed.
#
# A longer or another storm (ctest would stop one longer than its timeout):
#   E2E_STORM_SECONDS=600 E2E_STORM_SEED=7 bash tests/e2e/click_storm.sh \
#     build/src/velmoth build/tests/e2e/velmoth-e2e-groups
#
# The seed is printed: the same seed gives the same sequence of actions (their timing against the
# program's own pacing differs from run to run).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_groups
e2e_start

SECONDS_TOTAL=${E2E_STORM_SECONDS:-60}
# E2E_STORM_SETTINGS=0 leaves the settings panel out: a sanitized build on a busy machine can show
# the panel and its question so late that the storm's clicks meant for the main window land on the
# panel's own buttons (Save among them).
STORM_SETTINGS=${E2E_STORM_SETTINGS:-1}
SEED=${E2E_STORM_SEED:-20240613}
echo "storm: ${SECONDS_TOTAL} s, seed ${SEED} (E2E_STORM_SECONDS, E2E_STORM_SEED)"
RANDOM=$SEED

group_files() { # every file below the group folders with its digest, and nothing else
  (cd "$E2E_DIR/app" && find ANS* -type f -print0 | sort -z | xargs -0 -r sha256sum)
}
before=$(group_files)
[ "$(printf '%s\n' "$before" | grep -c 'ANSWER')" -eq 16 ] || e2e_fail "the prepared groups are missing"

rnd() { echo $((RANDOM % $1)); }

# The actions are collected and given to one xdotool process ten steps at a time (its script
# mode, one command a line): starting xdotool for every click would take most of the time.
BATCH=()
emit() { BATCH+=("$*"); }
flush() {
  [ ${#BATCH[@]} -eq 0 ] && return 0
  printf '%s\n' "${BATCH[@]}" | xdotool - || e2e_fail "xdotool failed (seed $SEED)"
  BATCH=()
}

# A click at a place given in twips of the client area; no pause, as a hurried user clicks.
at() { # left top
  emit mousemove --window "$E2E_WID" $(($1 / 15)) $(($2 / 15)) click --delay 0 1
}
# The centre of a control given in twips: pane top, left, top, width, height.
centre() {
  at $(($2 + $4 / 2)) $(($1 + $3 + $5 / 2))
}
STRIP=2295
OUTPUT=3795
command_label() { centre $STRIP $((120 + 1440 * $(e2e_command_index "$1"))) 120 1275 225; } # a command
item_label() { centre $STRIP $((120 + 1440 * $1)) 1110 1275 225; }            # 0..6 = item 1..7
history_label() { # 0..4, 5 is CL⇒
  if [ "$1" -eq 5 ]; then centre $STRIP 480 600 555 225; else centre $STRIP $((4080 - 720 * $1)) 600 555 225; fi
}
report_label() { at $((($1 < 3 ? 5520 : 7590) + 60)) $((STRIP + 420 + 210 * ($1 % 3) + 90)); } # opens the chooser
strip_background() { at 60 $((STRIP + 1400)); }                                # opens the chooser
group_label() { centre 0 $((330 + 2010 * ($1 % 5))) $((2280 + 330 * ($1 / 5))) 1665 225; } # 0..24
# Clicks that change nothing wherever they land, overlay or not: the right margin of the input pane
# (a caption of the settings panel, the chooser's background, the enlarged view).
settle() { at 10150 100; }
input_box() { at $((300 + $(rnd 9500))) $((200 + $(rnd 1900))); } # tall box, or keyboard and adder
result_box() { centre $STRIP 4800 540 555 360; }
# The upper left of the output box: far from where the settings panel has its Save button.
output_box() { at $((300 + $(rnd 3500))) $((OUTPUT + 300 + $(rnd 1000))); }

LETTERS=ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz0123456789
random_text() { # length
  local text='' i
  for ((i = 0; i < $1; i++)); do text+=${LETTERS:$(rnd ${#LETTERS}):1}; done
  printf '%s' "$text"
}
type_text() { emit type --delay 2 "\"$1\""; }

# Where the overlays are: the chooser covers the window at start.
chooser_open=1
panel_open=0
actions=0

close_chooser() {
  if [ $chooser_open -eq 1 ]; then
    # Mostly the two prepared groups, whose values make the calculations add up something.
    case $(rnd 4) in
      0) settle ;;
      1) group_label "$(rnd 25)" ;;
      *) group_label "$(rnd 2)" ;;
    esac
    chooser_open=0
  fi
}

# Leaving the settings panel with edits (another group, 設定終了) asks 保存 / 保存しない /
# キャンセル first, in a box of its own that takes every key: the storm answers 保存しない (Tab
# from the default 保存, then Space), never Save, before anything else is typed. After an edit the
# question is waited for as long as a slow (sanitized) build may take to show it: a Return meant
# for the main window would otherwise press 保存 in a question that came late.
panel_edited=0
answer_question() {
  flush
  local wait=1
  [ $panel_edited -eq 1 ] && wait=${E2E_QUESTION_SECONDS:-15}
  e2e_wait_for "$wait" e2e_has_message_box || return 0
  xdotool key --window "$(e2e_find_message_box)" Tab space
  e2e_wait_for 20 e2e_no_message_box ||
    e2e_fail "the question before unsaved edits are dropped stayed open (seed $SEED)"
  panel_edited=0
}

# Inside the settings panel: group buttons, value boxes with a few letters or digits, Default;
# never Save, and no key that could press a button (Space, Return).
panel_step() {
  case $(rnd 6) in
    0) at $((270 + 390 * $(rnd 25) + 170)) 2420; answer_question ;;             # a group button
    1 | 2)
      local i=$(rnd 26)
      at $((480 + 870 * (i % 10) + 187)) $((240 + 270 * (i / 10) + 97))       # a value box
      type_text "$(random_text $((1 + $(rnd 3))))"
      panel_edited=1
      ;;
    3) at $((8820 + 650)) $((270 + 142)); panel_edited=1 ;;                     # デフォルト
    *) at $((3270 + 620)) $((5760 + 142)); answer_question; panel_open=0; panel_edited=0 ;; # 設定終了
  esac
}

# One step of the storm on the main window.
window_step() {
  case $(rnd 20) in
    0 | 1) command_label calculate ;;                                                   # 計算
    2) command_label direct-translation ;;                                                       # 直訳
    3) command_label clear ;;                                                       # クリア
    4) command_label copy ;;                                                       # コピー
    5) command_label input-switch ;;                                                       # 入力切替
    6 | 7) item_label "$(rnd 7)" ;;
    8) history_label "$(rnd 6)" ;;
    9) input_box; type_text "$(random_text $((1 + $(rnd 6))))" ;;
    10) input_box; emit key "$([ "$(rnd 2)" -eq 0 ] && echo Return || echo BackSpace)" ;;
    11) result_box; type_text "$(rnd 120)" ;;
    12) output_box; type_text "$(random_text 3)" ;;
    13) input_box; emit key ctrl+a; type_text "$(random_text $((3 + $(rnd 20))))"; command_label calculate ;;
    14) # a burst of clicks on 計算 during a calculation
      command_label calculate
      emit click --repeat $((5 + $(rnd 25))) --delay 15 1
      ;;
    15) centre $OUTPUT 4440 0 1275 135; settle ;;                               # ▲ opens, a click closes
    16) if [ "$(rnd 2)" -eq 0 ]; then report_label "$(rnd 6)"; else strip_background; fi
        chooser_open=1 ;;
    17) if [ "$STORM_SETTINGS" -eq 1 ]; then                                     # 設定, no overlay over it
          settle; command_label settings; panel_open=1
        else
          command_label calculate
        fi ;;
    # Anywhere below the command labels: a label, the result box or the background (which may open
    # the chooser unnoticed: it only takes clicks meant for the window, and 設定 closes it first).
    *) at $((120 + $(rnd 9900))) $((STRIP + 400 + $(rnd 1080))) ;;
  esac
}

# Every few seconds the storm checks that the program is still there.
step() {
  actions=$((actions + 1))
  if [ $panel_open -eq 1 ]; then
    panel_step
  elif [ $chooser_open -eq 1 ]; then
    close_chooser
  else
    window_step
  fi
  [ $((RANDOM % 4)) -eq 0 ] && emit sleep 0.0$(rnd 10)
  return 0
}

deep_burst() {
  # A short text, then more clicks on 計算 than calculations may nest: the ones beyond the bound
  # do nothing, and the nested ones end within seconds. Quick clicks pair into double clicks,
  # each of which acts once: 250 clicks are 125 commands.
  command_label clear                                                               # クリア, inputBox focused
  type_text 'AB'
  command_label calculate
  emit click --repeat 250 --delay 8 1
  flush
}

started=$(date +%s)
burst_done=0
while [ $(($(date +%s) - started)) -lt "$SECONDS_TOTAL" ]; do
  for _ in 1 2 3 4 5 6 7 8 9 10; do step; done
  flush
  e2e_running || e2e_fail "the program ended during the storm (after $actions actions, seed $SEED)"
  if [ $burst_done -eq 0 ] && [ $(($(date +%s) - started)) -ge $((SECONDS_TOTAL / 2)) ] &&
    [ $panel_open -eq 0 ] && [ $chooser_open -eq 0 ]; then
    deep_burst
    burst_done=1
  fi
done
echo "storm: $actions actions in $(($(date +%s) - started)) s"

# Back to the main window: the settings panel closed, the chooser and the enlarged view too.
[ $panel_open -eq 1 ] && at $((3270 + 620)) $((5760 + 142)) && answer_question && panel_edited=0
settle
flush
e2e_running || e2e_fail "the program ended after the storm (seed $SEED)"

# Still answering: a text typed into the output box reaches the clipboard through コピー. A
# calculation still running may empty the box in between: then try again, for up to
# E2E_ANSWER_SECONDS (120): up to a hundred nested calculations may still be pacing their names,
# which takes a sanitized build several times as long.
marker="alive after $actions actions"
answered=0
answer_until=$(($(date +%s) + ${E2E_ANSWER_SECONDS:-120}))
while [ "$(date +%s)" -lt $answer_until ]; do
  emit mousemove --window "$E2E_WID" 5 5 click 1                                # closes the chooser
  output_box
  emit key ctrl+a
  type_text "$marker"
  command_label copy
  flush
  if e2e_wait_for 2 e2e_clipboard_is "$marker"; then answered=1; break; fi
done
[ $answered -eq 1 ] || e2e_fail "the program no longer answers (clipboard: '$(e2e_clipboard)', seed $SEED)"

command_label exit                                                                 # 終了
flush
e2e_wait_for 10 bash -c "! kill -0 $E2E_PID 2>/dev/null" || e2e_fail "Exit did not end the process"
status=0
wait "$E2E_PID" || status=$?
E2E_PID=
[ $status -eq 0 ] || e2e_fail "the program ended with status $status"

after=$(group_files)
if [ "$before" != "$after" ]; then
  diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
  e2e_fail "group files changed during the storm (seed $SEED)"
fi
echo "PASS"
