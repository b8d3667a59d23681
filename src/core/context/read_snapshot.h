#pragma once
// One read snapshot on each open database file of the context (SystemDb, RaceDb, VotesDb,
// and a connection of the caller's own when given) for as long as the guard lives, so that a
// screen's build takes each file's lock and snapshot once instead of once per statement.
// A file's snapshot is taken by its first read inside the guard.
//
// Guards nest: one made inside another (or inside a Transaction) begins nothing on a file
// already in a transaction. A write inside is kept: a Transaction inside is a savepoint whose
// committed rows stay, and they reach the file and the other connections when the outermost
// guard ends. So hold one around a build, not around a question the user answers, and let
// nothing replace or close the globals while it lives.

#include "platform/db/database.h"

#include <array>
#include <optional>

namespace ta::core {

class ReadSnapshot {
public:
    ReadSnapshot();
    // `also`: another connection read by the build (one of the globals again is harmless).
    explicit ReadSnapshot(db::Database& also);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    // Ended in the reverse order of their beginning.
    std::array<std::optional<db::ReadTransaction>, 4> m_reads;
};

}  // namespace ta::core
