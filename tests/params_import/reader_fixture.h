#pragma once
// A data folder with the three databases open and a Work folder, for calling one reader on
// a file made by the test, directly or inside the driver's transaction of a file.

#include "core/context/context.h"
#include "core_data.h"
#include "import/atomic_read.h"
#include "import/reader.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>

namespace ta::import::test {

class ReaderFixture : public ::testing::Test {
protected:
    ReaderFixture();

    QString workPath(const QString& name) const;
    // Writes a file into Work: bytes as given, or a text in CP932.
    void writeBytes(const QString& name, const QByteArray& bytes) const;
    void writeText(const QString& name, const QString& text) const;

    // Runs the reader on the Work file of that name as the driver hands it over.
    ReadResult read(const Reader& reader, const QString& name);
    // Writes the text into Work and runs the reader on it.
    ReadResult loadText(const Reader& reader, const QString& name, const QString& text);
    // The same inside one transaction per database, as the driver reads every file.
    AtomicRead readAtomically(const Reader& reader, const QString& name, QString* why = nullptr);
    ReaderContext contextFor(const QString& name, const QString& path);

    // A field of the row that the key finds on the cursor's 主キー; nullopt when no row.
    static std::optional<QVariant> field(const std::unique_ptr<db::TableCursor>& cursor,
                                         std::initializer_list<QVariant> key, const char* name);
    static qint64 rowCount(const std::unique_ptr<db::TableCursor>& cursor);

    ta::test::OpenedContext m_context;
    ui::ScriptedMessages m_messages;
};

}  // namespace ta::import::test
