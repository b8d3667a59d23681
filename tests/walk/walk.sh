#!/usr/bin/env bash
# A user's walk through the real program in an X server of its own (run under with_xvfb.sh): a
# fresh data folder with a generated month, the import, then every screen from the main window.
# Fails on a crash, a hang, an "err" box or a message the data does not explain; leaves a picture
# of each screen in the screenshot folder.
# Usage: walk.sh program season_gen screenshot-folder
set -u
app=$1
generator=$2
shots=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in xdotool xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "walk: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    grep -v -E $'^(geom|tab|button)\t' "$trace" >"$shots/trace.txt" 2>/dev/null
    cp "$work/places" "$shots/places.txt" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trace=$work/trace
mkdir -p "$shots" "$work/data"
rm -f "$shots"/*.png

# Messages the generated month explains, each with the step that brings it up.
explained=(
    '^全件表示してよろしいですか？$'  # the race search with no criteria
)

# shellcheck source=walk_lib.sh
. "$here/walk_lib.sh"

"$generator" --days 30 --seed 1 --out "$work/data/Down" >/dev/null || fail "the generator failed"
(cd "$work/data" && TA_WALK_TRACE=$trace exec "$app" >"$work/app.log" 2>&1) &
app_pid=$!

wait_window MDI_MAIN 60
# No window manager maximises it here: the screen's size by hand.
xdotool windowmove "$(grep -E $'^show\tMDI_MAIN\t' "$trace" | head -n 1 | cut -f4)" 0 0
xdotool windowsize "$(grep -E $'^show\tMDI_MAIN\t' "$trace" | head -n 1 | cut -f4)" 1280 1000
shot main

# The import of the generated month.
menu MDI_MAIN/M_SYSTEM M_DATA
wait_window JRADATA_SITEI
shot import
click JRADATA_SITEI/Command3
click JRADATA_SITEI/Command2
wait_closed JRADATA_SITEI
wait_window JRA_READ_F
wait_closed JRA_READ_F 120
wait_window SYORITYUU
wait_closed SYORITYUU 120
note "imported in $SECONDS s"

# The race search, its list, the race card with its tabs, the odds windows and the results.
menu MDI_MAIN/M_FIND M_SYUTUBAHYOU
wait_window S_kensaku
shot race-search
click S_kensaku/kensaku
answer '全件表示' OK
wait_window SYUTUBAHYOU_ITIRAN
shot race-list
# The latest race first (date column, descending), so that its runners have past runs.
click_in SYUTUBAHYOU_ITIRAN/DataGrid1 190 30
menu SYUTUBAHYOU_ITIRAN/HENSYUU SORT_F
sleep 0.5
shot race-list-latest
click SYUTUBAHYOU_ITIRAN/CMD_SYUTUBA
wait_window SYUTUBA2
shot race-card
each_tab SYUTUBA2/SSTAB1 race-card
menu SYUTUBA2/M_HYOUJI M_WAKUREN
wait_window WAKUREN
shot odds-bracket
click WAKUREN/CMD_CLOSE
wait_closed WAKUREN
raise_window SYUTUBA2
menu SYUTUBA2/M_HYOUJI M_UMAREN
wait_window UMAREN
shot odds-quinella
click UMAREN/CMD_CLOSE
wait_closed UMAREN

# From the first runner of the race card: the horse, its jockey and its trainer.
raise_window SYUTUBA2
click SYUTUBA2/SSTAB1:0
popup_in SYUTUBA2/MSFlexGrid1 100 50 SUB_UMA/KY_KYOUSOU KY_KYOUSOU/KY_KYOUSOUUMA
wait_window umajyouhou
shot horse
each_tab umajyouhou/TAB1 horse
raise_window SYUTUBA2
click SYUTUBA2/SSTAB1:0
popup_in SYUTUBA2/MSFlexGrid1 345 50 SUB_KISYU/KISYU_SEISEKI
dump
click "$(awk -F'\t' '$2 ~ /^KISYU_SEISEKI\// { print $2; exit }' "$work/places")"
wait_window KISYUGAMEN
shot jockey
each_tab KISYUGAMEN/SSTab1 jockey
raise_window SYUTUBA2
click SYUTUBA2/SSTAB1:0
popup_in SYUTUBA2/MSFlexGrid1 420 50 SUB_CYOUKYOUSI/CYOUKYOU_SEISEKI
dump
click "$(awk -F'\t' '$2 ~ /^CYOUKYOU_SEISEKI\// { print $2; exit }' "$work/places")"
wait_window tyoukyousi
shot trainer
each_tab tyoukyousi/SSTAB1 trainer

# The results of the race on the card, every tab.
raise_window SYUTUBA2
# The bottom row of the card's buttons shows only its top edge at the card's opening size.
click_in SYUTUBA2/KEKKA 50 4
wait_window SEISEKI
shot results
each_tab SEISEKI/SSTab1 results

menu MDI_MAIN/M_SYSTEM M_END
t0=$SECONDS
while kill -0 "$app_pid" 2>/dev/null; do
    [ $((SECONDS - t0)) -ge 20 ] && fail "hang: the program does not end"
    sleep 0.1
done
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
note "passed: $shot_count screens"
