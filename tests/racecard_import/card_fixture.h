#pragma once
// The race-card files written from records into the Work folder and read by the readers.

#include "card_layouts.h"
#include "import/readers/card_race_reader.h"
#include "import/readers/card_runner_reader.h"
#include "race_file_test.h"

#include <vector>

namespace ta::test {

class CardImportTest : public RaceFileTest {
protected:
    import::ReadResult readRaces(const std::vector<QByteArray>& records) {
        return read(import::ImportRaceCard, import::FileKind::RaceCard, "QRV_DEN1.QD2", records);
} import::ReadResult readRaces(const std::vector<records::Record>& records) {
    return read(import::ImportRaceCard, import::FileKind::RaceCard, "QRV_DEN1.QD2", records);
}
import::ReadResult readRunners(const std::vector<QByteArray>& records) {
    return read(import::ImportCardRunners, import::FileKind::CardRunners, "QRV_DEN2.QD2", records);
}  // namespace ta::test
import::ReadResult readRunners(const std::vector<records::Record>& records) {
    return read(import::ImportCardRunners, import::FileKind::CardRunners, "QRV_DEN2.QD2", records);
}
static QVariant resultField(int date, int venue, int raceNo, int horseNo, const char* field) {
    return runner(date, venue, raceNo, horseNo, field);
}

// The codes of the default race card, so that only the codes a case brings are new.
static void addDefaultCodes() {
    AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("東京")}});
    AddRow(core::TrackTable, {{"トラックコード", 11}, {"トラック", QStringLiteral("芝・左")}});
    AddRow(core::RaceTypeTable,
           {{"競走種別コード", 11}, {"競走種別", QStringLiteral("サラ系２歳")}});
    AddRow(core::RaceSymbolTable,
           {{"競走記号コード", QStringLiteral("A00")}, {"競走記号", QStringLiteral("（混）")}});
}
}
;

}  // namespace ta::test
