#pragma once
// A race for the prediction-sheet builder on a test-made data folder: its runners with their
// horses and earlier runs, the summary row, the buying pattern and the probability rows, and
// an empty print database beside it.

#include "history_builder.h"
#include "output/print/sheet_builder.h"
#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace ta::output::testing {

inline constexpr int32_t kDate = 20240407;
inline constexpr int kVenue = 5;
inline constexpr int kRace = 11;

struct SheetRunner {
    int main = 0, flow = 0, popularity = 0, adjusted = 0, longshot = 0;  // summary indices
    double style = 0;                    // running style of each earlier run
    bool horseRow = true;                // the horse has its 競走馬 row
    std::vector<test::RaceRun> earlier;  // earlier runs (date, venue, raceNo, horseNo matter)
};

class SheetDb {
public:
    SheetDb();
    ~SheetDb();
    // The race with its runners as horse numbers 1, 2, …; the first-start rate `rate`.
    void race(const std::vector<SheetRunner>& runners, int rate = 0, int startTime = 930,
              int condition = 703, int kind = 12);
    void expertRow(int horseNo, test::Fields fields);
    void votesRow(std::initializer_list<std::pair<int, QVariant>> oddsByHorse);
    void stakeRow(int kindGroup, int classGroup, int rankGroup, int limit, int factor);
    void setRaceField(const char* field, const QVariant& value);

    SheetBuild build(const SheetArguments& args, ui::Messages& messages);
    static SheetArguments Args(const QString& format,
                               const QString& buying = QStringLiteral("全て出力"));

    QVariant sheet(const char* field) const;
    QVariant runner(int horseNo, const char* field) const;
    int runnerRows() const;
    db::Database& print() { return *m_print; }
    test::HistoryDb& history() { return m_db; }

private:
    test::HistoryDb m_db;
    std::unique_ptr<db::Database> m_print;
    int32_t m_horse = 5000;
};

}  // namespace ta::output::testing
