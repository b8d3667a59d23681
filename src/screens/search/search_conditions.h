#pragma once
// What the search forms share in building their conditions: the conditions with the values
// their marks bind, the refusal of a box that does not read, and the date boxes (a first
// date and, with its switch, a second) compared on one date field.

#include "core/convert/typed_dates.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <optional>

namespace ta::screens::search {

// A box that does not read: the message to show and the objectName of the box to focus.
struct CriteriaError {
    QString message;
    QString focus;
};

// The conditions in the order they are built, each with the values its marks bind.
class Conditions {
public:
    void add(const QString& sql, const QVariantList& params = {}) {
        m_sql << sql;
        m_params += params;
    }
    bool empty() const { return m_sql.isEmpty(); }
    QString sql() const { return m_sql.join(QStringLiteral(" AND ")); }
    const QVariantList& params() const { return m_params; }

private:
    QStringList m_sql;
    QVariantList m_params;
};

// The six date boxes of a form (nen, tuki, HI and, shown with hani, NEN2, TUKI2, HI2).
struct DateCriteria {
    QString year, month, day;
    bool ranged = false;
    QString year2, month2, day2;
    bool any() const;
};

// How the searches read their date boxes: a short year by its value, a month's last day
// never tested (February 2100 ends on the 29th), the last date only with its switch.
inline constexpr core::TypedDateRules kSearchDateRules{
    core::TypedDateRules::Numbers::Whole, core::TypedDateRules::Century::ByValue, false, false};

// The condition on `field` ("出馬表.日付") for the boxes: one day alone compares equal, any
// other filling a range from 1901/01/01 to 3000/01/01 at the open ends. Nothing is added
// when no box holds text; a box that does not read refuses with "日付の入力が不正です".
std::optional<CriteriaError> AddDateCondition(const QString& field, const DateCriteria& boxes,
                                              Conditions& out);

}  // namespace ta::screens::search
