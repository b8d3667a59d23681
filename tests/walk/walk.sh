#!/usr/bin/env bash
# A user's walk through the real program in an X server of its own (run under with_xvfb.sh): a
# fresh data folder with the demo's generated season as run.sh makes it, the import, then every
# screen from the main window.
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
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    grep -v -E $'^(geom|tab|button|scroll|pointer|front)\t' "$trace" >"$shots/trace.txt" 2>/dev/null
    cp "$work/places" "$shots/places.txt" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trace=$work/trace
mkdir -p "$shots" "$work/data"
rm -f "$shots"/*.png

# Messages the generated season explains, each with the step that brings it up.
explained=(
    '^全件表示してよろしいですか？$'                # the race search with no criteria
    '^プリンタがないため、PDFファイルに保存しました'  # no printer on this machine
    '^ヘルプファイル（qtfm.chm）がありません$'       # no help file comes with the program
    '^解析する競走情報はありません$'                 # 競走情報解析再開 after the import's pass
)

# shellcheck source=walk_lib.sh
. "$here/walk_lib.sh"

# A desktop's window manager where Debian's openbox is installed: frames, focus and the order
# of windows as a user has them.
wm_pid=""
start_window_manager() {
    command -v openbox >/dev/null || { note "no window manager (openbox is not installed)"; return; }
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    local t0=$SECONDS
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$wm_pid" 2>/dev/null || { note "the window manager did not start"; wm_pid=""; return; }
        [ $((SECONDS - t0)) -ge 10 ] && { note "the window manager did not start"; return; }
        sleep 0.1
    done
    note "window manager: openbox"
}
stop_window_manager() { [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; wm_pid=""; }
start_window_manager

"$generator" --days 120 --seed 1 --out "$work/data/Down" --data "$work/data" >/dev/null ||
    fail "the generator failed"
# TMPDIR of its own: a program running elsewhere is no "other instance" to it.
(cd "$work/data" && TMPDIR=$work TA_WALK_TRACE=$trace exec "$app" >"$work/app.log" 2>&1) &
app_pid=$!

wait_window MDI_MAIN 60
# No window manager maximises it here: the screen's size by hand.
xdotool windowmove "$(grep -E $'^show\tMDI_MAIN\t' "$trace" | head -n 1 | cut -f4)" 0 0
xdotool windowsize "$(grep -E $'^show\tMDI_MAIN\t' "$trace" | head -n 1 | cut -f4)" 1280 1000
shot main

# The main window's pop-up on its own empty area, pressed both ways; help with no help file;
# the settings dialog.
toolbar_popup() {  # popup/item
    local tries
    for tries in 1 2 3; do
        locate MDI_MAIN/MDIClient
        click_at $((cx + cw / 3)) $((cy + ch / 3)) 1 3
        try_locate "$1" 2 && { click_at "$cx" "$cy"; return 0; }
    done
    fail "no pop-up item $1 on the main window's area"
}
toolbar_popup MAIN_N/TOOL_DEL
shot main-toolbar-hidden
toolbar_popup MAIN_D/TOOL_V
menu MDI_MAIN/M_HLEP M_HLP
answer 'ヘルプファイル' OK
menu MDI_MAIN/M_SYSTEM M_SETTEI
wait_window G_SYSTEM
shot settings
click G_SYSTEM/C_CANCEL
wait_closed G_SYSTEM

# The import of the generated season.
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
# Nothing left to analyse: 競走情報解析再開 says so.
menu MDI_MAIN/M_SYSTEM M_KAISEKI
answer '解析する競走情報' OK

# The race search, its list, the race card with its tabs, the odds windows and the results.
menu MDI_MAIN/M_FIND M_SYUTUBAHYOU
wait_window S_kensaku
shot race-search
click S_kensaku/kensaku
wait_message '全件表示'
pointer_is_normal '全件表示'
click QMessageBox/OK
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
# 次 and 前 with the search window and the race list open: the card comes back in front.
for button in tugi mae; do
    in_front_after SYUTUBA2 "$button"
    shot "race-card-$button"
done
each_tab SYUTUBA2/SSTAB1 race-card
no_main_popup_in SYUTUBA2/SSTAB1:1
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
popup_in SYUTUBA2/MSFlexGrid1 445 50 SUB_CYOUKYOUSI/CYOUKYOU_SEISEKI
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
close_child SEISEKI system close
close_child SYUTUBA2 SYSTEM CLOSE

# The calendar from the toolbar.
click MDI_MAIN/K_CAREN
wait_window CARENDER
shot calendar
# It opens on today's months: back to those of the generated season's start (2023/12 first),
# then the double click on one of its race days, Sunday 2024/02/04 (first column, second week
# of the third).
locate CARENDER/MonthView1_back
back=$(( $(date +%Y) * 12 + 10#$(date +%m) - 5 - (2023 * 12 + 12) ))
[ "$back" -gt 0 ] && click_at "$cx" "$cy" "$back"
locate CARENDER/MonthView1_month2
click_at $((cx - cw / 2 + cw / 14)) $((cy - ch / 2 + ch * 5 / 14)) 2
wait_window SYUTUBAHYOU_ITIRAN
shot calendar-race-list
raise_window CARENDER
shot calendar-2024
click CARENDER/CMD_close
wait_closed CARENDER

# The horse search with every name picker; the sire picked, then the horse list.
menu MDI_MAIN/M_FIND M_KYOUSOUUMA
wait_window H_kyousouuma_kensaku
shot horse-search
inside_area H_kyousouuma_kensaku
for pair in hahasen:hahauma_list banusisen:UMANUSI_list tyoukyousen:tyoukyousi_list2 \
            SANTI_SENTAKU:SANTI_LIST Command1:SEISANSYA_LIST; do
    click "H_kyousouuma_kensaku/${pair%%:*}"
    wait_window "${pair##*:}"
    shot "picker-${pair##*:}"
    click "${pair##*:}/Command1"
    wait_closed "${pair##*:}"
done
click H_kyousouuma_kensaku/titisen
wait_window titiuma_list
shot picker-titiuma_list
click_in titiuma_list/DataGrid1 60 30
click titiuma_list/cmd_sentaku
wait_closed titiuma_list
raise_window H_kyousouuma_kensaku
shot horse-search-sire
click H_kyousouuma_kensaku/kensaku
wait_window kyousouuma_ITIRAN
shot horse-list

# The jockey and trainer lists from the toolbar, each choosing its first name.
for pair in K_KISYU:kisyu_list:KISYUGAMEN K_TYOUKYOUSI:tyoukyousi_list:tyoukyousi; do
    IFS=: read -r button list screen <<<"$pair"
    click "MDI_MAIN/$button"
    wait_window "$list"
    shot "$list"
    click_in "$list/DataGrid1" 60 30
    click "$list/cmd_sentaku"
    wait_window "$screen"
    shot "$screen-from-list"
done

# The statistics search with no criteria, then the statistics screen and its tabs.
menu MDI_MAIN/M_FIND M_TOUKEI
wait_window Kuma_kensaku
shot statistics-search
inside_area Kuma_kensaku
click Kuma_kensaku/Command3
wait_window kisyu_list2
shot picker-kisyu_list2
click_in kisyu_list2/DataGrid1 60 30
click kisyu_list2/cmd_sentaku
wait_closed kisyu_list2
click Kuma_kensaku/CMD_kensaku
wait_window kyousouumaseiseki_ITIRAN 60
shot statistics
each_tab kyousouumaseiseki_ITIRAN/SSTab1 statistics
statistics_of_the_year

# The output screen on the latest race day: a print (to PDF here), each export.
menu MDI_MAIN/M_YOSOU M_OUT
wait_window y_print
# The output screen's day (the season's last race day, Saturday 2024/05/04) and the default
# first-start share, typed into its boxes: its sheets print filled.
enter_output_day() {
    local box
    focus_window MDI_MAIN
    for box in nen:2024 tuki:5 hi:4 TAISYOU:20; do
        click "y_print/${box%%:*}"
        keys ctrl+a
        type_text "${box##*:}"
    done
}
enter_output_day
shot output
click y_print/SSTab1:1
shot output-print
no_main_popup_in y_print/SSTab1:0
click y_print/INSATU
# The day's twenty sheets with their runners' past runs: on a busy machine more than a minute.
wait_window YOSOUSI2 150
shot print-preview
click YOSOUSI2/print
wait_message 'PDFファイルに保存しました' 150
click QMessageBox/OK
pdf=$(find "$work/data" -name '*.pdf' | head -n 1)
[ -n "$pdf" ] || fail "the print left no PDF"
note "printed to $(basename "$pdf")"
focus_window YOSOUSI2
click YOSOUSI2/closePreview
wait_closed YOSOUSI2
save_as() {  # the save dialog, given a name
    wait_window QFileDialog
    save_in_dialog "$1"
}
save_in_dialog() {
    focus_window QFileDialog
    click QFileDialog/fileNameEdit
    keys ctrl+a
    type_text "$1"
    shot "save-$1"
    keys Return
    wait_closed QFileDialog
}
click y_print/SSTab1:2
shot output-text
click y_print/Command3
wait_window KOTEI_G
shot fixed-widths
click KOTEI_G/C_CANCEL
wait_closed KOTEI_G
for item in 'HED(5)' 'MEI(0)' 'MEI(2)' 'MEI(5)' 'MEI(13)'; do click "y_print/$item"; done
click y_print/Command1
save_as walk-text.txt
sleep 2
shot output-text-done
click y_print/SSTab1:0
shot output-buying
click y_print/Command2
# Every buying list asks for its own file.
save_as walk-buying-1.txt
n=2
while try_wait_for $'^show\tQFileDialog\t' "a save dialog" 3; do
    save_in_dialog "walk-buying-$n.txt"
    n=$((n + 1))
done
note "$((n - 1)) buying lists"
menu y_print/mem_sys M_FUKA
save_as walk-added.txt
sleep 2
shot output-done

for file in walk-text.txt walk-buying-1.txt walk-added.txt; do
    [ -s "$work/data/Out/$file" ] || fail "the export left no $file in Out"
done
note "exports: $(cd "$work/data/Out" && ls -s walk-* | tr '\n' ' ')"

# Every window still open closes by its own 閉じる, frame and all.
close_child y_print mem_sys mem_close
close_child kyousouumaseiseki_ITIRAN system close
close_child Kuma_kensaku Command1
for name in KISYUGAMEN KISYUGAMEN tyoukyousi tyoukyousi; do close_child "$name" CMD_close; done
close_child kisyu_list system close
close_child tyoukyousi_list Command1
close_child kyousouuma_ITIRAN CMD_CLOSE
close_child H_kyousouuma_kensaku CMD_close
close_child SEISEKI system close
close_child SYUTUBA2 CMD_close
close_child umajyouhou system G_close
close_child SYUTUBAHYOU_ITIRAN CMD_CLOSE
close_child S_kensaku CMD_close

# 終了 from the menu: the program ends within 20 s and with status 0.
end_program() {
    local t0 status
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
}
end_program

# A second session on the same folder prints again: nothing the first one or the start-up
# left beside the print database may stop its compaction.
print_in_second_session() {
    local main
    (cd "$work/data" && TMPDIR=$work TA_WALK_TRACE=$trace exec "$app" >>"$work/app.log" 2>&1) &
    app_pid=$!
    wait_window MDI_MAIN 60
    main=$(grep -E $'^show\tMDI_MAIN\t' "$trace" | tail -n 1 | cut -f4)
    xdotool windowmove "$main" 0 0
    xdotool windowsize "$main" 1280 1000
    menu MDI_MAIN/M_YOSOU M_OUT
    wait_window y_print
    enter_output_day
    click y_print/SSTab1:1
    click y_print/INSATU
    wait_window YOSOUSI2 150
    click YOSOUSI2/print
    wait_message 'PDFファイルに保存しました' 150
    click QMessageBox/OK
    click YOSOUSI2/closePreview
    wait_closed YOSOUSI2
    note "printed in a second session"
    end_program
}
print_in_second_session

note "passed: $shot_count screens"
