#pragma once
// The results files written from records into the Work folder and read by the readers.

#include "core/state/state.h"
#include "import/readers/results_race_reader.h"
#include "import/readers/results_runner_reader.h"
#include "race_file_test.h"
#include "results_layouts.h"

#include <vector>

namespace ta::test {

class ResultsImportTest : public RaceFileTest {
protected:
    ResultsImportTest() {
        core::SystemKind = 0;
        core::CornerPositions = {};
    }
    ~ResultsImportTest() override { core::SystemKind = 0; }

    import::ReadResult readRaces(const std::vector<QByteArray>& records) {
        return read(import::ImportRaceResults, import::FileKind::RaceResults, "QRV_SEI1.QD2",
                    records);
} import::ReadResult readRaces(const std::vector<records::Record>& records) {
    return read(import::ImportRaceResults, import::FileKind::RaceResults, "QRV_SEI1.QD2", records);
}
import::ReadResult readRunners(const std::vector<QByteArray>& records) {
    return read(import::ImportRunnerResults, import::FileKind::RunnerResults, "QRV_SEI2.QD2",
                records);
}  // namespace ta::test
import::ReadResult readRunners(const std::vector<records::Record>& records) {
    return read(import::ImportRunnerResults, import::FileKind::RunnerResults, "QRV_SEI2.QD2",
                records);
}

// The codes of the default race, so that only the codes a case brings are new.
static void addDefaultCodes() {
    AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("東京")}});
    AddRow(core::TrackTable, {{"トラックコード", 11}, {"トラック", QStringLiteral("芝・左")}});
    AddRow(core::RaceTypeTable,
           {{"競走種別コード", 11}, {"競走種別", QStringLiteral("サラ系２歳")}});
    AddRow(core::RaceSymbolTable, {{"競走記号コード", QStringLiteral("A00")},
                                   {"競走記号", QStringLiteral("（混）")},
                                   {"記号区分", 0}});
}
}
;

}  // namespace ta::test
