/*
 * Brings existing database files up to the declared schema and tries to mend damaged ones. The
 * upgrade opens its files once, sends the listed steps in order through ApplyUpgradeStep, counts
 * the results and closes the files. The repair is separate and opens each file for itself. A
 * db::Error from a step or from an index rebuild is caught on the spot, so the remaining work
 * still gets its turn.
 */
#include "upgrade.h"

#include "core/schema/schema.h"

#include <QFileInfo>
#include <map>
#include <memory>

namespace ta::core {

bool ApplyUpgradeStep(db::Database& database, const schema::UpgradeStep& step) {
    using schema::StepKind;
    switch (step.kind) {
        case StepKind::AddField:
            return database.addField(step.table, step.field);
        case StepKind::AddIndex:
            return database.addIndex(step.table, step.index);
        case StepKind::DropField:
            return database.dropField(step.table, step.field.name);
        case StepKind::DropTable:
            return database.dropTable(step.table);
        case StepKind::CreateTable: {
            // The step carries only the table's name; its fields come from the declared schema.
            // The step must therefore name a file and a table that are declared there.
            const db::TableDecl* table =
                schema::FindTable(*schema::SchemaForFile(step.fileName), step.table);
            const bool created = database.createTable(*table);
            return created;
        }
    }
    return false;
}

UpgradeOutcome UpgradeDatabaseSchema(const QString& dataDirectory,
                                     const DatabasePasswords& passwords) {
    UpgradeOutcome outcome;
    std::map<QString, std::unique_ptr<db::Database>> open;  // by file name; null: not opened
    for (DbFile f : {DbFile::System, DbFile::Race, DbFile::Votes}) {
        const QString path = FindInFolder(dataDirectory, DbFileName(f));
        auto database = std::make_unique<db::Database>();
        try {
            // This joins the path of a file that will not open; the error goes no further than the
            // catch below.
            if (!QFileInfo::exists(path)) throw db::Error(path);
            database->open(path, passwords.of(f));
        } catch (const db::Error&) {
            database.reset();
        }
        open[DbFileName(f)] = std::move(database);
    }
    for (const schema::UpgradeStep& step : schema::UpgradeSteps()) {
        // A step naming a file that was not opened above gets a null entry from the map and counts
        // as failed.
        db::Database* database = open[step.fileName].get();
        if (!database) {
            ++outcome.failed;
            continue;
        }
        // The try surrounds one step, so later steps on the same file still run after a refusal.
        try {
            if (ApplyUpgradeStep(*database, step))
                ++outcome.changed;
            else
                ++outcome.unchanged;
        } catch (const db::Error&) {
            ++outcome.failed;
        }
    }
    for (DbFile f : {DbFile::Race, DbFile::Votes, DbFile::System}) {
        if (auto& database = open[DbFileName(f)]) {
            // An error on closing is dropped and changes no count.
            try {
                database->close();
            } catch (const db::Error&) {
            }
        }
    }
    return outcome;
}

// These spellings are for the message only; files are found through DbFileName.
QString RepairFailedMessage(DbFile file) {
    const char* name = "";
    switch (file) {
        case DbFile::System:
            name = "qss.MDB";
            break;
        case DbFile::Race:
            name = "QMM.mdb";
            break;
        case DbFile::Votes:
            name = "qhh.MDB";
            break;
        case DbFile::Print:
            name = "qyy.mdb";
            break;
    }
    return QString::fromUtf8(name) + QStringLiteral("は、修復出来ませんでした");
}

bool RepairDatabaseFile(DbFile file, const QString& dataDirectory, const QString& password,
                        ui::Messages& messages) {
    const QString path = FindInFolder(dataDirectory, DbFileName(file));
    // Stays false for a missing file, which is reported without any attempt to open it.
    bool sound = false;
    if (QFileInfo::exists(path)) {
        sound = db::checkFile(path, password).ok;
        if (!sound) {
            // Damaged indexes are rebuilt from the rows; damaged pages are beyond repair.
            try {
                db::Database database;
                database.open(path, password);
                database.exec(QStringLiteral("REINDEX"));
                // The rebuild alone proves nothing: only a second check without findings makes the
                // file sound. If the close below throws, the result goes back to false.
                sound = database.integrityCheck().isEmpty();
                database.close();
            } catch (const db::Error&) {
                sound = false;
            }
        }
    }
    if (!sound) messages.info(RepairFailedMessage(file));
    return sound;
}

void RepairDatabaseFiles(const QString& dataDirectory, const DatabasePasswords& passwords,
                         ui::Messages& messages) {
    for (DbFile f : {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print})
        RepairDatabaseFile(f, dataDirectory, passwords.of(f), messages);
}

}  // namespace ta::core
