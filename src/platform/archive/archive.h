#pragma once
// LHA archive extraction over liblhasa: every file of an archive, flat, into one folder.
// Entry names lose their paths; directories and symbolic links are skipped; a damaged
// archive, or one with two entries of one final name, writes nothing (all files are staged
// and only renamed in once all of them check).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace ta::archive {

enum class ExtractStatus {
    Ok,
    BadCommand,   // the command text could not be parsed
    CannotRun,    // the extractor cannot handle the archive (e.g. a method liblhasa lacks)
    BadArchive,   // missing, unreadable, truncated or corrupt archive (header, decoder, CRC)
    TargetError,  // the target folder is missing or a file could not be written into it
};

// An entry that was not written: a directory, a symbolic link, a name that is refused.
struct SkippedEntry {
    QString name;  // as stored, for messages; liblhasa's form when the stored one is empty
    QString reason;
};

struct ExtractResult {
    ExtractStatus status = ExtractStatus::Ok;
    QString error;                // what went wrong, naming the archive or entry; empty when Ok
    QStringList files;            // names written into the target, in archive order, no repeats
    QList<SkippedEntry> skipped;  // in archive order

    bool ok() const { return status == ExtractStatus::Ok; }
    // The old archive library's "not there" case: the caller shows its missing-library message.
    bool cannotRun() const { return status == ExtractStatus::CannotRun; }
};

// Extracts every file of `archivePath` into the existing folder `targetDir`. Files of the
// same name already there are replaced; nothing else in the folder is touched.
ExtractResult extract(const QString& archivePath, const QString& targetDir);

// ---- Extraction as the import calls it ----

struct UnlhaCommand {
    QString archivePath;
    QString targetDir;
};

// Parses "e -n \"archive\" \"target\"": a command "e", switches "-n", then the archive and the
// target folder, each in double quotation marks (blanks allowed inside) or bare.
std::optional<UnlhaCommand> parseUnlhaCommand(QStringView command, QString* error = nullptr);

// Extracts the archive into the folder. Paths are matched as the Windows file system did,
// without regard to case, when the exact spelling does not exist ("WORK" finds "Work").
ExtractResult Unlha(const UnlhaCommand& command);

// Parses and runs a command text as above. Never starts a shell.
ExtractResult Unlha(QStringView command);

}  // namespace ta::archive
