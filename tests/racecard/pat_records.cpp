/*
 * Builds odds records byte by byte and writes them to disk as test input. A builder starts from a
 * buffer of '*' at full record length and overwrites single fields through Put, which keeps that
 * length. Entries beyond a record's capacity are ignored, and missing ones stay '*'.
 */
#include "pat_records.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace ta::test {

namespace {

// The text right-aligned in its field, cut when longer.
void Put(QByteArray& record, int offset, int width, const QByteArray& text) {
    // The last argument cuts a longer text to its leftmost bytes. The field therefore has exactly
    // `width` bytes, and replacing it shifts nothing behind it.
    const QByteArray field = text.rightJustified(width, ' ', true);
    record.replace(offset, width, field);
}

}  // namespace

QByteArray PatWinBracketRecord(const QByteArray& count, const std::vector<QByteArray>& winOdds,
                               const std::vector<PatPair>& brackets) {
    QByteArray r(829, '*');
    Put(r, 140, 2, count);
    for (size_t k = 0; k < winOdds.size() && k < 18; ++k)
        Put(r, 142 + 18 * static_cast<int>(k) + 3, 5, winOdds[k]);
    for (size_t e = 0; e < brackets.size() && e < 36; ++e) {
        // Entry 2 starts at 477, with its numbers at 478 and 480 and its odds from 481.
        const int at = 467 + 10 * static_cast<int>(e);
        Put(r, at + 1, 1, brackets[e].first);
        Put(r, at + 3, 1, brackets[e].second);
        Put(r, at + 4, 5, brackets[e].odds);
    }
    return r;
}

QByteArray PatQuinellaRecord(bool format98, const std::vector<PatPair>& pairs) {
    QByteArray r(format98 ? 3969 : 1978, '*');
    // The first pair has its numbers at 143 and 146 and its odds at 148, or at 146, 149 and 151 in
    // the 98 format.
    const int first = format98 ? 144 : 142;
    const int width = format98 ? 25 : 12;
    const int numbers = format98 ? 2 : 1;
    for (size_t e = 0; e < pairs.size() && e < 153; ++e) {
        const int at = first + width * static_cast<int>(e);
        Put(r, at + numbers, 2, pairs[e].first);
        Put(r, at + numbers + 3, 2, pairs[e].second);
        Put(r, at + numbers + 5, 6, pairs[e].odds);
    }
    return r;
}

std::vector<PatPair> AllPairs(int n) {
    std::vector<PatPair> pairs;
    // 18 horses give 153 pairs, a full quinella record. Up to 12 horses the odds are unique; from
    // 13 on they repeat, as 1-13 and 2-3 both give 23.0.
    for (int a = 1; a < n; ++a)
        for (int b = a + 1; b <= n; ++b)
            pairs.push_back({QByteArray::number(a), QByteArray::number(b),
                             QByteArray::number(a * 10 + b) + ".0"});
    return pairs;
}

void WritePatFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

}  // namespace ta::test
