#pragma once
// The output screen's selection of races: the checks every output command runs first
// (画面チェック) and the conditions on 出馬表 (日付抽出) and on 付加タイム (日付抽出1).
// Pure functions of the boxes' texts; the window shows the refusal and moves the focus.

#include "core/convert/typed_dates.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <variant>

namespace ta::output {

// How the output screen reads its date boxes: any whole number, a century for a year typed in
// one or two characters, a month's last day tested, and the last date's boxes counting with
// hani1 off too (an open span, as no first date was typed).
inline constexpr core::TypedDateRules kOutputDateRules{
    core::TypedDateRules::Numbers::Whole, core::TypedDateRules::Century::ByLength, true, true};

// The boxes the checks and the selections read, as the user left them.
struct SelectionEntries {
    QString nen, tuki, hi;     // the date, or the first day of a range
    bool dateRange = false;    // hani1
    QString nen2, tuki2, hi2;  // the last day of the range
    QString race1, race2;
    bool raceRange = false;                  // hani2
    QString venue = QStringLiteral("全て");  // jyou
    bool recommendedOnly = false;            // DATA_SUI
};

struct CheckEntries {
    QString firstStartShare;                                                 // TAISYOU
    bool warsLayout = true;                                                  // KEISIKI1 selected
    QString pointsHonshi, pointsAna, pointsTenkai, pointsNinki, pointsTime;  // TEN_*
    bool anaRecommended = false;          // SUIKAI: TEN_ANA is not checked while it is ticked
    QString winRateFloor, pairRateFloor;  // TAN, REN
};

// A refused entry: the message box's text and the objectName of the box to focus.
struct Refusal {
    QString message;
    QString focus;
    bool operator==(const Refusal&) const = default;
};

// SQL text with a ? for each value; the caller puts it after its own head and binds
// `params` in order. Nothing typed ever becomes part of the text.
struct SqlCondition {
    QString text;
    QVariantList params;
};

using Selection = std::variant<SqlCondition, Refusal>;

// 画面チェック: nullopt when every entry is usable, else the first refusal.
std::optional<Refusal> CheckOutputEntries(const SelectionEntries& selection,
                                          const CheckEntries& entries);

// The racecourse code of a name (VenueCodeFromName; 0 for an unknown name).
using VenueCodeLookup = std::function<int(const QString& name)>;

// 日付抽出: the date, race-number, racecourse and recommended-race conditions on 出馬表.
Selection SelectRaces(const SelectionEntries& entries, const VenueCodeLookup& venueCode);
// 日付抽出1: the date and race-number conditions on 付加タイム.
Selection SelectAddedTimes(const SelectionEntries& entries);

// True when none of the six date boxes holds anything (the added-time export then ends).
bool NoDateEntered(const SelectionEntries& entries);

}  // namespace ta::output
