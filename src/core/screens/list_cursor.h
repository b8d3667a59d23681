#pragma once
// The open rows of a list (race list, horse list, statistics rows, calendar days) shared by
// the list's grid and by the windows it opened: one current row that any of them moves.
//
// The shared global (RaceListRecordset, …) owns the cursor; a window that steps through it
// keeps a QPointer and listens to released(). A cursor is released when the list is filled
// again or re-sorted (a new cursor replaces it), when the list closes, and when the
// compaction lets go of the search holds; after that it reads as empty and moves do nothing,
// so a window still holding it disables its 前/次 instead of failing.

#include <QObject>
#include <QVariant>
#include <memory>

namespace ta::db {
class Snapshot;
}

namespace ta::core {

class ListCursor : public QObject {
    Q_OBJECT
public:
    // Takes the rows as opened (position: their first row).
    explicit ListCursor(std::shared_ptr<db::Snapshot> rows, QObject* parent = nullptr);
    ~ListCursor() override;  // releases first

    bool isReleased() const { return !m_rows; }
    // The rows themselves, for a grid bound to them; null once released.
    const std::shared_ptr<db::Snapshot>& rows() const { return m_rows; }

    int recordCount() const;
    // 0-based current row; -1 before the first, recordCount() after the last (0 once released).
    int position() const;
    bool bof() const;
    bool eof() const;
    // Whether a step back or forward from the current row would stay on a row: what 前/次
    // enable by.
    bool hasPrevious() const;
    bool hasNext() const;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void setPosition(int row);  // a row outside the rows does nothing

    // A field of the current row; an invalid QVariant at BOF/EOF, for an unknown name or
    // once released.
    QVariant value(const QString& field) const;

    // Lets go of the rows and tells every holder; a second release does nothing.
    void release();

signals:
    // After every move, with the new position (also onto BOF/EOF).
    void moved(int position);
    void released();

private:
    void notifyMoved();

    std::shared_ptr<db::Snapshot> m_rows;
};

// Releases the cursor a shared global holds and empties the global.
void ReleaseListCursor(std::shared_ptr<ListCursor>& global);

}  // namespace ta::core
