// qss.mdb: the settings row, the analysis work and parameter tables, race summaries, base
// times, training and race-situation rows, the user's marks, memos and added times.

#include "schema.h"
#include "table_builder.h"

namespace ta::core::schema {
namespace {

using namespace detail;
using enum db::FieldType;

// One row, no key. Every field starts Null: the start-up recognises the fields that the
// upgrade added to an existing row by their being empty.
db::TableDecl Settings() {
    TableBuilder t("レジストリ");
    t.text("OUTディレクトリ", 255)
        .text("ダウンロードディレクトリ", 255)
        .text("PATﾃﾞｨﾚｸﾄﾘ", 255)
        .field("PATの使用", Byte)
        .field("詳細表示", Byte)
        .field("10競走表示", Byte)
        .field("グラフ凡例", Byte)
        .field("グラフ", Byte)
        .field("システム区分", Byte);
    for (const char* f : {"本紙_馬連買い目数",
                          "穴_馬連買い目数",
                          "展開_馬連買い目数",
                          "タイム_馬連買い目数",
                          "人気_馬連買い目数",
                          "予想データ率",
                          "データ推奨買い目",
                          "穴推奨",
                          "穴買い目絞",
                          "本紙_的中率絞",
                          "区分1",
                          "買い目出力形式",
                          "確率出力",
                          "印刷出力形式",
                          "印刷出力指数",
                          "印刷出力順",
                          "印刷出力買い目",
                          "買い目金額",
                          "オリジナル",
                          "１着馬表示"})
        t.field(f, Int16);
    t.series("区分", 2, 20, Int16);
    // What the upgrade adds, in its order. Texts without a length take the old engine's
    // default length of 50.
    t.series("出力", 1, 122, Byte).text("出力140", 50);
    for (const char* f :
         {"本紙名", "穴名", "展開名", "人気名", "タイム名", "テキスト名", "ツールバー"})
        t.text(f, 50);
    return t.build();
}

// One row per analysed race; every numeric field reads 0 until the pass writes it.
db::TableDecl ResultSummary() {
    TableBuilder t("競走成績まとめ");
    t.field("日付", Int32)
        .field("場コード", Byte)
        .field("レースＮＯ", Byte)
        .field("予想ペース", Single, Zero)
        .series("対象区分", 1, 3, Int16, Zero);
    for (const char* f : {"タイム買い目数", "人気_買い目数", "本紙_買い目数", "展開_買い目数",
                          "展開2_買い目数", "休み明け数"})
        t.field(f, Int16, Zero);
    for (const char* f : {"タイム最高指数", "人気最高指数", "本紙最高指数", "展開最高指数",
                          "展開2最高指数", "穴最高指数", "穴最高指数本"})
        t.series(f, 1, 2, Int16, Zero);
    for (const char* f : {"タイムレース区分", "人気_レース区分", "本紙_レース区分",
                          "展開レース区分", "展開2レース区分"})
        t.field(f, Int16, Zero);
    for (const char* f :
         {"タイム出目", "人気指数出目", "本紙出目", "展開出目", "展開2出目", "穴出目", "穴出目本"})
        t.series(f, 1, 3, Byte, Zero);
    for (const char* f : {"連勝本紙出目", "連勝展開出目", "連勝展開2出目", "連勝穴出目"})
        t.field(f, Byte, Zero);
    for (const char* f : {"調整指数", "人気指数", "本紙指数", "展開指数", "展開2指数", "穴指数"})
        t.series(f, 1, 18, Int16, Zero);
    t.primary("主キー", {"日付", "場コード", "レースＮＯ"});
    return t.build();
}

db::TableDecl TrainingState() {
    return TableBuilder("調教状態")
        .field("年月日", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .field("馬番", Byte)
        .field("調教番号", Int16)
        .text("場所", 6)
        .text("コース", 2)
        .text("馬場", 2)
        .text("８Ｆ", 6)
        .text("７Ｆ", 6)
        .text("６Ｆ", 6)
        .text("５Ｆ", 6)
        .text("４Ｆ", 6)
        .text("３Ｆ", 6)
        .text("１Ｆ", 6)
        .field("回った位置", Byte)
        .text("脚色", 6)
        .field("調教矢印", Byte)
        .text("調教例外", 40)
        .text("調教騎乗者", 8)
        .field("調教日付", Int32)
        .field("調教併せフラグ", Byte)
        .text("調教併せ", 86)
        .primary("主キー", {"年月日", "場コード", "レースNO", "馬番", "調教番号"})
        .build();
}

db::TableDecl RaceState() {
    // The lap marker is the record's character as it stands, a blank included.
    return TableBuilder("レース状態")
        .field("日付", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .textSeries("経過見出し1_", 1, 9, 1)
        .series("経過見出し2_", 1, 9, Byte)
        .textSeries("経過", 1, 9, 110)
        .textSeries("発走状況", 1, 6, 80)
        .primary("主キー", {"日付", "場コード", "レースNO"})
        .build();
}

db::TableDecl Analog() {
    return TableBuilder("アナログ")
        .field("日付", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .field("馬番", Byte)
        .series("位置", 1, 9, Byte)
        .field("スタート", Single)
        .series("不利", 1, 4, Byte)
        .primary("主キー", {"日付", "場コード", "レースNO", "馬番"})
        .build();
}

// 展開 and 馬番順: a value per racecourse, track, distance and running style or gate.
db::TableDecl PaceTable(const char* name, const char* fourthKey) {
    return TableBuilder(name)
        .field("場コード", Byte)
        .field("トラックコード", Byte)
        .field("距離", Int16)
        .field(fourthKey, Byte)
        .field("展開値", Int32)
        .primary("主キー", {"場コード", "トラックコード", "距離", fourthKey})
        .build();
}

db::TableDecl MainPickProbability() {
    return TableBuilder("確率本紙")
        .field("条件区分", Byte)
        .field("頭数区分", Byte)
        .field("レース区分", Byte)
        .field("出目", Byte)
        .field("レース数", Int32)
        .field("単勝数", Int32)
        .field("連帯数", Int32)
        .field("複勝数", Int32)
        .field("単勝率", Int32)
        .field("連帯率", Single)
        .field("複勝率", Single)
        .primary("主キー", {"条件区分", "頭数区分", "レース区分", "出目"})
        .build();
}

db::TableDecl TimeProbability() {
    return TableBuilder("確率タイム")
        .field("条件区分", Byte)
        .field("頭数区分", Byte)
        .field("レース区分", Byte)
        .field("出目", Byte)
        .field("単勝率", Single)
        .field("連帯率", Single)
        .field("複勝率", Single)
        .primary("主キー", {"条件区分", "頭数区分", "レース区分", "出目"})
        .build();
}

db::TableDecl QuinellaPattern() {
    TableBuilder t("馬連買目");
    t.field("条件区分", Byte).field("頭数区分", Byte).field("レース区分", Byte);
    t.textSeries("出目", 1, 50, 4).series("的中率", 1, 50, Single);
    return t.primary("主キー", {"条件区分", "頭数区分", "レース区分"}).build();
}

db::TableDecl GridLayout() {
    return TableBuilder("グリッド")
        .field("一覧ID", Byte)
        .field("グリッド数", Byte)
        .series("カラム", 0, 36, Int32)
        .primary("主キー", {"一覧ID"})
        .build();
}

db::TableDecl JockeyRateWork() {
    return TableBuilder("騎手確率ワーク")
        .field("騎手コード", Int32)
        .field("日付", Int32)
        .field("勝率", Int16)
        .primary("主キー", {"騎手コード", "日付"})
        .build();
}

db::TableDecl BaseTime() {
    // A row that the analysis adds with its key alone starts at base time 0.
    return TableBuilder("基本タイム")
        .field("日付", Int32)
        .field("場コード", Int16)
        .field("レースNO", Int16)
        .field("基本タイム", Int32, Zero)
        .field("標準タイム", Int32, Zero)
        .primary("主キー", {"日付", "場コード", "レースNO"})
        .build();
}

db::TableDecl PendingBaseTime() {
    // The analysis pass writes qss.mdb and qmm.mdb in two commits. The base time a race had
    // before its correction waits here until the race's flag has landed too, so a pass cut
    // off between the two commits can put it back instead of correcting it twice.
    return TableBuilder("解析中基本タイム")
        .field("日付", Int32)
        .field("場コード", Int16)
        .field("レースNO", Int16)
        .field("基本タイム", Int32, Zero)
        .primary("主キー", {"日付", "場コード", "レースNO"})
        .build();
}

db::TableDecl ScreenSize() {
    return TableBuilder("画面サイズ")
        .field("画面ID", Byte)
        .field("ＴＯＰ", Single)
        .field("ＬＥＦＴ", Single)
        .field("縦", Single)
        .field("横", Single)
        .primary("主キー", {"画面ID"})
        .build();
}

db::TableDecl AddedTime() {
    return TableBuilder("付加タイム")
        .field("日付", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .field("馬番", Byte)
        .field("付加タイム", Int32)
        .primary("主キー", {"日付", "場コード", "レースNO", "馬番"})
        .build();
}

// Opened as a cursor and never read: its key alone.
db::TableDecl AddValue() {
    return TableBuilder("加算値")
        .field("加算値コード", Int32)
        .primary("主キー", {"加算値コード"})
        .build();
}

db::TableDecl HorseComment() {
    // Created by the upgrade with a key that is neither primary nor unique.
    return TableBuilder("馬コメント")
        .field("馬コード", Int32)
        .field("メモ", LongText)
        .index("主キー", {"馬コード"})
        .build();
}

db::TableDecl RaceComment() {
    return TableBuilder("レース_コメント")
        .field("日付", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .field("コメント", LongText)
        .primary("主キー", {"日付", "場コード", "レースNO"})
        .build();
}

db::TableDecl MarkedHorse() {
    // ランク comes with the upgrade, after マーク日付.
    return TableBuilder("マーク馬")
        .field("マーク馬コード", Int32)
        .field("マーク日付", Date)
        .text("ランク", 1)
        .primary("PrimaryKey", {"マーク馬コード"})
        .build();
}

// The stake table of the prediction sheets: three group keys, the stake limit and factor.
db::TableDecl StakeRate() {
    return TableBuilder("掛率")
        .field("競走種別区分", Int16)
        .field("クラス区分", Int16)
        .field("順位区分", Int16)
        .field("掛率", Int16)
        .field("掛金額", Int16)
        .primary("主キー", {"競走種別区分", "クラス区分", "順位区分"})
        .build();
}

db::DatabaseDecl Build() {
    db::DatabaseDecl d;
    d.fileName = QStringLiteral("qss.mdb");
    d.tables = {Settings(),
                ResultSummary(),
                TrainingState(),
                RaceState(),
                PaceTable("展開", "脚質"),
                PaceTable("馬番順", "馬番"),
                TimeProbability(),
                MainPickProbability(),
                QuinellaPattern(),
                GridLayout(),
                JockeyRateWork(),
                BaseTime(),
                PendingBaseTime(),
                ScreenSize(),
                AddedTime(),
                AddValue(),
                Analog(),
                HorseComment(),
                RaceComment(),
                MarkedHorse(),
                StakeRate()};
    return d;
}

}  // namespace

const db::DatabaseDecl& SystemSchema() {
    static const db::DatabaseDecl decl = Build();
    return decl;
}

}  // namespace ta::core::schema
