/*
 * Describes four record kinds by byte position and fills sample records through those tables. Each
 * layout is built on the first call of its accessor and then kept, which the records rely on,
 * since a Record holds only a pointer to its layout. The sample builders set fields by name, so
 * offset, width and fill come from the tables alone. Bytes that no builder sets, gaps between
 * fields included, stay blank.
 */
#include "master_layouts.h"

namespace ta::test::records {
namespace {

constexpr Fill T = Fill::Text;
constexpr Fill Z = Fill::Zeros;

// Jockey and trainer records agree up to region at byte 105 and differ from byte 109 on, so only
// this head is shared.
std::vector<FieldLayout> PersonFields() {
    return {{"code", 0, 5, Z},        {"name", 5, 32, T},          {"reading", 45, 48, T},
            {"birth_date", 93, 8, Z}, {"licence_year", 101, 4, Z}, {"region", 105, 1, T}};
}

Layout MakeJockeyLayout() {
    std::vector<FieldLayout> f = PersonFields();
    f.insert(f.end(),
             {{"trainer_flag", 109, 1, T}, {"stable_trainer", 110, 5, Z}, {"retired", 158, 1, T}});
    return Layout(1729, std::move(f), kRecordEnd);
}

Layout MakeTrainerLayout() {
    std::vector<FieldLayout> f = PersonFields();
    f.push_back({"retired", 109, 1, T});
    return Layout(1248, std::move(f), kRecordEnd);
}

Layout MakeHorseLayout() {
    return Layout(5166,
                  {{"code", 0, 7, Z},
                   {"name", 7, 30, T},
                   {"birth_year", 77, 4, Z},
                   {"birth_month_day", 81, 4, Z},
                   {"coat", 85, 2, Z},
                   {"breed", 87, 2, Z},
                   {"symbol", 92, 2, Z},
                   {"sex", 94, 1, T},
                   {"sire", 104, 34, T},
                   {"dam", 145, 34, T},
                   {"dam_sire", 186, 34, T},
                   {"dam_dam", 227, 34, T},
                   {"owner", 343, 40, T},
                   {"breeder", 463, 20, T},
                   {"trainer", 488, 5, Z},
                   {"retired", 544, 1, T}},
                  kRecordEnd);
}

Layout MakeOddsLayout() {
    std::vector<FieldLayout> f = {
        {"racecourse", 0, 2, T},   {"year", 2, 4, Z},  {"meeting", 6, 2, Z},  {"day", 8, 2, Z},
        {"race_number", 10, 2, Z}, {"date", 12, 8, Z}, {"runners", 109, 2, Z}};
    // The three odds tables join without a gap: win1 to win18 take bytes 161 to 250, the 36
    // bracket pairs 251 to 430, the 153 quinella pairs 431 to 1501. That leaves the last two of
    // the 1504 bytes for CR LF.
    for (int n = 1; n <= 18; ++n)
        f.push_back({QStringLiteral("win%1").arg(n), 161 + 5 * (n - 1), 5, Z});
    int i = 0;
    // i runs on through both loops and is not reset for a new a: bracket11 is pair 0, bracket18
    // pair 7, bracket22 pair 8 and so at 251 + 5 * 8 = 291.
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b, ++i)
            f.push_back({QStringLiteral("bracket%1%2").arg(a).arg(b), 251 + 5 * i, 5, Z});
    i = 0;
    for (int a = 1; a <= 17; ++a)
        for (int b = a + 1; b <= 18; ++b, ++i)
            f.push_back({QuinellaFieldName(a, b), 431 + 7 * i, 7, Z});
    return Layout(1504, std::move(f), kRecordEnd);
}

}  // namespace

const Layout& JockeyMasterLayout() {
    static const Layout layout = MakeJockeyLayout();
    return layout;
}

const Layout& TrainerMasterLayout() {
    static const Layout layout = MakeTrainerLayout();
    return layout;
}

const Layout& HorseMasterLayout() {
    static const Layout layout = MakeHorseLayout();
    return layout;
}

const Layout& OddsLayout() {
    static const Layout layout = MakeOddsLayout();
    return layout;
}

// Takes only the position from the layout and replaces its fill by Text: "*" in win1 becomes "*"
// and four blanks, where set() would give "0000*". A text wider than the field still throws.
void PutText(Record& record, const Layout& layout, QStringView name, QStringView text) {
    const FieldLayout& f = layout.field(name);
    record.put(f.offset, f.width, text, Fill::Text);
}

// Layout and records both take the name from here, so they cannot drift apart. The smaller number
// goes first: (2, 1) gives "quinella0201", which the layout lacks, and set() then throws.
QString QuinellaFieldName(int a, int b) {
    return QStringLiteral("quinella%1%2").arg(a, 2, 10, QChar(u'0')).arg(b, 2, 10, QChar(u'0'));
}

Record JockeyMaster(int code, const QString& name) {
    Record r(JockeyMasterLayout());
    r.set(u"code", code)
        .set(u"name", name)
        .set(u"reading", QStringLiteral("ｷｼｭ ｲﾁﾛｳ"))
        .set(u"birth_date", 19800401)
        .set(u"licence_year", 1999)
        .set(u"region", "1")
        .set(u"trainer_flag", "0")
        .set(u"stable_trainer", 1001)
        .set(u"retired", "0");
    return r;
}

Record TrainerMaster(int code, const QString& name) {
    Record r(TrainerMasterLayout());
    r.set(u"code", code)
        .set(u"name", name)
        .set(u"reading", QStringLiteral("ﾁｮｳｷｮｳｼ ｼﾞﾛｳ"))
        .set(u"birth_date", 19600715)
        .set(u"licence_year", 1990)
        .set(u"region", "2")
        .set(u"retired", "0");
    return r;
}

Record HorseMaster(int code, const QString& name) {
    Record r(HorseMasterLayout());
    r.set(u"code", code)
        .set(u"name", name)
        .set(u"birth_year", 2001)
        .set(u"birth_month_day", 315)
        .set(u"coat", 3)
        .set(u"breed", 1)
        .set(u"symbol", 0)
        .set(u"sex", "1")
        .set(u"sire", QStringLiteral("サンデーサイレンス"))
        .set(u"dam", QStringLiteral("ウインドインハーヘア"))
        .set(u"dam_sire", QStringLiteral("アルザオ"))
        .set(u"dam_dam", QStringLiteral("バーグクレア"))
        .set(u"owner", QStringLiteral("金子真人"))
        .set(u"breeder", QStringLiteral("ノーザンファーム"))
        .set(u"trainer", 1001)
        .set(u"retired", "0");
    return r;
}

Record OddsRace(const QString& racecourse, int date, int raceNumber, int runners) {
    Record r(OddsLayout());
    r.set(u"racecourse", racecourse)
        .set(u"year", date / 10000)
        .set(u"meeting", 1)
        .set(u"day", 1)
        .set(u"race_number", raceNumber)
        .set(u"date", date)
        .set(u"runners", runners);
    // The layout ends at win18, so a larger field of runners is capped here while the runners
    // field keeps the full number. With 16 runners win3 holds "00035", and win17 and win18 stay
    // blank.
    for (int n = 1; n <= std::min(runners, 18); ++n)
        r.set(QStringLiteral("win%1").arg(n), 10 * n + 5);
    int i = 0;
    // Pairs are filled whatever the number of runners, in the layout's order: bracket11 gets 100
    // and bracket88 gets 135.
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b, ++i)
            r.set(QStringLiteral("bracket%1%2").arg(a).arg(b), 100 + i);
    i = 0;
    for (int a = 1; a <= 17; ++a)
        for (int b = a + 1; b <= 18; ++b, ++i) r.set(QuinellaFieldName(a, b), 1000 + i);
    return r;
}

}  // namespace ta::test::records
