/*
 * Marks trainers, jockeys and horses as active or retired by the age of their newest result.
 * RunActiveRetired turns the typed years into periods, and UpdateActiveFlags then makes one pass
 * per table inside a single transaction. The passes share the open table cursors of the context
 * and switch the index of ResultTable, which is put back at the end.
 */
#include "core/housekeeping/active_retired.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "core/schema/fields.h"
#include "platform/text/text.h"

#include <limits>

namespace ta::core {

namespace {

constexpr int kDaysPerYear = 365;

// Sets the index of ResultTable back to 主キー when a pass ends, by return or by throw.
class ResultIndexGuard {
public:
    // An exception leaving a destructor during unwinding would end the program, so a failure to
    // reset the index is swallowed.
    ~ResultIndexGuard() {
        try {
            if (ResultTable) ResultTable->setIndex(QStringLiteral("主キー"));
        } catch (...) {
        }
    }
};

// One pass: `people` walked from first to last, each decided by its newest result dated on
// or before today along `resultIndex`; `alwaysRetired` says when a row is retired whatever
// its runs. A seek that finds no entry of the row's own code retires it, for horses too
// (a horse with no run on or before today is not left flagged active).
void RunPass(db::TableCursor& people, db::Field codeField, db::Field activeField,
             db::Field resultCodeField, const QString& resultIndex, int periodDays,
             const QDate& today, bool (*alwaysRetired)(db::TableCursor&)) {
    // The index must hold each code's dates newest first. A seek at or after {code, today} then
    // skips later dates and lands on the newest run up to today.
    db::TableCursor& results = *ResultTable;
    results.setIndex(resultIndex);
    const int32_t seekDate = YmdFromDate(today);
    for (bool more = people.moveFirst(); more; more = people.moveNext()) {
        const QVariant code = people.value(codeField);
        // Retired is the default; only a recent enough run of the row's own clears it. The field
        // receives 1 for retired and 0 for active, the reverse of what its name suggests.
        int retired = 1;
        if (!alwaysRetired(people) && results.seekAtOrAfter({code, seekDate})) {
            const auto own = WholeNumber(code);
            // For a code without such a run the seek can land on the next code's entry, so the
            // code is compared before the date is used.
            if (own && WholeNumber(results.value(resultCodeField)) == own) {
                const qint64 days =
                    DateFromYmd(results.value(fields::競走成績::日付)).daysTo(today);
                // With a period of 2 years, 730 days, a run 729 days ago keeps the row active and
                // one 730 days ago retires it. A period of 0 retires everyone, even after a run
                // today.
                retired = days >= periodDays ? 1 : 0;
            }
        }
        people.edit();
        people.set(activeField, retired);
        people.update();
    }
}

// The field is a template argument so that each instance is a plain function that fits RunPass's
// pointer. Code 3 is the 招待 row that AddInstalledRows adds.
template <const db::Field& EastWest>
bool EastWestRetired(db::TableCursor& person) {
    return WholeNumber(person.value(EastWest)) == 3;
}

bool InvitedHorse(db::TableCursor& horse) {
    const auto invited = WholeNumber(horse.value(fields::競走馬::招待区分));
    return invited && *invited != 0;
}

}  // namespace

std::optional<int> RetireYearsFromBox(const QString& box) {
    const auto number = text::toNumber(box);
    if (!number) return std::nullopt;
    // Halves go to the even number: "2.5" gives 2 and "3.5" gives 4.
    const int64_t years = text::roundHalfEven(*number);
    const int64_t days = years * kDaysPerYear;
    // The period in days must fit 16 bits: 89 years make 32485 days and pass, 90 make 32850 and
    // are refused.
    if (days > std::numeric_limits<int16_t>::max() || days < std::numeric_limits<int16_t>::min())
        return std::nullopt;
    return static_cast<int>(years);
}

RetireBoxesCheck CheckRetireBoxes(const QString& jockeyBox, const QString& trainerBox,
                                  const QString& horseBox) {
    const QString* boxes[] = {&jockeyBox, &trainerBox, &horseBox};
    int years[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto y = RetireYearsFromBox(*boxes[i]);
        // Reports the first box that does not read: 0 jockey, 1 trainer, 2 horse.
        if (!y) return {std::nullopt, i};
        years[i] = *y;
    }
    return {RetirePeriods{years[0], years[1], years[2]}, -1};
}

void UpdateActiveFlags(const RetirePeriods& periods, const QDate& today) {
    if (!RaceDb || !ResultTable || !TrainerTable || !JockeyTable || !HorseTable)
        throw db::Error(QStringLiteral("データベースが開かれていません"));
    // Declared before the transaction and so destroyed after it: the index is reset only once the
    // transaction has ended.
    ResultIndexGuard restoreIndex;
    db::Transaction transaction(*RaceDb);
    RunPass(*TrainerTable, fields::調教師::調教師コード, fields::調教師::現役,
            fields::競走成績::調教師コード, QStringLiteral("調教師日付キー"),
            periods.trainerYears * kDaysPerYear, today,
            EastWestRetired<fields::調教師::東西コード>);
    RunPass(*JockeyTable, fields::騎手::騎手コード, fields::騎手::現役,
            fields::競走成績::騎手コード, QStringLiteral("騎手日付キー"),
            periods.jockeyYears * kDaysPerYear, today, EastWestRetired<fields::騎手::東西コード>);
    RunPass(*HorseTable, fields::競走馬::馬コード, fields::競走馬::現役, fields::競走成績::馬コード,
            QStringLiteral("馬キー"), periods.horseYears * kDaysPerYear, today, InvitedHorse);
    transaction.commit();
}

bool RunActiveRetired(const QString& jockeyBox, const QString& trainerBox, const QString& horseBox,
                      const QDate& today, ui::Messages& messages, int* failedBox) {
    const RetireBoxesCheck check = CheckRetireBoxes(jockeyBox, trainerBox, horseBox);
    // Set to -1 when all boxes read, so a caller that gets false with -1 knows the database
    // failed.
    if (failedBox) *failedBox = check.failedBox;
    if (!check.periods) {
        messages.show(QStringLiteral("検査する数字を入力してください"));
        return false;
    }
    try {
        // Lives only inside the try, so it is gone before either message below is shown.
        ui::BusyCursor busy(messages);
        UpdateActiveFlags(*check.periods, today);
    } catch (const db::Error& error) {
        messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    messages.show(QStringLiteral("更新完了"));
    return true;
}

}  // namespace ta::core
