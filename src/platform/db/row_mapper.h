#pragma once
// Rows read into structs: a mapper names each column once, beside the member it fills, and
// writes the SELECT list from those names, so no positional read has to be matched by hand
// to a long SELECT.
//
//   struct RaceRow { int date = 0; std::optional<int> grade; QString name; };
//   const auto kRaces = db::RowMapper<RaceRow>()
//                           .column(fields::出馬表::日付, &RaceRow::date)
//                           .column(fields::出馬表::グレード, &RaceRow::grade)
//                           .column(u"trim(\"特別競走名\")", &RaceRow::name);
//   for (const RaceRow& r : kRaces.select(db, u"FROM \"出馬表\" WHERE \"日付\" = ?", {day}))
//
// A column named by a field handle is held to the declaration by the field test, and a FROM
// text written as one literal is prepared against the declared schema by the SQL test.
// Null reads as 0, false or an empty text, except into a QVariant or a std::optional.

#include "database.h"
#include "field.h"
#include "snapshot.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace ta::db {

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
void assignValue(T& out, const QVariant& v) {
    if constexpr (std::is_same_v<T, QVariant>) {
        out = v;
    } else if constexpr (IsOptional<T>::value) {
        if (v.isNull()) {
            out.reset();
        } else {
            typename T::value_type inner{};
            assignValue(inner, v);
            out = std::move(inner);
        }
    } else if constexpr (std::is_same_v<T, QString>) {
        out = v.isNull() ? QString() : v.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        out = v.toBool();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        out = static_cast<T>(v.toLongLong());
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(v.toDouble());
    } else {
        out = v.value<T>();
    }
}

}  // namespace detail

template <typename Row>
class RowMapper {
public:
    template <typename T>
    RowMapper& column(Field field, T Row::*member) {
        return column(Database::quoted(field.name().toString()), member);
    }
    // Any SQL expression of the query: a qualified column (r."日付"), count(*), …
    template <typename T>
    RowMapper& column(const QString& expression, T Row::*member) {
        m_expressions << expression;
        m_setters.push_back(
            [member](Row& row, const QVariant& v) { detail::assignValue(row.*member, v); });
        return *this;
    }

    int columnCount() const { return int(m_expressions.size()); }
    QString selectList() const { return m_expressions.join(u", "); }
    // SELECT <the columns> <from>, where `from` holds FROM and what follows it.
    QString sql(QStringView from) const {
        return QStringLiteral("SELECT ") + selectList() + u' ' + from.toString();
    }

    Row map(const Statement& statement) const {
        Row row{};
        for (int c = 0; c < columnCount(); ++c) m_setters[size_t(c)](row, statement.value(c));
        return row;
    }
    // A snapshot opened on sql(): its row `index`.
    Row map(const Snapshot& snapshot, int index) const {
        if (snapshot.columnCount() != columnCount())
            throw Error(QStringLiteral("The snapshot has %1 columns, the mapper %2")
                            .arg(snapshot.columnCount())
                            .arg(columnCount()));
        Row row{};
        for (int c = 0; c < columnCount(); ++c) m_setters[size_t(c)](row, snapshot.at(index, c));
        return row;
    }

    std::vector<Row> select(Database& db, QStringView from, const QVariantList& params = {}) const {
        std::vector<Row> rows;
        Statement statement = db.query(sql(from), params);
        while (statement.next()) rows.push_back(map(statement));
        return rows;
    }
    // The first row, or nullopt when the query finds none.
    std::optional<Row> first(Database& db, QStringView from,
                             const QVariantList& params = {}) const {
        Statement statement = db.query(sql(from), params);
        if (!statement.next()) return std::nullopt;
        return map(statement);
    }

private:
    QStringList m_expressions;
    std::vector<std::function<void(Row&, const QVariant&)>> m_setters;
};

}  // namespace ta::db
