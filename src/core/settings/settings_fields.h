#pragma once
// The fields of the single レジストリ row and the values the start-up gives them:
// the first-run row, the completion of empty fields, and the mirrors they feed.

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace ta::core {

using FieldValues = std::vector<std::pair<QString, QVariant>>;

// The PAT folder the row and its mirror start with: a Pat folder inside the data folder.
QString DefaultPatFolder(const QString& dataDirectory);

// Every field the first-run row receives, with its value. The folder fields take the data
// folder of this start. 出力1..出力122 and 出力140 are not among them: the output completion
// fills them in the same start, because 出力100 is then empty.
FieldValues FirstRunSettingsValues(const QString& dataDirectory);

// What the output completion writes when 出力100 is empty: 出力1..99 = 0, the fixed widths
// 出力100..117, 出力118..122 = 0, 出力140 = " ".
FieldValues OutputCompletionValues();

// The six export file-name fields with their default names, in the order they are completed.
const FieldValues& FileNameDefaults();

// 出力<n>
QString OutputField(int n);

}  // namespace ta::core
