#include "reader_fixture.h"

#include "core/state/state.h"
#include "platform/text/text.h"

#include <QDir>
#include <QFile>

namespace ta::import::test {

ReaderFixture::ReaderFixture() {
    QDir(m_context.path()).mkpath(QStringLiteral("Work"));
    core::UnsupportedFileSeen = 0;
}

QString ReaderFixture::workPath(const QString& name) const {
    return QDir(m_context.path()).filePath(QStringLiteral("Work/") + name);
}

void ReaderFixture::writeBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(workPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(bytes);
}

void ReaderFixture::writeText(const QString& name, const QString& text) const {
    writeBytes(name, text::toCp932(text));
}

ReaderContext ReaderFixture::contextFor(const QString& name, const QString& path) {
    core::ImportFileName = name;
    return ReaderContext{path, name, FileKind::Unsupported, m_messages};
}

ReadResult ReaderFixture::read(const Reader& reader, const QString& name) {
    return reader(contextFor(name, workPath(name)));
}

ReadResult ReaderFixture::loadText(const Reader& reader, const QString& name, const QString& text) {
    writeText(name, text);
    return read(reader, name);
}

AtomicRead ReaderFixture::readAtomically(const Reader& reader, const QString& name, QString* why) {
    return ReadAtomically(reader, contextFor(name, workPath(name)), {}, why);
}

std::optional<QVariant> ReaderFixture::field(const std::unique_ptr<db::TableCursor>& cursor,
                                             std::initializer_list<QVariant> key,
                                             const char* name) {
    if (!cursor->seek(key)) return std::nullopt;
    return cursor->value(QString::fromUtf8(name));
}

qint64 ReaderFixture::rowCount(const std::unique_ptr<db::TableCursor>& cursor) {
    return cursor->recordCount();
}

}  // namespace ta::import::test
