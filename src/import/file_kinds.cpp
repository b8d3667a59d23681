/*
 * Decides what kind of file a name stands for, and derives from that kind both the reading order
 * and the analysis trigger. The import driver sorts an archive's names with ReadingOrder, asks
 * KindOfName again for each name to pick its reader, and passes the kinds one after another
 * through NextAnalysisTrigger. No state is kept here: the driver holds the trigger between calls.
 */
#include "import/file_kinds.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ta::import {
namespace {

struct NamedKind {
    const char16_t* name;
    FileKind kind;
};

// Names stand in capitals because KindOfName compares them with the upper-cased file name; an
// entry with a small letter would never match.
constexpr NamedKind kFixedNames[] = {
    {u"COMB.DAT", FileKind::CodeTables},       {u"FUKA.DAT", FileKind::AddedTimes},
    {u"GRID.DAT", FileKind::GridLayout},       {u"KAKURITU.DAT", FileKind::Probability},
    {u"QRV_DEN1.QD2", FileKind::RaceCard},     {u"QRV_DEN2.QD2", FileKind::CardRunners},
    {u"QRV_KIS.QD2", FileKind::JockeyMaster},  {u"QRV_KOD.QD2", FileKind::FinalOdds},
    {u"QRV_KYU.QD2", FileKind::TrainerMaster}, {u"QRV_ODS.QD2", FileKind::InterimOdds},
    {u"QRV_SEI1.QD2", FileKind::RaceResults},  {u"QRV_SEI2.QD2", FileKind::RunnerResults},
    {u"QRV_UMA.QD2", FileKind::HorseMaster},   {u"RENSYOU.DAT", FileKind::QuinellaPattern},
    {u"TENKAI.DAT", FileKind::PaceTable},      {u"TIME.DAT", FileKind::StandardTimes},
    {u"UMABAN.DAT", FileKind::PostPosition},
};

}  // namespace

FileKind KindOfName(const QString& name) {
    if (name.startsWith(u"JracOds", Qt::CaseSensitive)) return FileKind::JracOds;
    const QString upper = name.toUpper();
    for (const NamedKind& fixed : kFixedNames)
        if (upper == QStringView(fixed.name)) return fixed.kind;
    if (upper.startsWith(u"KYB")) return FileKind::JrdbKyb;
    if (upper.startsWith(u"KYC")) return FileKind::JrdbKyc;
    return FileKind::Unsupported;
}

QStringList ReadingOrder(const QStringList& names) {
    std::vector<std::pair<uint8_t, QString>> keyed;
    keyed.reserve(names.size());
    // The kind's number leads the pair, so it outranks the name: QRV_SEI1.QD2 (12) sorts before
    // KYB files (15) and TIME.DAT (19).
    for (const QString& name : names) keyed.emplace_back(uint8_t(KindOfName(name)), name);
    // QString's operator< compares UTF-16 code units: the characters' codes.
    std::sort(keyed.begin(), keyed.end());
    QStringList out;
    out.reserve(names.size());
    for (auto& [kind, name] : keyed) out << std::move(name);
    return out;
}

// The order of calls matters: a race card after results leaves 1 standing, while results followed
// by standard times end at 2.
uint8_t NextAnalysisTrigger(FileKind kind, uint8_t trigger) {
    switch (kind) {
        case FileKind::RaceCard:
            return trigger == 0 ? 2 : trigger;
        case FileKind::RaceResults:
            return 1;
        case FileKind::StandardTimes:
            return 2;
        default:
            return trigger;
    }
}

}  // namespace ta::import
