/*
 * Pins down three rules the import relies on: which file kind a name stands for, the order in
 * which the files of a batch are read, and how reading a kind changes the analysis trigger. The
 * first two work on names alone, so no file is opened. The rules meet in the reading order: race
 * results are read before standard times, and the trigger left at the end depends on which of them
 * came last.
 */
#include "import/file_kinds.h"

#include <gtest/gtest.h>

namespace ta::import {
namespace {

// `name` is UTF-8 and is converted in the loop; `kind` is what KindOfName must give for it.
struct KindCase {
    const char* name;
    FileKind kind;
};

// Case is ignored for all names but those starting with JracOds, which must be written exactly so.
// Fixed names must match as a whole, so a trailing blank or an added ".bak" makes them
// Unsupported, while JracOds, KYB and KYC match as prefixes: "KYB" alone is enough, "KY" is not.
TEST(FileKinds, KindOfName) {
    const KindCase cases[] = {
        {"COMB.DAT", FileKind::CodeTables},
        {"comb.dat", FileKind::CodeTables},
        {"Fuka.Dat", FileKind::AddedTimes},
        {"GRID.DAT", FileKind::GridLayout},
        {"JracOds", FileKind::JracOds},
        {"JracOds20240101.txt", FileKind::JracOds},
        {"JRACODS20240101.txt", FileKind::Unsupported},  // only as written
        {"jracods1", FileKind::Unsupported},
        {"KAKURITU.DAT", FileKind::Probability},
        {"qrv_den1.qd2", FileKind::RaceCard},
        {"QRV_DEN2.QD2", FileKind::CardRunners},
        {"QRV_KIS.QD2", FileKind::JockeyMaster},
        {"QRV_KOD.QD2", FileKind::FinalOdds},
        {"QRV_KYU.QD2", FileKind::TrainerMaster},
        {"QRV_ODS.QD2", FileKind::InterimOdds},
        {"QRV_SEI1.QD2", FileKind::RaceResults},
        {"Qrv_Sei2.qd2", FileKind::RunnerResults},
        {"QRV_UMA.QD2", FileKind::HorseMaster},
        {"KYB", FileKind::JrdbKyb},
        {"kyb050101.txt", FileKind::JrdbKyb},
        {"KYC240101.TXT", FileKind::JrdbKyc},
        {"RENSYOU.DAT", FileKind::QuinellaPattern},
        {"TENKAI.DAT", FileKind::PaceTable},
        {"time.dat", FileKind::StandardTimes},
        {"TIME.DAT", FileKind::StandardTimes},
        {"UMABAN.DAT", FileKind::PostPosition},
        {"QRV_DEN1.QD2.bak", FileKind::Unsupported},
        {"TIME.DAT ", FileKind::Unsupported},
        {"KY", FileKind::Unsupported},
        {"README.TXT", FileKind::Unsupported},
        {"", FileKind::Unsupported},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(KindOfName(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(FileKinds, ReadingOrderIsByKindThenByCharacterCodes) {
    // The mixed case is deliberate: sorting by character codes alone would put "fuka.dat" after
    // "UMABAN.DAT", as small letters follow capitals. Within one kind the codes do decide, so
    // "KYB1.TXT" precedes "kyb0.txt" although 1 is greater than 0. Names of no kind are kept and
    // go last.
    const QStringList shuffled = {
        "UMABAN.DAT",  "kyc2.txt",    "QRV_SEI2.QD2", "JracOdsB",     "time.dat",
        "QRV_UMA.QD2", "KYB1.TXT",    "QRV_sei1.qd2", "zzz.txt",      "COMB.DAT",
        "QRV_ODS.QD2", "JracOdsA",    "QRV_KYU.QD2",  "KYC1.TXT",     "QRV_KOD.QD2",
        "README",      "QRV_KIS.QD2", "QRV_DEN2.QD2", "qrv_den1.qd2", "KAKURITU.DAT",
        "GRID.DAT",    "fuka.dat",    "RENSYOU.DAT",  "TENKAI.DAT",   "kyb0.txt"};
    const QStringList expected = {
        "COMB.DAT", "fuka.dat", "GRID.DAT", "JracOdsA", "JracOdsB", "KAKURITU.DAT", "qrv_den1.qd2",
        "QRV_DEN2.QD2", "QRV_KIS.QD2", "QRV_KOD.QD2", "QRV_KYU.QD2", "QRV_ODS.QD2", "QRV_sei1.qd2",
        "QRV_SEI2.QD2", "QRV_UMA.QD2",
        // one kind: capitals before small letters, as the character codes go
        "KYB1.TXT", "kyb0.txt", "KYC1.TXT", "kyc2.txt", "RENSYOU.DAT", "TENKAI.DAT", "time.dat",
        "UMABAN.DAT", "README", "zzz.txt"};
    EXPECT_EQ(ReadingOrder(shuffled), expected);
}

TEST(FileKinds, AnalysisTrigger) {
    struct Case {
        FileKind kind;
        uint8_t before;
        uint8_t after;
    };
    // A race card turns 0 into 2 but leaves a 1 standing; race results give 1 and standard times
    // give 2 whatever was there. Read in order, card, results and times take the trigger 0, 2, 1,
    // 2. The other kinds listed leave it as it was.
    const Case cases[] = {
        {FileKind::RaceCard, 0, 2},      {FileKind::RaceCard, 1, 1},
        {FileKind::RaceCard, 2, 2},      {FileKind::RaceResults, 0, 1},
        {FileKind::RaceResults, 2, 1},   {FileKind::StandardTimes, 1, 2},
        {FileKind::StandardTimes, 0, 2}, {FileKind::RunnerResults, 0, 0},
        {FileKind::Probability, 1, 1},   {FileKind::JrdbKyc, 2, 2},
    };
    // The casts make a failure readable: a uint8_t would be printed as a character, and a scoped
    // enum does not convert to a number by itself.
    for (const Case& c : cases)
        EXPECT_EQ(NextAnalysisTrigger(c.kind, c.before), c.after)
            << int(c.kind) << " from " << int(c.before);
}

}  // namespace
}  // namespace ta::import
