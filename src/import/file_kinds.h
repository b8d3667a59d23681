#pragma once
// The kinds of file that an archive of the data service holds, decided on the file's name,
// and the order in which the import reads them: the readers rely on it (the code tables
// before everything, race cards before runners, results races before results runners, the
// service's files before the JRDB files, the standard times after the results).

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ta::import {

// The value is the reading order.
enum class FileKind : uint8_t {
    CodeTables = 1,   // COMB.DAT
    AddedTimes,       // FUKA.DAT
    GridLayout,       // GRID.DAT
    JracOds,          // "JracOds…" as written: skipped without a message
    Probability,      // KAKURITU.DAT
    RaceCard,         // QRV_DEN1.QD2
    CardRunners,      // QRV_DEN2.QD2
    JockeyMaster,     // QRV_KIS.QD2
    FinalOdds,        // QRV_KOD.QD2
    TrainerMaster,    // QRV_KYU.QD2
    InterimOdds,      // QRV_ODS.QD2
    RaceResults,      // QRV_SEI1.QD2
    RunnerResults,    // QRV_SEI2.QD2
    HorseMaster,      // QRV_UMA.QD2
    JrdbKyb,          // KYB…
    JrdbKyc,          // KYC…
    QuinellaPattern,  // RENSYOU.DAT
    PaceTable,        // TENKAI.DAT
    StandardTimes,    // TIME.DAT
    PostPosition,     // UMABAN.DAT
    Unsupported,      // any other name
};

// The kind of an extracted file: its name in capitals against the fixed names and the
// prefixes "KYB" and "KYC"; "JracOds" is compared as written, so "JRACODS…" is unsupported.
FileKind KindOfName(const QString& name);

// The names in reading order: by kind, then names of one kind by their characters' codes.
QStringList ReadingOrder(const QStringList& names);

// What the analysis trigger becomes after a file of this kind: 2 after a race-card race file
// when it is still 0, 1 after a results race file, 2 after a standard-time file.
uint8_t NextAnalysisTrigger(FileKind kind, uint8_t trigger);

}  // namespace ta::import
