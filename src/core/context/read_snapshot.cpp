/*
 * Begins a read on each global database that is open, filling slots from the front; the last stays
 * free for `also`.
 */
#include "core/context/read_snapshot.h"

#include "core/context/context.h"

namespace ta::core {

ReadSnapshot::ReadSnapshot() {
    size_t i = 0;
    for (const auto* file : {&SystemDb, &RaceDb, &VotesDb})
        if (*file) m_reads[i++].emplace(**file);
}

ReadSnapshot::ReadSnapshot(db::Database& also) : ReadSnapshot() {
    m_reads.back().emplace(also);
}

}  // namespace ta::core
