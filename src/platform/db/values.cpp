// Value conversion between QVariant and SQLite, field range checks, collations, raw opens.
#include "internal.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace ta::db {

// Carries values between QVariant, Cell and SQLite, and opens the connections they travel over. On
// the way in, the store overloads fit a value to its field and fill a Cell, and bind hands a Cell
// or a plain QVariant to a statement. On the way out, kindFromDeclared turns a declared column
// type into a kind, by which column and columnInto read the stored value. openConnection sets the
// key, tests the file and registers the collations and functions that the SQL relies on. Failures
// are thrown as Error, whose code selects the Japanese text for the user.
Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

namespace {

// Looks first for the exact extended code, then for the primary code in its low byte. A unique
// violation, 2067, must be caught by the first switch, because 2067 & 0xff is 19, the general
// constraint code with its vaguer text.
QString JapaneseOfCode(int code) {
    switch (code) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return QStringLiteral("同じキーのデータがすでにあります");
    }
    switch (code & 0xff) {
        case SQLITE_CONSTRAINT:
            return QStringLiteral("データが表の決まりに合いません");
        case SQLITE_FULL:
            return QStringLiteral("ディスクの空き容量が足りません");
        case SQLITE_READONLY:
            return QStringLiteral("データベースに書き込めません");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("アクセスが拒否されました");
        case SQLITE_CANTOPEN:
            return QStringLiteral("データベースファイルを開けません");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("データベースがほかの処理で使われています");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("データベースファイルが壊れているか、パスワードが違います");
        case SQLITE_IOERR:
            return QStringLiteral("ディスクの読み書きに失敗しました");
        case SQLITE_NOMEM:
            return QStringLiteral("メモリが足りません");
        case SQLITE_TOOBIG:
            return QStringLiteral("データが大きすぎます");
        default:
            return QStringLiteral("データベースの処理に失敗しました");
    }
}

}  // namespace

bool Error::isJapanese() const {
    // Only the first character is tested: anything from 0x80 up counts as Japanese. A message that
    // is meant for the user as it stands must therefore not begin with an ASCII letter, digit or
    // quote.
    return !m_message.isEmpty() && m_message.front().unicode() >= 0x80;
}

// A Japanese message goes out unchanged. Any other one is put in full-width brackets after the
// general text for its code, so the technical detail is still there to read.
QString Error::userText() const {
    if (isJapanese()) return m_message;
    return QStringLiteral("%1（%2）").arg(JapaneseOfCode(m_code), m_message);
}

// Like userText, but without the technical message in brackets.
QString Error::reason() const {
    return isJapanese() ? m_message : JapaneseOfCode(m_code);
}

}  // namespace ta::db

namespace ta::db::detail {

namespace {

// Day 0 of the stored dates. 31 December 1899 is 1 and 2 January 1900 is 3; earlier days are
// negative.
const QDate kDayZero(1899, 12, 30);

// These names appear only in the text of refuse. Integer is the 16-bit type here and Long the
// 32-bit one.
QString typeName(FieldType type) {
    switch (type) {
        case FieldType::Byte:
            return QStringLiteral("Byte");
        case FieldType::Int16:
            return QStringLiteral("Integer");
        case FieldType::Int32:
            return QStringLiteral("Long");
        case FieldType::Single:
            return QStringLiteral("Single");
        case FieldType::Double:
            return QStringLiteral("Double");
        case FieldType::Text:
            return QStringLiteral("Text");
        case FieldType::LongText:
            return QStringLiteral("Memo");
        case FieldType::Boolean:
            return QStringLiteral("Boolean");
        case FieldType::Date:
            return QStringLiteral("Date");
        case FieldType::AutoNumber:
            return QStringLiteral("AutoNumber");
    }
    return {};
}

[[noreturn]] void refuse(const QString& table, const FieldDecl& field, const QVariant& value,
                         const char* why) {
    // One arg call fills all five places at once, so a value that itself contains something like
    // %3 is not expanded again.
    throw Error(QStringLiteral("%1: value \"%2\" does not fit the %3 field %4 of %5")
                    .arg(QString::fromLatin1(why), value.toString(), typeName(field.type),
                         field.name, table));
}

// A number from a number, a Boolean (True is -1) or a numeric text.
double numberOf(const QString& table, const FieldDecl& field, const QVariant& value) {
    // Double and Int are read straight from the variant's storage, which is valid only because the
    // type id has just been matched.
    switch (value.typeId()) {
        case QMetaType::Double:
            return *static_cast<const double*>(value.constData());
        case QMetaType::Int:
            return *static_cast<const int*>(value.constData());
        case QMetaType::Bool:
            return value.toBool() ? -1.0 : 0.0;
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QDate:
            // A date becomes its day count, so 2 January 1900 gives 3. The time of a QDateTime is
            // not handled here; storeAny deals with it for Date fields.
            return double(kDayZero.daysTo(value.toDate()));
        default:
            break;
    }
    bool ok = false;
    // Blanks around the number are allowed, so " 12.5 " gives 12.5. An empty text is no number and
    // is refused.
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok) refuse(table, field, value, "type mismatch");
    return d;
}

// Case-insensitive order of the old engine: ASCII bytes directly, the rest through Qt's
// case folding from the first non-ASCII byte on (both prefixes are equal ASCII by then).
int compareNoCase(void*, int n1, const void* p1, int n2, const void* p2) {
    auto a = static_cast<const unsigned char*>(p1);
    auto b = static_cast<const unsigned char*>(p2);
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        // The bytes before this one matched as ASCII, so i is at the start of a character in both
        // texts and the UTF-8 views below never begin inside one.
        if ((x | y) & 0x80) break;
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // One text is used up and matched so far, so the shorter comes first: "AB" sorts before "abc",
    // and "AB" equals "ab".
    if (i == n) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    QUtf8StringView ra(reinterpret_cast<const char*>(a + i), n1 - i);
    QUtf8StringView rb(reinterpret_cast<const char*>(b + i), n2 - i);
    const int r = QAnyStringView::compare(ra, rb, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compareJapanese(void* arg, int n1, const void* p1, int n2, const void* p2) {
    // The collator is the one registered with TA_JA, owned by the Collations object of the same
    // connection.
    auto collator = static_cast<QCollator*>(arg);
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2);
    const int r = collator->compare(a, b);
    if (r != 0) return r < 0 ? -1 : 1;
    // Equal for the collator but different texts: keep the order total and stable.
    return compareNoCase(nullptr, n1, p1, n2, p2);
}

}  // namespace

// The collator ignores case, as Snapshot::sortedOrder does with its own, so both put text in the
// same Japanese order.
Collations::Collations() : japanese(QLocale(QLocale::Japanese, QLocale::Japan)) {
    japanese.setCaseSensitivity(Qt::CaseInsensitive);
}

// Says whether a value is to be stored as Null. The three common types return early as values, so
// an empty text is stored as a text and does not turn into Null.
bool isNull(const QVariant& value) {
    const int t = value.typeId();
    if (t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::QString) return false;
    return !value.isValid() || value.isNull();
}

// kindFromDeclared reads these names back to learn how to read a column, so a name changed here
// has to be changed there too, and databases already created keep the old one.
QString declaredType(const FieldDecl& field) {
    switch (field.type) {
        case FieldType::Byte:
            return QStringLiteral("TINYINT");
        case FieldType::Int16:
            return QStringLiteral("SMALLINT");
        case FieldType::Int32:
            return QStringLiteral("INTEGER");
        case FieldType::Single:
            return QStringLiteral("FLOAT");
        case FieldType::Double:
            return QStringLiteral("DOUBLE");
        case FieldType::Text:
            // A Text field without a size gets 255, the same limit that storeText applies.
            return QStringLiteral("VARCHAR(%1)").arg(field.size > 0 ? field.size : 255);
        case FieldType::LongText:
            return QStringLiteral("TEXT");
        case FieldType::Boolean:
            return QStringLiteral("BOOLEAN");
        case FieldType::Date:
            return QStringLiteral("DATE");
        case FieldType::AutoNumber:
            // SQLite accepts AUTOINCREMENT only on a column typed exactly INTEGER PRIMARY KEY. The
            // key is thus part of the column definition itself.
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    return {};
}

QString columnDefinition(const FieldDecl& field) {
    QString sql = Database::quoted(field.name) + u' ' + declaredType(field);
    if (field.type == FieldType::Text || field.type == FieldType::LongText)
        sql += QStringLiteral(" COLLATE TA_NOCASE");
    // An AutoNumber gets its value from SQLite, so a declared default is ignored for it.
    if (!isNull(field.defaultValue) && field.type != FieldType::AutoNumber) {
        // Defaults come from the schema declaration in code, never from data.
        const QVariant v = checked(QString(), field, field.defaultValue);
        // checked has already brought the default to the field's own type, so the switch goes by
        // the result and not by what was declared: a default of 5 on a Boolean field arrives as
        // true and is written as 1.
        sql += QStringLiteral(" DEFAULT ");
        switch (v.typeId()) {
            case QMetaType::QString: {
                QString s = v.toString();
                // A quote inside an SQL text literal is written twice: it's becomes 'it''s'.
                sql += u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\'';
                break;
            }
            case QMetaType::Bool:
                sql += v.toBool() ? u'1' : u'0';
                break;
            case QMetaType::Int:
                sql += QString::number(v.toInt());
                break;
            default:
                // Seventeen significant digits are enough to read back exactly the same double.
                sql += QString::number(v.toDouble(), 'g', 17);
                break;
        }
    }
    return sql;
}

// The reverse of declaredType, ignoring case and outer blanks. An AutoNumber column comes back as
// Int32, since its type proper is INTEGER and the rest are constraints. An unknown or absent type,
// as for a computed column, gives Untyped, and the value is then read by its storage class.
int kindFromDeclared(const char* declared, int* size) {
    if (!declared) return Untyped;
    const QByteArray t = QByteArray(declared).trimmed().toUpper();
    if (t == "TINYINT") return int(FieldType::Byte);
    if (t == "SMALLINT") return int(FieldType::Int16);
    if (t == "INTEGER") return int(FieldType::Int32);
    if (t == "FLOAT") return int(FieldType::Single);
    if (t == "DOUBLE") return int(FieldType::Double);
    if (t == "TEXT") return int(FieldType::LongText);
    if (t == "BOOLEAN") return int(FieldType::Boolean);
    if (t == "DATE") return int(FieldType::Date);
    if (t.startsWith("VARCHAR(") && t.endsWith(')')) {
        // The prefix "VARCHAR(" has 8 characters and the closing bracket is one more, so
        // VARCHAR(50), 11 long, leaves 2 characters from position 8: 50. size is written only for
        // this type.
        if (size) *size = t.mid(8, t.size() - 9).toInt();
        return int(FieldType::Text);
    }
    return Untyped;
}

// Binds a value by its own type, with no field to check it against. Parameter positions count from
// 1, as SQLite counts them.
void bind(sqlite3_stmt* stmt, int i, const QVariant& v, bool copyText) {
    if (isNull(v)) {
        sqlite3_bind_null(stmt, i);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            // True is bound as 1, the form in which Boolean fields are stored, although numberOf
            // reads True as -1.
            sqlite3_bind_int(stmt, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
            sqlite3_bind_int(stmt, i, *static_cast<const int*>(v.constData()));
            break;
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(stmt, i, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, i, *static_cast<const double*>(v.constData()));
            break;
        case QMetaType::Float:
            sqlite3_bind_double(stmt, i, *static_cast<const float*>(v.constData()));
            break;
        case QMetaType::QDate:
            sqlite3_bind_double(stmt, i, double(kDayZero.daysTo(v.toDate())));
            break;
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            // The day count plus the elapsed part of the day, which has 86400000 milliseconds: 2
            // January 1900 at 12:00 is bound as 3.5.
            sqlite3_bind_double(
                stmt, i, kDayZero.daysTo(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // The byte array ends with this block, so SQLite must take its own copy.
            sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            // The caller keeps the QVariant alive until the step when copyText is false.
            const QString* s = static_cast<const QString*>(v.constData());
            sqlite3_bind_text16(stmt, i, s->constData(), int(s->size() * 2),
                                copyText ? SQLITE_TRANSIENT : SQLITE_STATIC);
            break;
        }
        default: {
            const QString s = v.toString();
            // s is a local text, so it is copied whatever copyText says.
            sqlite3_bind_text16(stmt, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
    }
}

namespace {

// One look at the column for its type and its value: every connection is opened without a
// mutex and used by one thread, so the column's value may be read directly. `take` is given
// nullptr for Null, else the value as the field's kind reads it; what it gives is returned.
template <class Take>
auto readValue(sqlite3_value* v, int type, int kind, Take&& take) {
    // Null is settled before the kind is looked at, since the sqlite3_value readers would turn it
    // into 0 or an empty text.
    if (type == SQLITE_NULL) return take(nullptr);
    switch (kind) {
        case int(FieldType::Byte):
        case int(FieldType::Int16):
        case int(FieldType::Int32):
        case int(FieldType::AutoNumber):
            // SQLite does not hold a column to its declared type. A fraction or a text found in a
            // whole-number column falls through and is read by its storage class, so it is not cut
            // down to an int.
            if (type == SQLITE_INTEGER) return take(sqlite3_value_int(v));
            break;
        case int(FieldType::Single):
            // Narrowed to float so that the caller gets the precision the field is declared with.
            return take(float(sqlite3_value_double(v)));
        case int(FieldType::Double):
        case int(FieldType::Date):
            return take(sqlite3_value_double(v));
        case int(FieldType::Boolean):
            return take(sqlite3_value_int64(v) != 0);
        default:
            break;
    }
    // Reached for text and untyped columns, and for whole-number columns that hold something else.
    // The type of the result then follows the stored value and may differ from row to row.
    switch (type) {
        case SQLITE_INTEGER:
            return take(qlonglong(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return take(sqlite3_value_double(v));
        case SQLITE_BLOB: {
            auto p = static_cast<const char*>(sqlite3_value_blob(v));
            return take(QByteArray(p, sqlite3_value_bytes(v)));
        }
        default: {
            // The text is fetched before its length: sqlite3_value_text may convert the value to
            // UTF-8, and only afterwards does sqlite3_value_bytes count the bytes of that form.
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return take(QString::fromUtf8(p, sqlite3_value_bytes(v)));
        }
    }
}

template <class Take>
auto readColumn(sqlite3_stmt* stmt, int c, int kind, Take&& take) {
    sqlite3_value* v = sqlite3_column_value(stmt, c);
    return readValue(v, sqlite3_value_type(v), kind, std::forward<Take>(take));
}

bool isWholeKind(int kind) {
    return kind == int(FieldType::Byte) || kind == int(FieldType::Int16) ||
           kind == int(FieldType::Int32) || kind == int(FieldType::AutoNumber);
}

// Every value but a whole number of a whole-number field: out of the common path, whose
// frame then holds no text.
__attribute__((noinline)) QVariant otherValue(sqlite3_value* v, int type, int kind) {
    // readValue calls the lambda with a different type in each branch, so each instance has to
    // return QVariant for the deduced return types to agree.
    return readValue(v, type, kind, [](auto&& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return QVariant();
        } else if constexpr (std::is_same_v<T, QString>) {
            // The text moves in: no second reference to count up and down.
            QVariant out(QMetaType::fromType<QString>());
            *static_cast<QString*>(out.data()) = std::move(value);
            return out;
        } else {
            return QVariant(value);
        }
    });
}

}  // namespace

QVariant column(sqlite3_stmt* stmt, int c, int kind) {
    // Most columns of a row are codes and counts.
    sqlite3_value* v = sqlite3_column_value(stmt, c);
    // The type is read before the value, because SQLite leaves it undefined once a conversion has
    // taken place.
    const int type = sqlite3_value_type(v);
    // Whole numbers in whole-number fields are answered here; the rest, Null included, goes to
    // otherValue.
    if (type == SQLITE_INTEGER && isWholeKind(kind)) return QVariant(sqlite3_value_int(v));
    return otherValue(v, type, kind);
}

// Gives the same values as column, but into a variant that the caller keeps from row to row.
void columnInto(QVariant& out, sqlite3_stmt* stmt, int c, int kind) {
    readColumn(stmt, c, kind, [&out](auto&& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            // An out that is already invalid stands for Null and is left alone.
            if (out.isValid()) out = QVariant();
        } else {
            // A column keeps its type from row to row: the variant's room is reused.
            out.setValue(std::move(value));
        }
    });
}

// Turns a cell back into a variant of the matching type. store keeps the whole numbers of an Int
// cell within 32 bits, so the cast to int loses nothing.
QVariant Cell::toVariant() const {
    switch (kind) {
        case Null:
            break;
        case Int:
            return QVariant(int(i));
        case Float:
            return QVariant(float(d));
        case Double:
            return QVariant(d);
        case Bool:
            return QVariant(i != 0);
        case Text:
            return QVariant(s);
    }
    return QVariant();
}

bool sameValue(const Cell& a, const Cell& b) {
    // Cells of different kinds are never the same, even when they hold the same number: Int 1
    // differs from Double 1.0.
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Cell::Null:
            return true;
        case Cell::Int:
        case Cell::Bool:
            return a.i == b.i;
        case Cell::Float:
        case Cell::Double:
            // Compares the bits, so 0.0 and -0.0 count as different, which the == operator would
            // call equal.
            return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
        case Cell::Text:
            // Exact text comparison: "abc" and "ABC" differ here although TA_NOCASE treats them as
            // equal, so a change of case alone is still seen as a change.
            return a.s == b.s;
    }
    return false;
}

// Binds by the cell's kind alone; range and type were settled when store filled the cell.
void bind(sqlite3_stmt* stmt, int position, const Cell& c) {
    switch (c.kind) {
        case Cell::Null:
            sqlite3_bind_null(stmt, position);
            break;
        case Cell::Int:
        case Cell::Bool:
            sqlite3_bind_int64(stmt, position, c.i);
            break;
        case Cell::Float:
        case Cell::Double:
            sqlite3_bind_double(stmt, position, c.d);
            break;
        case Cell::Text:
            // SQLite keeps only the pointer here. The cell's text must stay alive and unchanged
            // until the statement has been stepped or the parameter is bound again.
            sqlite3_bind_text16(stmt, position, c.s.constData(), int(c.s.size() * 2),
                                SQLITE_STATIC);
            break;
    }
}

namespace {

// Only the kind and its own member are written. A reused cell may still hold an old text or number
// in the others, so readers must look at kind first.
void setInt(Cell& out, Cell::Kind kind, qint64 n) {
    out.kind = kind;
    out.i = n;
}

void setReal(Cell& out, Cell::Kind kind, double d) {
    out.kind = kind;
    out.d = d;
}

// Also serves as the test for a whole-number field: on false, low and high are left unset and must
// not be read.
bool integerRange(FieldType type, qint64& low, qint64& high) {
    switch (type) {
        case FieldType::Byte:
            low = 0;
            high = 255;
            return true;
        case FieldType::Int16:
            low = -32768;
            high = 32767;
            return true;
        case FieldType::Int32:
        case FieldType::AutoNumber:
            low = std::numeric_limits<qint32>::min();
            high = std::numeric_limits<qint32>::max();
            return true;
        default:
            return false;
    }
}

// A number into a numeric or Boolean field; false for the other field types. shown() gives
// the value as the caller gave it, for the message.
template <typename Shown>
bool storeNumber(Cell& out, const QString& table, const FieldDecl& f, double d, Shown shown) {
    qint64 low, high;
    if (integerRange(f.type, low, high)) {
        // A rough check with a margin of 1, which leaves values just outside the range to the
        // rounding below. It also keeps infinities, NaN and huge numbers away from the cast, whose
        // result would be undefined for them.
        if (!std::isfinite(d) || d < double(low) - 1 || d > double(high) + 1)
            refuse(table, f, shown(), "out of range");
        const qint64 n = static_cast<qint64>(
            std::nearbyint(d));  // default rounding: a half to the even neighbour
        // The exact check comes after rounding. For a Byte field 254.5 becomes 254 and 255.4
        // becomes 255, while 255.5 becomes 256 and is refused.
        if (n < low || n > high) refuse(table, f, shown(), "out of range");
        setInt(out, Cell::Int, n);
        return true;
    }
    switch (f.type) {
        case FieldType::Single:
            // Tested as a double, before the cast to float: a finite number such as 1e39 lies
            // beyond the range of float.
            if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
                refuse(table, f, shown(), "out of range");
            // The cell holds the rounded float widened to double, so sameValue compares what a
            // Single can really hold.
            setReal(out, Cell::Float, float(d));
            return true;
        case FieldType::Double:
            if (!std::isfinite(d)) refuse(table, f, shown(), "out of range");
            setReal(out, Cell::Double, d);
            return true;
        case FieldType::Date:
            // The old engine's dates run from the year 100 to 9999.
            if (!std::isfinite(d) || d < -657434.0 || d > 2958465.999999)
                refuse(table, f, shown(), "out of range");
            setReal(out, Cell::Double, d);
            return true;
        case FieldType::Boolean:
            // Zero is False and any other number True, so both 1 and -1 are stored as 1.
            setInt(out, Cell::Bool, d != 0.0);
            return true;
        default:
            return false;
    }
}

void storeText(Cell& out, const QString& table, const FieldDecl& f, const QString& s) {
    // The length counts UTF-16 units, so a character outside the basic plane takes two of the n
    // places. A LongText is limited to 1 << 30, or 1073741824 units.
    const qsizetype limit = f.type == FieldType::Text ? (f.size > 0 ? f.size : 255) : 1 << 30;
    if (s.size() > limit) refuse(table, f, QVariant(s), "text too long");
    out.s = s;
    out.kind = Cell::Text;
}

bool isText(const FieldDecl& f) {
    return f.type == FieldType::Text || f.type == FieldType::LongText;
}

// Any value that is not Null.
void storeAny(Cell& out, const QString& table, const FieldDecl& f, const QVariant& v) {
    // The order of the cases matters: text fields, 64-bit numbers, date-times and Booleans each
    // need their own reading, and only what is left goes through numberOf as a double.
    const int t = v.typeId();
    if (isText(f)) {
        QString s;
        if (t == QMetaType::QString)
            s = v.toString();
        else if (t == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.canConvert<QString>())
            s = v.toString();
        else
            refuse(table, f, v, "type mismatch");
        storeText(out, table, f, s);
        return;
    }
    qint64 low, high;
    // Compared as whole numbers, without a detour through double and rounding.
    if (t == QMetaType::LongLong && integerRange(f.type, low, high)) {
        const qint64 n = *static_cast<const qlonglong*>(v.constData());
        if (n < low || n > high) refuse(table, f, v, "out of range");
        setInt(out, Cell::Int, n);
        return;
    }
    // numberOf has no case for a QDateTime, so the day count and the part of the day are put
    // together here: 2 January 1900 at 06:00 gives 3.25.
    if (f.type == FieldType::Date && t == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        setReal(out, Cell::Double,
                kDayZero.daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0);
        return;
    }
    if (f.type == FieldType::Boolean) {
        if (t == QMetaType::Bool) {
            setInt(out, Cell::Bool, v.toBool());
            return;
        }
        if (t == QMetaType::QString) {
            // The words true and false are accepted in any case and with blanks around them. Other
            // texts must be numbers: "2" is stored as True, while "yes" is refused by numberOf as
            // a type mismatch.
            const QString s = v.toString().trimmed();
            if (s.compare(u"true", Qt::CaseInsensitive) == 0) return setInt(out, Cell::Bool, 1);
            if (s.compare(u"false", Qt::CaseInsensitive) == 0) return setInt(out, Cell::Bool, 0);
        }
    }
    // A Boolean given to a numeric field arrives here as -1 or 0 from numberOf, so a Byte field
    // refuses True as out of range. The lambda returns the original value, so the message shows
    // what the caller passed.
    if (!storeNumber(out, table, f, numberOf(table, f, v), [&v] { return v; }))
        out.kind = Cell::Null;
}

}  // namespace

// Whole-number fields take an int after a range check alone. Other numeric fields and Boolean go
// through storeNumber as a double, which holds every 32-bit number exactly, and text fields get
// the digits from storeAny.
void store(Cell& out, const QString& table, const FieldDecl& f, int value) {
    qint64 low, high;
    if (integerRange(f.type, low, high)) {
        if (value < low || value > high) refuse(table, f, QVariant(value), "out of range");
        setInt(out, Cell::Int, value);
    } else if (isText(f) ||
               !storeNumber(out, table, f, value, [value] { return QVariant(value); })) {
        storeAny(out, table, f, QVariant(value));
    }
}

void store(Cell& out, const QString& table, const FieldDecl& f, double value) {
    // isText is asked first, so a text field goes straight to storeAny, which writes the number
    // out as text: 1.5 becomes "1.5".
    if (isText(f) || !storeNumber(out, table, f, value, [value] { return QVariant(value); }))
        storeAny(out, table, f, QVariant(value));
}

// A text for a text field needs only the length check. For any other field storeAny tries to read
// it as a Boolean word or a number.
void store(Cell& out, const QString& table, const FieldDecl& f, const QString& value) {
    if (isText(f))
        storeText(out, table, f, value);
    else
        storeAny(out, table, f, QVariant(value));
}

void store(Cell& out, const QString& table, const FieldDecl& f, const QVariant& v) {
    // The three common types go to their own overloads without a Null test, which agrees with
    // isNull: it never calls them Null either.
    switch (v.typeId()) {
        case QMetaType::Int:
            return store(out, table, f, *static_cast<const int*>(v.constData()));
        case QMetaType::Double:
            return store(out, table, f, *static_cast<const double*>(v.constData()));
        case QMetaType::QString:
            return store(out, table, f, *static_cast<const QString*>(v.constData()));
        default:
            break;
    }
    // Null is accepted for every field type; no check here asks whether the field may be empty.
    if (isNull(v))
        out.kind = Cell::Null;
    else
        storeAny(out, table, f, v);
}

// Runs the same conversion as store and hands back the result, so the variant has the field's type
// and not the caller's: the text "12" for an Int16 field returns the int 12, and Null returns an
// invalid variant.
QVariant checked(const QString& table, const FieldDecl& f, const QVariant& v) {
    Cell c;
    store(c, table, f, v);
    return c.toVariant();
}

void fail(sqlite3* db, const QString& what) {
    // The code and the message belong to the latest call on this connection, so fail has to be
    // called before anything else uses it.
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database");
    throw Error(QStringLiteral("%1: %2").arg(what, why), code);
}

void check(sqlite3* db, int rc, const QString& what) {
    // SQLITE_ROW and SQLITE_DONE are the normal results of a step, so they pass as well as
    // SQLITE_OK.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) fail(db, what);
}

// The caller owns the returned statement and must finalize it. No tail pointer is taken, so only
// the first statement of the text is compiled and anything after its semicolon is ignored.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(db, QStringLiteral("SQL error in \"%1\"").arg(sql));
    }
    return stmt;
}

void run(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = prepare(db, sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Finalized before the result is looked at, because fail throws and the statement would
    // otherwise stay open. The connection still holds the error of the failed step.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(db, QStringLiteral("SQL error in \"%1\"").arg(sql));
}

void createOwnerOnly(const QString& path) {
    // In-memory and temporary databases have no file.
    if (path.isEmpty() || path.startsWith(u':') || path.startsWith(QStringLiteral("file:"))) return;
    // O_EXCL makes this fail on an existing file, whose content and permissions stay as they are.
    // A new file starts empty and readable by its owner alone, and SQLite takes an empty file as a
    // new database. Failure is not reported here; sqlite3_open_v2 runs into the same obstacle and
    // gives the reason.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// Returns an open connection that the caller has to close. The order is fixed: key, page size, a
// first read to prove the key, then collations and functions.
sqlite3* openConnection(const QString& path, const QString& password, int flags,
                        std::unique_ptr<Collations>& collations) {
    if (!(flags & SQLITE_OPEN_CREATE) && !QFileInfo::exists(path))
        throw Error(QStringLiteral("The database file %1 does not exist").arg(path),
                    SQLITE_CANTOPEN);
    // Has to come before sqlite3_open_v2, which would otherwise create the file with the default
    // permissions.
    if (flags & SQLITE_OPEN_CREATE) createOwnerOnly(path);
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // Each connection is used by one thread only.
    int rc = sqlite3_open_v2(file.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Closes the connection and throws. The message is copied into a QString before the call,
    // since closing frees SQLite's own text, and db is set to nullptr so that the catch block
    // below does not close it again.
    auto bail = [&](const QString& why, int code) {
        sqlite3_close_v2(db);
        db = nullptr;
        throw Error(QStringLiteral("Cannot open %1: %2").arg(path, why), code);
    };
    if (rc != SQLITE_OK) bail(QString::fromUtf8(sqlite3_errmsg(db)), rc);
    sqlite3_extended_result_codes(db, 1);
    // A locked database is retried for up to 5000 ms, five seconds, before SQLITE_BUSY is
    // reported.
    sqlite3_busy_timeout(db, 5000);
    try {
        if (!password.isEmpty()) {
            const QByteArray key = password.toUtf8();
            // The key must be set before the first read of the file. A wrong one is not noticed
            // here, only by the probe below.
            if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
                bail(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
            // Belongs between the key and the first read, because the page size decides how the
            // encrypted pages are cut.
            run(db, QStringLiteral("PRAGMA cipher_page_size = 4096"));
        } else if (flags & SQLITE_OPEN_READWRITE) {
            run(db, QStringLiteral("PRAGMA page_size = 4096"));  // takes effect on a new file only
        }
        sqlite3_stmt* probe = nullptr;
        // Opening and keying do not read the file yet. This query forces the first page to be
        // read, so a wrong password or a foreign file shows up now and not in the caller's first
        // query.
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(probe);
        sqlite3_finalize(probe);
        // With extended codes on, the primary code is in the low byte, hence the mask.
        if (rc == SQLITE_NOTADB || (rc & 0xff) == SQLITE_NOTADB)
            bail(QStringLiteral("the password is wrong or the file is not a database"),
                 SQLITE_NOTADB);
        if (rc != SQLITE_ROW) bail(QString::fromUtf8(sqlite3_errmsg(db)), rc);
    } catch (const Error& e) {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        // Errors from bail already name the path and pass unchanged. Errors from run do not, so
        // they get the same opening words and keep their code.
        if (e.message().startsWith(QStringLiteral("Cannot open"))) throw;
        throw Error(QStringLiteral("Cannot open %1: %2").arg(path, e.message()), e.code());
    }
    // SQLite is given a bare pointer to the collator below, so the caller must keep this object
    // until the connection is closed.
    collations = std::make_unique<Collations>();
    // Collations belong to a connection, not to the file, so each one needs them again:
    // columnDefinition writes TA_NOCASE into the tables, and SQLite cannot compare those columns
    // without it.
    sqlite3_create_collation_v2(db, "TA_NOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
    sqlite3_create_collation_v2(db, "TA_JA", SQLITE_UTF8, &collations->japanese, compareJapanese,
                                nullptr);
    registerSqlFunctions(db);
    return db;
}

}  // namespace ta::db::detail
