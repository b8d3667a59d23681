#include "import/driver.h"

#include "core/context/compaction.h"
#include "core/context/context.h"
#include "core/context/db_files.h"
#include "core/state/state.h"
#include "import/atomic_read.h"
#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "platform/files/owner_only.h"
#include "platform/ui/forwarding_messages.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>
#include <vector>

namespace ta::import {
namespace {

const QString kCancelled = QStringLiteral("処理は中断されました");
const QString kNoExtractor = QStringLiteral("UNLHA.DLLがありません");

// What the listing sees of a folder: every ordinary file, dot-named ones too (an archive
// may bring them; they are reported and removed like any other), never folders or links.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::NoDotAndDotDot,
        QDir::Name);
}

const QString kUnsupported = QStringLiteral("はｻﾎﾟｰﾄされていないﾌｧｲﾙ名です。読み飛ばします");

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The files of an archive in one transaction on each open database. A file is read without a
// savepoint of its own: a bad or cancelled one rolls the whole group back, and the files read
// before it are read again (ImportRun::undoFile). The files read leave Work only once the
// group is committed, so they are still there to be read again.
struct GroupFile {
    QString name, path;
    FileKind kind;
};

class FileGroup {
public:
    void begin() {
        for (db::Database* database :
             {core::RaceDb.get(), core::SystemDb.get(), core::VotesDb.get()})
            if (database && database->isOpen())
                m_open.push_back(std::make_unique<db::Transaction>(*database));
    }
    void add(const GroupFile& file) { m_files.push_back(file); }
    // Undoes everything the group wrote; the files it held, to be read again.
    std::vector<GroupFile> rollback() {
        m_open.clear();
        return std::exchange(m_files, {});
    }
    // Commits and empties the group; the names of the files it lost, and why.
    std::pair<QStringList, QString> end() {
        QString why;
        try {
            for (auto& transaction : m_open) transaction->commit();
        } catch (const db::Error& error) {
            why = error.userText();
        } catch (const std::exception& error) {
            why = QStringLiteral("処理中にエラーが発生しました（%1）")
                      .arg(QString::fromUtf8(error.what()));
        }
        m_open.clear();
        QStringList names;
        for (const GroupFile& file : m_files) {
            QFile::remove(file.path);
            if (!why.isEmpty()) names << file.name;
        }
        m_files.clear();
        return {names, why};
    }

private:
    std::vector<std::unique_ptr<db::Transaction>> m_open;
    std::vector<GroupFile> m_files;
};

// Reading a file again says nothing the first reading did not say already.
class QuietMessages : public ui::ForwardingMessages {
public:
    using ForwardingMessages::ForwardingMessages;
    ui::Answer show(const QString&, ui::Buttons = ui::Buttons::Ok,
                    ui::Icon = ui::Icon::None) override {
        return ui::Answer::Ok;
    }
};

class ImportRun {
public:
    ImportRun(const ImportRequest& request, ImportServices& services)
        : m_request(request),
          m_services(services),
          m_messages(*services.messages),
          m_work(WorkFolder()) {}

    ImportReport run() {
        core::CancelRequested = 0;
        if (m_request.selectedNames.isEmpty()) {
            m_messages.show(QStringLiteral("読み込みﾌｧｲﾙを選択してください"));
            return m_report;
        }
        if (m_services.started) m_services.started();
        files::CreateOwnerOnlyFolder(m_work);
        m_progress = m_messages.openProgress({QStringLiteral("実行中"), QString(), true, true});
        const int count = int(m_request.selectedNames.size());
        m_progress->setRange(1, count);
        for (int k = 1; k <= count; ++k)
            if (archive(k, m_request.selectedNames[k - 1]) == Step::Stop) return m_report;
        closeProgress();
        m_report.outcome = ImportOutcome::Finished;
        analyse();
        return m_report;
    }

private:
    enum class Step { Next, Stop };

    Step archive(int number, const QString& name) {
        for (const QString& file : filesIn(m_work))
            if (file.endsWith(u".dat", Qt::CaseInsensitive)) QFile::remove(joined(m_work, file));
        m_progress->setText(name + QStringLiteral("を登録中です"));
        m_progress->setValue(number);
        m_messages.yield();

        const QString archivePath = joined(m_request.archiveFolder, name);
        // The paths go as they are, never into a command text (a folder may hold a quote);
        // the names extracted are the last components of the entries' names, so nothing
        // lands outside Work.
        archive::ExtractResult extracted =
            archive::Unlha(archive::UnlhaCommand{archivePath, joined(m_work, QString())});
        if (extracted.cannotRun()) return end(ImportOutcome::ExtractorMissing, kNoExtractor);
        core::UnsupportedFileSeen = 0;
        QStringList names;
        if (extracted.ok()) {
            // Every file in Work is on the list; the ones the archive did not bring are
            // leftovers, gone before the reading as though Work had been emptied first.
            names = filesIn(m_work);
            for (const QString& file : names)
                if (!extracted.files.contains(file)) QFile::remove(joined(m_work, file));
        }
        core::UnsupportedFileSeen = 0;
        const bool readable = extracted.ok();
        // Entries the extractor did not write (folders, links, refused names) were not read
        // either: reported like a name of no kind, and the archive is kept.
        if (readable) {
            // Shown with the "\" that the archive's own tools write between folders.
            for (const archive::SkippedEntry& entry : extracted.skipped) {
                m_messages.show(QString(entry.name).replace(u'/', u'\\') + kUnsupported);
                core::UnsupportedFileSeen = 1;
            }
        }
        if (!readable) {
            // A damaged archive is reported and kept; the next archive goes on.
            m_messages.show(name + QStringLiteral("を展開できません。読み飛ばします\n") +
                            extracted.error);
        } else {
            m_group.begin();
            const Step step = readFiles(ReadingOrder(names));
            endGroup();
            if (step == Step::Stop) return Step::Stop;
        }
        if (readable && core::UnsupportedFileSeen == 0 && m_request.deleteArchives &&
            !QFile::remove(archivePath))
            m_messages.show(name + QStringLiteral("が削除できません"));
        core::UnsupportedFileSeen = 0;
        if (cancelRequested()) return end(ImportOutcome::Cancelled, kCancelled);
        return Step::Next;
    }

    Step readFiles(const QStringList& names) {
        for (const QString& name : names) {
            core::ImportFileName = name;
            const FileKind kind = KindOfName(name);
            const Reader* reader = kind == FileKind::Unsupported || kind == FileKind::JracOds
                                       ? nullptr
                                       : m_services.readers.find(kind);
            const ReaderContext context{joined(m_work, name), name, kind, m_messages,
                                        [this] { return paceCheckpoint(); }};
            if (reader) {
                QString why;
                bool leftUnread = false;
                const AtomicRead read = ReadAtomically(
                    *reader, context, [this] { return cancelRequested(); }, &why, &leftUnread,
                    Undo::ByCaller);
                if (read != AtomicRead::Committed) undoFile();
                if (leftUnread) core::UnsupportedFileSeen = 1;
                m_report.analysisTrigger = NextAnalysisTrigger(kind, m_report.analysisTrigger);
                if (kind == FileKind::RaceResults) ++m_resultsFiles;
                if (read == AtomicRead::Cancelled) {
                    // Stopped half-way, the file was undone: nothing of it is worth keeping.
                    if (m_stoppedInside) QFile::remove(context.path);
                    return end(ImportOutcome::Cancelled, kCancelled);
                }
                if (read == AtomicRead::Failed) {
                    // Nothing of the file was kept: keep its archive for another try.
                    core::UnsupportedFileSeen = 1;
                    showUnread(name, why);
                    // A failed write may have ended the whole transaction: the files read
                    // before it are committed (or reported) now, the next ones start afresh.
                    endGroup();
                    m_group.begin();
                    // 中断 counts after a bad file as after any other.
                    if (cancelRequested()) return end(ImportOutcome::Cancelled, kCancelled);
                    QFile::remove(context.path);
                } else {
                    m_group.add({name, context.path, kind});
                }
            } else {
                if (kind != FileKind::JracOds) {
                    m_messages.show(name + kUnsupported);
                    core::UnsupportedFileSeen = 1;
                }
                if (cancelRequested()) return end(ImportOutcome::Cancelled, kCancelled);
                QFile::remove(context.path);
            }
            if (m_resultsFiles > 200) {
                endGroup();
                compact();
                m_group.begin();
                m_resultsFiles = 0;
            }
        }
        return Step::Next;
    }

    // The group's files before the one that failed or was cancelled, read again on a fresh
    // transaction, each in a savepoint of its own: one that fails now is reported and
    // dropped like any bad file.
    void undoFile() {
        const QString current = core::ImportFileName;
        const std::vector<GroupFile> files = m_group.rollback();
        m_group.begin();
        QuietMessages quiet(m_messages);
        for (const GroupFile& file : files) {
            core::ImportFileName = file.name;
            const ReaderContext context{file.path, file.name, file.kind, quiet};
            QString why;
            if (ReadAtomically(*m_services.readers.find(file.kind), context, {}, &why) ==
                AtomicRead::Committed) {
                m_group.add(file);
            } else {
                core::UnsupportedFileSeen = 1;
                showUnread(file.name, why);
                QFile::remove(file.path);
            }
        }
        core::ImportFileName = current;
    }

    void showUnread(const QString& name, const QString& why) {
        m_messages.show(name + QStringLiteral("は読み込めませんでした。読み飛ばします") +
                        (why.isEmpty() ? QString() : u'\n' + why));
    }

    // A group that cannot be committed lost its files: each is reported as unread, and the
    // archive is kept for another try.
    void endGroup() {
        const auto [lost, why] = m_group.end();
        for (const QString& name : lost) showUnread(name, why);
        if (!lost.isEmpty()) core::UnsupportedFileSeen = 1;
    }

    void compact() {
        if (m_services.compact) {
            m_services.compact();
            return;
        }
        try {
            core::最適化(m_messages);
        } catch (const db::Error& error) {
            // The databases are open again; the import goes on with the next file.
            m_messages.show(error.userText());
        }
    }

    // Only the trigger's last value counts: the re-timing file follows a results race file
    // that no standard-time file came after.
    void analyse() {
        const uint8_t trigger = m_report.analysisTrigger;
        if (trigger == 1) {
            const QFileInfo marker(
                core::FindInFolder(core::DataDirectory, QStringLiteral("Time.DAT")));
            const Reader* retiming = m_services.readers.retimingReader();
            if (marker.isFile() && retiming) {
                const QString name = QStringLiteral("TIMEFILE.DDD");
                core::ImportFileName = name;
                const ReaderContext context{core::FindInFolder(core::DataDirectory, name), name,
                                            FileKind::Unsupported, m_messages};
                QString why;
                if (ReadAtomically(*retiming, context, {}, &why) == AtomicRead::Failed)
                    showUnread(name, why);
                m_report.retimed = true;
            }
        }
        if ((trigger == 1 || trigger == 2) && m_services.analyseRaces) {
            m_services.analyseRaces();
            m_report.analysed = true;
        }
    }

    // Inside a long file: the window repaints and 中断 is seen within a fraction of a second.
    bool paceCheckpoint() {
        m_messages.yield();
        m_stoppedInside = cancelRequested();
        return m_stoppedInside;
    }

    // The cancel checkpoint: the progress window's 中断 sets CancelRequested.
    bool cancelRequested() {
        if (m_progress && m_progress->cancelled()) core::CancelRequested = 1;
        return core::CancelRequested == 1;
    }

    Step end(ImportOutcome outcome, const QString& message) {
        endGroup();  // the files read before the stop are kept
        closeProgress();
        m_messages.show(message);
        m_report.outcome = outcome;
        return Step::Stop;
    }

    // The window's closing counts as 中断 (the analysis pass resets the flag when it starts).
    void closeProgress() {
        if (m_progress) m_progress->close();
        m_progress.reset();
        core::CancelRequested = 1;
    }

    const ImportRequest& m_request;
    ImportServices& m_services;
    ui::Messages& m_messages;
    const QString m_work;
    std::unique_ptr<ui::Progress> m_progress;
    ImportReport m_report;
    FileGroup m_group;
    uint8_t m_resultsFiles = 0;
    bool m_stoppedInside = false;  // 中断 was seen inside a file, not after it
};

}  // namespace

QString WorkFolder() {
    return core::FindInFolder(core::DataDirectory, QStringLiteral("Work"));
}

ImportReport JRAデータ_read(const ImportRequest& request, ImportServices& services) {
    return ImportRun(request, services).run();
}

}  // namespace ta::import
