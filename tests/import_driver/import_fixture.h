#pragma once
// A data folder with the three databases open, a Down folder for archives and stub readers
// that log what they were handed, for driving the import headless.

#include "core/context/context.h"
#include "core/state/state.h"
#include "core_data.h"
#include "import/driver.h"
#include "lha_writer.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

namespace ta::import::test {

class ImportFixture : public ::testing::Test {
protected:
    ImportFixture();

    // An archive in Down holding files of these names (contents: the name).
    void makeArchive(const QString& archive, const QStringList& files);
    // A file of these bytes in Down (a damaged or odd archive).
    void writeDownFile(const QString& name, const QByteArray& bytes);
    // Every kind gets a reader that logs "read:<name>" and checks what it was handed;
    // `extra` runs inside it.
    void registerAll(std::function<ReadResult(const ReaderContext&)> extra = {});
    void registerKind(FileKind kind, std::function<ReadResult(const ReaderContext&)> extra = {});
    ImportReport run(const QStringList& archives, bool deleteArchives = false);

    QString work() const { return WorkFolder(); }
    QStringList workFiles() const { return QDir(work()).entryList(QDir::Files | QDir::Hidden); }
    bool inDown(const QString& name) const { return QFile::exists(m_down + u'/' + name); }
    // Adds a weather code row in qmm.mdb and a votes row in qhh.mdb (the reader's writes).
    static void writeRows(int code);
    static bool weatherRow(int code);
    static bool votesRow(int code);

    ta::test::OpenedContext m_context;
    QString m_down;
    ui::ScriptedMessages m_messages;
    ImportServices m_services;
    QStringList m_log;
};

}  // namespace ta::import::test
