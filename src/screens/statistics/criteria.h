#pragma once
// Shared by the frame and the two groups of criteria of the statistics query; not for use
// outside this folder.

#include "stats_query.h"

#include <QString>
#include <optional>
#include <variant>

namespace ta::screens::statistics::detail {

// The condition text under the joining rule: " AND " before every criterion but the first.
struct Condition {
    QString text;
    bool joined = false;
    void add(const QString& fragment) {
        if (joined) text += QStringLiteral(" AND ");
        text += fragment;
        joined = true;
    }
};

using Stop = std::variant<StatsRefusal, StatsQuestion, StatsCancelled>;

struct Criteria {
    const StatsSearchValues& v;
    const StatsLookups& lookups;
    const StatsAnswers& answers;
    QDate today;
    Condition& condition;
    QStringList& notes;
};

std::optional<Stop> AddRaceCriteria(Criteria& c);
std::optional<Stop> AddRunnerCriteria(Criteria& c);

// ---- Numbers and texts as the fragments carry them ----
// The typed number (it must pass text::isNumeric) in plain decimal notation: "+5" gives "5",
// "055.50" gives "55.5", "-0" gives "0".
QString PlainNumber(const QString& typed);
// A number the search computes or looks up: decimal with one leading blank for the sign.
QString Computed(int64_t value);
// A text as an SQL literal: apostrophes doubled; a NUL, which would cut the statement, and a
// surrogate without its partner dropped.
QString Quoted(const QString& text);

inline bool ListGiven(const QString& list) {
    return list != QStringLiteral(" ");
}

}  // namespace ta::screens::statistics::detail
