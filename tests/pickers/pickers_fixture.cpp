/*
 * Fills the data folder that a test has open with people and names. Jockeys, Trainers and
 * PedigreeNames only return lists, while AddAffiliations, AddPeople and AddNames write rows
 * through the table cursors in core, so a context must be open before they are called.
 * AddAffiliations also puts a person of code 0 into both person tables by way of AddPeople.
 * Nothing here clears a table, so a second call adds to the rows already there.
 */
#include "pickers_fixture.h"

#include "core/context/context.h"

namespace ta::test::pickers {

void AddAffiliations() {
    const std::pair<int, const char16_t*> rows[] = {{1, u"美浦"}, {2, u"栗東"}, {3, u"招待"}};
    for (const auto& [code, name] : rows)
        AddRow(core::EastWestTable, {{"東西コード", code}, {"東西", QString::fromUtf16(name)}});
    // This person is active, has a name and reads ｱ with affiliation 1, so only the code 0 can
    // keep it out of the lists.
    for (auto kind : {screens::pickers::PersonKind::Jockey, screens::pickers::PersonKind::Trainer})
        AddPeople(kind, {{0, QStringLiteral("？？"), QStringLiteral("ｱｱ"), 1}});
}

void AddPeople(screens::pickers::PersonKind kind, const std::vector<Person>& people) {
    const bool jockey = kind == screens::pickers::PersonKind::Jockey;
    const auto& cursor = jockey ? core::JockeyTable : core::TrainerTable;
    // Mind the last column: 現役 is written as 1 for a retired person and 0 for an active one.
    for (const Person& p : people)
        AddRow(cursor, {{jockey ? "騎手コード" : "調教師コード", p.code},
                        {jockey ? "騎手名" : "調教師名", p.name},
                        {"カタカナ", p.reading},
                        {"東西コード", p.eastWest},
                        {"現役", p.retired ? 1 : 0}});
}

std::vector<Person> Jockeys() {
    // A QVariant with the string type but no value: code 10 has no reading and code 15 no name.
    const QVariant none(QMetaType::fromType<QString>());
    return {
        {1, QStringLiteral("武豊"), QStringLiteral("ﾀｹﾕﾀｶ"), 2},
        {2, QStringLiteral("蛯名正義"), QStringLiteral("ｴﾋﾞﾅﾏｻﾖｼ"), 1},
        {3, QStringLiteral("柴田善臣"), QStringLiteral("ｼﾊﾞﾀﾖｼﾄﾐ"), 1},
        {4, QStringLiteral("岩場"), QStringLiteral("ｶﾞﾝﾊﾞ"), 2},
        {5, QStringLiteral("加藤"), QStringLiteral("ｶﾄｳ"), 1, true},
        {6, QStringLiteral("坂東"), QStringLiteral("ﾊﾞﾝﾄﾞｳ"), 3},
        {7, QStringLiteral("パーク"), QStringLiteral("ﾊﾟｰｸ"), 3},
        {8, QStringLiteral("ヴィクトル"), QStringLiteral("ｳﾞｨｸﾄﾙ"), 3},
        {9, QStringLiteral("内田"), QStringLiteral("ｳﾁﾀﾞ"), 1},
        {10, QStringLiteral("無読"), none, 2},
        {11, QStringLiteral("ン様"), QStringLiteral("ﾝｻﾏ"), 2},
        {12, QStringLiteral("小書"), QStringLiteral("ｧｲ"), 2},
        {13, QStringLiteral(" "), QStringLiteral("ｱｵｷ"), 1},
        {14, QString(), QStringLiteral("ｱｻﾉ"), 1},
        {15, none, QStringLiteral("ｱﾍﾞ"), 1},
        {16, QStringLiteral("秋野"), QStringLiteral("ｱｷﾉ"), 9},
        {17, QStringLiteral("花田"), QStringLiteral("ﾊﾅﾀﾞ"), 2, true},
        {18, QStringLiteral("武豊"), QStringLiteral("ﾀｹﾕﾀｶ"), 1},  // a namesake
    };
}

// Codes 101, 105 and 106 read ﾌ, so a ﾌ filter that gives the first two shows that affiliation 9
// is left out.
std::vector<Person> Trainers() {
    return {
        {101, QStringLiteral("藤沢和雄"), QStringLiteral("ﾌｼﾞｻﾜｶｽﾞｵ"), 1},
        {102, QStringLiteral("角居勝彦"), QStringLiteral("ｽﾐｲｶﾂﾋｺ"), 2},
        {103, QStringLiteral("池江泰郎"), QStringLiteral("ｲｹｴﾔｽｵ"), 2, true},
        {104, QStringLiteral(" "), QStringLiteral("ｱｵｲ"), 1},  // trainers keep a blank name
        {105, QStringLiteral("外国"), QStringLiteral("ﾌﾞﾗｳﾝ"), 3},
        {106, QStringLiteral("不明"), QStringLiteral("ﾌﾙﾔ"), 9},
    };
}

void AddNames(Names table, const std::vector<QString>& names) {
    struct Def {
        const std::unique_ptr<db::TableCursor>* cursor;
        const char* code;
        const char* name;
    };
    // The order follows the enum Names, whose value is the index below, so a new entry needs the
    // same position in both. Each entry holds the address of the global pointer, not the cursor,
    // so this static table still works when a later test has opened another context.
    static const Def defs[] = {
        {&core::SireTable, "父名コード", "父名"},         {&core::DamTable, "母名コード", "母名"},
        {&core::BreedingAreaTable, "産地コード", "産地"}, {&core::OwnerTable, "馬主コード", "馬主"},
        {&core::BreederTable, "生産者コード", "生産者"},
    };
    const Def& d = defs[static_cast<int>(table)];
    // Codes restart at 1 on each call, and blank names use one up too.
    int code = 0;
    for (const QString& name : names) AddRow(*d.cursor, {{d.code, ++code}, {d.name, name}});
}

std::vector<QString> PedigreeNames() {
    return {
        QStringLiteral("カーリアン"),
        QStringLiteral("ガリレオ"),
        QStringLiteral("ハーツクライ"),
        QStringLiteral("バゴ"),
        QStringLiteral("パイロ"),
        QStringLiteral("ヴィクトワールピサ"),
        QStringLiteral("ウォーエンブレム"),
        QStringLiteral("Ａｌｚａｏ"),
        QStringLiteral("Danzig"),
        QStringLiteral("alydar"),
        QStringLiteral("ﾀﾞﾝｽ"),
        QStringLiteral("ダンスインザダーク"),
        QStringLiteral("ワイルドラッシュ"),
        QStringLiteral("ンドゥ"),
        QStringLiteral(" "),
        QStringLiteral("　"),
    };
}

}  // namespace ta::test::pickers
