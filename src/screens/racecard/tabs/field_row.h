#pragma once
// One row of a table read through the handles of its field list: each value stands at its
// handle's slot, so a tab reads its fields by array index instead of by name. The query
// selects the listed fields in their order.

#include "platform/db/database.h"
#include "platform/db/field.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace ta::screens::racecard {

template <const db::FieldList& List>
class FieldRow {
public:
    // A value not set (or not read) is Null.
    const QVariant& operator[](db::Field field) const { return m_values[slotOf(field)]; }
    FieldRow& set(db::Field field, QVariant value) {
        m_values[slotOf(field)] = std::move(value);
        return *this;
    }
    // The rows of SELECT <the listed fields> <from>, where `from` holds FROM and what follows;
    // room is made for `expected` rows at once.
    static std::vector<FieldRow> select(db::Database& db, QStringView from,
                                        const QVariantList& params, size_t expected = 0) {
        static const QString head = [] {
            QStringList names;
            for (const QStringView name : List.names())
                names << db::Database::quoted(name.toString());
            return QStringLiteral("SELECT ") + names.join(u", ") + u' ';
        }();
        std::vector<FieldRow> rows;
        rows.reserve(expected);
        for (db::Statement q = db.query(head + from.toString(), params); q.next();) {
            q.values(rows.emplace_back().m_values);
        }
        return rows;
    }

private:
    static size_t slotOf(db::Field field) {
        Q_ASSERT(field.list == &List);
        return size_t(field.slot);
    }
    std::array<QVariant, size_t(List.size())> m_values;
};

// Rows found by a key of their own through a sorted table of their places, the first of
// equal keys winning: no node per row, no row moved after its read.
template <class Row, class Key>
class KeyedRows {
public:
    template <class KeyOf>
    KeyedRows(std::vector<Row> rows, KeyOf keyOf) : m_rows(std::move(rows)) {
        m_index.reserve(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i) m_index.emplace_back(keyOf(m_rows[i]), i);
        std::sort(m_index.begin(), m_index.end());
    }
    const Row* find(const Key& key) const {
        const auto it = std::lower_bound(m_index.begin(), m_index.end(), key,
                                         [](const auto& e, const Key& k) { return e.first < k; });
        return it != m_index.end() && it->first == key ? &m_rows[it->second] : nullptr;
    }

private:
    std::vector<Row> m_rows;
    std::vector<std::pair<Key, size_t>> m_index;  // by key, then by place
};

}  // namespace ta::screens::racecard
