#include "import/readers/running_details.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/lookup/cursor_lookup.h"
#include "core/state/state.h"
#include "import/readers/corner_order.h"
#include "import/readers/service_fields.h"
#include "import/readers/start_incident.h"

#include <algorithm>

namespace ta::import {
namespace {

struct Names {
    QString date = QStringLiteral("日付"), venue = QStringLiteral("場コード"),
            raceNo = QStringLiteral("レースNO"), horseNo = QStringLiteral("馬番");
    std::array<QString, 9> lapMarker, pointCode, order, position;
    std::array<QString, 6> start;
    Names() {
        for (int n = 0; n < 9; ++n) {
            lapMarker[n] = QStringLiteral("経過見出し1_%1").arg(n + 1);
            pointCode[n] = QStringLiteral("経過見出し2_%1").arg(n + 1);
            order[n] = QStringLiteral("経過%1").arg(n + 1);
            position[n] = QStringLiteral("位置%1").arg(n + 1);
        }
        for (int m = 0; m < 6; ++m) start[m] = QStringLiteral("発走状況%1").arg(m + 1);
    }
};
const Names& N() {
    static const Names names;
    return names;
}

void seekOrAdd(db::TableCursor& cursor, std::initializer_list<QVariant> key) {
    if (cursor.seek(key)) {
        cursor.edit();
        return;
    }
    cursor.addNew();
    const Names& n = N();
    const QString* names[] = {&n.date, &n.venue, &n.raceNo, &n.horseNo};
    int i = 0;
    for (const QVariant& value : key) cursor.set(*names[i++], value);
}

}  // namespace

CornerMatrix StoreRunningDetails(const ResultRaceRecord& record, int32_t date, uint8_t venue,
                                 uint8_t raceNo, int runners) {
    const Names& n = N();
    CornerMatrix positions{};
    db::TableCursor& state = core::OpenCursor(core::RaceStateTable);
    seekOrAdd(state, {date, venue, raceNo});
    for (int line = 0; line < 9; ++line) {
        const ProgressLine& progress = record.progress[line];
        state.set(n.lapMarker[line], progress.lapMarker);
        if (const auto code = FieldNumber(progress.pointCode, kByte))
            state.set(n.pointCode[line], qlonglong(*code));
        const QString order = core::TrimOrEmpty(progress.order);
        if (order.isEmpty()) continue;
        state.set(n.order[line], order);
        if (core::SystemKind == 1)
            ParseCornerOrder(state.value(n.pointCode[line]), line + 1, order, positions);
    }
    for (int m = 0; m < 6; ++m) {
        const QString text = core::TrimOrEmpty(record.startSituations[m]);
        if (text.isEmpty()) continue;
        state.set(n.start[m], text);
        ParseStartIncident(date, venue, raceNo, text);
    }
    if (core::SystemKind == 1) {
        db::TableCursor& analog = core::OpenCursor(core::AnalogTable);
        for (int horse = 1; horse <= std::min(runners, 18); ++horse) {
            seekOrAdd(analog, {date, venue, raceNo, horse});
            for (int line = 0; line < 9; ++line)
                analog.set(n.position[line], positions[horse][line + 1]);
            analog.update();
        }
    }
    state.update();
    return positions;
}

}  // namespace ta::import
