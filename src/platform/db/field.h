#pragma once
// Field handles: the fields of a table that code names, declared once in a list, each handle
// a place in that list. A cursor resolves a list against its table's columns the first time
// one of its handles is used (and again after a schema change), so reading or setting a field
// by handle costs an array index, never a name lookup.
//
//   inline constexpr QStringView kNames[] = {u"日付", u"場コード"};
//   inline constexpr db::FieldList kTable{u"出馬表", kNames};
//   inline constexpr db::Field 日付 = kTable.field(u"日付");  // no such name: does not compile

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace ta::db {

class FieldList;

struct Field {
    const FieldList* list = nullptr;
    int slot = 0;  // the name's place in the list
    QStringView name() const;
    QStringView table() const;
};

class FieldList {
public:
    constexpr FieldList(QStringView table, std::span<const QStringView> names)
        : m_table(table), m_names(names) {}

    // The handle of a listed name; a name not in the list stops the compilation.
    consteval Field field(QStringView name) const {
        for (int i = 0; i < int(m_names.size()); ++i)
            if (same(m_names[size_t(i)], name)) return Field{this, i};
        throw "the name is not in the table's field list";
    }

    constexpr QStringView table() const { return m_table; }
    constexpr std::span<const QStringView> names() const { return m_names; }
    constexpr int size() const { return int(m_names.size()); }

private:
    static constexpr bool same(QStringView a, QStringView b) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a.utf16()[i] != b.utf16()[i]) return false;
        return true;
    }

    QStringView m_table;
    std::span<const QStringView> m_names;
};

inline QStringView Field::name() const {
    return list->names()[size_t(slot)];
}
inline QStringView Field::table() const {
    return list->table();
}

// A field list made at run time (names numbered 1 … n, say) with its handles: the cursor
// resolves a list to its columns once, where a field named by its text is looked up on every
// read.
class NamedFields {
public:
    NamedFields(QStringView table, std::vector<QString> names) : m_names(std::move(names)) {
        m_views.assign(m_names.begin(), m_names.end());
        m_list.emplace(table, std::span<const QStringView>(m_views));
    }
    NamedFields(const NamedFields&) = delete;
    NamedFields& operator=(const NamedFields&) = delete;
    Field operator[](size_t i) const { return {&*m_list, static_cast<int>(i)}; }
    size_t size() const { return m_names.size(); }

private:
    std::vector<QString> m_names;
    std::vector<QStringView> m_views;
    std::optional<FieldList> m_list;
};

}  // namespace ta::db
