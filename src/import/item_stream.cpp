/*
 * Splits a file held wholly in memory into comma items, one for each call of next(), which
 * record() gathers into groups. The read position, the line count and the pending-comma flag carry
 * over from call to call, so a record may start in the middle of a line.
 */
#include "import/item_stream.h"

#include "platform/text/text.h"

#include <QFile>

namespace ta::import {

ItemStream::ItemStream(QByteArray bytes) : m_bytes(std::move(bytes)) {
    // Old editors close a file with the end-of-file mark; nothing after it counts.
    const qsizetype mark = m_bytes.indexOf('\x1a');
    if (mark >= 0) m_bytes.truncate(mark);
}

ItemStream ItemStream::fromFile(const QString& path, PaceHook pace) {
    QFile file(path);
    ItemStream stream(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    stream.m_open = file.isOpen();
    stream.m_pacer = Pacer(std::move(pace));
    return stream;
}

bool ItemStream::atLineEnd() const {
    return m_pos < m_bytes.size() && (m_bytes[m_pos] == '\r' || m_bytes[m_pos] == '\n');
}

void ItemStream::skipLineEnd() {
    // CR LF counts as one line end, a lone CR or LF too. Callers make sure that m_pos is inside
    // the bytes.
    if (m_bytes[m_pos] == '\r' && m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n') ++m_pos;
    ++m_pos;
    ++m_line;
}

std::optional<QString> ItemStream::next() {
    // Stepping before the position moves means that a ReadCancelled thrown here loses no item.
    m_pacer.step();
    const qsizetype size = m_bytes.size();
    for (;;) {
        while (m_pos < size && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\t')) ++m_pos;
        if (m_pos >= size || atLineEnd()) {
            // A comma was read and nothing follows it on its line: "1,2,\n3" gives 1, 2, an empty
            // item and 3. Clearing the flag keeps the end of the file from giving empty items for
            // ever.
            if (m_afterComma) {
                m_afterComma = false;
                m_itemLine = m_line;
                if (m_pos < size) skipLineEnd();
                return QString();
            }
            if (m_pos >= size) return std::nullopt;
            skipLineEnd();  // a blank line
            continue;
        }
        break;
    }
    m_itemLine = m_line;
    QByteArray item;
    if (m_bytes[m_pos] == '"') {
        // A comma inside the marks belongs to the item: "A,B"x,5 gives A,B and then 5. A line end
        // closes the item even when the second mark is absent.
        const qsizetype start = ++m_pos;
        while (m_pos < size && m_bytes[m_pos] != '"' && !atLineEnd()) ++m_pos;
        item = m_bytes.mid(start, m_pos - start);
        if (m_pos < size && m_bytes[m_pos] == '"') ++m_pos;
        while (m_pos < size && m_bytes[m_pos] != ',' && !atLineEnd()) ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < size && m_bytes[m_pos] != ',' && !atLineEnd()) ++m_pos;
        item = m_bytes.mid(start, m_pos - start);
    }
    // CP932 trail bytes are never a comma, a quotation mark or a line end, so the bytes split
    // safely before they are decoded.
    m_afterComma = false;
    if (m_pos < size) {
        if (m_bytes[m_pos] == ',') {
            ++m_pos;
            m_afterComma = true;
        } else {
            skipLineEnd();
        }
    }
    return text::fromCp932(item);
}

std::optional<QStringList> ItemStream::record(int n) {
    QStringList items;
    // With n = 3, seven items come back as 3, 3 and 1, then nullopt; callers must check the size
    // before indexing.
    while (items.size() < n) {
        std::optional<QString> item = next();
        if (!item) break;
        items << *item;
    }
    if (items.isEmpty() && n > 0) return std::nullopt;
    return items;
}

}  // namespace ta::import
