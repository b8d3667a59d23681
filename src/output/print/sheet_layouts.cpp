/*
 * Describes the printed forms of the prediction sheet as data and reads back the rows that fill
 * them. Each layout is made from tables of boxes and rules, which section turns into report items;
 * a data box names a column of the print tables, so its text has to match a field name the sheet
 * builder writes. A print format text leads to a report, the report to its layout, and the feed
 * supplies one group per race with the runners as its children. The layouts are built once, on
 * first use, and handed out by reference from then on.
 */
#include "output/print/sheet_layouts.h"

#include "core/state/state.h"
#include "platform/db/database.h"

#include <initializer_list>

namespace ta::output {

namespace {

using report::FontSpec;
using report::ReportItem;
using report::ReportLayout;
using report::Section;

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
// The fixed-pitch face. The layouts use it only for 印, where equal character widths keep the marks
// of successive runners in columns.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// The fonts the layouts name; Item is the 8.25 pt face of items that name none.
enum class F { Item, Report, P975, P1125, P1125Bold, G975, G825 };

// Item gives no font, which leaves the choice to the layout's itemFont. A change of itemFont
// therefore reaches only the boxes that name no font; the others carry their own face and size.
std::optional<FontSpec> fontOf(F f) {
    switch (f) {
        case F::Item:
            return std::nullopt;
        case F::Report:
            return FontSpec{kPGothic, 9.0, false};
        case F::P975:
            return FontSpec{kPGothic, 9.75, false};
        case F::P1125:
            return FontSpec{kPGothic, 11.25, false};
        case F::P1125Bold:
            return FontSpec{kPGothic, 11.25, true};
        case F::G975:
            return FontSpec{kGothic, 9.75, false};
        case F::G825:
            return FontSpec{kGothic, 8.25, false};
    }
    // Reached only by a value outside the listed ones, which is then treated like Item.
    return std::nullopt;
}

// One item on the paper, measured in twips (1440 to the inch) within its section. For data, text
// is the column whose value is shown. Left plus width gives the right edge: 詳細1 in Standard starts
// at 4790, is 2040 wide and ends at 6830, where the next rule stands.
struct Box {
    bool field;  // false: a label with its caption
    const char* text;
    int left, top, width, height;
    F font = F::Item;
};
// The first two numbers change meaning with the direction. In Standard's detail, {680, 0, 10935}
// across lies 680 below the top and starts at the left edge, while {2268, 0, 680} down stands 2268
// from the left and runs the height of the row.
struct Rule {
    int a, b, length;  // across: top, left; down: left, top
};

// Adds the items in a fixed order: boxes as listed, then rules across, then rules down. The two
// flags come last, so a section without rules has to pass {} twice to reach them.
Section section(int height, std::initializer_list<Box> boxes,
                std::initializer_list<Rule> across = {}, std::initializer_list<Rule> down = {},
                bool keepTogether = false, bool pageBreakAfter = false) {
    Section s;
    s.heightTwips = height;
    s.keepTogether = keepTogether;
    s.pageBreakAfter = pageBreakAfter;
    for (const Box& b : boxes) {
        const QString text = QString::fromUtf8(b.text);
        s.items.push_back(
            b.field ? report::Field(b.left, b.top, b.width, b.height, text, fontOf(b.font))
                    : report::Label(b.left, b.top, b.width, b.height, text, fontOf(b.font)));
    }
    for (const Rule& r : across) s.items.push_back(report::RuleAcross(r.a, r.b, r.length));
    for (const Rule& r : down) s.items.push_back(report::RuleDown(r.a, r.b, r.length));
    return s;
}

// Takes the margins as left, right, top, bottom, while QMarginsF wants left, top, right, bottom,
// so the order changes on the way. Standard's 200, 300, 600, 600 means 200 on the left, 300 on the
// right and 600 above and below. The name is read as Latin-1, unlike the box texts, which are
// UTF-8.
ReportLayout layout(const char* name, int left, int right, int top, int bottom) {
    ReportLayout l;
    l.name = QString::fromLatin1(name);
    l.page.marginsTwips = QMarginsF(left, top, right, bottom);
    l.itemFont = FontSpec{kPGothic, 8.25, false};
    return l;
}

constexpr bool L = false;  // label
constexpr bool D = true;   // field (data)

// The two full layouts share their header's left half and the runner's left half.
ReportLayout Standard() {
    // Three past runs in wide columns. The longest rule is 10942, which with side margins of 200
    // and 300 takes 11442 twips of paper width, so room for a wider column is best taken from its
    // neighbours.
    ReportLayout l = layout("YOSOUSI2", 200, 300, 600, 600);
    // The captions from 227 down copy the arrangement of a runner's row: sire at 227, name at 397,
    // dam at 567 and coat at 737, over the lines of 馬名 and 毛色. A field moved in the detail needs
    // its caption moved here too.
    l.groupHeader = section(
        1005, {
                  {D, "競走条件", 0, 0, 9638, 195, F::P975},
                  {D, "発走時刻", 9865, 0, 983, 240, F::P1125Bold},
                  {L, "父馬 性別 年齢", 397, 227, 2445, 180},
                  {L, "調教師名", 2300, 227, 240, 650},
                  {L, "展 人 タ 穴 本 開 気 イ　   紙", 2494, 227, 1140, 340},
                  {D, "タイトル1", 3500, 227, 1545, 675},
                  {L, "枠番", 0, 340, 225, 450, F::Report},
                  {L, "馬番", 170, 340, 225, 450, F::Report},
                  {L, "馬名　   ", 397, 397, 397, 180},
                  {L, "母名 母父名", 397, 567, 907, 180},
                  {L, "ム", 2900, 567, 210, 180},
                  {L, "前　走", 5386, 567, 795, 225, F::P1125},
                  {L, "前々走", 7540, 567, 795, 225, F::P1125},
                  {L, "３走前", 9581, 567, 795, 225, F::P1125},
                  {L, "毛色  騎手名（乗替）               斤量 馬 距 脚  ", 397, 737, 3288, 180},
              });
    // A runner takes 680 twips. 馬名 is 510 high for its three lines, and the lowest fields start at
    // 500 and end at 680, on the bottom rule. The past-run boxes repeat every 2050 twips, each
    // with a rule 10 to its left, such as 4780 before 4790, so a box and its rule have to move
    // together. The closing true is keepTogether, which keeps a runner on one page.
    l.detail = section(680,
                       {
                           {D, "調教師名", 2268, 0, 225, 675},
                           {D, "馬名", 397, 5, 1871, 510},
                           {D, "印", 2494, 5, 990, 510, F::G975},
                           {D, "指数", 3500, 5, 465, 180, F::Report},
                           {D, "厩舎指数", 4150, 5, 300, 180},
                           {D, "調教指数", 4510, 5, 240, 180},
                           {D, "詳細1", 4790, 5, 2040, 675},
                           {D, "詳細2", 6840, 5, 2040, 675},
                           {D, "詳細3", 8890, 5, 2040, 675},
                           {D, "枠番", 15, 100, 160, 449, F::Report},
                           {D, "馬番", 170, 100, 227, 392, F::Report},
                           {D, "単勝率", 3500, 190, 300, 180},
                           {D, "基準オッズ", 3840, 190, 300, 180},
                           {D, "激走指数", 4150, 190, 300, 180},
                           {D, "上昇度", 4510, 190, 240, 180},
                           {D, "連帯率", 3500, 340, 300, 180},
                           {D, "複勝オッズ", 3840, 340, 300, 180},
                           {D, "調教矢印コード", 4150, 340, 585, 180},
                           {D, "毛色", 397, 500, 400, 180},
                           {D, "騎手名", 800, 500, 1468, 180},
                           {D, "斤量", 2494, 500, 375, 180},
                           {D, "馬場適正", 2880, 500, 210, 180},
                           {D, "距離適正", 3100, 500, 210, 180},
                           {D, "脚質", 3300, 500, 210, 180},
                           {D, "複勝率", 3500, 500, 300, 180},
                           {D, "厩舎評価コード", 4150, 500, 585, 180},
                       },
                       {{0, 0, 10935}, {0, 0, 10942}, {680, 0, 10935}},
                       {{0, 0, 680},
                        {150, 0, 680},
                        {340, 0, 680},
                        {2268, 0, 680},
                        {2450, 0, 680},
                        {4780, 0, 680},
                        {6830, 0, 680},
                        {8880, 0, 680},
                        {10930, 0, 680}},
                       true);
    // Holds the buying text, which the builder writes only for the full formats. The box starts at
    // 90 and is 2154 high, which fills the 2244 exactly. The last flag is pageBreakAfter, so the
    // next race starts on a new page.
    l.groupFooter =
        section(2244, {{D, "買い目", 57, 90, 10715, 2154, F::Report}}, {}, {}, false, true);
    return l;
}

// One line per runner with three past runs. It has no box for a buying text and no page break, so
// several races can follow each other on one page.
ReportLayout Simple() {
    ReportLayout l = layout("YOSOUSI1", 300, 300, 600, 1000);
    // The caption line starts at 170 and is 180 high, which gives the section's 350. One label
    // carries several captions spaced by blanks, so a blank added or removed shifts the captions
    // after it away from their columns.
    l.groupHeader =
        section(350,
                {
                    {D, "競走条件", 0, 0, 10035, 180},
                    {D, "発走時刻", 9978, 0, 675, 180},
                    {L, "枠 馬 馬名", 0, 170, 907, 180},
                    {L, "騎手　  展開人気タ     穴    本紙  指数 脚 馬 距", 1814, 170, 3510, 180},
                    {L, "前 走", 6010, 170, 510, 180},
                    {L, "前々走", 7750, 170, 630, 180},
                    {L, "３走前", 9600, 170, 510, 180},
                },
                {}, {}, true);
    // Odds, rates and JRDB figures that the builder stores have no box here and simply stay
    // unprinted. The past-run boxes are 1800 wide, and the last one ends at 10820, on the closing
    // rule.
    l.detail = section(220,
                       {
                           {D, "枠番", 10, 5, 150, 180},
                           {D, "馬番", 180, 5, 227, 180},
                           {D, "馬名", 410, 5, 1450, 180},
                           {D, "騎手名", 1871, 5, 390, 180},
                           {D, "印", 2324, 5, 1638, 180, F::G825},
                           {D, "指数", 4100, 5, 390, 180},
                           {D, "脚質", 4490, 5, 210, 180},
                           {D, "馬場適正", 4706, 5, 210, 180},
                           {D, "距離適正", 4916, 5, 210, 180},
                           {D, "詳細1", 5410, 5, 1800, 180},
                           {D, "詳細2", 7220, 5, 1800, 180},
                           {D, "詳細3", 9020, 5, 1800, 180},
                       },
                       {{0, 0, 10820}, {220, 0, 10815}},
                       {{0, 0, 180},
                        {0, 0, 200},
                        {150, 0, 200},
                        {397, 0, 200},
                        {5400, 5, 200},
                        {7210, 0, 200},
                        {9020, 0, 200},
                        {10820, 0, 200}});
    // Without items, the height of 255 is just the gap before the next race.
    l.groupFooter = section(255, {});
    return l;
}

// The one-line form with the money columns: 購入金額 and 損益分岐点 have a box only here, and the two
// aptitude marks have none. The format goes with ten past runs, but only seven have a box, so 詳細8
// to 詳細10 are stored and not shown.
ReportLayout SimpleSys() {
    ReportLayout l = layout("YOSOUSI10", 300, 300, 600, 1000);
    // The long label heads all columns from the jockey to the odds in a single string. Its mix of
    // full-width and half-width blanks sets the spacing, so a new column means adjusting that text
    // as well as the detail.
    l.groupHeader =
        section(350,
                {
                    {D, "競走条件", 0, 0, 10035, 180},
                    {D, "発走時刻", 10091, 0, 675, 180},
                    {L, "枠 馬 馬名", 0, 170, 907, 180},
                    {L, "騎手　  展開人気タ     穴   本紙  指数脚上調  買金  損益        ｵｯｽﾞ ",
                     1814, 170, 5556, 180},
                    {L, "前 走", 6576, 170, 510, 180},
                    {L, "２走前", 7087, 170, 555, 180},
                    {L, "３走前", 7700, 170, 540, 180},
                    {L, "４走前", 8334, 170, 540, 180},
                    {L, "５走前", 8901, 170, 540, 180},
                    {L, "６走前", 9468, 170, 540, 180},
                    {L, "７走前", 10035, 170, 540, 180},
                },
                {}, {}, true);
    // Each past-run box starts 5 to 50 twips right of its own rule, for example 詳細1 at 6500 after
    // the rule at 6463. The steps are uneven, so positions have to be taken from the neighbours
    // and not calculated from a fixed width. 印, 購入金額 and 損益分岐点 stay blank for a race the builder
    // does not rank.
    l.detail =
        section(210,
                {
                    {D, "枠番", 13, 5, 150, 180},           {D, "馬番", 172, 5, 237, 180},
                    {D, "馬名", 410, 5, 1350, 180},         {D, "騎手名", 1761, 5, 500, 180},
                    {D, "印", 2324, 5, 1650, 180, F::G825}, {D, "指数", 4100, 5, 390, 180},
                    {D, "脚質", 4400, 5, 210, 180},         {D, "上昇度", 4560, 5, 210, 180},
                    {D, "調教指数", 4720, 5, 210, 180},     {D, "購入金額", 4930, 5, 369, 180},
                    {D, "損益分岐点", 5340, 5, 765, 180},   {D, "基準オッズ", 6090, 5, 380, 180},
                    {D, "詳細1", 6500, 5, 540, 180},        {D, "詳細2", 7087, 5, 555, 180},
                    {D, "詳細3", 7700, 5, 555, 180},        {D, "詳細4", 8300, 5, 555, 180},
                    {D, "詳細5", 8901, 5, 555, 180},        {D, "詳細6", 9500, 5, 555, 180},
                    {D, "詳細7", 10040, 5, 555, 180},
                },
                {{0, 0, 10995}, {200, 0, 10990}},
                {{0, 0, 180},
                 {0, 0, 200},
                 {150, 0, 200},
                 {397, 0, 200},
                 {6463, 0, 200},
                 {7050, 0, 200},
                 {7650, 0, 200},
                 {8277, 0, 200},
                 {8860, 0, 210},
                 {9468, 0, 210},
                 {10035, 0, 210},
                 {11000, 0, 200}},
                true);
    // Also without items; at 1030 the gap between races is about four times that of Simple.
    l.groupFooter = section(1030, {});
    return l;
}

// A full form with ten narrow past runs in place of Standard's three wide ones. The left half
// repeats Standard's boxes in a table of its own, with small shifts such as 調教師名 at 5 instead of
// 0, so a change meant for both forms has to be made twice.
ReportLayout IndexStandard() {
    ReportLayout l = layout("YOSOUSI5", 200, 300, 600, 1000);
    // The lowest caption starts at 737 and is 180 high, so it ends exactly at 917. A caption set
    // any lower needs a higher section; Standard's 1005 leaves 88 twips to spare.
    l.groupHeader = section(
        917, {
                 {D, "競走条件", 0, 0, 9638, 195, F::P975},
                 {D, "発走時刻", 9865, 0, 983, 240, F::P1125Bold},
                 {L, "父馬 性別 年齢", 397, 227, 2445, 180},
                 {L, "調教師名", 2268, 227, 240, 650},
                 {L, "展 人 タ 穴 本 開 気 イ　   紙", 2494, 227, 1140, 340},
                 {D, "タイトル1", 3515, 227, 1545, 675},
                 {L, "枠番", 0, 340, 225, 450, F::Report},
                 {L, "馬番", 170, 340, 225, 450, F::Report},
                 {L, "馬名　   ", 397, 397, 397, 180},
                 {L, "母名 母父名", 397, 567, 907, 180},
                 {L, "ム", 2900, 567, 210, 180},
                 {L, "前 走", 4877, 567, 550, 225},
                 {L, "前々走", 5443, 567, 555, 225},
                 {L, "３走前", 6123, 567, 540, 225},
                 {L, "４走前", 6690, 567, 540, 225},
                 {L, "５走前", 7314, 567, 540, 225},
                 {L, "６走前", 7880, 567, 540, 225},
                 {L, "７走前", 8504, 567, 540, 225},
                 {L, "８走前", 9128, 567, 540, 225},
                 {L, "９走前", 9710, 567, 540, 225},
                 {L, "10走前", 10300, 567, 624, 225},
                 {L, "毛色  騎手名（乗替）               斤量 馬 距 脚  ", 397, 737, 3288, 180},
             });
    // 詳細3 stands first in the list, but the place on paper comes from the coordinates and not from
    // the list order. The past-run boxes are 600 wide against 2040 in Standard, so their texts
    // have to be much shorter. The last one ends at 10918, just inside the rule at 10930.
    l.detail = section(680,
                       {
                           {D, "詳細3", 6009, 0, 600, 675},
                           {D, "馬名", 397, 5, 1871, 510},
                           {D, "調教師名", 2268, 5, 225, 675},
                           {D, "印", 2494, 5, 990, 510, F::G975},
                           {D, "指数", 3500, 5, 465, 180, F::Report},
                           {D, "厩舎指数", 4150, 5, 300, 180},
                           {D, "調教指数", 4510, 5, 240, 180},
                           {D, "詳細1", 4762, 5, 600, 675},
                           {D, "詳細2", 5386, 5, 600, 675},
                           {D, "詳細4", 6633, 5, 600, 675},
                           {D, "詳細5", 7257, 5, 600, 675},
                           {D, "詳細6", 7824, 5, 600, 675},
                           {D, "詳細7", 8447, 5, 600, 675},
                           {D, "詳細8", 9071, 5, 600, 675},
                           {D, "詳細9", 9694, 5, 600, 675},
                           {D, "詳細10", 10318, 5, 600, 675},
                           {D, "枠番", 15, 100, 160, 449, F::Report},
                           {D, "馬番", 170, 100, 227, 392, F::Report},
                           {D, "単勝率", 3500, 190, 300, 180},
                           {D, "基準オッズ", 3840, 190, 300, 180},
                           {D, "激走指数", 4150, 190, 300, 180},
                           {D, "上昇度", 4510, 190, 240, 180},
                           {D, "連帯率", 3500, 340, 300, 180},
                           {D, "複勝オッズ", 3840, 340, 300, 180},
                           {D, "調教矢印コード", 4150, 340, 585, 180},
                           {D, "毛色", 397, 500, 400, 180},
                           {D, "騎手名", 800, 500, 1468, 180},
                           {D, "斤量", 2494, 500, 375, 180},
                           {D, "馬場適正", 2880, 500, 210, 180},
                           {D, "距離適正", 3100, 500, 210, 180},
                           {D, "脚質", 3300, 500, 210, 180},
                           {D, "複勝率", 3500, 500, 300, 180},
                           {D, "厩舎評価コード", 4139, 500, 585, 180},
                       },
                       {{0, 0, 10930}, {0, 0, 10942}, {680, 0, 10930}},
                       {{0, 0, 680},
                        {150, 0, 680},
                        {340, 0, 680},
                        {2268, 0, 680},
                        {2450, 0, 680},
                        {4740, 0, 680},
                        {5386, 0, 680},
                        {6009, 0, 680},
                        {6633, 0, 680},
                        {7257, 0, 680},
                        {7824, 0, 680},
                        {8447, 0, 680},
                        {9071, 0, 680},
                        {9638, 0, 680},
                        {10261, 0, 680},
                        {10930, 0, 680}},
                       true);
    // The same box as in Standard, ending at 2244, with 299 twips left free under it before the
    // page break.
    l.groupFooter =
        section(2543, {{D, "買い目", 57, 90, 10715, 2154, F::Report}}, {}, {}, false, true);
    return l;
}

// One line per runner with all ten past runs. The columns up to 距離適正 stand at the same left edges
// as in Simple, again as a separate copy, so the two have to be kept in step by hand.
ReportLayout IndexSimple() {
    ReportLayout l = layout("YOSOUSI4", 300, 300, 600, 1000);
    l.groupHeader =
        section(350,
                {
                    {D, "競走条件", 0, 0, 10035, 180},
                    {D, "発走時刻", 9978, 0, 675, 180},
                    {L, "枠 馬 馬名", 0, 170, 907, 180},
                    {L, "騎手　  展開人気タ     穴    本紙  指数 脚 馬 距", 1814, 170, 3510, 180},
                    {L, "前 走", 5170, 170, 510, 180},
                    {L, "２走前", 5720, 170, 555, 180},
                    {L, "３走前", 6300, 170, 540, 180},
                    {L, "４走前", 6880, 170, 540, 180},
                    {L, "５走前", 7420, 170, 540, 180},
                    {L, "６走前", 8000, 170, 540, 180},
                    {L, "７走前", 8550, 170, 540, 180},
                    {L, "８走前", 9100, 170, 510, 180},
                    {L, "９走前", 9680, 170, 540, 180},
                    {L, "10走前", 10205, 170, 555, 180},
                },
                {}, {}, true);
    // 距離適正 ends at 5126 and 詳細1 starts at 5159, which leaves the rest of the line to the ten past
    // runs. The last one starts at 10205, is 555 wide and ends at 10760, short of the closing rule
    // at 10772, so there is no room for another column.
    l.detail =
        section(205,
                {
                    {D, "枠番", 10, 0, 150, 180},           {D, "馬番", 180, 5, 227, 180},
                    {D, "馬名", 410, 5, 1450, 180},         {D, "騎手名", 1871, 5, 390, 180},
                    {D, "印", 2324, 5, 1638, 180, F::G825}, {D, "指数", 4100, 5, 390, 180},
                    {D, "脚質", 4490, 5, 210, 180},         {D, "馬場適正", 4706, 5, 210, 180},
                    {D, "距離適正", 4916, 5, 210, 180},     {D, "詳細1", 5159, 5, 540, 165},
                    {D, "詳細2", 5726, 5, 555, 180},        {D, "詳細3", 6293, 5, 555, 180},
                    {D, "詳細4", 6860, 5, 555, 180},        {D, "詳細5", 7427, 5, 567, 180},
                    {D, "詳細6", 7994, 5, 555, 180},        {D, "詳細7", 8504, 5, 555, 180},
                    {D, "詳細8", 9128, 5, 555, 180},        {D, "詳細9", 9694, 5, 555, 180},
                    {D, "詳細10", 10205, 5, 555, 180},
                },
                {{0, 0, 10770}, {200, 0, 10770}},
                {{0, 0, 180},
                 {0, 0, 200},
                 {150, 0, 200},
                 {397, 0, 200},
                 {5100, 0, 200},
                 {5669, 0, 200},
                 {6236, 0, 200},
                 {6803, 0, 200},
                 {7370, 0, 200},
                 {7937, 0, 200},
                 {8504, 0, 200},
                 {9071, 0, 200},
                 {9638, 0, 200},
                 {10180, 0, 200},
                 {10772, 0, 200}},
                true);
    l.groupFooter = section(255, {});
    return l;
}

}  // namespace

// The text has to match exactly, full-width brackets included; anything else gives none, and the
// caller has to handle that. The number beside a report is the count of past runs that goes with
// the format, 3 or 10, and not the number of boxes: 簡易SYS has 10 with seven boxes.
std::optional<SheetFormat> SheetFormatOf(const QString& printFormat) {
    struct Entry {
        const char* text;
        SheetFormat format;
    };
    static const Entry kFormats[] = {
        {"標準型", {SheetReport::YOSOUSI2, 3}},
        {"簡易型", {SheetReport::YOSOUSI1, 3}},
        {"簡易SYS", {SheetReport::YOSOUSI10, 10}},
        {"指数型（標）", {SheetReport::YOSOUSI5, 10}},
        {"指数型（簡）", {SheetReport::YOSOUSI4, 10}},
    };
    for (const Entry& e : kFormats)
        if (printFormat == QString::fromUtf8(e.text)) return e.format;
    return std::nullopt;
}

// Takes the name from the layout itself, so the two cannot differ. A first call here builds all
// the layouts.
QString SheetReportName(SheetReport report) {
    return SheetLayout(report).name;
}

// The enum value is used as the index, so SheetReport has to number its reports from 0 in the
// order of this array: YOSOUSI2, YOSOUSI1, YOSOUSI10, YOSOUSI5, YOSOUSI4. A value beyond the array
// would read outside it, so a new report needs its place in both. The static array is built on the
// first call, and the reference stays valid until the program ends.
const ReportLayout& SheetLayout(SheetReport report) {
    static const ReportLayout kLayouts[] = {Standard(), Simple(), SimpleSys(), IndexStandard(),
                                            IndexSimple()};
    return kLayouts[static_cast<int>(report)];
}

// Returns the shared flag itself and not a copy, so the caller can both test it and set it, and a
// change is seen by everything else that reads that flag.
uint8_t& SheetReportLoaded(SheetReport report) {
    switch (report) {
        case SheetReport::YOSOUSI2:
            return core::StandardReportLoaded;
        case SheetReport::YOSOUSI1:
            return core::SimpleReportLoaded;
        case SheetReport::YOSOUSI10:
            return core::SimpleSysReportLoaded;
        case SheetReport::YOSOUSI5:
            return core::IndexStandardReportLoaded;
        // Leaves the switch for the last return, which a value outside the cases reaches as well,
        // so there is always a flag to refer to.
        case SheetReport::YOSOUSI4:
            break;
    }
    return core::IndexSimpleReportLoaded;
}

// Reads both print tables into memory, one group for each 予想紙 row in the order the races were
// added. Runners are matched on date, venue name and race number, so the builder has to write
// equal values for these into both tables. A race without a match stays in the feed as a group
// with no children.
report::ReportFeed LoadSheetFeed(db::Database& printDb) {
    report::ReportFeed feed;
    const auto rowOf = [](const db::Statement& q) {
        report::Row row;
        // Keys each value by its column name, which is what a data box of a layout refers to. Null
        // values are inserted too, so a column is present even when it is empty.
        for (int c = 0; c < q.columnCount(); ++c) row.insert(q.columnName(c), q.value(c));
        return row;
    };
    // rowid is the order of the adding, which a plain scan of the table need not keep.
    auto races = printDb.query(QStringLiteral("SELECT * FROM \"予想紙\" ORDER BY rowid"));
    while (races.next()) feed.push_back({rowOf(races), {}});
    // Runs after the race query has been read to its end. The group is taken by reference because
    // the children are added in place; a copy would lose them.
    for (report::FeedGroup& group : feed) {
        // The three values are bound in the order of the question marks. Sorting by 馬番 gives the
        // runners in number order, whatever order they were stored in.
        auto runners = printDb.query(
            QStringLiteral("SELECT * FROM \"出走馬\" WHERE \"日付\" = ? AND \"場名\" = ? AND "
                           "\"レースNO\" = ? ORDER BY \"馬番\""),
            {group.parent.value(QStringLiteral("日付")), group.parent.value(QStringLiteral("場名")),
             group.parent.value(QStringLiteral("レースNO"))});
        while (runners.next()) group.children.push_back(rowOf(runners));
    }
    return feed;
}

}  // namespace ta::output
