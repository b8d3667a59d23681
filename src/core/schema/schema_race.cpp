// qmm.mdb: race cards, results, horses, people, the name tables, the code tables and the
// JRDB rows.

#include "schema.h"
#include "table_builder.h"

namespace ta::core::schema {
namespace {

using namespace detail;
using enum db::FieldType;

// One row per race. The payout block and the first two horses read 0 until the results
// arrive; the card fields start Null (a race without a special name keeps it Null).
db::TableDecl RaceCard() {
    // The order of the calls is the order of the fields. A series stands for one field per number,
    // here ラップタイム1 to ラップタイム18, and a field without Zero starts Null. The builder is kept in a
    // variable because the loops below add fields between two parts of the chain.
    TableBuilder t("出馬表");
    t.field("日付", Int32)
        .field("場コード", Byte)
        .field("レースＮＯ", Byte)
        .field("年", Int16)
        .field("月", Byte)
        .field("回次", Byte)
        .field("日次", Byte)
        .field("第ｎ回", Int16)
        .text("特別競走名", 50)
        .text("競走名略称", 14)
        .field("グレード", Int16)
        .field("競走種別", Int16)
        .text("競走記号", 3)
        .field("競走条件", Int16)
        .field("重量種別", Int16)
        .field("トラック", Int16)
        .field("コース", Byte)
        .field("距離", Int16)
        .field("発走時刻", Int16)
        .field("出走頭数", Byte)
        .field("頭数区分", Byte)
        .field("推定タイム_良", Int32)
        .field("推定タイム_不良", Int32)
        .field("天候", Int16)
        .field("馬場状態", Int16)
        .series("ラップタイム", 1, 18, Byte)
        .field("ペース", Single)
        .field("QRVペース", Byte)
        .series("単勝馬番", 1, 3, Byte, Zero)
        .series("単勝", 1, 3, Int32, Zero)
        .series("複勝馬番", 1, 5, Byte, Zero)
        .series("複勝", 1, 5, Int32, Zero)
        .series("枠連枠番", 1, 3, Byte, Zero)
        .series("枠連", 1, 3, Int32, Zero)
        .series("枠連人気", 1, 3, Int16, Zero);
    // Each pass adds the two horse numbers of one payout: k = 2 gives 馬連馬番21 and 馬連馬番22. The
    // temporary UTF-8 buffer lives to the end of the statement, which covers the call.
    for (int k = 1; k <= 3; ++k)
        t.series(QStringLiteral("馬連馬番%1").arg(k).toUtf8().constData(), 1, 2, Byte, Zero);
    // The amounts follow after all three pairs, not each beside its own pair.
    t.series("馬連", 1, 3, Int32, Zero).series("馬連人気", 1, 3, Int16, Zero);
    // Gives 拡連馬番11 to 拡連馬番72. The sixth pair has its place here, although its amount stands at the
    // end of the table.
    for (int k = 1; k <= 7; ++k)
        t.series(QStringLiteral("拡連馬番%1").arg(k).toUtf8().constData(), 1, 2, Byte, Zero);
    // 拡連6 comes with the upgrade and stands at the end.
    t.series("拡連", 1, 5, Int32, Zero)
        .field("拡連7", Int32, Zero)
        .series("拡連人気", 1, 7, Int16, Zero)
        .series("本賞金", 1, 6, Double)
        .series("付加金", 1, 4, Int32)
        .field("1着馬コード", Int32, Zero)
        .field("2着馬コード", Int32, Zero)
        .field("更新フラグ", Byte, Zero)
        .series("人気出目", 1, 3, Byte, Zero)
        .field("拡連6", Int32, Zero)
        .primary("主キー", {"日付", "場コード", "レースＮＯ"})
        .index("回次キー", {"場コード", "年", "回次", "日次", "レースＮＯ"});
    // 主キー identifies a race by date, racecourse and number, the order in which RaceTitleText
    // seeks. 回次キー reaches a race by racecourse, year, 回次, 日次 and number, without its date.
    return t.build();
}

// One row per runner of a race card; a field that no import has written is Null.
db::TableDecl Results() {
    // 主キー is the race's key with 馬番 added, so the runners of one race stand together in it. 着差コード
    // is text because the 着差 table keys its rows by a three-character code. タイム指数 is wide enough
    // for an index stored times 100.
    return TableBuilder("競走成績")
        .field("日付", Int32)
        .field("場コード", Byte)
        .field("レースＮＯ", Byte)
        .field("馬番", Byte)
        .field("枠番", Byte)
        .field("馬コード", Int32)
        .field("入線着順", Byte)
        .field("確定着順", Byte)
        .field("重賞", Byte)
        .field("異常区分コード", Int16)
        .field("タイム", Int32)
        .field("レコード指数", Int32)
        .text("着差コード", 3)
        .field("斤量", Single)
        .field("馬体重", Int16)
        .field("単勝人気", Byte)
        .field("単勝オッズ", Int32)
        .field("騎手コード", Int32)
        .field("調教師コード", Int32)
        .field("ブリンカー", Int16)
        .field("見習区分", Byte)
        .series("コーナー", 1, 4, Byte)
        .field("３ハロン", Int16)
        .field("前３ハロン", Int16)
        .field("出馬表印", Byte)
        .field("本紙", Byte)
        .field("４角位値取り", Byte)
        .field("脚質", Single)
        .field("脚質2", Byte)
        .field("着差", Int16)
        .field("タイム指数", Int32)
        .text("増減", 3)
        .primary("主キー", {"日付", "場コード", "レースＮＯ", "馬番"})
        // The history loader and the active/retired processing walk these newest first.
        .index("馬キー", {"馬コード", desc("日付")})
        .index("騎手日付キー", {"騎手コード", desc("日付")})
        .index("調教師日付キー", {"調教師コード", desc("日付")})
        .build();
}

// One row per horse. The codes have the width of the tables they belong to: 生産者コード and 馬主コード are
// Int32, as an AutoNumber is, while 品種コード, 性別コード, 毛色コード and 馬記号コード are Int16 like the keys that
// CodeTable makes. Only 現役 and 招待区分 start at 0; the rest start Null.
db::TableDecl Horses() {
    return TableBuilder("競走馬")
        .field("馬コード", Int32)
        .text("馬名", 50)
        .field("調教師コード", Int32)
        .field("生産者コード", Int32)
        .field("馬主コード", Int32)
        .field("品種コード", Int16)
        .field("性別コード", Int16)
        .field("毛色コード", Int16)
        .field("生年月日", Int32)
        .field("産地コード", Int32)
        .field("馬記号コード", Int16)
        .field("父馬コード", Int32)
        .field("母父馬コード", Int32)
        .field("母馬コード", Int32)
        .field("母母馬コード", Int32)
        // Active until a retirement flag or the active/retired processing says otherwise.
        .field("現役", Byte, Zero)
        .field("地域コード", Int32)
        .field("母母父コード", Int32)
        .field("母母母コード", Int32)
        .field("招待区分", Byte, Zero)
        .primary("主キー", {"馬コード"})
        .index("馬名キー", {"馬名"})
        .build();
}

// One row per jockey, found by code or by name. 所属調教師 has the type of 調教師コード in 調教師. 東西コード is a
// Byte here and an Int16 in the 東西 table, so a jockey's row can hold only codes from 0 to 255.
db::TableDecl Jockeys() {
    return TableBuilder("騎手")
        .field("騎手コード", Int32)
        .text("騎手名", 50)
        .text("カタカナ", 50)
        .field("生年月日", Int32)
        .field("初免許年", Int16)
        .field("東西コード", Byte)
        .field("所属調教師", Int32)
        .field("現役", Byte, Zero)
        .field("見習区分", Byte)
        .primary("主キー", {"騎手コード"})
        .index("騎手名キー", {"騎手名"})
        .build();
}

// The fields of 騎手 without 所属調教師 and 見習区分, with the same pair of keys, by code and by name.
db::TableDecl Trainers() {
    return TableBuilder("調教師")
        .field("調教師コード", Int32)
        .text("調教師名", 50)
        .text("カタカナ", 50)
        .field("生年月日", Int32)
        .field("初免許年", Int16)
        .field("東西コード", Byte)
        .field("現役", Byte, Zero)
        .primary("主キー", {"調教師コード"})
        .index("調教師名キー", {"調教師名"})
        .build();
}

// 父名, 母名, 馬主, 生産者: the table numbers a new name itself.
db::TableDecl NameTable(const char* name) {
    // The table's name gives the rest: 馬主 gets the field 馬主コード and the index 馬主キー over the field
    // 馬主. Both byte arrays are variables so that the pointers taken from them stay valid through
    // the whole chain below.
    const QByteArray code = QByteArray(name) + "コード";
    const QByteArray key = QByteArray(name) + "キー";
    return TableBuilder(name)
        .field(code.constData(), AutoNumber)
        .text(name, 50)
        .primary("主キー", {code.constData()})
        .index(key.constData(), {name})
        .build();
}

// Differs from NameTable and CodeTable in the type of its code: a plain Int32, which the importing
// code must supply, as the table does not number new rows. 産地コード in 競走馬 has the same type.
db::TableDecl BreedingAreas() {
    return TableBuilder("産地")
        .field("産地コード", Int32)
        .text("産地", 50)
        .primary("主キー", {"産地コード"})
        .index("産地キー", {"産地"})
        .build();
}

// A code table T: T + "コード" (16-bit, or a three-character text), the name T, and the
// name index T + "キー".
db::TableDecl CodeTable(const char* name, bool textCode = false) {
    // For 天候 the parts are the field 天候コード, the field 天候 and the index 天候キー. As in NameTable, the
    // arrays must outlive the calls that take their pointers.
    const QByteArray code = QByteArray(name) + "コード";
    const QByteArray key = QByteArray(name) + "キー";
    TableBuilder t(name);
    if (textCode)
        t.text(code.constData(), 3);
    else
        t.field(code.constData(), Int16);
    t.text(name, 50);
    // Only this table gets a third field, which GetClassBaseValue reads to choose the symbol
    // allowance. qstrcmp compares bytes, so the name must be spelled exactly as Build passes it.
    if (qstrcmp(name, "競走記号") == 0) t.field("記号区分", Byte);
    // The primary key lets a code occur once, so a seek by code meets at most one row.
    return t.primary("主キー", {code.constData()}).index(key.constData(), {name}).build();
}

// JRDB rows, one per runner; the nine marks of the KYC files stay Null until one arrives.
db::TableDecl ExpertPaper() {
    // The key has the same parts as that of 競走成績, so a row here can be matched to its runner; the
    // race number is spelled レースNO, though, and 馬番 is an Int16, not a Byte. The marks ◎ to ×
    // belong to the field names, and code reaches those fields through the numbered ids in
    // fields.h. No field takes Zero.
    return TableBuilder("専門誌")
        .field("日付", Int32)
        .field("場コード", Byte)
        .field("レースNO", Byte)
        .field("馬番", Int16)
        .field("ＩＤＭ", Int16)
        .field("騎手指数", Int16)
        .field("情報指数", Int16)
        .field("総合指数", Int32)
        .field("脚質", Byte)
        .field("距離適正", Byte)
        .field("上昇度", Byte)
        .field("ローテーション", Byte)
        .field("基準オッズ", Single)
        .field("基準人気順位", Single)
        .field("複勝オッズ", Single)
        .field("基準複勝人気順位", Byte)
        .field("特定情報◎", Single)
        .field("特定情報○", Single)
        .field("特定情報▲", Single)
        .field("特定情報△", Single)
        .field("特定情報×", Single)
        .field("総合情報◎", Single)
        .field("総合情報○", Single)
        .field("総合情報▲", Single)
        .field("総合情報△", Single)
        .field("総合情報×", Single)
        .field("人気指数", Int32)
        .field("調教指数", Int32)
        .field("厩舎指数", Int16)
        .field("調教矢印コード", Byte)
        .field("厩舎評価コード", Byte)
        .field("騎手期待連対率", Byte)
        .field("激走指数", Int16)
        .field("蹄コード", Byte)
        .field("重適正コード", Byte)
        .field("クラスコード", Byte)
        .field("総合印", Byte)
        .field("IDM印", Byte)
        .field("情報印", Byte)
        .field("騎手印", Byte)
        .field("厩舎印", Byte)
        .field("調教印", Byte)
        .field("激走印", Byte)
        .field("芝適性コード", Byte)
        .field("ダ適性コード", Byte)
        .primary("主キー", {"日付", "場コード", "レースNO", "馬番"})
        .build();
}

// Puts the tables together in the order in which SchemaListing prints them.
db::DatabaseDecl Build() {
    db::DatabaseDecl d;
    d.fileName = QStringLiteral("qmm.mdb");
    d.tables = {RaceCard(),          Results(),         Horses(),          Jockeys(),
                Trainers(),          NameTable("父名"), NameTable("母名"), NameTable("馬主"),
                NameTable("生産者"), BreedingAreas()};
    // These sixteen tables take the default of CodeTable, a 16-bit code.
    for (const char* code :
         {"競馬場", "トラック", "競走種別", "競走条件", "重量種別", "グレード", "天候", "馬場状態",
          "毛色", "性別", "馬記号", "異常区分", "東西", "脚質", "品種", "ブリンカー"})
        d.tables.push_back(CodeTable(code));
    // The code is text to match the field 競走記号 in 出馬表, also three characters long; a seek in this
    // table therefore takes a string.
    d.tables.push_back(CodeTable("競走記号", true));
    // Likewise text, to match 着差コード in 競走成績.
    d.tables.push_back(CodeTable("着差", true));
    d.tables.push_back(ExpertPaper());
    return d;
}

}  // namespace

const db::DatabaseDecl& RaceSchema() {
    // Built on the first call and kept until the program ends. AllSchemas stores its address and
    // the Find functions return pointers into it, so it must not be rebuilt or returned by value.
    static const db::DatabaseDecl decl = Build();
    return decl;
}

}  // namespace ta::core::schema
