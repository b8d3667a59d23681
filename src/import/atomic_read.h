#pragma once
// One file read as one unit: a transaction on each open database around the reader, committed
// only when the reader returns ok and the user has not pressed 中断 meanwhile. Or, inside a
// transaction whose owner undoes the whole of it on a failure, no transaction of its own.

#include "import/reader.h"

#include <functional>

namespace ta::import {

// Who undoes a file that fails: its own transaction (a savepoint inside an open one), or the
// owner of the open transaction, which rolls all of it back (the savepoint's journal of every
// page the file touches is the dearest part of a large file's read).
enum class Undo { OwnTransaction, ByCaller };

enum class AtomicRead {
    Committed,
    Failed,     // the reader returned bad or threw; nothing it wrote is kept, *why says what
    Cancelled,  // 中断 was pressed while it read; nothing it wrote is kept
};

// `cancelRequested` is asked once, after the reader returns ok (may be empty). After a
// failure or a cancel the shared cursors lose their pending edits and are set back to their
// own index, as a reader that stopped half-way may have left them. A reader stopped by its
// pace hook (ReadCancelled) is cancelled too. *leftUnread: the committed reader left the
// rest of its file on purpose.
AtomicRead ReadAtomically(const Reader& reader, const ReaderContext& context,
                          const std::function<bool()>& cancelRequested, QString* why,
                          bool* leftUnread = nullptr, Undo undo = Undo::OwnTransaction);

}  // namespace ta::import
