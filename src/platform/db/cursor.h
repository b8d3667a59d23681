#pragma once
// A table-type cursor over one whole table: seek on a named index, walk it, read fields,
// add-new / edit / update / delete.
//
// Position: a cursor either has a current row or not (after a failed seek, past either end,
// after delete). Order along an index is its columns with their directions, then the rowid
// ascending, so rows with equal keys keep a stable order. Without an index set, the order is
// the rowid.
//
// Values set are checked against the field's type: Byte 0..255, Int16, Int32, Single and
// Double ranges, Text(n) length, Boolean, Date; a number given to an integer field is rounded
// half to even; a value that does not fit is an Error, never stored. Null is always allowed.
//
// After update() of an add-new the position stays where it was (lastModified() gives the new
// row's rowid); after update() of an edit the edited row stays current.

#include "database.h"
#include "field.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace ta::db {

namespace detail {
struct Cell;
}

class TableCursor {
public:
    // Opens the cursor on the whole table; throws when the table is absent.
    TableCursor(Database& db, const QString& table);
    ~TableCursor();
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    const QString& table() const { return m_table; }
    bool isOpen() const { return m_db != nullptr; }

    // Sets the current index by its logical name (主キー, 馬キー, …); throws when unknown.
    // Leaves the cursor without a current row.
    void setIndex(const QString& name);
    QString index() const;

    // Equality on the full key of the current index. noMatch() is the negation of the result;
    // without a match there is no current row and edit() is refused.
    bool seek(std::span<const QVariant> key);
    bool seek(std::initializer_list<QVariant> key) {
        return seek(std::span(key.begin(), key.size()));
    }
    // First row at or after / strictly after the key in index order; the key may be a prefix
    // of the index columns. On (code ASC, 日付 DESC), seekAtOrAfter({c, d}) lands on the newest
    // row of code c dated on or before d, else on the first row of the next code.
    bool seekAtOrAfter(std::span<const QVariant> key);
    bool seekAtOrAfter(std::initializer_list<QVariant> key) {
        return seekAtOrAfter(std::span(key.begin(), key.size()));
    }
    bool seekAfter(std::span<const QVariant> key);
    bool seekAfter(std::initializer_list<QVariant> key) {
        return seekAfter(std::span(key.begin(), key.size()));
    }
    bool noMatch() const { return m_noMatch; }

    bool moveFirst();
    bool moveLast();
    bool moveNext();  // from the current row, or from where a deleted row stood
    bool movePrevious();
    bool moveTo(qint64 rowid);  // makes the row current; false when it is gone
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool hasCurrent() const { return m_hasRow; }
    qint64 rowid() const;  // of the current row; throws without one

    // Fields. value() reads the edit buffer while an add-new or edit is pending.
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const std::vector<FieldDecl>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;  // -1 when absent; names compare without case
    int fieldIndex(Field field) const;          // -1 when absent; throws for another table's
    QVariant value(int field) const {
        // The common read first, inline: a found row, nothing pending to write, the field read.
        if (m_hasRow && m_mode == Mode::None && m_db && size_t(field) < m_fields.size())
            return m_loaded[size_t(field)] ? m_row[size_t(field)] : rowValue(field);
        return checkedValue(field);
    }
    QVariant value(const QString& field) const;  // throws for an unknown name
    QVariant value(Field field) const { return value(existingField(field)); }

    void addNew();  // a buffer of the fields' default values
    void edit();    // the current row into the buffer; throws without a current row
    void set(int field, const QVariant& value);
    void set(const QString& field, const QVariant& value);
    void set(Field field, const QVariant& value) { set(existingField(field), value); }
    // The same for an int, a double or a text given as such, without a QVariant on the way;
    // any other argument type takes the QVariant form.
    template <typename T>
    requires(std::same_as<T, int> || std::same_as<T, double> ||
             std::same_as<T, QString>) void set(int field, const T& value) {
        setField(field, value);
    }
    template <typename T>
    requires(std::same_as<T, int> || std::same_as<T, double> ||
             std::same_as<T, QString>) void set(const QString& field, const T& value) {
        setField(existingField(field), value);
    }
    template <typename T>
    requires(std::same_as<T, int> || std::same_as<T, double> ||
             std::same_as<T, QString>) void set(Field field, const T& value) {
        setField(existingField(field), value);
    }
    void update();  // writes the buffer; throws when nothing is pending
    void cancelUpdate();
    void remove();  // deletes the current row; afterwards there is none
    bool editPending() const { return m_mode != Mode::None; }
    qint64 lastModified() const { return m_lastModified; }

    qint64 recordCount() const;

private:
    friend class Database;
    friend struct Database::Impl;
    enum class Mode { None, Add, Edit };
    struct IndexState;
    struct Statements;

    void detach();  // the database closed
    void checkOpen() const;
    void refreshIfSchemaChanged();
    void loadTable();
    IndexState* currentIndex();
    sqlite3_stmt* prepare(const QString& sql);
    bool fetch(sqlite3_stmt* stmt);
    // The current row's columns are read when first asked: the statement that found it stays
    // stepped until the cursor moves, or until something else needs it finished (settle()).
    void beforeStep();   // before binding and stepping one of this cursor's statements
    void beforeWrite();  // before an insert, update or delete
    void releaseRow();   // resets the pending statement; unread columns are lost
    void settle();       // reads the unread columns, then resets the statement
    // A seek on equality finds the rowid from the index alone; the row is read when first
    // asked, or before anything writes to the table. Once an index's rows are asked for, its
    // seeks read the row with the key until one is left unread.
    void loadDeferred() const;
    void settleDeferredOf(const QString& table);
    const QVariant& rowValue(int field) const;
    QVariant checkedValue(int field) const;  // value() with every check, the edit buffer's too
    bool seekFrom(std::span<const QVariant> key, bool inclusive, bool withRowid, qint64 rowid,
                  bool backwards);
    void clearPosition(bool eof, bool bof);
    int existingField(const QString& name) const;  // throws for an unknown name
    int existingField(Field field) const {
        const int i =
            field.list == m_handleList ? m_handleColumns[size_t(field.slot)] : bindHandles(field);
        return i >= 0 ? i : missingField(field);
    }
    int bindHandles(Field field) const;  // resolves the field's whole list; its column or -1
    [[noreturn]] int missingField(Field field) const;
    int findField(QStringView name) const;  // without the cache of name texts
    detail::Cell& pendingCell(int field);   // checks that the field may be set
    void setField(int field, int value);
    void setField(int field, double value);
    void setField(int field, const QString& value);
    std::vector<QVariant> currentKey() const;

    Database* m_db;
    QString m_table;
    quint64 m_schemaGeneration = 0;
    std::vector<FieldDecl> m_fields;
    QHash<QString, int> m_fieldByName;
    // Callers pass the same name texts again and again: remember where each text's data was.
    struct NameSlot {
        const QChar* data = nullptr;
        int field = -1;
    };
    mutable std::array<NameSlot, 256> m_nameCache{};
    // The handle list last used on this cursor, resolved to columns (-1: not in the table).
    mutable const FieldList* m_handleList = nullptr;
    mutable std::vector<int> m_handleColumns;
    QString m_selectList;  // rowid, "f1", "f2", …
    std::unique_ptr<Statements> m_stmts;
    std::vector<std::unique_ptr<IndexState>> m_indexStates;
    int m_index = -1;  // into m_indexStates; -1: rowid order

    mutable std::vector<QVariant> m_row;          // current row (or where a deleted row stood)
    mutable std::vector<unsigned char> m_loaded;  // per field: m_row holds it
    mutable sqlite3_stmt* m_pending = nullptr;    // stepped onto the current row, not yet reset
    mutable bool m_deferred = false;              // the current row known by its rowid only
    // The index whose equality seek found the current row in a transaction, and whether a
    // value of the row has been asked since: what the index's next seek expects.
    IndexState* m_soughtBy = nullptr;
    mutable bool m_rowRead = false;
    qint64 m_rowid = 0;
    bool m_hasRow = false;
    bool m_positioned = false;  // m_row/m_rowid hold a place to move from
    bool m_noMatch = false;
    bool m_eof = false;
    bool m_bof = false;

    Mode m_mode = Mode::None;
    // The values set since addNew()/edit(), reused from row to row; a field not set reads as
    // its default (add-new) or as the current row (edit).
    std::vector<detail::Cell> m_buffer;
    std::vector<unsigned char> m_dirty;
    std::vector<detail::Cell> m_defaults;  // the fields' default values, checked
    // What the insert statement has bound, so that a value repeated from the last row is not
    // bound again (bindings outlive a reset).
    std::vector<detail::Cell> m_insertBound;
    bool m_insertBoundValid = false;
    qint64 m_lastModified = 0;
};

}  // namespace ta::db
