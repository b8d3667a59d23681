/*
 * Writes the selected added times as comma-separated integers, one line per row.
 * ExportAddedTimes() checks the entries, reads the rows and only then asks for a target, so a bad
 * entry or an empty result never reaches the save dialog.
 */
#include "added_times_export.h"

#include "output/export/text_file.h"
#include "platform/db/database.h"
#include "platform/ui/messages.h"

namespace ta::output {

namespace {

// A null or non-numeric value comes out as 0, so the line keeps its five fields.
QString number(const QVariant& value) {
    return QString::number(value.toLongLong());
}

}  // namespace

// The condition's text must not be empty, since WHERE is written regardless; its values are bound
// through params.
QStringList AddedTimeLines(db::Database& systemDb, const SqlCondition& condition) {
    // The head alone is a statement of its own; the condition follows its WHERE.
    const QString sql = QStringLiteral(
                            "SELECT \"日付\", \"場コード\", \"レースNO\", \"馬番\", "
                            "\"付加タイム\" FROM \"付加タイム\"") +
                        QStringLiteral(" WHERE ") + condition.text;
    QStringList lines;
    auto rows = systemDb.query(sql, condition.params);
    while (rows.next()) {
        lines << QStringList{number(rows.value(0)), number(rows.value(1)), number(rows.value(2)),
                             number(rows.value(3)), number(rows.value(4))}
                     .join(u',');
    }
    return lines;
}

std::optional<Refusal> ExportAddedTimes(db::Database& systemDb, const SelectionEntries& entries,
                                        SaveQuestions& questions, ui::Messages& messages) {
    const Selection selection = SelectAddedTimes(entries);
    // The selection holds either a refusal or a condition, and std::get below relies on this exit.
    if (const auto* refusal = std::get_if<Refusal>(&selection)) return *refusal;
    if (NoDateEntered(entries)) return std::nullopt;
    const QStringList lines = AddedTimeLines(systemDb, std::get<SqlCondition>(selection));
    if (lines.isEmpty()) return Refusal{QStringLiteral("出力データは存在しません"), {}};
    const auto target = ChooseExportTarget(questions, messages, 3, QStringLiteral("FUKA.DAT"));
    if (!target) return std::nullopt;
    if (const auto error = WriteTextLines(target->path, target->mode, lines))
        return Refusal{*error, {}};
    return std::nullopt;
}

}  // namespace ta::output
