#pragma once
// The seeks the named lookups are made of, on any table cursor (the shared ones in use).

#include "platform/db/cursor.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace ta::core {

// The shared cursor, or an Error when the context has not opened it.
db::TableCursor& OpenCursor(const std::unique_ptr<db::TableCursor>& cursor);

// Sets a cursor's index for a scope and puts 主キー back however the scope ends.
class IndexSwitch {
public:
    IndexSwitch(db::TableCursor& cursor, const QString& index);
    ~IndexSwitch();
    IndexSwitch(const IndexSwitch&) = delete;
    IndexSwitch& operator=(const IndexSwitch&) = delete;

private:
    db::TableCursor& m_cursor;
};

enum class NullName { Keep, Empty, FullWidthBlank };

// Seeks the code on the current index (主キー); a miss gives `missing`.
QVariant NameFromCode(db::TableCursor& cursor, const QVariant& code, const QString& nameField,
                      const QVariant& missing, NullName nullName);

// Seeks the name on `nameIndex`; the code field's value, or the integer 0.
QVariant CodeFromName(db::TableCursor& cursor, const QVariant& name, const QString& nameIndex,
                      const QString& codeField);

// Seeks the name on `nameIndex` and looks at the one next record of that index as well.
QString CodesFromName(db::TableCursor& cursor, const QVariant& name, const QString& nameIndex,
                      const QString& nameField, const QString& codeField,
                      const std::function<QString(const QVariant&)>& writeCode);

}  // namespace ta::core
