#pragma once
// The service's margin and abnormal-result codes of a runner's result, turned into the keys
// of the code tables 着差 and 異常区分. The inputs are the record's characters as they
// stand (blanks included); an unlisted code is reported and the import goes on.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::import {

// The 着差 key for a two-character margin code and its one-character sub-code; nullopt
// leaves the runner's 着差コード empty. Two blanks with a blank sub-code give three blanks.
std::optional<QString> ConvertMarginCode(QStringView code, QStringView subCode,
                                         ui::Messages& messages);

// The 異常区分 code for the one-character class and its two-character sub-code.
int16_t ConvertAbnormalCode(QStringView abnormalClass, QStringView subCode, ui::Messages& messages);

}  // namespace ta::import
