#pragma once
// Races for the buying-list files on a test-made data folder: race-card rows, summary rows
// with each kind's index in a chosen rank order, buying patterns and 本紙 probabilities.

#include "core_data.h"
#include "output/export/save_sequence.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace ta::output::testing {

// Index values of horses 1..fieldSize that rank the listed horses first, in that order; the
// others follow by horse number.
std::vector<int16_t> IndicesRanking(int fieldSize, const std::vector<int>& rankedFirst);

struct BuyingRace {
    int32_t date = 20010616;
    int venue = 5;
    int raceNo = 1;
    int meeting = 3;
    int day = 4;
    int fieldSize = 12;
    int fieldSizeClass = 4;
    int condition = 5;  // a money class: category 1
    int kind = 13;
    std::vector<int> ranked;  // every kind's index ranks these horses first
    int firstStartShare = 0;
    int raceClass = 1;  // every kind's 馬連買目 race class
    int longshotBest = 9000;
    bool analysed = true;
};

class BuyingDb {
public:
    BuyingDb();
    void race(const BuyingRace& race);
    void pattern(int category, int fieldSizeClass, int raceClass, const QStringList& entries,
                 const std::vector<double>& hitRates);
    void rates(int category, int fieldSizeClass, int raceClass, int winRate, double top2,
               double top3);
    QString path() const { return m_context.path(); }

private:
    test::OpenedContext m_context;
};

// Answers the save dialog with a path (empty: cancelled) and INF from a queue (3 once empty).
class ScriptedQuestions : public SaveQuestions {
public:
    QStringList paths;  // one per dialog; the last is used again
    std::vector<int> answers;
    QStringList proposed;  // the names the dialog was opened with
    int questions = 0;

    QString fileName(int filterKind, const QString& proposedName) override;
    int fileExists() override;
};

// The bytes of CR LF lines in code page 932.
QByteArray Cp932Lines(const QStringList& lines);
QByteArray FileBytes(const QString& path);

}  // namespace ta::output::testing
