// The master and odds readers as the import runs them: found by kind in the program's
// registry and read as one unit.

#include "core/context/context.h"
#include "core_data.h"
#include "import/atomic_read.h"
#include "master_layouts.h"
#include "platform/ui/scripted_messages.h"
#include "reader_run.h"

#include "import/readers/card_race_record.h"
#include "import/readers/card_runner_record.h"
#include "import/readers/horse_master_record.h"
#include "import/readers/person_master_record.h"
#include "import/readers/pool_odds_record.h"
#include "import/readers/results_race_record.h"
#include "import/readers/results_runner_record.h"

#include <gtest/gtest.h>
#include <functional>

namespace ta::import {
namespace {

using namespace test::records;

class RegisteredReaders : public ::testing::Test {
protected:
    // Writes the file into Work and reads it through the registry's reader of its kind.
    AtomicRead read(const QString& name, const std::vector<Record>& records) {
        std::vector<QByteArray> bytes;
        for (const Record& record : records) bytes.push_back(record.bytes());
        return read(name, bytes);
    }
    AtomicRead read(const QString& name, const std::vector<QByteArray>& records) {
        const QString path = WriteWorkFile(name, records);
        const FileKind kind = KindOfName(name);
        const Reader* reader = m_readers.find(kind);
        if (!reader) {
            ADD_FAILURE() << "no reader for " << name.toStdString();
            return AtomicRead::Failed;
        }
        return ReadAtomically(*reader, {path, name, kind, m_messages}, {}, &m_why);
    }

    QString m_why;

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
    EXPECT_EQ(
        read(QStringLiteral("QRV_ODS.QD2"), {OddsRace(QStringLiteral("05"), 20240106, 1, 12)}),
        AtomicRead::Committed);
    EXPECT_EQ(
        read(QStringLiteral("QRV_KOD.QD2"), {OddsRace(QStringLiteral("05"), 20240106, 2, 12)}),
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

// A record two bytes short or long shifts every record after it, a last record cut short is
// lost: the whole file is rolled back and said bad, whichever record it is and whichever
// fixed-length reader reads it.
TEST_F(RegisteredReaders, AFileThatLosesItsAlignmentIsRolledBack) {
    // A record of blanks ending in CR LF: every reader passes it over.
    const auto blank = [](int length) { return QByteArray(length - 2, ' ') + kRecordEnd; };
    struct Case {
        const char* name;
        QByteArray first;  // the first record, stored when the file is good
        int length;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"QRV_KIS.QD2", JockeyMaster(21, QStringLiteral("騎手")).bytes(), kJockeyMasterLength,
         [] { return core::JockeyTable->seek({21}); }},
        {"QRV_KYU.QD2", TrainerMaster(22, QStringLiteral("調教師")).bytes(), kTrainerMasterLength,
         [] { return core::TrainerTable->seek({22}); }},
        {"QRV_UMA.QD2", HorseMaster(23, QStringLiteral("馬")).bytes(), kHorseMasterLength,
         [] { return core::HorseTable->seek({23}); }},
        {"QRV_KOD.QD2", OddsRace(QStringLiteral("05"), 20240106, 3, 12).bytes(), kOddsRecordLength,
         [] {
             return core::Votes1Table->seek({20240106, 6, 3});
         }},
        {"QRV_ODS.QD2", OddsRace(QStringLiteral("05"), 20240106, 4, 12).bytes(), kOddsRecordLength,
         [] {
             return core::Votes1Table->seek({20240106, 6, 4});
         }},
        {"QRV_DEN1.QD2", blank(kRaceCardRaceLength), kRaceCardRaceLength, {}},
        {"QRV_DEN2.QD2", blank(kRaceCardRunnerLength), kRaceCardRunnerLength, {}},
        {"QRV_SEI1.QD2", blank(kResultRaceRecordLength), kResultRaceRecordLength, {}},
        {"QRV_SEI2.QD2", blank(kResultRunnerRecordLength), kResultRunnerRecordLength, {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.first.size(), c.length) << c.name;
        ASSERT_TRUE(c.first.endsWith(kRecordEnd)) << c.name;
        const QByteArray next = blank(c.length);
        const QByteArray shorter = next.left(c.length - 4) + kRecordEnd;
        const QByteArray longer = next.left(c.length - 2) + "  " + kRecordEnd;
        // Where the damage stands, the first and the last record included.
        const struct {
            std::vector<QByteArray> records;
            QChar number;  // of the damaged record, in the reason
        } files[] = {
            {{c.first, shorter, next}, u'2'},
            {{c.first, longer, next}, u'2'},
            {{shorter, c.first, next}, u'1'},
            {{longer, c.first, next}, u'1'},
            {{next.left(c.length - 2), c.first, next}, u'1'},
            {{c.first, next, shorter}, u'3'},
            {{c.first, next, next.left(c.length / 2)}, u'3'},
        };
        for (const auto& file : files) {
            EXPECT_EQ(read(QString::fromLatin1(c.name), file.records), AtomicRead::Failed)
                << c.name;
            EXPECT_TRUE(m_why.contains(file.number)) << c.name << " " << m_why.toStdString();
            if (c.stored) {
                EXPECT_FALSE(c.stored()) << c.name;
            }
        }
        // The same records in line: the file is read.
        EXPECT_EQ(read(QString::fromLatin1(c.name), std::vector<QByteArray>{c.first, next, next}),
                  AtomicRead::Committed)
            << c.name;
        if (c.stored) {
            EXPECT_TRUE(c.stored()) << c.name;
        }
    }
}

}  // namespace
}  // namespace ta::import
