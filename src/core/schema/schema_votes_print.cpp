// qhh.mdb (pool odds) and qyy.mdb (the print database).

#include "schema.h"
#include "table_builder.h"

namespace ta::core::schema {
namespace {

using namespace detail;
using enum db::FieldType;

QByteArray TwoDigits(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

// Win odds per horse number and bracket-quinella odds per bracket pair, times ten. Fields
// above the field size stay Null.
db::TableDecl Votes1() {
    TableBuilder t("票数1");
    t.field("日付", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .series("単勝票数", 1, 24, Int32);
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b)
            t.field(("枠連票数" + QByteArray::number(a) + QByteArray::number(b)).constData(),
                    Int32);
    return t.field("単勝票数合計", Int16)
        .primary("主キー", {"日付", "場コード", "レースNO"})
        .build();
}

db::TableDecl Votes3() {
    TableBuilder t("票数3");
    t.field("日付", Int32).field("場コード", Byte).field("レースNO", Byte);
    for (int a = 1; a <= 17; ++a)
        for (int b = a + 1; b <= 18; ++b)
            t.field(("馬番連勝票数" + TwoDigits(a) + TwoDigits(b)).constData(), Int32);
    return t.field("馬番連勝票数合計", Int16)
        .primary("主キー", {"日付", "場コード", "レースNO"})
        .build();
}

// Nothing fills or reads it; the bulk delete removes its rows by date.
db::TableDecl Votes4() {
    return TableBuilder("票数4").field("日付", Int32).build();
}

// One row per printed race, read back in the order the print run added them.
db::TableDecl PredictionSheet() {
    return TableBuilder("予想紙")
        .text("競走条件", 255)
        .field("日付", Date)
        .text("場名", 50)
        .field("レース区分", Byte)
        .field("頭数区分", Byte)
        .field("レースNO", Byte)
        .text("発走時刻", 5)
        .field("タイトル1", LongText)
        .field("買い目", LongText)
        .primary("主キー", {"日付", "場名", "レースNO"})
        .build();
}

// One row per printed runner; everything but the key, 馬番 and 購入金額 is text as printed.
db::TableDecl PrintRunner() {
    TableBuilder t("出走馬");
    t.field("日付", Date).text("場名", 50).field("レースNO", Byte).field("馬番", Int16);
    for (const char* f : {"馬場適正",       "距離適正",       "枠番",
                          "馬名",           "騎手名",         "斤量",
                          "毛色",           "調教師名",       "指数",
                          "基準オッズ",     "複勝オッズ",     "基準人気順位",
                          "調教指数",       "総合情報◎",      "総合情報○",
                          "総合情報▲",      "総合情報△",      "総合情報×",
                          "距離適正2",      "上昇度",         "ＩＤＭ",
                          "騎手指数",       "情報指数",       "総合指数",
                          "脚質2",          "ローテーション", "基準複勝人気順位",
                          "特定情報◎",      "特定情報○",      "特定情報▲",
                          "特定情報△",      "特定情報×",      "人気指数2",
                          "厩舎指数",       "調教矢印コード", "厩舎評価コード",
                          "騎手期待連対率", "激走指数",       "蹄コード",
                          "重適正コード",   "クラスコード"})
        t.text(f, 255);
    t.series("詳細", 1, 10, LongText);
    t.text("脚質", 255)
        .field("印", LongText)
        .text("単勝率", 255)
        .text("連帯率", 255)
        .text("複勝率", 255)
        .field("購入金額", Int16)
        .text("損益分岐点", 255);
    return t.primary("主キー", {"日付", "場名", "レースNO", "馬番"}).build();
}

db::DatabaseDecl BuildVotes() {
    db::DatabaseDecl d;
    d.fileName = QStringLiteral("qhh.mdb");
    d.tables = {Votes1(), Votes3(), Votes4()};
    return d;
}

db::DatabaseDecl BuildPrint() {
    db::DatabaseDecl d;
    d.fileName = QStringLiteral("qyy.mdb");
    d.tables = {PredictionSheet(), PrintRunner()};
    return d;
}

}  // namespace

const db::DatabaseDecl& VotesSchema() {
    static const db::DatabaseDecl decl = BuildVotes();
    return decl;
}

const db::DatabaseDecl& PrintSchema() {
    static const db::DatabaseDecl decl = BuildPrint();
    return decl;
}

}  // namespace ta::core::schema
