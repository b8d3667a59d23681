#include "analysis/pass_memo.h"

#include "core/context/context.h"

namespace ta::analysis {
namespace {

PassMemoTables* g_active = nullptr;

}  // namespace

PassMemo::PassMemo() : m_outer(g_active) {
    g_active = &m_tables;
}

PassMemo::~PassMemo() {
    g_active = m_outer;
}

PassMemoTables* ActivePassMemo() {
    return g_active;
}

const QHash<QString, int>& RaceSymbolClasses(PassMemoTables& memo) {
    if (!memo.raceSymbolClasses) {
        QHash<QString, int> classes;
        auto q = core::RaceDb->query(
            QStringLiteral("SELECT \"競走記号コード\", \"記号区分\" FROM \"競走記号\""));
        while (q.next())
            if (!q.value(0).isNull()) classes.insert(q.textValue(0).toCaseFolded(), q.intValue(1));
        memo.raceSymbolClasses = std::move(classes);
    }
    return *memo.raceSymbolClasses;
}

const QHash<int, QuinellaPatternTexts>& QuinellaPatterns(PassMemoTables& memo) {
    if (!memo.quinellaPatterns) {
        QString columns;
        for (int k = 1; k <= 50; ++k) columns += QStringLiteral(", \"出目%1\"").arg(k);
        QHash<int, QuinellaPatternTexts> patterns;
        auto q = core::SystemDb->query(
            QStringLiteral("SELECT \"条件区分\", \"頭数区分\", \"レース区分\"") + columns +
            QStringLiteral(" FROM \"馬連買目\""));
        while (q.next()) {
            if (q.value(0).isNull() || q.value(1).isNull() || q.value(2).isNull()) continue;
            QuinellaPatternTexts texts;
            for (int k = 0; k < 50; ++k) texts[size_t(k)] = q.value(3 + k);
            patterns.insert(QuinellaPatternKey(q.intValue(0), q.intValue(1), q.intValue(2)),
                            std::move(texts));
        }
        memo.quinellaPatterns = std::move(patterns);
    }
    return *memo.quinellaPatterns;
}

}  // namespace ta::analysis
