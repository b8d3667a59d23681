// The master and odds readers as the import runs them: found by kind in the program's
// registry and read as one unit.

#include "core/context/context.h"
#include "core_data.h"
#include "import/atomic_read.h"
#include "master_layouts.h"
#include "platform/ui/scripted_messages.h"
#include "reader_run.h"

#include <gtest/gtest.h>

namespace ta::import {
namespace {

using namespace test::records;

class RegisteredReaders : public ::testing::Test {
protected:
    // Writes the file into Work and reads it through the registry's reader of its kind.
    AtomicRead read(const QString& name, const std::vector<Record>& records) {
        const QString path = WriteWorkFile(name, records);
        const FileKind kind = KindOfName(name);
        const Reader* reader = m_readers.find(kind);
        if (!reader) {
            ADD_FAILURE() << "no reader for " << name.toStdString();
            return AtomicRead::Failed;
        }
        QString why;
        return ReadAtomically(*reader, {path, name, kind, m_messages}, {}, &why);
    }

    test::OpenedContext m_context;
    ui::ScriptedMessages m_messages;
    ReaderRegistry m_readers = StandardReaders();
};

TEST_F(RegisteredReaders, EachFileReachesItsTable) {
    EXPECT_EQ(read(QStringLiteral("QRV_KIS.QD2"), {JockeyMaster(11, QStringLiteral("騎手"))}),
              AtomicRead::Committed);
    EXPECT_EQ(read(QStringLiteral("QRV_KYU.QD2"), {TrainerMaster(12, QStringLiteral("調教師"))}),
              AtomicRead::Committed);
    EXPECT_EQ(read(QStringLiteral("qrv_uma.qd2"), {HorseMaster(13, QStringLiteral("馬"))}),
              AtomicRead::Committed);
    EXPECT_EQ(read(QStringLiteral("QRV_ODS.QD2"), {OddsRace(QStringLiteral("05"), 20240106, 1, 12)}),
              AtomicRead::Committed);
    EXPECT_EQ(read(QStringLiteral("QRV_KOD.QD2"), {OddsRace(QStringLiteral("05"), 20240106, 2, 12)}),
              AtomicRead::Committed);
    EXPECT_TRUE(core::JockeyTable->seek({11}));
    EXPECT_TRUE(core::TrainerTable->seek({12}));
    EXPECT_TRUE(core::HorseTable->seek({13}));
    EXPECT_EQ(core::SireTable->recordCount(), 2);
    EXPECT_EQ(core::SireTable->index(), QStringLiteral("主キー"));
    // The kind tells final from interim odds.
    ASSERT_TRUE(core::Votes1Table->seek({20240106, 6, 1}));
    EXPECT_EQ(core::Votes1Table->value(QStringLiteral("単勝票数合計")).toInt(), 0);
    ASSERT_TRUE(core::Votes1Table->seek({20240106, 6, 2}));
    EXPECT_EQ(core::Votes1Table->value(QStringLiteral("単勝票数合計")).toInt(), 1);
}

}  // namespace
}  // namespace ta::import
