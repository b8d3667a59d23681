/*
 * Groups the items of a text file into records of a fixed item count and reads numbers from them
 * with strict checks. Anything unusable is thrown as MalformedFile with its place in the file, and
 * ReadMakerFile turns that into a bad result. Rows stored before the throw are not undone here.
 */
#include "import/readers/maker_records.h"

#include "platform/db/cursor.h"
#include "platform/text/text.h"

#include <cfloat>
#include <cmath>

namespace ta::import {

MalformedFile::MalformedFile(const QString& why)
    : std::runtime_error(why.toStdString()), m_why(why) {}

MakerRecord::MakerRecord(QStringList items, std::vector<int> lines)
    : m_items(std::move(items)), m_lines(std::move(lines)) {}

QString MakerRecord::where(int item) const {
    const int at = item < size() ? m_lines[size_t(item)] : line();
    return QStringLiteral("%1行目 %2番目の項目「%3」").arg(at).arg(item + 1).arg(text(item));
}

bool MakerRecord::isNumber(int item) const {
    return text::isNumeric(text(item));
}

int64_t MakerRecord::whole(int item, Range range) const {
    if (const std::optional<int64_t> number = FieldNumber(text(item), range)) return *number;
    throw MalformedFile(where(item) + (isNumber(item) ? QStringLiteral("は範囲外の数値です")
                                                      : QStringLiteral("は数値ではありません")));
}

float MakerRecord::single(int item) const {
    const std::optional<double> number = text::toNumber(text(item));
    if (!number) throw MalformedFile(where(item) + QStringLiteral("は数値ではありません"));
    // Checked before the cast, because converting a double beyond the range of float is undefined.
    if (std::fabs(*number) > FLT_MAX)
        throw MalformedFile(where(item) + QStringLiteral("は範囲外の数値です"));
    return static_cast<float>(*number);
}

std::optional<MakerRecord> NextMakerRecord(ItemStream& stream, int n) {
    QStringList items;
    std::vector<int> lines;
    while (items.size() < n) {
        std::optional<QString> item = stream.next();
        if (!item) break;
        items << *item;
        lines.push_back(stream.line());
    }
    if (items.isEmpty()) return std::nullopt;
    // No item at all is the normal end; a partial record is an error. With n = 5 and 12 items, two
    // records succeed and the third call reports 項目2/5.
    if (items.size() < n)
        throw MalformedFile(
            QStringLiteral("%1行目からの記録の途中でファイルが終わっています（項目%2/%3）")
                .arg(lines.front())
                .arg(items.size())
                .arg(n));
    return MakerRecord(std::move(items), std::move(lines));
}

ReadResult ReadMakerFile(const ReaderContext& context,
                         const std::function<void(ItemStream&)>& load) {
    ItemStream stream = ItemStream::fromFile(context.path, context.pace);
    try {
        load(stream);
    } catch (const MalformedFile& malformed) {
        return ReadResult::bad(malformed.why());
    } catch (const db::Error& error) {
        return ReadResult::bad(error.userText());
    }
    return ReadResult::good();
}

void StoreRecordRow(db::TableCursor& cursor, const MakerRecord& record) {
    try {
        cursor.update();
    } catch (const db::Error& error) {
        // A row still pending after the failure is dropped so that the cursor is not left in the
        // middle of an edit. The error is then rethrown with the record's line, which the database
        // error lacks.
        if (cursor.editPending()) cursor.cancelUpdate();
        throw MalformedFile(
            QStringLiteral("%1行目からの記録: %2").arg(record.line()).arg(error.userText()));
    }
}

}  // namespace ta::import
