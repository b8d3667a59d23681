#pragma once
// The seeks the named lookups are made of, on any table cursor (the shared ones in use).

#include "platform/db/cursor.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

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

// The seek key for a code given as a number, a text of digits or a field value: a number for
// a numeric key field, a text for a text one (digits padded with zeros to the field's size,
// as "000" of 競走記号). nullopt when the code cannot be such a key.
std::optional<QVariant> CodeKey(const db::TableCursor& cursor, db::Field codeField,
                                const QVariant& code);

// A found row's name as a lookup shows it: a Null name kept, made "" or made "　".
QVariant ShownName(const QVariant& name, NullName nullName);

// Seeks the code on the current index (主キー); a miss gives `missing`.
QVariant NameFromCode(db::TableCursor& cursor, const QVariant& code, db::Field codeField,
                      db::Field nameField, const QVariant& missing, NullName nullName);
// The same seek of a key CodeKey gave (nullopt: a seek on Null, which matches nothing).
QVariant NameFromKey(db::TableCursor& cursor, const std::optional<QVariant>& key,
                     db::Field nameField, const QVariant& missing, NullName nullName);

// Seeks the name on `nameIndex`; the code field's value, or the integer 0.
QVariant CodeFromName(db::TableCursor& cursor, const QVariant& name, const QString& nameIndex,
                      db::Field codeField);

// Seeks the name on `nameIndex` and looks at the one next record of that index as well.
QString CodesFromName(db::TableCursor& cursor, const QVariant& name, const QString& nameIndex,
                      db::Field nameField, db::Field codeField,
                      const std::function<QString(const QVariant&)>& writeCode);

}  // namespace ta::core
