#pragma once
// One row of a table read through the handles of its field list: each value stands at its
// handle's slot, so a tab reads its fields by array index instead of by name.

#include "platform/db/cursor.h"
#include "platform/db/field.h"

#include <QVariant>
#include <array>
#include <cstddef>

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
    // Every listed field of the cursor's current row.
    static FieldRow read(const db::TableCursor& cursor) {
        FieldRow row;
        for (int slot = 0; slot < List.size(); ++slot)
            row.m_values[size_t(slot)] = cursor.value(db::Field{&List, slot});
        return row;
    }

private:
    static size_t slotOf(db::Field field) {
        Q_ASSERT(field.list == &List);
        return size_t(field.slot);
    }
    std::array<QVariant, size_t(List.size())> m_values;
};

}  // namespace ta::screens::racecard
