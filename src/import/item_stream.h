#pragma once
// The maker's comma-item files (COMB.DAT, KAKURITU.DAT, TIME.DAT, …): a stream of items,
// CP932. An item ends at a comma or at a line end; blanks before an item are skipped; an
// item in double quotation marks is taken without them (anything between its closing mark
// and the next comma or line end is dropped); a comma right before a line end or the end of
// the file ends one more, empty item; blank lines hold no item. A record is the next N items
// wherever the lines break. There is no header line.

#include "import/pace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ta::import {

class ItemStream {
public:
    explicit ItemStream(QByteArray bytes);
    // The file's items; a missing or unreadable file holds none (isOpen() false). next()
    // yields through `pace` now and then and throws ReadCancelled when it says stop.
    static ItemStream fromFile(const QString& path, PaceHook pace = {});

    bool isOpen() const { return m_open; }
    // The next item, or nullopt when the stream holds no more.
    std::optional<QString> next();
    // The next n items. nullopt when not one item is left; a record cut off by the end of the
    // stream comes back with fewer than n items.
    std::optional<QStringList> record(int n);
    // 1-based line on which the item returned last began.
    int line() const { return m_itemLine; }

private:
    bool atLineEnd() const;
    void skipLineEnd();

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    bool m_open = true;
    bool m_afterComma = false;
    int m_line = 1;
    int m_itemLine = 0;
    Pacer m_pacer;
};

}  // namespace ta::import
