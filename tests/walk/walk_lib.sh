# Helpers for driving the program as a user does, through xdotool, and for reading what it did
# from its trace (TA_WALK_TRACE): windows shown and hidden, message boxes, and on request the
# screen centre of every visible named control. Sourced by walk.sh; needs app_pid, trace, work,
# shots and the array explained (patterns of the messages the data explains).

step_timeout=${WALK_STEP_TIMEOUT:-30}
pos=0      # trace lines consumed by the waits for windows
checked=0  # trace lines checked for message boxes
dumps=0
shot_count=0

note() { printf 'walk: %s\n' "$*"; }

trace_lines() { [ -f "$trace" ] && wc -l <"$trace" || echo 0; }

fail() {
    note "FAIL: $*"
    shot "failure" || true
    note "last trace lines:"
    grep -v -E $'^(geom|tab|button|front)\t' "$trace" 2>/dev/null | tail -n 25 | sed 's/^/  /'
    note "program output:"
    tail -n 25 "$work/app.log" 2>/dev/null | sed 's/^/  /'
    kill "$app_pid" 2>/dev/null
    exit 1
}

alive() {
    kill -0 "$app_pid" 2>/dev/null && return 0
    wait "$app_pid" 2>/dev/null
    fail "the program ended (status $?) while $1"
}

# Every message box shown so far must be one the data explains; "err" never is.
check_messages() {
    local total line text allowed ok
    total=$(trace_lines)
    [ "$total" -le "$checked" ] && return 0
    while IFS= read -r line; do
        text=${line#msg$'\t'*$'\t'}
        [ "$text" = "err" ] && fail "an \"err\" box"
        ok=0
        for allowed in "${explained[@]}"; do
            if [[ $text =~ $allowed ]]; then ok=1; break; fi
        done
        [ "$ok" -eq 1 ] || fail "a message the data does not explain: $text"
        note "message: $text"
    done < <(sed -n "$((checked + 1)),${total}p" "$trace" | grep -E $'^msg\t')
    checked=$total
}

# Waits for a trace line matching the pattern (extended regex, tabs as $'\t') after the last one
# found; fails on a timeout, a crash or an unexplained message box.
wait_for() {
    try_wait_for "$@" || fail "hang: no ${2:-$1} within ${3:-$step_timeout}s"
}

try_wait_for() {
    local pattern=$1 what=${2:-$1} limit=${3:-$step_timeout} start found
    start=$SECONDS
    while :; do
        alive "waiting for $what"
        check_messages
        found=$(tail -n +"$((pos + 1))" "$trace" 2>/dev/null | grep -n -m1 -E "$pattern" | cut -d: -f1)
        if [ -n "$found" ]; then
            pos=$((pos + found))
            return 0
        fi
        [ $((SECONDS - start)) -ge "$limit" ] && return 1
        sleep 0.1
    done
}

wait_window() {
    wait_for $'^show\t'"$1"$'\t' "window $1" "${2:-$step_timeout}"
    wait_for $'^painted\t'"$1"'$' "painting of $1" "${2:-$step_timeout}"
}
wait_closed() { wait_for $'^hide\t'"$1"'$' "closing of $1" "${2:-$step_timeout}"; }
wait_message() { wait_for $'^msg\t[^\t]*\t.*'"$1" "message $1" "${2:-$step_timeout}"; }

# Asks the program where its controls are; leaves them in $work/places (kind, scope/name, x, y, w, h).
dump() {
    local start
    dumps=$((dumps + 1))
    start=$(trace_lines)
    echo "dump $dumps" >"$trace.ctl.new" && mv "$trace.ctl.new" "$trace.ctl"
    local t0=$SECONDS
    until tail -n +"$((start + 1))" "$trace" | grep -q -E $'^end\t'"$dumps"'$'; do
        alive "asking for the controls"
        [ $((SECONDS - t0)) -ge "$step_timeout" ] && fail "hang: the program does not answer"
        sleep 0.05
    done
    tail -n +"$((start + 1))" "$trace" | grep -E $'^(geom|tab|button|scroll|pointer|front)\t' >"$work/places"
}

# The centre of a control: "scope/name" exactly, or "name" in any window; the first one found.
place_of() {
    awk -F'\t' -v n="$1" '$2 == n || (index(n, "/") == 0 && substr($2, length($2) - length(n)) == "/" n) \
        { print $3, $4, $5, $6; exit }' "$work/places"
}

# Finds a control, waiting for it to show; leaves its centre and size in cx cy cw ch.
try_locate() {  # name seconds
    local where t0=$SECONDS
    while :; do
        dump
        where=$(place_of "$1")
        if [ -n "$where" ]; then
            read -r cx cy cw ch <<<"$where"
            return 0
        fi
        [ $((SECONDS - t0)) -ge "$2" ] && return 1
        sleep 0.2
    done
}

locate() { try_locate "$1" "${2:-10}" || fail "no control $1 on the screen"; }

# (No --sync: it waits for a motion that never comes when the pointer is there already.)
click_at() {  # x y [count] [button]
    xdotool mousemove "$1" "$2" sleep 0.05 click --repeat "${3:-1}" --delay 80 "${4:-1}"
}

click() {  # name [count]
    locate "$1"
    click_at "$cx" "$cy" "${2:-1}"
}

# Clicks inside a control at an offset from its top-left corner.
click_in() {  # name dx dy [count] [button]; leaves the point in cx cy
    locate "$1"
    cx=$((cx - cw / 2 + $2)) cy=$((cy - ch / 2 + $3))
    click_at "$cx" "$cy" "${4:-1}" "${5:-1}"
}

right_click() {
    locate "$1"
    click_at "$cx" "$cy" 1 3
}

# A menu-bar item, then one of its entries; a first click may only bring the window forward.
menu() {  # menu-bar scope/name, item
    local tries
    for tries in 1 2 3; do
        click "$1"
        if try_locate "${1##*/}/$2" 2; then
            click_at "$cx" "$cy"
            return 0
        fi
    done
    fail "no menu item $2 under $1"
}

# A click on a cell and a right press there, then the entries of the pop-up and its submenus.
popup_in() {  # control dx dy entry...
    local target=$1 dx=$2 dy=$3 tries
    shift 3
    for tries in 1 2 3; do
        click_in "$target" "$dx" "$dy"
        sleep 0.3
        click_at "$cx" "$cy" 1 3
        try_locate "$1" 2 && break
    done
    for entry in "$@"; do click "$entry"; done
}

keys() { xdotool key --delay 60 "$@"; }

type_text() { xdotool type --delay 40 "$1"; }

# Keyboard focus to a top-level window; under a window manager it is brought forward too, as
# a user's click on it in the task bar would.
focus_window() {
    local id
    id=$(grep -E $'^show\t'"$1"$'\ttop\t' "$trace" | tail -n 1 | cut -f4)
    if [ -n "$id" ] && [ -n "${wm_pid:-}" ]; then
        xdotool windowactivate --sync "$id" 2>/dev/null
    elif [ -n "$id" ]; then
        xdotool windowfocus --sync "$id" 2>/dev/null
    fi
    return 0
}

# Top-level windows shown and not hidden since, in the order of showing: "name id" lines.
open_windows() {
    awk -F'\t' '$1 == "show" && $3 == "top" { id[$2] = $4; order[++n] = $2 }
                 $1 == "hide" { delete id[$2] }
                 END { for (i = 1; i <= n; i++) if (order[i] in id && !(order[i] in done)) {
                           done[order[i]] = 1; print order[i], id[order[i]] } }' "$trace"
}

# A picture of the whole screen as $shots/<count>-<step>.png. Dialogs over the resized main
# window come out black in the root's picture here, so each top level is pasted over it.
shot() {
    sleep "${WALK_SETTLE:-0.25}"
    shot_count=$((shot_count + 1))
    [ -n "${WALK_TIMES:-}" ] && note "${SECONDS}s: $1"
    local file name id x y
    file=$(printf '%s/%02d-%s.png' "$shots" "$shot_count" "$1")
    xwd -root -silent | xwdtopnm 2>/dev/null >"$work/screen.pnm"
    while read -r name id; do
        [ "$name" = MDI_MAIN ] && continue
        read -r x y < <(xwininfo -id "$id" 2>/dev/null |
            awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                 /Map State: IsViewable/ { v = 1 } END { if (v) print x, y }')
        [ -n "${x:-}" ] || continue
        xwd -id "$id" -silent 2>/dev/null | xwdtopnm 2>/dev/null >"$work/window.pnm" || continue
        pnmpaste "$work/window.pnm" "$x" "$y" "$work/screen.pnm" >"$work/pasted.pnm" 2>/dev/null &&
            mv "$work/pasted.pnm" "$work/screen.pnm"
        x=""
    done < <(open_windows)
    pnmtopng "$work/screen.pnm" >"$file" 2>/dev/null
}

# Clicks every tab of a tab strip in turn ("scope/owner"), a picture of each.
each_tab() {  # owner step
    local i=0 where
    dump
    while where=$(place_of "$1:$i") && [ -n "$where" ]; do
        read -r cx cy cw ch <<<"$where"
        click_at "$cx" "$cy"
        shot "$2-tab$i"
        i=$((i + 1))
        dump
    done
    [ "$i" -gt 0 ] || fail "no tabs in $1"
}

# Waits for a message box and presses one of its buttons by its caption.
answer() {  # text-pattern caption
    wait_message "$1"
    click "QMessageBox/$2"
}

# Brings a covered MDI child forward (no window manager here to click its frame).
raise_window() {
    echo "raise $1" >"$trace.ctl.new" && mv "$trace.ctl.new" "$trace.ctl"
    sleep 0.2
    dump
}

# A command of a window that works a while and then brings the window forward: pressed by a
# click inside its button (a row of buttons may show only its top edge), the window's frame is
# afterwards the area's active child and stands on top of the others.
in_front_after() {  # window button
    local t0 front
    raise_window "$1"
    click_in "$1/$2" 20 4
    sleep 0.5
    t0=$SECONDS
    until dump && grep -q -E $'^pointer\tnormal$' "$work/places"; do
        [ $((SECONDS - t0)) -ge "$step_timeout" ] && fail "hang: $2 of $1 does not end"
        sleep 0.2
    done
    front=$(awk -F'\t' '$1 == "front" { print $2, $3; exit }' "$work/places")
    [ "$front" = "$1 $1" ] || fail "after $2 $1 is not in front (active, on top: $front)"
    note "$2: $1 in front"
}

# A right press inside a child window (its tab strip, say) opens no pop-up of the main window.
no_main_popup_in() {  # control
    right_click "$1"
    if try_locate MAIN_N/TOOL_DEL 1; then
        keys Escape
        fail "a right press on $1 opened the main window's pop-up"
    fi
}

# ---- Child windows on the main window's area ----

# Lines of the last dump for the window NAME's frame and its window inside (two for each open
# window: a frame left without its window counts one).
frame_lines() { dump; grep -c -E $'^geom\t'"$1/$1"$'\t' "$work/places"; }

# Closes one open child window by its 閉じる (a button, or a menu and its item) and checks that
# its frame went with it; nothing when no such window is open.
close_child() {  # window button | window menu item
    local before after
    raise_window "$1"
    before=$(frame_lines "$1")
    [ "$before" -gt 0 ] || return 0
    if [ $# -eq 2 ]; then
        # The raised one of equal windows comes last in the dump.
        read -r cx cy _ < <(awk -F'\t' -v n="$1/$2" '$2 == n { p = $3 " " $4 } END { print p }' \
            "$work/places")
        [ -n "$cx" ] || fail "no control $1/$2 on the screen"
        click_at "$cx" "$cy"
    else
        menu "$1/$2" "$3"
    fi
    try_wait_for $'^hide\t'"$1"'$' "closing of $1" 5 || fail "閉じる of $1 left its frame on the area"
    sleep 0.3
    after=$(frame_lines "$1")
    [ "$after" -eq $((before - 2)) ] || fail "閉じる of $1 left its frame on the area"
    note "closed $1"
}

# The window's frame lies wholly inside the main window's area.
inside_area() {
    local area frame
    dump
    area=$(place_of MDI_MAIN/MDIClient)
    frame=$(place_of "$1/$1")
    [ -n "$area" ] && [ -n "$frame" ] || fail "no frame of $1 on the area"
    awk -v a="$area" -v f="$frame" 'BEGIN { split(a, A, " "); split(f, F, " ")
        # Places are centres in whole pixels: an odd size puts an edge half a pixel off.
        exit !(F[1] - F[3] / 2 >= A[1] - A[3] / 2 - 1 && F[2] - F[4] / 2 >= A[2] - A[4] / 2 - 1 &&
               F[1] + F[3] / 2 <= A[1] + A[3] / 2 + 1 && F[2] + F[4] / 2 <= A[2] + A[4] / 2 + 1) }' ||
        fail "$1 stands outside the area ($frame in $area)"
}

# A statistics search over the whole year: its count-and-share tables by finish and by horse
# number are taller than their tab, and each opens at its first row.
statistics_of_the_year() {
    local tab grid where
    raise_window Kuma_kensaku
    click Kuma_kensaku/CMD_cls
    click Kuma_kensaku/nen
    type_text 2024
    click Kuma_kensaku/CMD_kensaku
    wait_window kyousouumaseiseki_ITIRAN 60
    for pair in 2:MSFlexGrid13 12:MSFlexGrid10; do
        tab=${pair%%:*} grid=${pair##*:}
        click "kyousouumaseiseki_ITIRAN/SSTab1:$tab"
        sleep 0.5
        shot "statistics-year-tab$tab"
        dump
        where=$(awk -F'\t' -v n="kyousouumaseiseki_ITIRAN/$grid" '$1 == "scroll" && $2 == n \
            { print $3, $4; exit }' "$work/places")
        read -r top bottom <<<"$where"
        [ -n "${bottom:-}" ] && [ "$bottom" -gt 0 ] || fail "the year's $grid is not taller than its tab"
        [ "$top" -eq 0 ] || fail "the year's $grid opens scrolled to row $top"
    done
}

# Asked something, the user sees the normal pointer, not the hourglass of the work before.
pointer_is_normal() {
    dump
    grep -q -E $'^pointer\tnormal$' "$work/places" || fail "the hourglass over the question: $1"
}
