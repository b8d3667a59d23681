/*
 * Builds a small, fixed world for prediction-sheet tests: lookup names, probability rates and
 * buying patterns go into shared core tables, and the sheet is written to a print database of its
 * own. A test first stores a race, which sets up the summary, horses and runs, then may add
 * expert, vote or stake rows or change race fields. Building comes after that, and the accessors
 * read the finished sheet back by column name. Rows for the race share one fixed date, venue and
 * race number, which is how the later helpers find what the earlier ones stored. Some core
 * settings are process-wide, so they are reset here too.
 */
#include "sheet_db.h"

#include "core/context/context.h"
#include "core/schema/schema.h"
#include "core/state/state.h"

namespace ta::output::testing {

using test::AddRow;

SheetDb::SheetDb() : m_print(std::make_unique<db::Database>()) {
    // The file lies in the history fixture's folder, so that member must exist first. It does,
    // because it is declared before the print database.
    m_print->open(m_db.path() + QStringLiteral("/qyy.mdb"), QString(), db::OpenMode::ReadWrite,
                  {.create = true});
    m_print->createSchema(core::schema::PrintSchema());
    // The codes below are the ones race() writes into its horses and runs: sire 11, dam's sire 12,
    // dam 21, trainer 77, jockey 55. Changing a code here without changing it there leaves the
    // names unresolved.
    AddRow(core::VenueTable, {{"競馬場コード", kVenue}, {"競馬場", QStringLiteral("東京")}});
    AddRow(core::SireTable, {{"父名コード", 11}, {"父名", QStringLiteral("サンデーサイレンス")}});
    AddRow(core::SireTable, {{"父名コード", 12}, {"父名", QStringLiteral("ノーザンテースト")}});
    AddRow(core::DamTable, {{"母名コード", 21}, {"母名", QStringLiteral("ハハウマ")}});
    AddRow(core::SexTable, {{"性別コード", 1}, {"性別", QStringLiteral("牡")}});
    AddRow(core::CoatColorTable, {{"毛色コード", 3}, {"毛色", QStringLiteral("鹿毛")}});
    AddRow(core::TrainerTable, {{"調教師コード", 77}, {"調教師名", QStringLiteral("調教一郎")}});
    // Seven characters, one more than JockeyText keeps, so a built sheet also shows the cut.
    AddRow(core::JockeyTable, {{"騎手コード", 55}, {"騎手名", QStringLiteral("騎手太郎長名前")}});
    AddRow(core::AbnormalityTable, {{"異常区分コード", 2}, {"異常区分", QStringLiteral("中止")}});
    AddRow(core::GoingTable, {{"馬場状態コード", 1}, {"馬場状態", QStringLiteral("良")}});
    // Every rank of the main pick's probabilities of category 0, field class 4, race class 1.
    for (int rank = 1; rank <= 16; ++rank) {
        // Only rank 1 has a win rate of 20 and the other ranks have 5, so a test can tell the top
        // pick from the rest.
        AddRow(core::MainPickProbabilityTable, {{"条件区分", 0},
                                                {"頭数区分", 4},
                                                {"レース区分", 1},
                                                {"出目", rank},
                                                {"単勝率", rank == 1 ? 20 : 5},
                                                {"連帯率", 30.0},
                                                {"複勝率", 40.0}});
        // These rows belong to race class 2 and give ranks 1 to 3 a win rate of 20. Ranks 4 to 16
        // get 0, which exercises the zero-rate case.
        AddRow(core::TimeProbabilityTable, {{"条件区分", 0},
                                            {"頭数区分", 4},
                                            {"レース区分", 2},
                                            {"出目", rank},
                                            {"単勝率", rank <= 3 ? 20.0 : 0.0},
                                            {"連帯率", 31.0},
                                            {"複勝率", 41.0}});
    }
    // This row carries hit rates for its first two patterns, while the row for race class 2 below
    // leaves those fields unset.
    test::Fields pattern{{"条件区分", 0},
                         {"頭数区分", 4},
                         {"レース区分", 1},
                         {"出目1", QStringLiteral("0102")},
                         {"出目2", QStringLiteral("0103")},
                         {"出目3", QStringLiteral("0000")},
                         {"的中率1", 12.5},
                         {"的中率2", 7.0}};
    AddRow(core::QuinellaPatternTable, pattern);
    // The flow method's race class.
    AddRow(core::QuinellaPatternTable, {{"条件区分", 0},
                                        {"頭数区分", 4},
                                        {"レース区分", 2},
                                        {"出目1", QStringLiteral("0102")},
                                        {"出目2", QStringLiteral("0103")},
                                        {"出目3", QStringLiteral("0000")}});
    // These are globals that an earlier test may have changed, so each fixture starts from zero.
    core::SystemKind = 0;
    core::ApplyAddedTime = 0;
}

// The print database is closed here, before the members are destroyed, because its file lies in
// the folder held by the history fixture.
SheetDb::~SheetDb() {
    core::SystemKind = 0;
    m_print.reset();
}

void SheetDb::race(const std::vector<SheetRunner>& runners, int rate, int startTime, int condition,
                   int kind) {
    const int n = static_cast<int>(runners.size());
    // The race classes select the rows set up in the constructor: main pick class 1 and flow class
    // 2 both have a quinella pattern row.
    test::Fields summaryKey{{"日付", kDate},        {"場コード", kVenue},   {"レースＮＯ", kRace},
                            {"対象区分1", rate},    {"本紙_レース区分", 1}, {"展開レース区分", 2},
                            {"人気_レース区分", 1}, {"タイムレース区分", 1}};
    AddRow(core::ResultSummaryTable, summaryKey);
    db::TableCursor& summary = *core::ResultSummaryTable;
    // The row is added with its key fields only, then sought again and edited, because the index
    // columns depend on the number of runners.
    summary.seek({kDate, kVenue, kRace});
    summary.edit();
    for (int i = 0; i < n; ++i) {
        // Index columns carry the horse number as a suffix, so the first runner fills 本紙指数1 and
        // the third 本紙指数3.
        const QString h = QString::number(i + 1);
        const SheetRunner& r = runners[static_cast<size_t>(i)];
        summary.set(QStringLiteral("本紙指数") + h, r.main);
        summary.set(QStringLiteral("展開指数") + h, r.flow);
        summary.set(QStringLiteral("人気指数") + h, r.popularity);
        summary.set(QStringLiteral("調整指数") + h, r.adjusted);
        summary.set(QStringLiteral("穴指数") + h, r.longshot);
    }
    summary.update();
    for (int i = 0; i < n; ++i) {
        const SheetRunner& r = runners[static_cast<size_t>(i)];
        // The counter starts at 5000 and is raised before use, so the first horse gets 5001. It
        // runs on across calls, so a second race gets new horse codes.
        const int32_t horse = ++m_horse;
        // Without this row the run is still stored, which gives a runner whose horse is unknown.
        if (r.horseRow)
            AddRow(core::HorseTable, {{"馬コード", horse},
                                      {"馬名", QStringLiteral("ウマ%1").arg(i + 1)},
                                      {"父馬コード", 11},
                                      {"母馬コード", 21},
                                      {"母父馬コード", 12},
                                      {"性別コード", 1},
                                      {"毛色コード", 3},
                                      {"調教師コード", 77},
                                      {"生年月日", 20200301},
                                      {"馬記号コード", 0}});
        // Brackets hold two horses each: runners 1 and 2 get bracket 1, runners 3 and 4 bracket 2.
        m_db.run(horse, {.date = kDate,
                         .venue = kVenue,
                         .raceNo = kRace,
                         .horseNo = i + 1,
                         .bracket = 1 + i / 2,
                         .condition = condition,
                         .kind = kind,
                         .fieldSize = n,
                         .jockey = 55});
        // The run is copied because the style is written into it while the caller's runners are
        // const. Any nonzero style also sets style code 2.
        for (test::RaceRun run : r.earlier) {
            run.style = r.style;
            run.styleCode = r.style != 0 ? 2 : 0;
            m_db.run(horse, run);
        }
    }
    // Field class 4 matches the probability and pattern rows of the constructor. Both fields are
    // set after the runs, since nothing in this function adds the race card row itself.
    setRaceField("頭数区分", 4);
    setRaceField("発走時刻", startTime);
}

// Edits the card of the fixed race, so race() has to come first. A test can call it afterwards to
// override a value race() has set.
void SheetDb::setRaceField(const char* field, const QVariant& value) {
    db::TableCursor& card = *core::RaceCardTable;
    card.seek({kDate, kVenue, kRace});
    card.edit();
    card.set(QString::fromUtf8(field), value);
    card.update();
}

// Adds the key first and then sets the given fields one by one, so a test names only the columns
// it cares about.
void SheetDb::expertRow(int horseNo, test::Fields fields) {
    AddRow(core::ExpertPaperTable,
           {{"日付", kDate}, {"場コード", kVenue}, {"レースNO", kRace}, {"馬番", horseNo}});
    db::TableCursor& e = *core::ExpertPaperTable;
    e.seek({kDate, kVenue, kRace, horseNo});
    e.edit();
    for (const auto& [f, v] : fields) e.set(QString::fromUtf8(f), v);
    e.update();
}

void SheetDb::votesRow(std::initializer_list<std::pair<int, QVariant>> oddsByHorse) {
    AddRow(core::Votes1Table, {{"日付", kDate}, {"場コード", kVenue}, {"レースNO", kRace}});
    db::TableCursor& v = *core::Votes1Table;
    v.seek({kDate, kVenue, kRace});
    v.edit();
    // Horse 3 sets 単勝票数3; horses not listed keep their column unset.
    for (const auto& [h, odds] : oddsByHorse) v.set(QStringLiteral("単勝票数%1").arg(h), odds);
    v.update();
}

void SheetDb::stakeRow(int kindGroup, int classGroup, int rankGroup, int limit, int factor) {
    // Keys are written as given, so pass grouped values such as those StakeKeyFor returns, not raw
    // kinds and conditions.
    db::TableCursor stakes(*core::SystemDb, QStringLiteral("掛率"));
    stakes.addNew();
    stakes.set(QStringLiteral("競走種別区分"), kindGroup);
    stakes.set(QStringLiteral("クラス区分"), classGroup);
    stakes.set(QStringLiteral("順位区分"), rankGroup);
    stakes.set(QStringLiteral("掛率"), limit);
    stakes.set(QStringLiteral("掛金額"), factor);
    stakes.update();
}

SheetBuild SheetDb::build(const SheetArguments& args, ui::Messages& messages) {
    return BuildPredictionSheet(args, *m_print, messages);
}

SheetArguments SheetDb::Args(const QString& format, const QString& buying) {
    SheetArguments a;
    // The conditional binds looser than ||, so both formats give 3 past runs and other formats
    // give 10.
    a.pastRunCount =
        format == QStringLiteral("標準型") || format == QStringLiteral("簡易型") ? 3 : 10;
    a.raceDate = kDate;
    a.venueCode = kVenue;
    a.raceNo = kRace;
    a.printFormat = format;
    a.buyingChoice = buying;
    a.indexChoice = QStringLiteral("総合指数");
    a.indexSource = QStringLiteral("TFM指数");
    return a;
}

// There is no WHERE clause, so the result is meaningful while the print database holds one sheet
// row.
QVariant SheetDb::sheet(const char* field) const {
    return m_print->scalar(
        QStringLiteral("SELECT \"%1\" FROM \"予想紙\"").arg(QString::fromUtf8(field)));
}

// The column name is put into the SQL text because identifiers cannot be bound; the horse number
// is bound as a parameter.
QVariant SheetDb::runner(int horseNo, const char* field) const {
    return m_print->scalar(QStringLiteral("SELECT \"%1\" FROM \"出走馬\" WHERE \"馬番\" = ?")
                               .arg(QString::fromUtf8(field)),
                           {horseNo});
}

int SheetDb::runnerRows() const {
    return m_print->scalar(QStringLiteral("SELECT COUNT(*) FROM \"出走馬\"")).toInt();
}

}  // namespace ta::output::testing
