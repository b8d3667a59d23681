/*
 * Fills the database tables behind a race card with one small race and the names its codes point
 * to. The constructor stores the name and rate rows, so that codes written later, such as owner 3
 * in horse() or race class 2 in summary(), find their rows. runner() enters a horse in the race
 * itself, through the same HistoryDb that holds the earlier runs. raceField() edits a race row
 * that must already exist, so a case calls it after runner().
 */
#include "card_fixture.h"

#include "core/context/context.h"

#include <algorithm>

namespace ta::test {

CardFixture::CardFixture() {
    AddRow(core::AbnormalityTable, {{"異常区分コード", 1}, {"異常区分", QStringLiteral("取消")}});
    AddRow(core::SireTable, {{"父名コード", 7}, {"父名", QStringLiteral("ディープインパクト")}});
    AddRow(core::DamTable, {{"母名コード", 8}, {"母名", QStringLiteral("ウインドインハーヘア")}});
    AddRow(core::SexTable, {{"性別コード", 1}, {"性別", QStringLiteral("牡")}});
    AddRow(core::HorseSymbolTable, {{"馬記号コード", 5}, {"馬記号", QStringLiteral("(外)")}});
    AddRow(core::OwnerTable, {{"馬主コード", 3}, {"馬主", QStringLiteral("金子真人")}});
    AddRow(core::CoatColorTable, {{"毛色コード", 2}, {"毛色", QStringLiteral("鹿毛")}});
    // The rates of the race's category (a maiden race, no head-count class, race class 2):
    // a win rate of 30 − 2 × rank percent, 0 from rank 15 on.
    for (int rank = 1; rank <= 16; ++rank)
        AddRow(core::MainPickProbabilityTable, {{"条件区分", 0},
                                                {"頭数区分", 0},
                                                {"レース区分", 2},
                                                {"出目", rank},
                                                {"単勝率", std::max(0, 30 - 2 * rank)},
                                                {"連帯率", 50.5 - rank},
                                                {"複勝率", 70.25 - rank}});
}

// The race key, number and bracket set here override whatever the case put in `run`; its other
// fields pass through unchanged.
void CardFixture::runner(int horseNo, int32_t horseCode, RaceRun run) {
    run.date = kCardRace.date;
    run.venue = kCardRace.venue;
    run.raceNo = kCardRace.raceNo;
    run.horseNo = horseNo;
    // Two horses share a bracket: 1 and 2 get bracket 1, 5 gets 3, 16 gets 8. A higher number
    // would leave the range of 1 to 8.
    run.bracket = (horseNo + 1) / 2;
    m_db.run(horseCode, run);
}

// Adds a row on each call, so a case calls it once. The race class 2 has to equal the one in the
// constructor's rate rows, or the rates no longer belong to this race.
void CardFixture::summary(int noHistoryShare) {
    AddRow(core::ResultSummaryTable, {{"日付", kCardRace.date},
                                      {"場コード", kCardRace.venue},
                                      {"レースＮＯ", kCardRace.raceNo},
                                      {"対象区分1", noHistoryShare},
                                      {"本紙_レース区分", 2}});
}

void CardFixture::horse(int32_t code, const QString& name, int symbol, int sire) {
    AddRow(core::HorseTable, {{"馬コード", code},
                              {"馬名", name},
                              {"馬記号コード", symbol},
                              {"父馬コード", sire},
                              {"母馬コード", 8},
                              {"母父馬コード", 7},
                              {"性別コード", 1},
                              {"生年月日", 20210305},
                              {"馬主コード", 3},
                              {"生産者コード", 99},
                              {"毛色コード", 2}});
}

void CardFixture::person(bool jockey, int32_t code, const QString& name, int eastWest) {
    if (jockey)
        AddRow(core::JockeyTable,
               {{"騎手コード", code}, {"騎手名", name}, {"東西コード", eastWest}});
    else
        AddRow(core::TrainerTable,
               {{"調教師コード", code}, {"調教師名", name}, {"東西コード", eastWest}});
}

void CardFixture::raceField(const char* field, const QVariant& value) {
    db::TableCursor& c = *core::RaceCardTable;
    // With no race row the call changes nothing and reports nothing.
    if (!c.seek({kCardRace.date, kCardRace.venue, kCardRace.raceNo})) return;
    c.edit();
    c.set(QString::fromUtf8(field), value);
    c.update();
}

}  // namespace ta::test
