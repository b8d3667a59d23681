// The readers of the program, one line per kind. A reader's header lives in readers/; add
// its include and its line here when it is built. Kinds with no line are reported to the
// user as unsupported names, so their archives are kept for a later import.

#include "import/reader.h"
#include "import/readers/added_time_file.h"
#include "import/readers/card_race_reader.h"
#include "import/readers/card_runner_reader.h"
#include "import/readers/code_table_file.h"
#include "import/readers/horse_master_reader.h"
#include "import/readers/jrdb_index.h"
#include "import/readers/parameter_tables.h"
#include "import/readers/person_master_reader.h"
#include "import/readers/pool_odds_reader.h"
#include "import/readers/results_race_reader.h"
#include "import/readers/results_runner_reader.h"
#include "import/readers/retiming_file.h"
#include "import/readers/standard_time_file.h"

namespace ta::import {

ReaderRegistry StandardReaders() {
    ReaderRegistry registry;
    registry.add(FileKind::RaceCard, ImportRaceCard);
    registry.add(FileKind::CardRunners, ImportCardRunners);
    registry.add(FileKind::RaceResults, ImportRaceResults);
    registry.add(FileKind::RunnerResults, ImportRunnerResults);
    registry.add(FileKind::JockeyMaster, ImportJockeyMaster);
    registry.add(FileKind::TrainerMaster, ImportTrainerMaster);
    registry.add(FileKind::HorseMaster, ImportHorseMaster);
    registry.add(FileKind::FinalOdds, [](const ReaderContext& c) { return ImportPoolVotes(1, c); });
    registry.add(FileKind::InterimOdds,
                 [](const ReaderContext& c) { return ImportPoolVotes(0, c); });
    registry.add(FileKind::CodeTables, ImportCodeTables);
    registry.add(FileKind::AddedTimes, ImportAddedTimes);
    registry.add(FileKind::GridLayout, LoadGridLayoutTable);
    registry.add(FileKind::Probability, LoadProbabilityTable);
    registry.add(FileKind::QuinellaPattern, LoadQuinellaPatternTable);
    registry.add(FileKind::PaceTable, LoadPaceTable);
    registry.add(FileKind::PostPosition, LoadPostPositionTable);
    registry.add(FileKind::StandardTimes, ImportStandardTimes);
    registry.add(FileKind::JrdbKyb, ImportJrdbKyb);
    registry.add(FileKind::JrdbKyc, ImportJrdbKyc);
    registry.setRetimingReader(ApplyTimeFileFlags);
    return registry;
}

}  // namespace ta::import
