#pragma once
// Counts the reads on SystemDb, RaceDb and VotesDb that run outside any transaction while it
// lives: each of those takes its file's lock and snapshot on its own.

#include <QStringList>

namespace ta::test {

class ReadsOutsideSnapshot {
public:
    ReadsOutsideSnapshot();
    ~ReadsOutsideSnapshot();
    ReadsOutsideSnapshot(const ReadsOutsideSnapshot&) = delete;
    ReadsOutsideSnapshot& operator=(const ReadsOutsideSnapshot&) = delete;
    // Their SQL texts, in the order they ran.
    const QStringList& statements() const { return m_statements; }

private:
    QStringList m_statements;
};

}  // namespace ta::test
