/*
 * Moves settings between the stored row and the shared mirrors. LoadSettings() fills certain
 * blanks and then reads the mirrors; its false result tells the caller that CreateSettingsRow()
 * has to add the row. The remaining public functions need that row and throw db::Error when the
 * table is empty. Writes go through edit() or addNew(), then set(), then update() on one cursor.
 * SaveMirroredSettings() copies mirrors to the row, SaveFolderSettings() writes both, and
 * WriteSettingsFields() leaves the mirrors alone.
 */
#include "settings_row.h"

#include "core/settings/settings_fields.h"
#include "core/state/state.h"
#include "platform/db/cursor.h"

#include <memory>

namespace ta::core {

namespace {

const QString kTable = QStringLiteral("レジストリ");

// A cursor on the first row, or none when the table is empty.
std::unique_ptr<db::TableCursor> firstRow(db::Database& systemDb) {
    auto row = std::make_unique<db::TableCursor>(systemDb, kTable);
    if (!row->moveFirst()) row.reset();
    return row;
}

std::unique_ptr<db::TableCursor> requireFirstRow(db::Database& systemDb) {
    auto row = firstRow(systemDb);
    if (!row) throw db::Error(QStringLiteral("レジストリに設定がありません"));
    return row;
}

// Null and empty text count as missing, but a number 0 or a single space does not, so a stored 0
// or the " " of 出力140 is kept.
bool isEmpty(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

void setAll(db::TableCursor& row, const FieldValues& values) {
    for (const auto& [field, value] : values) row.set(field, value);
}

// The folder defaults depend on DataDirectory, which must be set before this runs. A field that is
// not in the first-run list gets 0.
QVariant firstRunValue(const QString& field) {
    for (const auto& [name, value] : FirstRunSettingsValues(DataDirectory)) {
        if (name == field) return value;
    }
    return 0;
}

// A mirrored field that someone emptied outside the program reads as its first-run value.
QVariant mirrored(const db::TableCursor& row, const QString& field) {
    const QVariant value = row.value(field);
    return isEmpty(value) ? firstRunValue(field) : value;
}

// Goes through text so that a text field and a numeric one read alike: "1" and 1 both give 1. Text
// that is no number gives 0, and only the low byte is kept, so 300 would read as 44.
uint8_t byteOf(const QVariant& value) {
    return static_cast<uint8_t>(value.toString().trimmed().toInt());
}

void readMirrors(const db::TableCursor& row) {
    PatFolder = mirrored(row, QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ")).toString();
    PatMode = byteOf(mirrored(row, QStringLiteral("PATの使用")));
    OutputFolder = mirrored(row, QStringLiteral("OUTディレクトリ")).toString();
    DownloadFolder = mirrored(row, QStringLiteral("ダウンロードディレクトリ")).toString();
    ShowTenPastRuns = byteOf(mirrored(row, QStringLiteral("10競走表示")));
    SystemKind = byteOf(mirrored(row, QStringLiteral("システム区分")));
    DetailView = byteOf(mirrored(row, QStringLiteral("詳細表示")));
    ChartLegendVisible = byteOf(mirrored(row, QStringLiteral("グラフ凡例")));
    ChartAllRunners = byteOf(mirrored(row, QStringLiteral("グラフ")));
    ToolbarHidden = byteOf(mirrored(row, QStringLiteral("ツールバー")));
    // These two are read without a fallback because LoadSettings() has already filled them when
    // empty.
    ApplyAddedTime = byteOf(row.value(OutputField(119)));
    UseServiceIndex = byteOf(row.value(OutputField(120)));
}

}  // namespace

bool LoadSettings(db::Database& systemDb) {
    auto row = firstRow(systemDb);
    if (!row) return false;
    if (isEmpty(row->value(QStringLiteral("ツールバー")))) {
        row->edit();
        row->set(QStringLiteral("ツールバー"), QStringLiteral("0"));
        row->update();
    }
    if (isEmpty(row->value(OutputField(119)))) {
        row->edit();
        row->set(OutputField(119), 0);
        row->update();
    }
    // 出力120 alone decides for all three: when it is empty, 出力121 and 出力122 are set to 0 whatever
    // they hold.
    if (isEmpty(row->value(OutputField(120)))) {
        row->edit();
        for (int n : {120, 121, 122}) row->set(OutputField(n), 0);
        row->update();
    }
    // Comes after the completions, so the mirrors pick up the values just stored.
    readMirrors(*row);
    return true;
}

void CreateSettingsRow(db::Database& systemDb) {
    db::TableCursor row(systemDb, kTable);
    row.addNew();
    setAll(row, FirstRunSettingsValues(DataDirectory));
    row.update();

    // These assignments repeat values from FirstRunSettingsValues(); a default changed there must
    // be changed here too, or the first session runs with other settings than the row holds.
    PatFolder = DefaultPatFolder(DataDirectory);
    OutputFolder = DataDirectory + QStringLiteral("/Out");
    DownloadFolder = DataDirectory + QStringLiteral("/Down");
    ShowTenPastRuns = 1;
    SystemKind = 0;
    DetailView = 1;
    ChartLegendVisible = 1;
    ChartAllRunners = 0;
    PatMode = 0;
}

void CompleteOutputSettings(db::Database& systemDb) {
    auto row = requireFirstRow(systemDb);
    // 出力100 marks the whole block as done. The completion stores 18 in it, so the next call
    // returns here and later edits to the other fields survive.
    if (!isEmpty(row->value(OutputField(100)))) return;
    row->edit();
    setAll(*row, OutputCompletionValues());
    row->update();
}

void CompleteFileNameSettings(db::Database& systemDb) {
    auto row = requireFirstRow(systemDb);
    // Collects the gaps first, so names already chosen stay and a complete row is not written at
    // all.
    FieldValues missing;
    for (const auto& [field, name] : FileNameDefaults()) {
        if (isEmpty(row->value(field))) missing.emplace_back(field, name);
    }
    if (missing.empty()) return;
    row->edit();
    setAll(*row, missing);
    row->update();
}

void SaveMirroredSettings(db::Database& systemDb) {
    auto row = requireFirstRow(systemDb);
    row->edit();
    row->set(QStringLiteral("詳細表示"), DetailView);
    row->set(QStringLiteral("グラフ凡例"), ChartLegendVisible);
    row->set(QStringLiteral("グラフ"), ChartAllRunners);
    // Stored as text, "0" or "1", like the default that LoadSettings() writes to this field.
    row->set(QStringLiteral("ツールバー"), QString::number(ToolbarHidden));
    row->set(OutputField(119), ApplyAddedTime);
    row->set(OutputField(120), UseServiceIndex);
    row->update();
}

void SaveFolderSettings(db::Database& systemDb, const QString& outputFolder,
                        const QString& downloadFolder, const QString& patFolder, uint8_t patMode) {
    auto row = requireFirstRow(systemDb);
    row->edit();
    row->set(QStringLiteral("OUTディレクトリ"), outputFolder);
    row->set(QStringLiteral("ダウンロードディレクトリ"), downloadFolder);
    row->set(QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ"), patFolder);
    row->set(QStringLiteral("PATの使用"), patMode);
    row->update();
    // The mirrors change only after update(), so an exception while storing leaves them at their
    // old values.
    OutputFolder = outputFolder;
    DownloadFolder = downloadFolder;
    PatFolder = patFolder;
    PatMode = patMode;
}

QHash<QString, QVariant> ReadSettingsFields(db::Database& systemDb, const QStringList& fields) {
    auto row = requireFirstRow(systemDb);
    QHash<QString, QVariant> values;
    for (const QString& field : fields) values.insert(field, row->value(field));
    return values;
}

// A caller that changes a mirrored field here, such as 出力119, must also set its mirror; otherwise
// SaveMirroredSettings() later stores the old mirror value over it.
void WriteSettingsFields(db::Database& systemDb, const FieldValues& values) {
    auto row = requireFirstRow(systemDb);
    row->edit();
    setAll(*row, values);
    row->update();
}

}  // namespace ta::core
