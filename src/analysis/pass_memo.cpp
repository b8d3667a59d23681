/*
 * Keeps database answers in memory during a pass or a screen build and hands them out through one
 * shared pointer, g_active. Constructing a PassMemo points it at the memo's own tables or, for an
 * outermost screen build, at the lasting set; destruction puts the previous pointer back, so memos
 * must end in the reverse order of their creation. The table readers fill an optional on first
 * call and return a reference into it, which holds only until those tables are cleared or
 * destroyed.
 */
#include "analysis/pass_memo.h"

#include "core/context/context.h"
#include "core/context/file_stamp.h"

#include <optional>
#include <utility>

namespace ta::analysis {
namespace {

PassMemoTables* g_active = nullptr;

// A screen's answers outlive its build: the next card asks the same jockeys' rates on the
// same days and the same symbols. Kept while both files read as when they were asked; a
// rate a build stores changes the system file, and the next build starts afresh.
struct LastingScreenTables {
    PassMemoTables tables;
    // Empty until the first screen build; an empty optional equals no pair, so that build takes
    // the reset path.
    std::optional<std::pair<core::FileStamp, core::FileStamp>> stamps;  // race file, system file
};
LastingScreenTables g_screen;

PassMemoTables* ScreenTables() {
    // Stamps need both files open; on null the PassMemo constructor falls back to its own tables,
    // which die with it.
    if (!core::RaceDb || !core::RaceDb->isOpen() || !core::SystemDb || !core::SystemDb->isOpen())
        return nullptr;
    const std::pair now{core::StampOf(*core::RaceDb), core::StampOf(*core::SystemDb)};
    if (g_screen.stamps != now) {
        g_screen.tables = {};
        // The assignment above restores the default of true, so this must follow it, or
        // WholeTablesMemo() would hand out a screen's tables.
        g_screen.tables.wholeTables = false;
        g_screen.stamps = now;
    }
    return &g_screen.tables;
}

}  // namespace

// The lasting tables are taken only when no memo is active: ScreenTables() may clear them, which
// would invalidate references an enclosing build still holds. A nested memo therefore starts with
// empty tables of its own.
PassMemo::PassMemo(Reads reads) : m_outer(g_active) {
    m_tables.wholeTables = reads == Reads::WholeTables;
    PassMemoTables* screen = !m_outer && reads == Reads::RaceSymbols ? ScreenTables() : nullptr;
    g_active = screen ? screen : &m_tables;
}

PassMemo::~PassMemo() {
    g_active = m_outer;
}

PassMemoTables* ActivePassMemo() {
    return g_active;
}

PassMemoTables* WholeTablesMemo() {
    return g_active && g_active->wholeTables ? g_active : nullptr;
}

// Keys are stored case folded, so a caller must fold the code the same way before looking it up.
// Of codes that differ only in case, the row read last wins.
const QHash<QString, int>& RaceSymbolClasses(PassMemoTables& memo) {
    if (!memo.raceSymbolClasses) {
        QHash<QString, int> classes;
        auto q = core::RaceDb->query(
            QStringLiteral("SELECT \"競走記号コード\", \"記号区分\" FROM \"競走記号\""));
        while (q.next())
            if (!q.value(0).isNull()) classes.insert(q.textValue(0).toCaseFolded(), q.intValue(1));
        // Stored only once complete: if reading throws, the optional stays empty and the next call
        // reads the table again.
        memo.raceSymbolClasses = std::move(classes);
    }
    return *memo.raceSymbolClasses;
}

const QHash<int, PairPatternTexts>& QuinellaPatterns(PassMemoTables& memo) {
    if (!memo.quinellaPatterns) {
        QHash<int, PairPatternTexts> patterns;
        auto q = core::SystemDb->query(QStringLiteral("SELECT * FROM \"馬連買目\""));
        // SELECT * fixes no column order, so positions are resolved by name once, before the row
        // loop.
        const int key[] = {q.columnIndex(QStringLiteral("条件区分")),
                           q.columnIndex(QStringLiteral("頭数区分")),
                           q.columnIndex(QStringLiteral("レース区分"))};
        std::array<int, 50> text{};
        for (int k = 0; k < 50; ++k)
            text[size_t(k)] = q.columnIndex(QStringLiteral("出目") + QString::number(k + 1));
        while (q.next()) {
            if (q.value(key[0]).isNull() || q.value(key[1]).isNull() || q.value(key[2]).isNull())
                continue;
            std::array<QVariant, 50> texts;
            for (int k = 0; k < 50; ++k) texts[size_t(k)] = q.value(text[size_t(k)]);
            // Categories and classes 1, 2, 3 give the key 1 × 65536 + 2 × 256 + 3 = 66051.
            patterns.insert(
                QuinellaPatternKey(q.intValue(key[0]), q.intValue(key[1]), q.intValue(key[2])),
                PairPatternTexts(texts));
        }
        memo.quinellaPatterns = std::move(patterns);
    }
    return *memo.quinellaPatterns;
}

namespace {

// The statement must select the four key columns in FlowValueKey's order and the value fifth. A
// row with a Null key part is skipped, while a Null value is kept as 0.
QHash<qint64, float> ReadFlowValues(const QString& sql) {
    QHash<qint64, float> values;
    auto q = core::SystemDb->query(sql);
    while (q.next()) {
        if (q.value(0).isNull() || q.value(1).isNull() || q.value(2).isNull() ||
            q.value(3).isNull())
            continue;
        values.insert(FlowValueKey(q.intValue(0), q.intValue(1), q.intValue(2), q.intValue(3)),
                      q.value(4).toFloat());
    }
    return values;
}

}  // namespace

const QHash<qint64, float>& PaceValues(PassMemoTables& memo) {
    if (!memo.paceValues)
        memo.paceValues = ReadFlowValues(
            QStringLiteral("SELECT \"場コード\", \"トラックコード\", \"距離\", \"脚質\", "
                           "\"展開値\" FROM \"展開\""));
    return *memo.paceValues;
}

const QHash<qint64, float>& GateValues(PassMemoTables& memo) {
    if (!memo.gateValues)
        memo.gateValues = ReadFlowValues(
            QStringLiteral("SELECT \"場コード\", \"トラックコード\", \"距離\", \"馬番\", "
                           "\"展開値\" FROM \"馬番順\""));
    return *memo.gateValues;
}

// A jockey without a birth date keeps an entry with a Null value, which stays distinct from a code
// that has no row.
const QHash<int32_t, QVariant>& JockeyBirthDates(PassMemoTables& memo) {
    if (!memo.jockeyBirthDates) {
        QHash<int32_t, QVariant> dates;
        auto q = core::RaceDb->query(
            QStringLiteral("SELECT \"騎手コード\", \"生年月日\" FROM \"騎手\""));
        while (q.next())
            if (!q.value(0).isNull()) dates.insert(q.intValue(0), q.value(1));
        memo.jockeyBirthDates = std::move(dates);
    }
    return *memo.jockeyBirthDates;
}

}  // namespace ta::analysis
