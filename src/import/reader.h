#pragma once
// What a reader of one kind of file is: a function from the file to ok or bad.
//
// The import driver calls a reader once per extracted file of its kind, with
//   - context.path: the file in the Work folder (for the re-timing reader: TIMEFILE.DDD of the
//     data folder). The file may be missing (a leftover of a cancelled import): a missing file
//     holds no records, so the reader reads nothing and returns ok;
//   - context.name: the file's name as extracted (also in core::ImportFileName);
//   - context.kind: its kind (the pool odds reader tells final from interim odds by it);
//   - context.messages: for every message box the reader or its conversions show;
//   - context.pace: handed to the record and item readers (pace.h), which yield through it
//     and stop the read when 中断 was pressed.
// The reader writes through the open databases and the shared table cursors of the database
// context (core/context/context.h: core::RaceDb, core::ResultTable, ...). The driver holds
// one transaction on each open database around the call: whatever the reader writes is
// committed only when it returns ok, and rolled back when it returns bad, throws, or the
// user pressed 中断 meanwhile; so a reader never undoes its own writes. After a failure the
// driver cancels pending edits of the shared cursors and sets each back to its own index.
//
// A reader returns ReadResult::bad(why) for a file it cannot read to its end (the driver
// reports it with the file's name and goes on with the next file); a single bad record that
// the reader skips with its own message is not a bad file. A thrown exception counts as bad
// with its text. A reader that leaves the rest of its file unread on purpose (the JRDB
// readers) says so in its result (leftUnread), so that the archive is kept.
//
// Shared tools for readers: record_file.h (fixed-length records), item_stream.h (the maker's
// comma-item files), text_cleanup.h (the name clean-ups), platform/text/text.h (CP932
// fields, numbers).

#include "import/file_kinds.h"
#include "import/pace.h"

#include <QString>
#include <functional>
#include <map>

namespace ta::ui {
class Messages;
}

namespace ta::import {

struct ReaderContext {
    QString path;
    QString name;
    FileKind kind = FileKind::Unsupported;
    ui::Messages& messages;
    PaceHook pace = {};
};

struct ReadResult {
    bool ok = true;
    QString why;  // for a bad file: what was wrong, shown under the file's name
    // Read to a point and the rest left on purpose: what was read is kept, the archive too.
    bool leftUnread = false;

    static ReadResult good() { return {}; }
    static ReadResult bad(QString why) { return {false, std::move(why)}; }
    static ReadResult partly() { return {true, QString(), true}; }
};

using Reader = std::function<ReadResult(const ReaderContext&)>;

// The reader of each kind. A kind with no reader is reported like a name of no kind.
class ReaderRegistry {
public:
    void add(FileKind kind, Reader reader) { m_readers[kind] = std::move(reader); }
    const Reader* find(FileKind kind) const {
        auto it = m_readers.find(kind);
        return it == m_readers.end() ? nullptr : &it->second;
    }
    // The re-timing reader (TIMEFILE.DDD of the data folder), run before the analysis.
    void setRetimingReader(Reader reader) { m_retiming = std::move(reader); }
    const Reader* retimingReader() const { return m_retiming ? &m_retiming : nullptr; }

private:
    std::map<FileKind, Reader> m_readers;
    Reader m_retiming;
};

// Every reader of the program (standard_readers.cpp): the registry the import dialog uses.
ReaderRegistry StandardReaders();

}  // namespace ta::import
