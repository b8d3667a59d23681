/*
 * Puts test records on disk as a work file and hands that file to a reader. Record objects are
 * first reduced to their bytes, so both kinds of input end in the same write. The file is written
 * while the context is being built, so it is complete and closed before the reader starts, and the
 * reader's result goes back unchanged.
 */
#include "reader_run.h"

#include "core/state/state.h"

#include <QDir>
#include <QFile>

namespace ta::test::records {

QString WriteWorkFile(const QString& name, const std::vector<QByteArray>& records) {
    QDir data(core::DataDirectory);
    // The file writer creates no folders, so Work has to exist before the path is opened.
    data.mkpath(QStringLiteral("Work"));
    const QString path = data.filePath(QStringLiteral("Work/") + name);
    QFile::remove(path);
    WriteRecordFile(path, records);
    return path;
}

QString WriteWorkFile(const QString& name, const std::vector<Record>& records) {
    std::vector<QByteArray> bytes;
    for (const Record& r : records) bytes.push_back(r.bytes());
    return WriteWorkFile(name, bytes);
}

import::ReadResult RunReader(const import::Reader& reader, import::FileKind kind,
                             const QString& name, const std::vector<QByteArray>& records,
                             ui::Messages& messages){
    const import::ReaderContext context{WriteWorkFile(name, records), name, kind, messages};
return reader(context);
}  // namespace ta::test::records

import::ReadResult RunReader(const import::Reader& reader, import::FileKind kind,
                             const QString& name, const std::vector<Record>& records,
                             ui::Messages& messages){
    const import::ReaderContext context{WriteWorkFile(name, records), name, kind, messages};
return reader(context);
}

}  // namespace ta::test::records
