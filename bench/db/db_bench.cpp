// Storage speed on a results-like table of 45 fields: cursor add-new+update, fields named by
// text and by handle, against a bare prepared INSERT (the ratios are printed first), seeks on the
// full key, "strictly after" seeks on the date-descending index, and a 100,000-row snapshot.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/snapshot.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

using namespace ta::db;

namespace {

constexpr int kFields = 45;
// TA_DB_BENCH_ROWS overrides the row count, for a short run under a profiler.
const int kRows = [] {
    // An unset variable or one that is not a number reads as 0 and, like a negative one, falls
    // back to 100,000.
    const int n = qEnvironmentVariableIntValue("TA_DB_BENCH_ROWS");
    return n > 0 ? n : 100000;
}();

// Both tables of the benchmark come from this one declaration, so the bare and the cursor inserts
// carry the same columns and maintain the same two indexes.
TableDecl wideTable(const QString& name) {
    TableDecl t;
    t.name = name;
    t.fields.push_back({QStringLiteral("日付"), FieldType::Int32});
    t.fields.push_back({QStringLiteral("レース"), FieldType::Int32});
    t.fields.push_back({QStringLiteral("馬番"), FieldType::Byte});
    t.fields.push_back({QStringLiteral("馬コード"), FieldType::Int32});
    t.fields.push_back({QStringLiteral("騎手名"), FieldType::Text, 20});
    // Fields f5 to f44: the 13 whose number divides by 3 are Single, the other 27 Int16. The
    // insert loops use the same test to choose between a fractional and a whole value, so a change
    // here has to be made there too.
    for (int i = 5; i < kFields; ++i)
        t.fields.push_back(
            {QStringLiteral("f%1").arg(i), i % 3 == 0 ? FieldType::Single : FieldType::Int16});
    t.indexes = {
        {QStringLiteral("主キー"),
         {{QStringLiteral("日付")}, {QStringLiteral("レース")}, {QStringLiteral("馬番")}},
         true,
         true},
        {QStringLiteral("馬キー"), {{QStringLiteral("馬コード")}, {QStringLiteral("日付"), true}}}};
    return t;
}

// The same fields as handles, the way code names declared fields.
constexpr QStringView kCursorNames[] = {
    u"日付", u"レース", u"馬番", u"馬コード", u"騎手名", u"f5",  u"f6",  u"f7",  u"f8",
    u"f9",   u"f10",    u"f11",  u"f12",      u"f13",    u"f14", u"f15", u"f16", u"f17",
    u"f18",  u"f19",    u"f20",  u"f21",      u"f22",    u"f23", u"f24", u"f25", u"f26",
    u"f27",  u"f28",    u"f29",  u"f30",      u"f31",    u"f32", u"f33", u"f34", u"f35",
    u"f36",  u"f37",    u"f38",  u"f39",      u"f40",    u"f41", u"f42", u"f43", u"f44"};
// A handle is this list plus a position, so the names must stand in the order of wideTable. The
// assertion below compares only the count; two swapped names would pass it and send values to the
// wrong columns.
constexpr FieldList kCursorFields{u"cursor", kCursorNames};
static_assert(std::size(kCursorNames) == kFields);

// Row i: 12 runners a race, 36 races a day; horses come back every few weeks.
int dateOf(int i) {
    // 432 is 12 runners times 36 races. The date is a counter, not a calendar day: row 99,999 gets
    // 20000332. With race and number it gives every row its own key.
    return 20000101 + i / 432;
}
int raceOf(int i) {
    return (i / 12) % 36;
}
int numberOf(int i) {
    return i % 12 + 1;
}
int horseOf(int i) {
    // 7919 shares no factor with 20000, so each block of 20,000 rows holds every horse once and a
    // horse returns after about 46 race days; 100,000 rows give it five runs. The product fits an
    // int up to row 271,181.
    return (i * 7919) % 20000;
}

struct Bench {
    // Declared before the database so that it is destroyed after it: the file is closed before its
    // directory is removed.
    QTemporaryDir dir;
    Database db;
    Bench() {
        db.open(dir.filePath(QStringLiteral("bench.mdb")), QStringLiteral("abc123"),
                OpenMode::ReadWrite, {.create = true});
        db.createSchema({QStringLiteral("bench.mdb"),
                         {wideTable(QStringLiteral("bare")), wideTable(QStringLiteral("cursor"))}});
    }
};

// The yardstick: one statement prepared before the clock starts, then bound, stepped and reset for
// each row. The rows hold the same values as those of cursorInsert, apart from the table they go
// to, so the ratio shows what the cursor layer adds.
double bareInsert(Bench& b, int rows) {
    QStringList names, marks;
    for (const FieldDecl& f : wideTable(QStringLiteral("bare")).fields) {
        names << Database::quoted(f.name);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO \"bare\" (%1) VALUES (%2)")
                            .arg(names.join(u','), marks.join(u','));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare16_v2(b.db.handle(), sql.utf16(), -1, &s, nullptr);
    // Bound below with SQLITE_STATIC, which makes SQLite keep the pointer instead of copying the
    // text, so this buffer has to outlive every step.
    const QByteArray name = QStringLiteral("騎手").toUtf8();
    const auto start = std::chrono::steady_clock::now();
    // One transaction for all rows. Without it each INSERT would commit by itself and the disk
    // writes would hide the cost being compared.
    Transaction t(b.db);
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int(s, 1, dateOf(i));
        sqlite3_bind_int(s, 2, raceOf(i));
        sqlite3_bind_int(s, 3, numberOf(i));
        sqlite3_bind_int(s, 4, horseOf(i));
        sqlite3_bind_text(s, 5, name.constData(), int(name.size()), SQLITE_STATIC);
        // SQLite numbers parameters from 1 while the fields count from 0, hence c + 1: field f5 is
        // bound as parameter 6.
        for (int c = 5; c < kFields; ++c)
            if (c % 3 == 0)
                sqlite3_bind_double(s, c + 1, c * 0.5);
            else
                sqlite3_bind_int(s, c + 1, c + i % 100);
        // A failed row, such as one with a duplicate key, ends the program, since a time for fewer
        // rows would spoil the ratio.
        if (sqlite3_step(s) != SQLITE_DONE) std::abort();
        sqlite3_reset(s);
    }
    t.commit();
    sqlite3_finalize(s);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fields named by text (QString) or by handle (Field).
template <typename Name>
double cursorInsert(Bench& b, int rows, const std::vector<Name>& names) {
    const QString name = QStringLiteral("騎手");
    // Opened before the clock starts, as the bare statement is prepared before it, so only the row
    // work and the commit are compared.
    TableCursor c(b.db, QStringLiteral("cursor"));
    const auto start = std::chrono::steady_clock::now();
    Transaction t(b.db);
    for (int i = 0; i < rows; ++i) {
        // addNew begins a row, the set calls fill in all 45 fields, and update stores it. Leaving
        // out a field would make this side do less than the bare INSERT.
        c.addNew();
        c.set(names[0], dateOf(i));
        c.set(names[1], raceOf(i));
        c.set(names[2], numberOf(i));
        c.set(names[3], horseOf(i));
        c.set(names[4], name);
        for (int f = 5; f < kFields; ++f)
            if (f % 3 == 0)
                c.set(names[f], f * 0.5);
            else
                c.set(names[f], f + i % 100);
        c.update();
    }
    t.commit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double nameInsert(Bench& b, int rows) {
    std::vector<QString> names;
    for (const FieldDecl& f : wideTable(QStringLiteral("cursor")).fields) names.push_back(f.name);
    return cursorInsert(b, rows, names);
}

double handleInsert(Bench& b, int rows) {
    std::vector<Field> fields;
    // Each handle points at kCursorFields, which has static storage and so outlives the vector.
    for (int f = 0; f < kFields; ++f) fields.push_back(Field{&kCursorFields, f});
    return cursorInsert(b, rows, fields);
}

// Fills only the table "bare", so the read benchmarks must open that one. They call this before
// their timing loops, which keeps the fill out of the results.
Bench& filled() {
    static Bench* b = [] {
        auto* x = new Bench;
        bareInsert(*x, kRows);
        return x;
    }();
    return *b;
}

void BM_SeekFullKey(benchmark::State& state) {
    TableCursor c(filled().db, QStringLiteral("bare"));
    c.setIndex(QStringLiteral("主キー"));
    int i = 0;
    for (auto _ : state) {
        // Steps of 7 keep neighbouring seeks apart, and with 100,000 rows visit each row once
        // before repeating. The key is rebuilt from a row that exists, so the seek has something
        // to find: i = 3 gives row 21, which is race 1, number 10 of the first day.
        const int r = (i++ * 7) % kRows;
        benchmark::DoNotOptimize(c.seek({dateOf(r), raceOf(r), numberOf(r)}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeekFullKey);

void BM_SeekAfterOnDescendingIndex(benchmark::State& state) {
    TableCursor c(filled().db, QStringLiteral("bare"));
    c.setIndex(QStringLiteral("馬キー"));
    int i = 0;
    for (auto _ : state) {
        // Dates descend within a horse, so the entry strictly after (horse, date) is that horse's
        // next earlier run. Horse 0 has rows 0 and 20,000; from the date of the second, 20000147,
        // the seek leads to 20000101.
        const int r = (i++ * 13) % kRows;
        benchmark::DoNotOptimize(c.seekAfter({horseOf(r), dateOf(r)}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeekAfterOnDescendingIndex);

void BM_Snapshot100k(benchmark::State& state) {
    Bench& b = filled();
    for (auto _ : state) {
        // Made anew in each iteration, so opening, filling and releasing the snapshot are all
        // measured.
        Snapshot s;
        s.open(b.db, QStringLiteral("SELECT \"日付\", \"レース\", \"馬番\", \"馬コード\", "
                                    "\"騎手名\", \"f5\", \"f6\" FROM \"bare\""));
        benchmark::DoNotOptimize(s.recordCount());
    }
    // Counts rows, not snapshots, so the reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Snapshot100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    {
        // Best of three rounds, each run on a fresh file, rotating which goes first.
        double bare = 1e9, cursor = 1e9, handle = 1e9;
        // Round 0 runs bare, name, handle; round 1 name, handle, bare; round 2 handle, bare, name.
        // Each goes first once, so none gains from its place in the order. The start value of 1e9
        // seconds gives way to the first measured time.
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k < 3; ++k) {
                // A new file for each run, since a second insert of the same rows would break the
                // unique key and a grown table would cost more.
                Bench b;
                switch ((round + k) % 3) {
                    case 0:
                        bare = std::min(bare, bareInsert(b, kRows));
                        break;
                    case 1:
                        cursor = std::min(cursor, nameInsert(b, kRows));
                        break;
                    default:
                        handle = std::min(handle, handleInsert(b, kRows));
                        break;
                }
            }
        }
        // The ratios divide times, so above 1 means slower than the bare INSERT: 0.5 s bare and
        // 1.0 s by cursor print 200000 and 100000 rows/s and a ratio of 2.00.
        std::printf(
            "add-new+update: bare INSERT %.0f rows/s, cursor by name %.0f rows/s (ratio %.2f), "
            "by handle %.0f rows/s (ratio %.2f)\n",
            kRows / bare, kRows / cursor, cursor / bare, kRows / handle, handle / bare);
    }
    // The comparison above has already run by now, so benchmark options such as a filter do not
    // affect it.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
