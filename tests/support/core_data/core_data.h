#pragma once
// An opened database context for tests of the core: qss.mdb, qmm.mdb and qhh.mdb created
// from the schema in a temporary data folder, and the 47 shared cursors opened on them.

#include "core/context/context.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace ta::test {

class OpenedContext {
public:
    OpenedContext();
    ~OpenedContext();
    OpenedContext(const OpenedContext&) = delete;
    OpenedContext& operator=(const OpenedContext&) = delete;
    QString path() const { return m_path; }

private:
    // The data folder sits inside a private folder of its own, so a test can check that
    // nothing lands beside it while other tests work in the shared temporary folder.
    QTemporaryDir m_outer;
    QString m_path;
};

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

// Adds one row through a shared cursor; the cursor keeps its position.
void AddRow(const std::unique_ptr<db::TableCursor>& cursor, Fields fields);

}  // namespace ta::test
