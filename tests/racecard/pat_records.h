#pragma once
// Writes PAT odds records from the byte offsets of their fields: every byte that the card
// does not read is filled with '*', so a reader that looks one byte off finds no number.

#include <QByteArray>
#include <QString>
#include <vector>

namespace ta::test {

// A pair entry: two numbers and the odds, each as the text to put in its field.
struct PatPair {
    QByteArray first;
    QByteArray second;
    QByteArray odds;
};

// The "Zo-" record (829 bytes): the horse count, win odds texts of horses 1, 2, … and
// bracket-pair entries 1, 2, … (at most 36).
QByteArray PatWinBracketRecord(const QByteArray& count, const std::vector<QByteArray>& winOdds,
                               const std::vector<PatPair>& brackets = {});
// The "Uo-" record: 1978 bytes, or 3969 in the 98 format; pair entries 1, 2, … (at most 153).
QByteArray PatQuinellaRecord(bool format98, const std::vector<PatPair>& pairs);
// Every pair a < b of horses 1 … n with odds text of a × 10 + b (1-2 "12.0").
std::vector<PatPair> AllPairs(int n);

// Writes the bytes as the file `name` in `folder`.
void WritePatFile(const QString& folder, const QString& name, const QByteArray& bytes);

}  // namespace ta::test
