#pragma once
// The single row of レジストリ in qss.mdb: created on the first run, completed where fields
// are empty, and copied into the settings mirrors of the shared state. Every operation works
// on the table's first row through a cursor of its own; a second row is never touched.

#include "core/settings/settings_fields.h"
#include "platform/db/database.h"

#include <QHash>

namespace ta::core {

// Completes ツールバー, 出力119 and 出力120 (with 出力121, 出力122) when empty and reads the
// mirrors. False, with nothing changed, when the table holds no row (the first run).
bool LoadSettings(db::Database& systemDb);

// Adds the first-run row and sets the mirrors to its values; ToolbarHidden, ApplyAddedTime
// and UseServiceIndex keep theirs.
void CreateSettingsRow(db::Database& systemDb);

// When 出力100 is empty: 出力1..122 and 出力140 get their defaults (overwriting the others).
void CompleteOutputSettings(db::Database& systemDb);

// Each empty export file-name field gets its default name.
void CompleteFileNameSettings(db::Database& systemDb);

// The main window on exit: 詳細表示, グラフ凡例, グラフ, ツールバー, 出力119, 出力120 from
// their mirrors.
void SaveMirroredSettings(db::Database& systemDb);

// The settings dialog: the three folders and the PAT mode, into the row and their mirrors.
void SaveFolderSettings(db::Database& systemDb, const QString& outputFolder,
                        const QString& downloadFolder, const QString& patFolder, uint8_t patMode);

// The output screen's options: the named fields of the row as stored (a field the row lacks
// reads as Null), and the row stored once with the given values.
QHash<QString, QVariant> ReadSettingsFields(db::Database& systemDb, const QStringList& fields);
void WriteSettingsFields(db::Database& systemDb, const FieldValues& values);

}  // namespace ta::core
