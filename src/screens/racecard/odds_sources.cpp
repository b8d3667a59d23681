#include "screens/racecard/odds_sources.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "platform/text/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ta::screens::racecard {

namespace {

// A pool field's odds × 10 as read (a field the table lacks and Null read as 0); none for 0
// or below.
std::optional<double> PoolOdds(double odds) {
    if (!(odds > 0)) return std::nullopt;
    return odds;
}

bool IsFinal(const QVariant& v) {
    return !v.isNull() && v.toInt() == 1;
}

// Pair (a, b) of pair votes; false when either number lies outside 1 … limit.
bool StorePair(CardOdds& odds, int a, int b, int limit, double odds10) {
    if (a < 1 || b < 1 || a > limit || b > limit || a > kMaxCardRunners - 1) return false;
    if (const auto votes = PseudoVotes(kPairVoteBase, odds10))
        odds.pairVotes[static_cast<size_t>(a - 1)][static_cast<size_t>(b - 1)] = *votes;
    return true;
}

// A fixed-width field of the record as ASCII; bytes beyond ASCII make it non-numeric.
QString Field(const QByteArray& record, int offset, int width) {
    return QString::fromLatin1(record.mid(offset, width));
}
std::optional<int64_t> Number(const QByteArray& record, int offset, int width) {
    return text::toInteger(Field(record, offset, width));
}
std::optional<double> Odds(const QByteArray& record, int offset, int width) {
    return text::toNumber(Field(record, offset, width));
}

int HorseLimit(int fieldSize) {
    return fieldSize > 0 ? std::min(fieldSize, kPatMaxHorses) : kPatMaxHorses;
}
int BracketLimit(int fieldSize) {
    return fieldSize > 0 ? std::min(fieldSize, kPatMaxBrackets) : kPatMaxBrackets;
}

// The file, or what a link leads to, is a regular file.
bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first record of the file, or none when it cannot be read in full. Only a regular file
// is read: a FIFO or a device (or a link to one) would hold the card's build for good, so it
// is opened without waiting and then asked what it is.
std::optional<QByteArray> FirstRecord(const QString& path, int length) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray record = file.read(length);
    if (record.size() != length) return std::nullopt;
    return record;
}

}  // namespace

std::optional<int32_t> PseudoVotes(double base, double odds10) {
    const double divisor = 100 * odds10 - 10;
    if (!(divisor > 0)) return std::nullopt;
    return static_cast<int32_t>(text::roundHalfEven(base / divisor));
}

namespace {

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// The names of the pairs a < b up to `last` in the order 1-2, 1-3, … 2-3, ….
void AddPairNames(std::vector<QString>& names, int last,
                  const std::function<QString(int, int)>& field) {
    for (int a = 1; a < last; ++a)
        for (int b = a + 1; b <= last; ++b) names.push_back(field(a, b));
}

// 票数1: the win fields 1 … 18, the bracket pairs, then the win total.
constexpr size_t kBracketPairsAt = kMaxCardRunners;
constexpr size_t kWinTotalAt = kBracketPairsAt + 28;
const db::NamedFields& WinBracketFields() {
    static const db::NamedFields fields(u"票数1", [] {
        std::vector<QString> names;
        for (int k = 1; k <= kMaxCardRunners; ++k)
            names.push_back(QStringLiteral("単勝票数") + QString::number(k));
        AddPairNames(names, 8,
                     [](int a, int b) { return QStringLiteral("枠連票数%1%2").arg(a).arg(b); });
        names.push_back(QStringLiteral("単勝票数合計"));
        return names;
    }());
    return fields;
}

// 票数3: the quinella pairs, then their total.
constexpr size_t kQuinellaTotalAt = 153;
const db::NamedFields& QuinellaFields() {
    static const db::NamedFields fields(u"票数3", [] {
        std::vector<QString> names;
        AddPairNames(names, 18, [](int a, int b) {
            return QStringLiteral("馬番連勝票数") + TwoDigits(a) + TwoDigits(b);
        });
        names.push_back(QStringLiteral("馬番連勝票数合計"));
        return names;
    }());
    return fields;
}

// Fields first … first + count − 1 of a pool row as numbers (Null as 0), then its field
// `total`.
struct PoolValues {
    std::vector<double> fields;
    QVariant total;
};

// The fields of a pool row by a statement of their own: the row is wide, and a sought row
// would be read whole. Its first row of the key, as the seek finds it; a field the table lacks
// reads as Null.
std::optional<PoolValues> PoolRow(const std::unique_ptr<db::TableCursor>& table,
                                  const db::NamedFields& fields, size_t first, size_t count,
                                  size_t total, const RaceKey& key) {
    db::TableCursor& cursor = core::OpenCursor(table);
    db::Database& votes = *core::VotesDb;
    struct Sql {
        const db::NamedFields* fields = nullptr;
        size_t first = 0, count = 0, total = 0;
        quint64 opening = 0, generation = 0;
        QString text;
        bool reads(const db::NamedFields* f, size_t at, size_t n, size_t t) const {
            return fields == f && first == at && count == n && total == t;
        }
    };
    static std::array<Sql, 3> made;  // the win, bracket and quinella reads
    Sql* sql = &made[0];
    for (Sql& m : made)
        if (m.reads(&fields, first, count, total) || !m.fields) {
            sql = &m;
            break;
        }
    if (!sql->reads(&fields, first, count, total) || sql->opening != votes.opening() ||
        sql->generation != votes.schemaGeneration()) {
        QStringList columns;
        const auto column = [&](size_t i) {
            columns << (cursor.fieldIndex(fields[i]) < 0
                            ? QStringLiteral("NULL")
                            : db::Database::quoted(fields[i].name().toString()));
        };
        for (size_t i = first; i < first + count; ++i) column(i);
        column(total);
        *sql = {&fields,
                first,
                count,
                total,
                votes.opening(),
                votes.schemaGeneration(),
                QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") +
                    db::Database::quoted(cursor.table()) +
                    QStringLiteral(" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                                   "\"レースNO\" = ?3 ORDER BY rowid LIMIT 1")};
    }
    db::Statement q = votes.query(sql->text, {key.date, key.venue, key.raceNo});
    if (!q.next()) return std::nullopt;
    // Some hundred and fifty votes a race: each read as its number, without a variant.
    PoolValues values;
    values.fields.resize(count);
    const db::RowColumns row = q.columns();
    for (size_t i = 0; i < count; ++i) values.fields[i] = row.doubleAt(int(i));
    values.total = q.value(int(count));
    return values;
}

}  // namespace

bool ReadPoolWinOdds(const RaceKey& key, CardOdds& odds) {
    const auto row =
        PoolRow(core::Votes1Table, WinBracketFields(), 0, kMaxCardRunners, kWinTotalAt, key);
    if (!row) {
        odds.winSource = OddsSource::None;
        return false;
    }
    for (int k = 1; k <= kMaxCardRunners; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        const auto v = PoolOdds(row->fields[i]);
        if (!v) continue;
        odds.winVotes[i] = *PseudoVotes(kWinVoteBase, *v);
        odds.winOdds[i] = static_cast<float>(*v / 10);
    }
    odds.winPool = kOddsPool;
    odds.winSource = OddsSource::Pool;
    return IsFinal(row->total);
}

namespace {

// Pairs a < b up to `last` of a pool row, their fields from `first` on in pair order, then
// the field that tells final odds.
bool ReadPoolPairs(const std::unique_ptr<db::TableCursor>& table, const RaceKey& key, int last,
                   const db::NamedFields& fields, size_t first, size_t total, CardOdds& odds) {
    const auto row =
        PoolRow(table, fields, first, static_cast<size_t>(last * (last - 1) / 2), total, key);
    if (!row) {
        odds.pairSource = OddsSource::None;
        return false;
    }
    size_t field = 0;
    for (int a = 1; a < last; ++a)
        for (int b = a + 1; b <= last; ++b, ++field)
            if (const auto v = PoolOdds(row->fields[field])) StorePair(odds, a, b, last, *v);
    odds.pairPool = kOddsPool;
    odds.pairSource = OddsSource::Pool;
    return IsFinal(row->total);
}

}  // namespace

bool ReadPoolQuinellaOdds(const RaceKey& key, CardOdds& odds) {
    return ReadPoolPairs(core::Votes3Table, key, 18, QuinellaFields(), 0, kQuinellaTotalAt, odds);
}

bool ReadPoolBracketOdds(const RaceKey& key, CardOdds& odds) {
    return ReadPoolPairs(core::Votes1Table, key, 8, WinBracketFields(), kBracketPairsAt,
                         kWinTotalAt, odds);
}

QString PatFileName(PatFile file, int venue, int meetingDay, int raceNo) {
    const QString prefix =
        file == PatFile::WinBracket ? QStringLiteral("Zo-") : QStringLiteral("Uo-");
    return prefix + QString::number(venue, 16).toUpper() + QString::number(meetingDay) +
           QString::number(raceNo, 16).toUpper() + QStringLiteral(".JRA");
}

std::optional<QString> FindPatFile(const QString& folder, PatFile file, int venue, int meetingDay,
                                   int raceNo) {
    if (folder.trimmed().isEmpty()) return std::nullopt;
    // The name is made of numbers only; the match is by listing, so it never leaves the folder.
    const QString wanted = PatFileName(file, venue, meetingDay, raceNo);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 && IsRegularFile(dir.filePath(name)))
            return dir.filePath(name);
    return std::nullopt;
}

bool ReadPatWinOdds(const QByteArray& record, int fieldSize, CardOdds& odds) {
    if (record.size() < kPatWinBracketRecord) return false;
    const auto n = Number(record, 140, 2);
    if (!n || *n < 0 || *n > HorseLimit(fieldSize)) return false;
    for (int k = 1; k <= *n; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        const auto o = Odds(record, 142 + 18 * (k - 1) + 3, 5);
        if (!o) {
            odds.winOdds[i] = 0;
            continue;
        }
        // Odds of 0.01 and below stand for no odds: what the card had stays.
        const auto votes = PseudoVotes(kWinVoteBase, 10 * *o);
        if (!votes) continue;
        odds.winOdds[i] = static_cast<float>(*o);
        odds.winVotes[i] = *votes;
    }
    odds.winSource = OddsSource::Pat;
    return true;
}

bool ReadPatBracketOdds(const QByteArray& record, int fieldSize, CardOdds& odds) {
    if (record.size() < kPatWinBracketRecord) return false;
    for (int e = 0; e < 36; ++e) {
        const int at = 467 + 10 * e;
        const auto o = Odds(record, at + 4, 5);
        if (!o) continue;
        const auto a = Number(record, at + 1, 1);
        const auto b = Number(record, at + 3, 1);
        if (!a || !b) return false;
        if (!StorePair(odds, static_cast<int>(*a), static_cast<int>(*b), BracketLimit(fieldSize),
                       10 * *o))
            return false;
    }
    odds.pairSource = OddsSource::Pat;
    return true;
}

bool ReadPatQuinellaOdds(const QByteArray& record, bool format98, int fieldSize, CardOdds& odds) {
    const int length = format98 ? kPatQuinella98Record : kPatQuinellaRecord;
    if (record.size() < length) return false;
    const int first = format98 ? 144 : 142;
    const int width = format98 ? 25 : 12;
    const int numbers = format98 ? 2 : 1;  // offset of the first horse number in an entry
    for (int e = 0; e < 153; ++e) {
        const int at = first + width * e;
        const auto o = Odds(record, at + numbers + 5, 6);
        if (!o) continue;
        const auto a = Number(record, at + numbers, 2);
        const auto b = Number(record, at + numbers + 3, 2);
        if (!a || !b) return false;
        if (!StorePair(odds, static_cast<int>(*a), static_cast<int>(*b), HorseLimit(fieldSize),
                       10 * *o))
            return false;
    }
    odds.pairSource = OddsSource::Pat;
    return true;
}

namespace {

void ReadPatFile(const CardBuild& card, const CardSettings& s, PatFile file, int length,
                 const std::function<void(const QByteArray&)>& read) {
    const auto path =
        FindPatFile(s.patFolder, file, card.key.venue, card.meetingDay, card.key.raceNo);
    if (!path) return;
    if (const auto record = FirstRecord(*path, length)) read(*record);
}

}  // namespace

CardOdds ReadCardOdds(const CardBuild& card, const CardSettings& s) {
    CardOdds odds;
    const int n = card.runnerCount;
    for (int k = 0; k < n; ++k)
        odds.winOdds[static_cast<size_t>(k)] = card.runners[static_cast<size_t>(k)].winOdds;

    const bool finalWin = ReadPoolWinOdds(card.key, odds);
    odds.winBracketRow = odds.winSource == OddsSource::Pool;
    if (!finalWin && s.patMode != 0) {
        ReadPatFile(card, s, PatFile::WinBracket, kPatWinBracketRecord,
                    [&](const QByteArray& r) { ReadPatWinOdds(r, n, odds); });
        odds.winPool = kOddsPool;
    }
    const bool finalQuinella = ReadPoolQuinellaOdds(card.key, odds);
    odds.quinellaRow = odds.pairSource == OddsSource::Pool;
    if (finalQuinella) return odds;
    const bool smallField = n < 9 || (n == 9 && card.runners[8].scratched);
    if (smallField) {
        if (!ReadPoolBracketOdds(card.key, odds)) {
            ReadPatFile(card, s, PatFile::WinBracket, kPatWinBracketRecord,
                        [&](const QByteArray& r) { ReadPatBracketOdds(r, n, odds); });
            odds.pairPool = kOddsPool;
        }
    } else if (s.patMode == 1 || s.patMode == 2) {
        const bool format98 = s.patMode == 2;
        ReadPatFile(card, s, PatFile::Quinella,
                    format98 ? kPatQuinella98Record : kPatQuinellaRecord,
                    [&](const QByteArray& r) { ReadPatQuinellaOdds(r, format98, n, odds); });
        odds.pairPool = kOddsPool;
    }
    return odds;
}

}  // namespace ta::screens::racecard
