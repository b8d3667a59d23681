/*
 * Runs a reader and turns its outcome, including exceptions, into Committed, Cancelled or Failed.
 * With Undo::OwnTransaction each open database gets a transaction before the reader starts;
 * otherwise the list stays empty and the commit loop does nothing. Unless the read is committed,
 * the shared cursors are reset after the transactions are gone.
 */
#include "import/atomic_read.h"

#include "core/context/context.h"
#include "platform/db/database.h"

#include <exception>
#include <memory>
#include <vector>

namespace ta::import {
namespace {

// Drops a pending edit before restoring the cursor's own index. The try is inside the loop, so one
// failing cursor does not keep the rest from being reset.
void resetSharedCursors() {
    for (const core::SharedCursor& shared : core::SharedCursors()) {
        db::TableCursor* cursor = shared.cursor->get();
        if (!cursor || !cursor->isOpen()) continue;
        try {
            if (cursor->editPending()) cursor->cancelUpdate();
            if (cursor->index().compare(shared.index, Qt::CaseInsensitive) != 0)
                cursor->setIndex(shared.index);
        } catch (const std::exception&) {
            // A cursor that cannot be set back is reported by its next user.
        }
    }
}

}  // namespace

AtomicRead ReadAtomically(const Reader& reader, const ReaderContext& context,
                          const std::function<bool()>& cancelRequested, QString* why,
                          bool* leftUnread, Undo undo) {
    std::vector<std::unique_ptr<db::Transaction>> transactions;
    ReadResult result;
    try {
        for (db::Database* database :
             {core::RaceDb.get(), core::SystemDb.get(), core::VotesDb.get()})
            if (undo == Undo::OwnTransaction && database && database->isOpen())
                transactions.push_back(std::make_unique<db::Transaction>(*database));
        result = reader(context);
        // Asks once more before the commit, so a late cancel still wins over a complete read; a
        // failed read stays Failed.
        if (result.ok && cancelRequested && cancelRequested()) throw ReadCancelled{};
        if (result.ok)
            for (auto& transaction : transactions) transaction->commit();
    } catch (const ReadCancelled&) {
        // Neither why nor leftUnread is written on this path.
        transactions.clear();
        resetSharedCursors();
        return AtomicRead::Cancelled;
    } catch (const db::Error& error) {
        result = ReadResult::bad(error.userText());
    } catch (const std::exception& error) {
        result = ReadResult::bad(QStringLiteral("処理中にエラーが発生しました（%1）")
                                     .arg(QString::fromUtf8(error.what())));
    }
    if (result.ok) {
        if (leftUnread) *leftUnread = result.leftUnread;
        return AtomicRead::Committed;
    }
    transactions.clear();
    resetSharedCursors();
    if (why) *why = result.why;
    return AtomicRead::Failed;
}

}  // namespace ta::import
