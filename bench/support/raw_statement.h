#pragma once
// A prepared statement on SQLCipher's own calls, for the benchmarks' floors: no variants of
// ours in the way (the readers' decoded column lists aside), no statement cache of ours.

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QString>
#include <QVariant>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>

namespace ta::bench {

class Raw {
public:
    Raw(sqlite3* db, const QString& sql) : m_db(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~Raw() { sqlite3_finalize(m_stmt); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    Raw& bind(int place, sqlite3_int64 value) {
        sqlite3_bind_int64(m_stmt, place, value);
        return *this;
    }
    Raw& bind(int place, int value) { return bind(place, sqlite3_int64(value)); }
    // Any other whole number (the readers' int64_t, an int16_t code).
    template <std::integral T>
    Raw& bind(int place, T value) {
        return bind(place, sqlite3_int64(value));
    }
    Raw& bind(int place, double value) {
        sqlite3_bind_double(m_stmt, place, value);
        return *this;
    }
    Raw& bind(int place, const QString& value) {
        const QByteArray text = value.toUtf8();
        sqlite3_bind_text(m_stmt, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Raw& bind(int place, std::nullopt_t) {
        sqlite3_bind_null(m_stmt, place);
        return *this;
    }
    template <class T>
    Raw& bind(int place, const std::optional<T>& value) {
        return value ? bind(place, *value) : bind(place, std::nullopt);
    }
    // The readers' decoded column lists come as variants: bound by the type they hold.
    Raw& bind(int place, const QVariant& value) {
        if (value.isNull()) return bind(place, std::nullopt);
        switch (value.typeId()) {
            case QMetaType::QString:
                return bind(place, value.toString());
            case QMetaType::Double:
            case QMetaType::Float:
                return bind(place, value.toDouble());
            default:
                return bind(place, sqlite3_int64(value.toLongLong()));
        }
    }
    // Binds the values to ?1, ?2, ... and runs the statement to its end.
    template <class... Values>
    void exec(const Values&... values) {
        int place = 0;
        (bind(++place, values), ...);
        run();
    }
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    void run() {
        while (step()) {
        }
        done();
    }
    void done() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    int columns() const { return sqlite3_column_count(m_stmt); }
    int column(const char* name) const {
        for (int c = 0; c < columns(); ++c)
            if (QString::fromUtf8(sqlite3_column_name(m_stmt, c)) == QString::fromUtf8(name))
                return c;
        throw std::runtime_error(std::string("no column ") + name);
    }
    // Every column as its stored type gives it, one look at the column for both (as the
    // storage layer reads them: its connections are opened without a mutex).
    void readAll() const {
        for (int c = 0; c < columns(); ++c) {
            sqlite3_value* v = sqlite3_column_value(m_stmt, c);
            switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_value_int64(v));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_value_double(v));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
                    break;
                default:
                    break;
            }
        }
    }

private:
    [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(m_db)); }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace ta::bench
