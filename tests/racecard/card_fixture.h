#pragma once
// A small race for the race card: the race of 20 April 2024 at racecourse 5, race 11, with
// the runners and earlier runs a case asks for, its summary row, horses, people and names.

#include "history_builder.h"
#include "screens/racecard/card_build.h"

#include <QVariant>

namespace ta::test {

inline constexpr screens::racecard::RaceKey kCardRace{20240420, 5, 11};

class CardFixture {
public:
    CardFixture();
    HistoryDb& db() { return m_db; }
    // Runner `horseNo` of the race with the horse `horseCode`, its fields as in `run`.
    void runner(int horseNo, int32_t horseCode, RaceRun run = {});
    // An earlier run of the horse (its race row is made when missing).
    void earlier(int32_t horseCode, RaceRun run) { m_db.run(horseCode, run); }
    void summary(int noHistoryShare = 0);
    void horse(int32_t code, const QString& name, int symbol = 5, int sire = 1);
    void person(bool jockey, int32_t code, const QString& name, int eastWest);
    // Sets one field of the race's 出馬表 row.
    void raceField(const char* field, const QVariant& value);

private:
    HistoryDb m_db;
};

}  // namespace ta::test
