#include "reader_run.h"

#include "core/state/state.h"

#include <QDir>
#include <QFile>

namespace ta::test::records {

import::ReadResult RunReader(const import::Reader& reader, import::FileKind kind,
                             const QString& name, const std::vector<QByteArray>& records,
                             ui::Messages& messages) {
    QDir data(core::DataDirectory);
    data.mkpath(QStringLiteral("Work"));
    const QString path = data.filePath(QStringLiteral("Work/") + name);
    QFile::remove(path);
    WriteRecordFile(path, records);
    const import::ReaderContext context{path, name, kind, messages};
    return reader(context);
}

import::ReadResult RunReader(const import::Reader& reader, import::FileKind kind,
                             const QString& name, const std::vector<Record>& records,
                             ui::Messages& messages) {
    std::vector<QByteArray> bytes;
    for (const Record& r : records) bytes.push_back(r.bytes());
    return RunReader(reader, kind, name, bytes, messages);
}

}  // namespace ta::test::records
