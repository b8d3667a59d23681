#pragma once
// A database context in a temporary data folder, scripted messages, and the results files
// written from records into its Work folder and read by the readers.

#include "core/context/context.h"
#include "core/state/state.h"
#include "core_data.h"
#include "import/readers/results_race_reader.h"
#include "import/readers/results_runner_reader.h"
#include "platform/ui/scripted_messages.h"
#include "results_layouts.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

namespace ta::test {

class ResultsImportTest : public testing::Test {
protected:
    ResultsImportTest() {
        core::SystemKind = 0;
        core::CornerPositions = {};
        core::TopFinishTimes = {};
    }
    ~ResultsImportTest() override { core::SystemKind = 0; }

    QString writeFile(const QString& name, const std::vector<QByteArray>& records) {
        QDir(context.path()).mkpath(QStringLiteral("Work"));
        const QString path = QDir(context.path()).filePath(QStringLiteral("Work/") + name);
        records::WriteRecordFile(path, records);
        return path;
    }
    static std::vector<QByteArray> bytesOf(const std::vector<records::Record>& records) {
        std::vector<QByteArray> out;
        for (const records::Record& r : records) out.push_back(r.bytes());
        return out;
    }
    import::ReadResult readRaces(const std::vector<QByteArray>& records) {
        const QString name = QStringLiteral("QRV_SEI1.QD2");
        return import::ImportRaceResults(
            {writeFile(name, records), name, import::FileKind::RaceResults, messages});
    }
    import::ReadResult readRaces(const std::vector<records::Record>& records) {
        return readRaces(bytesOf(records));
    }
    import::ReadResult readRunners(const std::vector<QByteArray>& records) {
        const QString name = QStringLiteral("QRV_SEI2.QD2");
        return import::ImportRunnerResults(
            {writeFile(name, records), name, import::FileKind::RunnerResults, messages});
    }
    import::ReadResult readRunners(const std::vector<records::Record>& records) {
        return readRunners(bytesOf(records));
    }

public:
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
    // The codes of the default race, so that only the codes a case brings are new.
    static void addDefaultCodes() {
        AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("東京")}});
        AddRow(core::TrackTable, {{"トラックコード", 11}, {"トラック", QStringLiteral("芝・左")}});
        AddRow(core::RaceTypeTable, {{"競走種別コード", 11}, {"競走種別", QStringLiteral("サラ系２歳")}});
        AddRow(core::RaceSymbolTable, {{"競走記号コード", QStringLiteral("A00")},
                                       {"競走記号", QStringLiteral("（混）")}, {"記号区分", 0}});
    }

    OpenedContext context;
    ui::ScriptedMessages messages;
};

}  // namespace ta::test
