/*
 * Writes a race's progress lines and start texts into its レース状態 row and, when SystemKind is 1,
 * spreads the passing orders over one アナログ row per horse. The state row stays open for editing
 * through both loops and is saved last, because each order is parsed with the point code read back
 * from that row. Parsing fills a matrix of horse by line, which is then copied to アナログ and
 * returned.
 */
#include "import/readers/running_details.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "import/readers/corner_order.h"
#include "import/readers/service_fields.h"
#include "import/readers/start_incident.h"

#include <algorithm>
#include <array>
#include <span>

namespace ta::import {
namespace {

namespace S = core::fields::レース状態;
namespace A = core::fields::アナログ;

constexpr std::array<db::Field, 9> kLapMarker = {
    S::経過見出し1_1, S::経過見出し1_2, S::経過見出し1_3, S::経過見出し1_4, S::経過見出し1_5,
    S::経過見出し1_6, S::経過見出し1_7, S::経過見出し1_8, S::経過見出し1_9};
constexpr std::array<db::Field, 9> kPointCode = {
    S::経過見出し2_1, S::経過見出し2_2, S::経過見出し2_3, S::経過見出し2_4, S::経過見出し2_5,
    S::経過見出し2_6, S::経過見出し2_7, S::経過見出し2_8, S::経過見出し2_9};
constexpr std::array<db::Field, 9> kOrder = {S::経過1, S::経過2, S::経過3, S::経過4, S::経過5,
                                             S::経過6, S::経過7, S::経過8, S::経過9};
constexpr std::array<db::Field, 6> kStart = {S::発走状況1, S::発走状況2, S::発走状況3,
                                             S::発走状況4, S::発走状況5, S::発走状況6};
constexpr std::array<db::Field, 9> kPosition = {A::位置1, A::位置2, A::位置3, A::位置4, A::位置5,
                                                A::位置6, A::位置7, A::位置8, A::位置9};

// The key fields of either table, in the order of its key.
constexpr db::Field kStateKey[] = {S::日付, S::場コード, S::レースNO};
constexpr db::Field kAnalogKey[] = {A::日付, A::場コード, A::レースNO, A::馬番};

// Leaves the cursor in edit or add mode, so the caller must finish with update(). keyFields and
// key are paired by position and must have the same order and length.
void seekOrAdd(db::TableCursor& cursor, std::span<const db::Field> keyFields,
               std::initializer_list<QVariant> key) {
    if (cursor.seek(key)) {
        cursor.edit();
        return;
    }
    cursor.addNew();
    size_t i = 0;
    for (const QVariant& value : key) cursor.set(keyFields[i++], value);
}

}  // namespace

CornerMatrix StoreRunningDetails(const ResultRaceRecord& record, int32_t date, uint8_t venue,
                                 uint8_t raceNo, int runners) {
    CornerMatrix positions{};
    db::TableCursor& state = core::OpenCursor(core::RaceStateTable);
    seekOrAdd(state, kStateKey, {date, venue, raceNo});
    for (int line = 0; line < 9; ++line) {
        const ProgressLine& progress = record.progress[line];
        state.set(kLapMarker[size_t(line)], progress.lapMarker);
        // A code that is no number or does not fit a byte, such as 300, leaves the row's code as
        // it was, and the parse below then uses that one.
        if (const auto code = FieldNumber(progress.pointCode, kByte))
            state.set(kPointCode[size_t(line)], qlonglong(*code));
        const QString order = core::TrimOrEmpty(progress.order);
        // A blank order also skips the parse, so this line's column of the matrix stays 0.
        if (order.isEmpty()) continue;
        state.set(kOrder[size_t(line)], order);
        // The matrix counts lines from 1 while the field arrays count from 0, hence line + 1 here
        // and in the アナログ loop.
        if (core::SystemKind == 1)
            ParseCornerOrder(state.value(kPointCode[size_t(line)]), line + 1, order, positions);
    }
    for (int m = 0; m < 6; ++m) {
        const QString text = core::TrimOrEmpty(record.startSituations[m]);
        if (text.isEmpty()) continue;
        state.set(kStart[size_t(m)], text);
        // May already add アナログ rows for the horses named; the loop below finds them by key and
        // sets only the positions, so their スタート stays.
        ParseStartIncident(date, venue, raceNo, text);
    }
    if (core::SystemKind == 1) {
        db::TableCursor& analog = core::OpenCursor(core::AnalogTable);
        for (int horse = 1; horse <= std::min(runners, 18); ++horse) {
            seekOrAdd(analog, kAnalogKey, {date, venue, raceNo, horse});
            for (int line = 0; line < 9; ++line)
                analog.set(kPosition[size_t(line)], positions[horse][line + 1]);
            analog.update();
        }
    }
    state.update();
    return positions;
}

}  // namespace ta::import
