#pragma once
// The prediction-sheet builder: one race of a printed sheet into the print database, its row
// of `予想紙` and one row of `出走馬` per runner, in one transaction. The output screen's print
// run and the race card's print command call it once per race, after emptying both tables.

#include <QString>
#include <cstdint>

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

// The builder's ten arguments, as the two print commands pass them.
struct SheetArguments {
    int pastRunCount = 3;  // 3 for "標準型" and "簡易型", 10 for the others
    int32_t raceDate = 0;  // yyyymmdd
    int venueCode = 0;
    int raceNo = 0;
    int allPoints = 0;  // 1: all points of the buying texts
    QString printFormat;  // "標準型", "簡易型", "簡易SYS", "指数型（標）", "指数型（簡）"
    QString buyingChoice;  // "展開予想" … "本紙予想", "全て出力"
    QString indexChoice;  // "総合指数", "展開指数", "人気指数", "タイム指数", "穴係数"
    int applyAddedTime = 0;  // not 0: the user's added times count in the past-run indices
    QString indexSource;     // "TFM指数" the own index, anything else the service's
};

struct SheetBuild {
    bool built = false;  // false: the race has no 出馬表 or 競走成績まとめ row (nothing written)
    int runners = 0;  // runner rows written
};

// Builds the race into `printDb` (qyy.mdb, open read-write). Reads the race database through
// the shared cursors; the stake table only with SystemKind 1. A database error goes to the
// caller with nothing of the race stored (a second build of the same race fails on its key).
SheetBuild BuildPredictionSheet(const SheetArguments& args, db::Database& printDb,
                                ui::Messages& messages);

}  // namespace ta::output
