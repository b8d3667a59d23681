#pragma once
// A database context in a temporary data folder and scripted messages, for tests that hand
// the readers of the race files (race card, results) records built from their layouts and
// look at the rows they wrote.

#include "core/context/context.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"
#include "reader_run.h"

#include <gtest/gtest.h>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <vector>

namespace ta::test {

class RaceFileTest : public testing::Test {
public:
    // A field of a row found by its full key, Null for a missing row (check with hasRow).
    static QVariant fieldOf(const std::unique_ptr<db::TableCursor>& cursor,
                            std::initializer_list<QVariant> key, const char* field) {
        if (!cursor->seek(key)) return QVariant();
        return cursor->value(QString::fromUtf8(field));
    }
    static bool hasRow(const std::unique_ptr<db::TableCursor>& cursor,
                       std::initializer_list<QVariant> key) {
        return cursor->seek(key);
    }
    static QVariant race(int date, int venue, int raceNo, const char* field) {
        return fieldOf(core::RaceCardTable, {date, venue, raceNo}, field);
    }
    static QVariant runner(int date, int venue, int raceNo, int horseNo, const char* field) {
        return fieldOf(core::ResultTable, {date, venue, raceNo, horseNo}, field);
    }

protected:
    // Writes the records into Work/<name> and runs the reader on it as the driver hands it over.
    template <typename Records>
    import::ReadResult read(const import::Reader& reader, import::FileKind kind, const char* name,
                            const Records& records) {
        return records::RunReader(reader, kind, QString::fromLatin1(name), records, messages);
    }

    OpenedContext context;
    ui::ScriptedMessages messages;
};

}  // namespace ta::test
