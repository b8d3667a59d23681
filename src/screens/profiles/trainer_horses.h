#pragma once
// 管理馬一覧 of the trainer window: every horse the trainer manages, active or retired, into
// the shared horse list (HorseListSql, HorseListParams, HorseListRecordset).

#include "screens/profiles/profile_commands.h"

#include <cstdint>

namespace ta::screens::profiles {

// The horse list's query for a trainer, without ORDER BY; its one parameter is the code.
const QString& TrainerHorsesSql();

// Closes the horse list, hands the query over and opens the rows, by name, over a new
// search connection; then shows the list, or "対象データはありません" when nothing matched.
CommandOutcome OpenTrainerHorses(int32_t trainerCode);

inline const QString kNoHorsesMessage = QStringLiteral("対象データはありません");

}  // namespace ta::screens::profiles
