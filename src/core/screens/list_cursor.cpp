/*
 * Wraps one shared row snapshot so that several holders can step through it and still call it
 * safely once the rows are gone. The queries and moves test m_rows first and fall back to empty
 * answers or do nothing. A move that reaches the snapshot ends in notifyMoved(), which emits the
 * position read back from the rows. Release is one-way: nothing here sets m_rows again.
 */
#include "core/screens/list_cursor.h"

#include "platform/db/snapshot.h"

namespace ta::core {

ListCursor::ListCursor(std::shared_ptr<db::Snapshot> rows, QObject* parent)
    : QObject(parent), m_rows(std::move(rows)) {}

ListCursor::~ListCursor() {
    release();
}

void ListCursor::release() {
    if (!m_rows) return;
    // The rows go before the signal, so a slot that asks back already sees a released cursor, and
    // a nested release() returns at the check above.
    m_rows.reset();
    emit released();
}

int ListCursor::recordCount() const {
    return m_rows ? m_rows->recordCount() : 0;
}

int ListCursor::position() const {
    return m_rows ? m_rows->position() : 0;
}

bool ListCursor::bof() const {
    return !m_rows || m_rows->bof();
}
bool ListCursor::eof() const {
    return !m_rows || m_rows->eof();
}

bool ListCursor::hasPrevious() const {
    return m_rows && !m_rows->bof() && !m_rows->eof() && m_rows->position() > 0;
}

bool ListCursor::hasNext() const {
    return m_rows && !m_rows->bof() && !m_rows->eof() &&
           m_rows->position() + 1 < m_rows->recordCount();
}

void ListCursor::notifyMoved() {
    emit moved(position());
}

void ListCursor::moveFirst() {
    if (!m_rows) return;
    m_rows->moveFirst();
    notifyMoved();
}

void ListCursor::moveLast() {
    if (!m_rows) return;
    m_rows->moveLast();
    notifyMoved();
}

void ListCursor::moveNext() {
    // The last row may still step onto EOF: with 3 rows, position 2 passes, while position 3
    // returns without a signal.
    if (!m_rows || m_rows->position() >= m_rows->recordCount()) return;
    m_rows->moveNext();
    notifyMoved();
}

void ListCursor::movePrevious() {
    if (!m_rows || m_rows->position() < 0) return;
    m_rows->movePrevious();
    notifyMoved();
}

void ListCursor::setPosition(int row) {
    if (!m_rows || row < 0 || row >= m_rows->recordCount()) return;
    m_rows->setPosition(row);
    notifyMoved();
}

QVariant ListCursor::value(const QString& field) const {
    if (!m_rows || m_rows->bof() || m_rows->eof() || m_rows->columnIndex(field) < 0) return {};
    return m_rows->value(field);
}

void ReleaseListCursor(std::shared_ptr<ListCursor>& global) {
    if (global) global->release();
    global.reset();
}

}  // namespace ta::core
