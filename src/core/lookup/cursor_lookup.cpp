/*
 * Finds rows by code or by name on a table cursor that others share. For a code, CodeKey first
 * turns the value into the form the key field stores, the seek runs on whatever index is current,
 * and ShownName settles how a Null name appears. For a name, an IndexSwitch holds the name index
 * just for the call. The cursor carries the state, so a seek changes the row its other users see.
 */
#include "core/lookup/cursor_lookup.h"

#include "core/convert/field_value.h"

namespace ta::core {
namespace {

const QString kPrimaryKey = QStringLiteral("主キー");

}  // namespace

db::TableCursor& OpenCursor(const std::unique_ptr<db::TableCursor>& cursor) {
    if (!cursor || !cursor->isOpen()) {
        throw db::Error(QStringLiteral("shared table cursor is not open"));
    }
    return *cursor;
}

IndexSwitch::IndexSwitch(db::TableCursor& cursor, const QString& index) : m_cursor(cursor) {
    m_cursor.setIndex(index);
}

// An exception that leaves a destructor ends the program, so a failed reset is swallowed here.
IndexSwitch::~IndexSwitch() {
    try {
        m_cursor.setIndex(kPrimaryKey);
    } catch (...) {
        // The database went away while the lookup ran; its own error is already on its way.
    }
}

std::optional<QVariant> CodeKey(const db::TableCursor& cursor, db::Field codeField,
                                const QVariant& code) {
    const int f = cursor.fieldIndex(codeField);
    if (f < 0)
        throw db::Error(cursor.table() + QStringLiteral(" has no field ") +
                        codeField.name().toString());
    const db::FieldDecl& decl = cursor.fields()[size_t(f)];
    // Worked out before the type test because both branches use it: a numeric field must have a
    // whole number, a text field just prefers one.
    const auto number = WholeNumber(code);
    if (decl.type != db::FieldType::Text) {
        if (!number) return std::nullopt;
        return QVariant::fromValue<qlonglong>(*number);
    }
    if (code.isNull()) return std::nullopt;
    // With a field size of 3, 7 becomes "007"; 1234 stays "1234", since the width pads and never
    // cuts. A negative number or other text goes on to the plain conversion below.
    if (number && *number >= 0) {
        return QStringLiteral("%1").arg(*number, decl.size, 10, QLatin1Char('0'));
    }
    return code.toString();
}

QVariant ShownName(const QVariant& name, NullName nullName) {
    if (!name.isNull()) return name;
    switch (nullName) {
        case NullName::Empty:
            return QString();
        case NullName::FullWidthBlank:
            return QStringLiteral(u"　");
        case NullName::Keep:
            break;
    }
    return name;
}

QVariant NameFromCode(db::TableCursor& cursor, const QVariant& code, db::Field codeField,
                      db::Field nameField, const QVariant& missing, NullName nullName) {
    return NameFromKey(cursor, CodeKey(cursor, codeField, code), nameField, missing, nullName);
}

QVariant NameFromKey(db::TableCursor& cursor, const std::optional<QVariant>& key,
                     db::Field nameField, const QVariant& missing, NullName nullName) {
    // A code that cannot be a key still seeks (on Null, which matches nothing), so the miss
    // leaves no row current, as any other miss does.
    if (!cursor.seek({key.value_or(QVariant())})) return missing;
    return ShownName(cursor.value(nameField), nullName);
}

QVariant CodeFromName(db::TableCursor& cursor, const QVariant& name, const QString& nameIndex,
                      db::Field codeField) {
    IndexSwitch onNameIndex(cursor, nameIndex);
    if (!cursor.seek({name})) return 0;
    // The return value is built before onNameIndex is destroyed, so the field is read while the
    // found row is still current.
    return cursor.value(codeField);
}

QString CodesFromName(db::TableCursor& cursor, const QVariant& name, const QString& nameIndex,
                      db::Field nameField, db::Field codeField,
                      const std::function<QString(const QVariant&)>& writeCode) {
    IndexSwitch onNameIndex(cursor, nameIndex);
    if (!cursor.seek({name})) return QString();
    QString codes = writeCode(cursor.value(codeField));
    if (cursor.moveNext() && cursor.hasCurrent()) {
        const QVariant nextName = cursor.value(nameField);
        // A Null also converts to an empty text, so without the isNull test it would equal an
        // empty name.
        if (!nextName.isNull() && nextName.toString() == name.toString()) {
            codes += u',' + writeCode(cursor.value(codeField));
        }
    }
    return codes;
}

}  // namespace ta::core
