#include "reader_fixture.h"

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/retiming_file.h"

#include <QDir>
#include <QtEndian>

namespace ta::import::test {
namespace {

using ta::test::AddRow;

// One TIMEFILE.DDD record: the date as a little-endian double, racecourse, race, two unused.
QByteArray TimeFileRecord(double date, uint8_t venue, uint8_t raceNo) {
    QByteArray record(kTimeFileRecordLength, '\x7f');
    qToLittleEndian(date, record.data());
    record[8] = char(venue);
    record[9] = char(raceNo);
    return record;
}

class RetimingFileTest : public ReaderFixture {
protected:
    void SetUp() override {
        int raceNo = 0;
        for (int flag : {0, 99, 3, 155, 0})
            AddRow(core::RaceCardTable, {{"日付", 20240512},
                                         {"場コード", 10},
                                         {"レースＮＯ", ++raceNo},
                                         {"更新フラグ", flag}});
    }
    ReadResult apply(const QByteArray& bytes) {
        QFile file(dataPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        return ApplyTimeFileFlags(contextFor(QStringLiteral("TIMEFILE.DDD"), dataPath()));
    }
    QString dataPath() const {
        return QDir(m_context.path()).filePath(QStringLiteral("TIMEFILE.DDD"));
    }
    static int flag(int raceNo) {
        return field(core::RaceCardTable, {20240512, 10, raceNo}, "更新フラグ")->toInt();
    }
};

TEST_F(RetimingFileTest, MarksListedRaces) {
    const QByteArray bytes = TimeFileRecord(20240512, 10, 1) + TimeFileRecord(20240512, 10, 2) +
                             TimeFileRecord(20240512, 10, 4) +
                             TimeFileRecord(20240513, 10, 3) +         // no such race
                             TimeFileRecord(20240512, 10, 5).left(7);  // cut off
    ASSERT_TRUE(apply(bytes).ok);
    EXPECT_EQ(flag(1), 55);
    EXPECT_EQ(flag(2), 55);
    EXPECT_EQ(flag(3), 3);
    EXPECT_EQ(flag(4), 55);
    EXPECT_EQ(flag(5), 0);
    EXPECT_EQ(rowCount(core::RaceCardTable), 5);
    EXPECT_TRUE(m_messages.texts().isEmpty());
    // The file stays and marks the same races again next time.
    ASSERT_TRUE(apply(bytes).ok);
    EXPECT_EQ(flag(2), 55);
}

TEST_F(RetimingFileTest, DatesThatAreNoRaceDay) {
    struct Case {
        double date;
        bool decoded;
    };
    const Case cases[] = {{20240512.0, true}, {-1.0, false}, {1e12, false}, {std::nan(""), false}};
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTimeFileRecord(TimeFileRecord(c.date, 1, 1)).has_value(), c.decoded)
            << c.date;
    EXPECT_EQ(DecodeTimeFileRecord(TimeFileRecord(20240512.0, 200, 12))->venue, 200);
}

TEST_F(RetimingFileTest, EmptyOrMissingFileChangesNothing) {
    ASSERT_TRUE(apply({}).ok);
    ASSERT_TRUE(QFile::remove(dataPath()));
    // "Time.DAT" lies there but TIMEFILE.DDD does not: an empty list of races.
    EXPECT_TRUE(ApplyTimeFileFlags(contextFor(QStringLiteral("TIMEFILE.DDD"), dataPath())).ok);
    for (int raceNo = 1; raceNo <= 5; ++raceNo) EXPECT_NE(flag(raceNo), 55);
}

}  // namespace
}  // namespace ta::import::test
