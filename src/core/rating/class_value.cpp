/*
 * Gives the class base value to callers that hold a race symbol's code: the symbol's class is read
 * from its table and passed to ClassBaseValue, and the text-month overload converts its month and
 * joins the same path.
 */
#include "core/rating/time_index.h"

#include "core/context/context.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

namespace ta::core {

int16_t GetClassBaseValue(int trackCode, int raceKind, int& condition, QStringView symbolCode,
                          int grade, int month, ui::Messages& messages) {
    int symbolClass = 0;
    db::TableCursor& symbols = *RaceSymbolTable;
    if (symbols.seek({symbolCode.toString()})) {
        symbolClass = symbols.value(QStringLiteral("記号区分")).toInt();
    } else {
        // The call goes on with class 0, which lies outside 1 to 3 and so earns no symbol
        // allowance.
        messages.show(QStringLiteral("err"));
    }
    return ClassBaseValue(trackCode, raceKind, condition, symbolClass, grade, month, messages);
}

int16_t GetClassBaseValue(int trackCode, int raceKind, int& condition, QStringView symbolCode,
                          int grade, QStringView month, ui::Messages& messages) {
    // Text that gives no integer counts as month 0.
    const int monthNumber = static_cast<int>(text::toInteger(month).value_or(0));
    return GetClassBaseValue(trackCode, raceKind, condition, symbolCode, grade, monthNumber,
                             messages);
}

}  // namespace ta::core
