#pragma once
// The four database passwords: installation settings kept in a file of the data folder that
// only its owner may read. A new data folder gets four random passwords, written before any
// database file is created; an existing settings file keeps its passwords whatever their
// shape. Nothing here logs or shows them.

#include "core/context/db_files.h"

#include <QRandomGenerator>
#include <QString>
#include <array>
#include <stdexcept>

namespace ta::core {

// The installation settings file, in the data folder.
inline const QString kInstallSettingsFile = QStringLiteral("installation.ini");

class InstallSettingsError : public std::runtime_error {
public:
    explicit InstallSettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct DatabasePasswords {
    std::array<QString, 4> byFile;  // indexed by DbFile
    const QString& of(DbFile file) const { return byFile[size_t(file)]; }
};

// Four new passwords of lower-case letters and digits, each of kPasswordLength characters:
// more than 128 bits of randomness, too many keys to try offline.
inline constexpr int kPasswordLength = 26;  // 36^26 > 2^134

DatabasePasswords GeneratePasswords(QRandomGenerator& random = *QRandomGenerator::system());

// Reads the passwords from the data folder's settings file (and narrows its mode to the owner
// when it was wider). When the file is missing and no database file lies in the folder, it
// generates the passwords and writes the file with mode 0600. A missing file beside existing
// database files, or a file without all four passwords, throws InstallSettingsError.
DatabasePasswords LoadOrCreatePasswords(const QString& dataDirectory);

// Writes the settings file anew (mode 0600, replaced atomically); throws InstallSettingsError.
void WritePasswords(const QString& dataDirectory, const DatabasePasswords& passwords);

}  // namespace ta::core
