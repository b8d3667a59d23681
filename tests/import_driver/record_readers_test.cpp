/*
 * Checks the two ways import files are taken apart: RecordFile cuts fixed-length records out of a
 * file, and ItemStream splits comma-separated text into items or groups of items. Both hand out
 * one piece per call of next() and an empty optional at the end, and both can be cancelled by a
 * pace hook, which surfaces as a ReadCancelled exception. Most tests are tables of input bytes
 * against the pieces expected, with the case's name printed on failure.
 */
#include "import/item_stream.h"
#include "import/record_file.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace ta::import {
namespace {

// Record i of a test file: its number in five digits, padded with 'x' to the length.
QByteArray numbered(int i, int length) {
    // For example, record 7 at length 12 is "00007xxxxxxx". The number makes a shifted or skipped
    // record show up as a plain mismatch. Lengths under 5 would not be honoured, as the padding
    // never cuts.
    return QByteArray::number(i).rightJustified(5, '0').leftJustified(length, 'x');
}

class RecordFileTest : public ::testing::Test {
protected:
    // Every call reuses the same path and truncates it, so a RecordFile from an earlier call must
    // be done before the next one. The QFile closes on return, which puts the bytes on disk before
    // the reader opens the path.
    QString write(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("QRV_TEST.QD2"));
        QFile file(path);
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

// Files without line ends (our own binary ones) are cut into records by length alone.
TEST_F(RecordFileTest, RecordsByLength) {
    struct Case {
        const char* what;
        QByteArray tail;  // bytes after three whole records
        int records;      // records next() gives
        bool lastComplete;
    };
    // Three records of 12 bytes make 36, and the tail starts at byte 36. Real leftover bytes, even
    // a single "0", come back as a fourth, incomplete record; a line end, an end-of-file mark or
    // NUL padding counts as the end of the file and gives no record.
    const Case cases[] = {
        {"exact", "", 3, true},
        {"short last record", "00004ab", 4, false},
        {"one byte over", "0", 4, false},
        {"line end after the last record", "\r\n", 3, true},
        {"end-of-file mark", "\x1a", 3, true},
        {"NUL padding", QByteArray(5, '\0'), 3, true},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        for (int i = 1; i <= 3; ++i) bytes += numbered(i, 12);
        RecordFile file(write(bytes + c.tail), 12, {}, Alignment::None);
        ASSERT_TRUE(file.isOpen()) << c.what;
        int count = 0;
        QByteArray last;
        while (std::optional<QByteArray> record = file.next()) {
            ++count;
            EXPECT_EQ(file.recordNumber(), count) << c.what;
            // A fourth record is the tail itself and does not follow the numbered pattern.
            if (count <= 3) {
                EXPECT_EQ(*record, numbered(count, 12)) << c.what;
            }
            last = *record;
        }
        EXPECT_EQ(count, c.records) << c.what;
        // next() hands out a short last record like any other, so complete() is the way to tell it
        // from a whole one.
        EXPECT_EQ(file.complete(last), c.lastComplete) << c.what;
        EXPECT_FALSE(file.next()) << c.what;
    }
}

// Record i ending in `end`, `length` bytes in all.
QByteArray ended(int i, int length, const QByteArray& end) {
    // The ending counts towards the length: record 2 at length 10 with CR LF is "00002xxx" plus
    // the two end bytes.
    return numbered(i, length - int(end.size())) + end;
}

// The service ends each record with CR LF: a record that lost two bytes or gained two shifts
// every record after it, a last one cut short is lost; the file stops being read there,
// whichever record it is.
TEST_F(RecordFileTest, LostAlignmentStopsTheFile) {
    struct Case {
        const char* what;
        std::vector<QByteArray> records;
        int records_read;  // records next() gives
        int misaligned;    // misalignedRecord()
    };
    const QByteArray crlf = "\r\n";
    // Worked example, second record two bytes short: bytes 12 to 23 are "00002xxx", CR LF and the
    // "00" of record 3. They do not end in CR LF, so one record has been given and record 2 is the
    // misaligned one. A stray "0" after two whole records is reported as record 3, but a line end
    // and end-of-file mark there are no error.
    const Case cases[] = {
        {"whole file", {ended(1, 12, crlf), ended(2, 12, crlf), ended(3, 12, crlf)}, 3, 0},
        {"second record two bytes short",
         {ended(1, 12, crlf), ended(2, 10, crlf), ended(3, 12, crlf), ended(4, 12, crlf)},
         1,
         2},
        {"second record two bytes long",
         {ended(1, 12, crlf), ended(2, 14, crlf), ended(3, 12, crlf)},
         1,
         2},
        {"last record two bytes short",
         {ended(1, 12, crlf), ended(2, 12, crlf), ended(3, 10, crlf)},
         2,
         3},
        {"first record two bytes short",
         {ended(1, 10, crlf), ended(2, 12, crlf), ended(3, 12, crlf)},
         0,
         1},
        {"first record two bytes long",
         {ended(1, 14, crlf), ended(2, 12, crlf), ended(3, 12, crlf)},
         0,
         1},
        {"records without line ends", {ended(1, 12, "ab"), ended(2, 12, "ab")}, 0, 1},
        {"a first record without its line end",
         {ended(1, 12, "ab"), ended(2, 12, crlf), ended(3, 12, "cd")},
         0,
         1},
        {"one byte after the last record", {ended(1, 12, crlf), ended(2, 12, crlf), "0"}, 2, 3},
        {"a line end and the end-of-file mark after the last record",
         {ended(1, 12, crlf), ended(2, 12, crlf), "\r\n\x1a"},
         2,
         0},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        for (const QByteArray& record : c.records) bytes += record;
        // Without an alignment argument the line ends are checked, unlike the Alignment::None used
        // for the binary files.
        RecordFile file(write(bytes), 12);
        int count = 0;
        while (file.next()) ++count;
        EXPECT_EQ(count, c.records_read) << c.what;
        // Records count from 1, which leaves 0 free to mean that nothing was misaligned.
        EXPECT_EQ(file.misalignedRecord(), c.misaligned) << c.what;
        EXPECT_EQ(file.result().ok, c.misaligned == 0) << c.what;
        if (c.misaligned) {
            // The reason given has to name the record, so that the user can find the damage.
            EXPECT_TRUE(file.result().why.contains(QString::number(c.misaligned))) << c.what;
        }
        EXPECT_FALSE(file.next()) << c.what;
    }
}

// The pace hook is asked only once the interval has passed, and a stop ends the read.
TEST_F(RecordFileTest, PaceHookYieldsAndStops) {
    QByteArray bytes;
    for (int i = 1; i <= 3000; ++i) bytes += numbered(i, 12);
    int asked = 0;
    // This hook counts its calls and never asks to stop.
    RecordFile quick(
        write(bytes), 12, [&] { return ++asked, false; }, Alignment::None);
    int count = 0;
    while (quick.next()) ++count;
    EXPECT_EQ(count, 3000);
    // Only an upper bound: how often the interval passes depends on the machine's speed, but the
    // hook may be asked at most once in kStepsPerCheck records.
    EXPECT_LE(asked, 3000 / int(Pacer::kStepsPerCheck));

    asked = 0;
    // Lets the first call pass and stops at the second, so the read must go on after a "no" and
    // end after a "yes".
    RecordFile slow(
        write(bytes), 12, [&] { return ++asked >= 2; }, Alignment::None);
    count = 0;
    EXPECT_THROW(
        {
            while (slow.next()) {
                // Sleeps on the first record of each group of kStepsPerCheck, so the interval has
                // run out when the next check comes. This needs kStepsPerCheck to be above 1,
                // since a remainder of division by 1 is never 1.
                if (++count % int(Pacer::kStepsPerCheck) == 1)
                    QThread::msleep(Pacer::kIntervalMs + 5);  // a long stretch of work
            }
        },
        ReadCancelled);
    EXPECT_EQ(asked, 2);
    EXPECT_LT(count, 3000);
}

// The same cancelling through ItemStream, whose hook reads a flag that the loop sets after 100
// items.
TEST(ItemStream, PaceHookStopsAStream) {
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i) bytes += QByteArray::number(i) + ',';
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("COMB.DAT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // `file` stays in scope while the stream reads the same path, so it has to be closed here to
    // get its buffered bytes onto disk.
    file.close();
    bool stop = false;
    ItemStream paced = ItemStream::fromFile(path, [&] { return stop; });
    int items = 0;
    EXPECT_THROW(
        {
            while (paced.next()) {
                // The stop need not take effect at once; further items may come before the next
                // check, so the test asks only that the stream ends before all 2000.
                if (++items == 100) {
                    stop = true;
                    QThread::msleep(Pacer::kIntervalMs + 5);
                }
            }
        },
        ReadCancelled);
    EXPECT_LT(items, 2000);
}

// Neither case is an exception: a caller that just loops on next() sees no records, and isOpen()
// is what reveals a missing file.
TEST_F(RecordFileTest, MissingOrEmptyFileHoldsNoRecords) {
    RecordFile missing(m_dir.filePath(QStringLiteral("none.QD2")), 10);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.next());
    RecordFile empty(write(QByteArray()), 10);
    EXPECT_FALSE(empty.next());
}

TEST(ItemStream, Items) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList items;
    };
    // Blanks are dropped before an item but kept after it, so "2 " keeps its own. A comma always
    // promises another item, even at a line end or at the end of the text: "1,", a line end and
    // "2," give four items, two of them empty. In the CP932 case the second byte of ソ is 0x5C, the
    // ASCII backslash, and must stay part of the character.
    const Case cases[] = {
        {"commas and line ends", "1,2,3\r\n4,5\r\n", {"1", "2", "3", "4", "5"}},
        {"LF only and no final line end", "a,b\nc", {"a", "b", "c"}},
        {"blanks before an item skipped", "  1,\t 2 ,3", {"1", "2 ", "3"}},
        {"quoted items without the quotes", "\"a,b\", \"c\"\r\n\"\"", {"a,b", "c", ""}},
        {"text after a closing quote dropped", "\"ab\"cd,e", {"ab", "e"}},
        {"empty items between commas", "1,,3", {"1", "", "3"}},
        {"comma at a line end ends an empty item", "1,\r\n2,", {"1", "", "2", ""}},
        {"blank lines hold no item", "1\r\n\r\n  \r\n2\r\n\r\n", {"1", "2"}},
        {"CP932 names", QByteArray("\"\x93\x8c\x8b\x9e\",\x83\x5c\x83\x8d"), {"東京", "ソロ"}},
        {"end-of-file mark",
         "1,2\r\n\x1a"
         "3",
         {"1", "2"}},
        {"empty stream", "", {}},
    };
    for (const Case& c : cases) {
        ItemStream stream(c.bytes);
        QStringList got;
        while (std::optional<QString> item = stream.next()) got << *item;
        EXPECT_EQ(got, c.items) << c.what;
    }
}

// record(n) collects n items and pays no heed to line ends.
TEST(ItemStream, RecordsSpanLines) {
    ItemStream stream(text::toCp932(u"\"東\",1,2\r\n3\r\n\"西\",4\r\n5,6\r\n\"南\",7"));
    EXPECT_EQ(stream.record(4), QStringList({"東", "1", "2", "3"}));
    // The fourth item of the first record stands on the second line.
    EXPECT_EQ(stream.line(), 2);
    EXPECT_EQ(stream.record(4), QStringList({"西", "4", "5", "6"}));
    // The file ends inside a record: what there is comes back, shorter.
    EXPECT_EQ(stream.record(4), QStringList({"南", "7"}));
    // Only now is the result empty; the call before gave two items instead of four, so a caller
    // has to check the size as well.
    EXPECT_FALSE(stream.record(4));
}

TEST(ItemStream, MissingFileHoldsNoItems) {
    QTemporaryDir dir;
    ItemStream stream = ItemStream::fromFile(dir.filePath(QStringLiteral("COMB.DAT")));
    EXPECT_FALSE(stream.isOpen());
    EXPECT_FALSE(stream.next());
}

}  // namespace
}  // namespace ta::import
