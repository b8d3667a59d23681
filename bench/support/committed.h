#pragma once
// Rows written for a benchmark's set-up, outside its timing.

#include "core/context/context.h"
#include "platform/db/database.h"

namespace ta::bench {

// Runs `write` inside one transaction per database file, as the import driver does, and
// commits them.
template <typename Write>
void WriteCommitted(Write write) {
    db::Transaction race(*core::RaceDb);
    db::Transaction system(*core::SystemDb);
    write();
    system.commit();
    race.commit();
}

}  // namespace ta::bench
