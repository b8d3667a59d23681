// The レジストリ row: the first-run row, the completion of empty fields and the mirrors.

#include "core/schema/schema.h"
#include "core/settings/settings_fields.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "platform/db/cursor.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace ta::core {
namespace {

// Checks how the settings row is created, completed, copied into global variables (the mirrors)
// and written back. A test gets a fresh database in a temporary folder, then either runs the
// first-start sequence or writes a row by hand, and calls the settings functions on it. Results
// are read in two places: the stored row, through field(), and the mirrors, such as PatFolder or
// DetailView. The mirrors are globals that outlive a test, so SetUp clears them and some tests
// clear them again before a second load.
const QString kTable = QStringLiteral("レジストリ");

// googletest builds a new fixture object for each test, so folder and database do not carry over
// from one test to the next; the globals do.
class SettingsRow : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db::OpenOptions create;
        create.create = true;
        qss.open(dir.filePath(QStringLiteral("qss.mdb")), QStringLiteral("abcdef1234"),
                 db::OpenMode::ReadWrite, create);
        // The table is built from the program's own schema, so the field names used below must
        // exist there.
        qss.createTable(*schema::FindTable(schema::SystemSchema(), kTable));
        // CreateSettingsRow takes no folder, yet its default paths are expected under dir.path(),
        // so the global must be set before a test runs.
        DataDirectory = dir.path();
        resetMirrors();
    }

    // Also called in the middle of a test: once the mirrors are emptied, values found after the
    // next LoadSettings must have come from the row.
    static void resetMirrors() {
        PatFolder.clear();
        OutputFolder.clear();
        DownloadFolder.clear();
        PatMode = ShowTenPastRuns = SystemKind = DetailView = ChartLegendVisible = 0;
        ChartAllRunners = ToolbarHidden = ApplyAddedTime = UseServiceIndex = 0;
    }

    // Opens a new cursor for each call, so it reads what is stored at that moment. EXPECT is used
    // because the ASSERT macros return without a value, which a function returning QVariant cannot
    // do.
    QVariant field(const QString& name) {
        db::TableCursor row(qss, kTable);
        EXPECT_TRUE(row.moveFirst());
        return row.value(name);
    }

    // A row that an earlier run wrote, with the given fields changed (a null QVariant empties).
    void writeRow(const FieldValues& changes) {
        db::TableCursor row(qss, kTable);
        row.addNew();
        // Three passes over the same new row, where a later pass wins. With {OutputField(119), 1}
        // in changes, the completion values set 0 first and the last loop makes it 1. A second
        // call adds a second row.
        for (const auto& [name, value] : FirstRunSettingsValues(dir.path())) row.set(name, value);
        for (const auto& [name, value] : OutputCompletionValues()) row.set(name, value);
        for (const auto& [name, value] : changes) row.set(name, value);
        row.update();
    }

    // The order matters: LoadSettings must report false on the empty table, then the row is
    // created, and the two completions work on that row. A failed ASSERT leaves this helper but
    // not the test that called it.
    void firstStart() {
        ASSERT_FALSE(LoadSettings(qss));
        CreateSettingsRow(qss);
        CompleteOutputSettings(qss);
        CompleteFileNameSettings(qss);
    }

    // Declared before qss, so it is destroyed after it: the database is closed before its folder
    // is deleted.
    QTemporaryDir dir;
    db::Database qss;
};

TEST_F(SettingsRow, FirstRunRowHoldsTheInstalledDefaults) {
    firstStart();
    const QString data = dir.path();
    const FieldValues expected = {
        {QStringLiteral("OUTディレクトリ"), data + QStringLiteral("/Out")},
        {QStringLiteral("ダウンロードディレクトリ"), data + QStringLiteral("/Down")},
        {QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ"), data + QStringLiteral("/Pat")},
        {QStringLiteral("PATの使用"), 0},
        {QStringLiteral("詳細表示"), 1},
        {QStringLiteral("10競走表示"), 1},
        {QStringLiteral("グラフ凡例"), 1},
        {QStringLiteral("グラフ"), 0},
        {QStringLiteral("システム区分"), 0},
        {QStringLiteral("ツールバー"), QStringLiteral("0")},
        {QStringLiteral("本紙_馬連買い目数"), 6},
        {QStringLiteral("穴_馬連買い目数"), 6},
        {QStringLiteral("展開_馬連買い目数"), 6},
        {QStringLiteral("タイム_馬連買い目数"), 6},
        {QStringLiteral("人気_馬連買い目数"), 6},
        {QStringLiteral("予想データ率"), 20},
        {QStringLiteral("データ推奨買い目"), 1},
        {QStringLiteral("穴推奨"), 1},
        {QStringLiteral("穴買い目絞"), 1},
        {QStringLiteral("本紙_的中率絞"), 30},
        {QStringLiteral("区分1"), 40},
        {QStringLiteral("買い目出力形式"), 1},
        {QStringLiteral("確率出力"), 1},
        {QStringLiteral("印刷出力形式"), 1},
        {QStringLiteral("印刷出力指数"), 1},
        {QStringLiteral("印刷出力順"), 1},
        {QStringLiteral("印刷出力買い目"), 1},
        {QStringLiteral("本紙名"), QStringLiteral("本紙.TXT")},
        {QStringLiteral("人気名"), QStringLiteral("人気.TXT")},
        {QStringLiteral("展開名"), QStringLiteral("展開.TXT")},
        {QStringLiteral("穴名"), QStringLiteral("穴.TXT")},
        {QStringLiteral("タイム名"), QStringLiteral("タイム.TXT")},
        {QStringLiteral("テキスト名"), QStringLiteral("テキスト.TXT")},
        {QStringLiteral("買い目金額"), 100},
        {QStringLiteral("オリジナル"), 0},
        {QStringLiteral("１着馬表示"), 1},
        {QStringLiteral("区分2"), 0},
        {QStringLiteral("区分20"), 0},
        // The output completion of the same start.
        {QStringLiteral("出力1"), 0},
        {QStringLiteral("出力99"), 0},
        {QStringLiteral("出力100"), 18},
        {QStringLiteral("出力104"), 10},
        {QStringLiteral("出力108"), 4},
        {QStringLiteral("出力111"), 20},
        {QStringLiteral("出力112"), 22},
        {QStringLiteral("出力113"), 16},
        {QStringLiteral("出力117"), 18},
        {QStringLiteral("出力118"), 0},
        {QStringLiteral("出力119"), 0},
        {QStringLiteral("出力120"), 0},
        {QStringLiteral("出力121"), 0},
        {QStringLiteral("出力122"), 0},
        {QStringLiteral("出力140"), QStringLiteral(" ")},
    };
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name.toStdString());
        // Compared as text, so a number and its text form count as equal (0 and "0"), while an
        // empty field gives "" and fails against "0".
        EXPECT_EQ(field(name).toString(), value.toString());
    }
    // Entry i belongs to output field 100 + i, so the 18 entries cover 100 to 117: entry 4 is
    // field 104 with 10, entry 17 is field 117 with 18. None is 0, so an empty field, which
    // toInt() turns into 0, fails.
    const std::vector<int> widths = {18, 18, 18, 18, 10, 10, 18, 18, 4,
                                     4,  6,  20, 22, 16, 6,  22, 6,  18};
    for (int i = 0; i < int(widths.size()); ++i)
        EXPECT_EQ(field(OutputField(100 + i)).toInt(), widths[i]) << 100 + i;
}

TEST_F(SettingsRow, FirstRunMirrorsMatchTheRow) {
    ToolbarHidden = ApplyAddedTime = UseServiceIndex = 0;
    firstStart();
    EXPECT_EQ(PatFolder, field(QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ")).toString());  // one default for both
    EXPECT_EQ(PatFolder, dir.path() + QStringLiteral("/Pat"));
    EXPECT_EQ(OutputFolder, dir.path() + QStringLiteral("/Out"));
    EXPECT_EQ(DownloadFolder, dir.path() + QStringLiteral("/Down"));
    // These three defaults are 1 while SetUp left the mirrors at 0, so they show that the first
    // start fills the mirrors as well as the row.
    EXPECT_EQ(ShowTenPastRuns, 1);
    EXPECT_EQ(DetailView, 1);
    EXPECT_EQ(ChartLegendVisible, 1);
    EXPECT_EQ(ChartAllRunners, 0);
    EXPECT_EQ(SystemKind, 0);
    EXPECT_EQ(PatMode, 0);
    EXPECT_EQ(ToolbarHidden, 0);
    EXPECT_EQ(ApplyAddedTime, 0);
    EXPECT_EQ(UseServiceIndex, 0);
    // The next start reads the same values back.
    resetMirrors();
    ASSERT_TRUE(LoadSettings(qss));
    EXPECT_EQ(PatFolder, dir.path() + QStringLiteral("/Pat"));
    EXPECT_EQ(DetailView, 1);
}

// The values differ from the first-run defaults, for example 2 instead of 0 for PatMode and 0
// instead of 1 for DetailView, so a default cannot pass for a value read from the row.
TEST_F(SettingsRow, MirrorsAreFilledFromTheRow) {
    writeRow({{QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ"), QStringLiteral("/pat/files")},
              {QStringLiteral("PATの使用"), 2},
              {QStringLiteral("OUTディレクトリ"), QStringLiteral("/out")},
              {QStringLiteral("ダウンロードディレクトリ"), QStringLiteral("/down")},
              {QStringLiteral("10競走表示"), 0},
              {QStringLiteral("システム区分"), 1},
              {QStringLiteral("詳細表示"), 0},
              {QStringLiteral("グラフ凡例"), 0},
              {QStringLiteral("グラフ"), 1},
              {QStringLiteral("ツールバー"), QStringLiteral("1")},
              {OutputField(119), 1},
              {OutputField(120), 1}});
    ASSERT_TRUE(LoadSettings(qss));
    EXPECT_EQ(PatFolder, QStringLiteral("/pat/files"));
    EXPECT_EQ(PatMode, 2);
    EXPECT_EQ(OutputFolder, QStringLiteral("/out"));
    EXPECT_EQ(DownloadFolder, QStringLiteral("/down"));
    EXPECT_EQ(ShowTenPastRuns, 0);
    EXPECT_EQ(SystemKind, 1);
    EXPECT_EQ(DetailView, 0);
    EXPECT_EQ(ChartLegendVisible, 0);
    EXPECT_EQ(ChartAllRunners, 1);
    EXPECT_EQ(ToolbarHidden, 1);
    // The last two mirrors have no named field of their own: they come from output fields 119 and
    // 120.
    EXPECT_EQ(ApplyAddedTime, 1);
    EXPECT_EQ(UseServiceIndex, 1);
}

TEST_F(SettingsRow, EmptyCoreFieldsAreCompletedBeforeTheMirrorsAreRead) {
    writeRow({{QStringLiteral("ツールバー"), QVariant()},
              {OutputField(119), QVariant()},
              {OutputField(120), QVariant()},
              {OutputField(121), 1},
              {OutputField(122), 1}});
    // Set to 1 beforehand, so the zeros expected below prove that the load wrote the mirrors from
    // the completed fields.
    ToolbarHidden = ApplyAddedTime = UseServiceIndex = 1;
    ASSERT_TRUE(LoadSettings(qss));
    EXPECT_EQ(field(QStringLiteral("ツールバー")).toString(), QStringLiteral("0"));
    EXPECT_EQ(field(OutputField(119)).toInt(), 0);
    EXPECT_EQ(field(OutputField(120)).toInt(), 0);
    // Fields 121 and 122 were not empty but held 1, and the load still sets them to 0 here.
    EXPECT_EQ(field(OutputField(121)).toInt(), 0);
    EXPECT_EQ(field(OutputField(122)).toInt(), 0);
    EXPECT_EQ(ToolbarHidden, 0);
    EXPECT_EQ(ApplyAddedTime, 0);
    EXPECT_EQ(UseServiceIndex, 0);
}

TEST_F(SettingsRow, OutputCompletionRunsOnlyWhenOutput100IsEmpty) {
    writeRow({{OutputField(100), QVariant()},
              {OutputField(119), 1},
              {OutputField(5), 1},
              {OutputField(140), QStringLiteral("見出し")}});
    ASSERT_TRUE(LoadSettings(qss));
    EXPECT_EQ(ApplyAddedTime, 1);  // read before the completion, kept for the run
    CompleteOutputSettings(qss);
    // An empty output field 100 makes the completion rewrite the whole group, including fields
    // that already had a value: field 5 and field 119 go from 1 to 0, and the heading in 140
    // becomes one space.
    EXPECT_EQ(field(OutputField(100)).toInt(), 18);
    EXPECT_EQ(field(OutputField(5)).toInt(), 0);
    EXPECT_EQ(field(OutputField(119)).toInt(), 0);
    EXPECT_EQ(field(OutputField(140)).toString(), QStringLiteral(" "));
    EXPECT_EQ(ApplyAddedTime, 1);

    // With 出力100 set, the user's output choices stay.
    db::TableCursor row(qss, kTable);
    ASSERT_TRUE(row.moveFirst());
    row.edit();
    row.set(OutputField(5), 1);
    row.update();
    // Field 100 now holds 18, so this second call must leave the 1 just stored in field 5 alone.
    CompleteOutputSettings(qss);
    EXPECT_EQ(field(OutputField(5)).toInt(), 1);
}

// Null and the empty string both count as empty, while a name the user chose is kept.
// CompleteFileNameSettings works without a LoadSettings before it.
TEST_F(SettingsRow, OnlyEmptyFileNamesGetTheirDefault) {
    writeRow({{QStringLiteral("本紙名"), QStringLiteral("私の本紙.TXT")},
              {QStringLiteral("人気名"), QVariant()},
              {QStringLiteral("穴名"), QStringLiteral("")}});
    CompleteFileNameSettings(qss);
    EXPECT_EQ(field(QStringLiteral("本紙名")).toString(), QStringLiteral("私の本紙.TXT"));
    EXPECT_EQ(field(QStringLiteral("人気名")).toString(), QStringLiteral("人気.TXT"));
    EXPECT_EQ(field(QStringLiteral("穴名")).toString(), QStringLiteral("穴.TXT"));
    EXPECT_EQ(field(QStringLiteral("展開名")).toString(), QStringLiteral("展開.TXT"));
}

TEST_F(SettingsRow, ASecondRowIsNeverReadOrWritten) {
    writeRow({{QStringLiteral("詳細表示"), 1}});
    // The second row differs from the first in both fields, and its empty toolbar field would be
    // filled if the completion inside LoadSettings went beyond the first row.
    writeRow({{QStringLiteral("詳細表示"), 0}, {QStringLiteral("ツールバー"), QVariant()}});
    ASSERT_TRUE(LoadSettings(qss));
    EXPECT_EQ(DetailView, 1);
    DetailView = 0;
    SaveMirroredSettings(qss);
    // field() sees just the first row, so the second is fetched by SQL: ordered by rowid, OFFSET 1
    // skips the first.
    auto second =
        qss.query(QStringLiteral("SELECT \"ツールバー\", \"詳細表示\" FROM \"レジストリ\" "
                                 "ORDER BY rowid LIMIT 1 OFFSET 1"));
    ASSERT_TRUE(second.next());
    // Still null after a load that completes this field and a save that writes it, so neither
    // reached this row.
    EXPECT_TRUE(second.value(0).isNull());
    EXPECT_EQ(second.value(1).toInt(), 0);
    EXPECT_EQ(field(QStringLiteral("詳細表示")).toInt(), 0);
}

TEST_F(SettingsRow, WriteBackStoresTheMirrorsOfTheRun) {
    writeRow({});
    ASSERT_TRUE(LoadSettings(qss));
    DetailView = 0;
    ChartLegendVisible = 0;
    ChartAllRunners = 1;
    ToolbarHidden = 1;
    ApplyAddedTime = 1;
    UseServiceIndex = 1;
    SaveMirroredSettings(qss);
    // The toolbar state is an int in the mirror but text in the row.
    EXPECT_EQ(field(QStringLiteral("ツールバー")).toString(), QStringLiteral("1"));
    // The folders and the PAT mode are passed as arguments and stored in the row, separately from
    // the mirrors that SaveMirroredSettings writes.
    SaveFolderSettings(qss, QStringLiteral("/o"), QStringLiteral("/d"), QStringLiteral("/p"), 1);
    // Without this the checks below could pass on values left over from the assignments above.
    resetMirrors();
    ASSERT_TRUE(LoadSettings(qss));
    EXPECT_EQ(DetailView, 0);
    EXPECT_EQ(ChartAllRunners, 1);
    EXPECT_EQ(ToolbarHidden, 1);
    EXPECT_EQ(ApplyAddedTime, 1);
    EXPECT_EQ(UseServiceIndex, 1);
    EXPECT_EQ(OutputFolder, QStringLiteral("/o"));
    EXPECT_EQ(PatFolder, QStringLiteral("/p"));
    EXPECT_EQ(PatMode, 1);
}

}  // namespace
}  // namespace ta::core
