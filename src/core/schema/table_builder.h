#pragma once
// A compact way to write table declarations: one line per field or numbered series of
// fields, one line per index. Only the declaration sources use it.

#include "platform/db/schema_decl.h"

#include <initializer_list>

namespace ta::core::schema::detail {

using db::FieldType;

// A field that reads 0 until something writes it.
inline const QVariant Zero{0};

// One index column; `desc` marks a column ordered from the largest value down.
struct Col {
    Col(const char* f) : field(f) {}  // NOLINT: a plain name is an ascending column
    Col(const char* f, bool d) : field(f), descending(d) {}
    const char* field;
    bool descending = false;
};
inline Col desc(const char* field) {
    return Col(field, true);
}

class TableBuilder {
public:
    explicit TableBuilder(const char* name) { m_table.name = QString::fromUtf8(name); }

    TableBuilder& field(const char* name, FieldType type, const QVariant& def = {}) {
        m_table.fields.push_back({QString::fromUtf8(name), type, 0, def});
        return *this;
    }
    TableBuilder& text(const char* name, int size) {
        m_table.fields.push_back({QString::fromUtf8(name), FieldType::Text, size, {}});
        return *this;
    }
    // prefix + n for n = from .. to, as in 単勝票数1 … 単勝票数24.
    TableBuilder& series(const char* prefix, int from, int to, FieldType type,
                         const QVariant& def = {}, int size = 0) {
        for (int n = from; n <= to; ++n)
            m_table.fields.push_back(
                {QString::fromUtf8(prefix) + QString::number(n), type, size, def});
        return *this;
    }
    TableBuilder& textSeries(const char* prefix, int from, int to, int size) {
        return series(prefix, from, to, FieldType::Text, {}, size);
    }
    // The table's primary, unique key.
    TableBuilder& primary(const char* name, std::initializer_list<Col> columns) {
        return add(name, columns, true, true);
    }
    TableBuilder& unique(const char* name, std::initializer_list<Col> columns) {
        return add(name, columns, false, true);
    }
    TableBuilder& index(const char* name, std::initializer_list<Col> columns) {
        return add(name, columns, false, false);
    }
    db::TableDecl build() { return std::move(m_table); }

private:
    TableBuilder& add(const char* name, std::initializer_list<Col> columns, bool primary,
                      bool unique) {
        db::IndexDecl index;
        index.name = QString::fromUtf8(name);
        for (const Col& c : columns)
            index.columns.push_back({QString::fromUtf8(c.field), c.descending});
        index.primary = primary;
        index.unique = unique;
        m_table.indexes.push_back(std::move(index));
        return *this;
    }

    db::TableDecl m_table;
};

}  // namespace ta::core::schema::detail
