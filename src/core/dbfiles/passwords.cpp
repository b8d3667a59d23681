/*
 * Generates, stores and reads back the passwords that the database files are opened with.
 * LoadOrCreatePasswords reads an existing settings file, and generates a new set only when the
 * folder has neither settings nor databases. Its callers get a password for every file or an
 * exception, never a partial set.
 */
#include "passwords.h"

#include "platform/files/owner_only.h"
#include "platform/files/system_reason.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace ta::core {
namespace {

// Every character drawn alone from 36, without bias (bounded() rejects the remainder).
QString RandomPassword(QRandomGenerator& random) {
    static constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < kPasswordLength; ++i) s += QChar(kAlphabet[random.bounded(36)]);
    return s;
}

// This order is the order in which passwords are drawn and written. The place in byFile comes from
// the DbFile value instead, so the two need not agree.
constexpr std::array kFiles = {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print};

bool AnyDatabaseFile(const QString& dataDirectory) {
    for (DbFile f : kFiles)
        if (QFileInfo::exists(FindInFolder(dataDirectory, DbFileName(f)))) return true;
    return false;
}

}  // namespace

DatabasePasswords GeneratePasswords(QRandomGenerator& random) {
    DatabasePasswords p;
    for (DbFile f : kFiles) p.byFile[size_t(f)] = RandomPassword(random);
    return p;
}

void WritePasswords(const QString& dataDirectory, const DatabasePasswords& passwords) {
    const QString path = QDir(dataDirectory).filePath(kInstallSettingsFile);
    // LoadOrCreatePasswords reads this format back: lines starting with # are skipped, the others
    // are name=password.
    QByteArray text = "# Turfalmanac installation settings: the database passwords.\n";
    for (DbFile f : kFiles) text += DbFileName(f).toUtf8() + '=' + passwords.of(f).toUtf8() + '\n';
    // Narrowed before anything is written into it.
    if (const auto reason =
            files::WriteWholeFile(path, text, files::Placing::Replace, files::Access::OwnerOnly))
        throw InstallSettingsError(
            QStringLiteral("%1に書き込めませんでした（%2）").arg(path, *reason));
}

DatabasePasswords LoadOrCreatePasswords(const QString& dataDirectory) {
    const QString path = FindInFolder(dataDirectory, kInstallSettingsFile);
    QFile file(path);
    if (!file.exists()) {
        // Fresh passwords would not open databases encrypted with the lost ones, so nothing is
        // generated here.
        if (AnyDatabaseFile(dataDirectory))
            throw InstallSettingsError(
                QStringLiteral("%1がありません（データベースファイルはあります）").arg(path));
        const DatabasePasswords fresh = GeneratePasswords();
        // Written before they are returned: if the write throws, no caller has yet encrypted a
        // file with passwords that are stored nowhere.
        WritePasswords(dataDirectory, fresh);
        return fresh;
    }
    files::NarrowToOwner(path);
    const auto unreadable = [&](int error) {
        return InstallSettingsError(
            QStringLiteral("%1を読み込めませんでした（%2）").arg(path, files::SystemReason(error)));
    };
    // Qt refuses to open a folder without a reason of the system's.
    if (QFileInfo(path).isDir()) throw unreadable(EISDIR);
    if (!file.open(QIODevice::ReadOnly)) throw unreadable(errno);
    DatabasePasswords p;
    std::array<bool, 4> seen{};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Only the first = separates, so "name=a=b" gives the password "a=b". A line with no = or
        // nothing before it is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        for (DbFile f : kFiles) {
            if (key.compare(DbFileName(f), Qt::CaseInsensitive) == 0) {
                // When a name is repeated, the last line wins, even if its value is empty.
                p.byFile[size_t(f)] = line.mid(eq + 1).trimmed();
                seen[size_t(f)] = true;
            }
        }
    }
    for (DbFile f : kFiles)
        if (!seen[size_t(f)] || p.of(f).isEmpty())
            throw InstallSettingsError(
                QStringLiteral("%1に%2のパスワードがありません").arg(path, DbFileName(f)));
    return p;
}

}  // namespace ta::core
