#pragma once
// JRAデータ_read: the import of the selected archives. Each archive is extracted into the
// Work folder, its files are read in the order of kinds, each through its reader, and
// deleted. The files of an archive share one transaction on each database, each file a
// savepoint in it: a bad or cancelled file rolls back alone, and the group is committed
// before the archive may be deleted. At the end the re-timing file and the analysis pass
// run when the files read call for them.
//
// Every file that the import deletes from Work has been committed, or was stopped half-way by
// 中断 and undone; a file still in Work after an import (a cancel, a crash) left nothing in
// the databases.

#include "import/reader.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ta::ui {
class Messages;
}

namespace ta::import {

struct ImportRequest {
    QString archiveFolder;
    QStringList selectedNames;    // in the order of the dialog's list
    bool deleteArchives = false;  // the dialog's 読み込み完了後ﾌｧｲﾙを削除する
};

struct ImportServices {
    ui::Messages* messages = nullptr;
    ReaderRegistry readers;
    // AnalyseRaces; nothing runs while it is unset.
    std::function<void()> analyseRaces;
    // 最適化 after every 201st results race file; unset: core::最適化 with `messages`.
    std::function<void()> compact;
    // Called once the selection is known to be non-empty, before the progress window
    // opens: the dialog closes itself here.
    std::function<void()> started;
};

enum class ImportOutcome {
    NothingSelected,   // "読み込みﾌｧｲﾙを選択してください"; nothing happened
    Finished,          // every archive done; the re-timing file and analysis as triggered
    Cancelled,         // "処理は中断されました"
    ExtractorMissing,  // "UNLHA.DLLがありません"
};

struct ImportReport {
    ImportOutcome outcome = ImportOutcome::NothingSelected;
    uint8_t analysisTrigger = 0;  // the value after the last file
    bool retimed = false;         // the re-timing reader ran
    bool analysed = false;        // AnalyseRaces ran
};

ImportReport JRAデータ_read(const ImportRequest& request, ImportServices& services);

// The Work folder of the data folder ("Work" in any spelling of its case that exists).
QString WorkFolder();

}  // namespace ta::import
