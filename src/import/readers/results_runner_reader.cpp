#include "import/readers/results_runner_reader.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "core/rating/time_index.h"
#include "core/state/state.h"
#include "import/readers/card_runner_reader.h"
#include "import/readers/cursor_fields.h"
#include "import/readers/race_time_index.h"
#include "import/readers/registration.h"
#include "import/readers/service_fields.h"
#include "import/record_file.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

struct Names {
    QString horseCode = QStringLiteral("馬コード"), venue = QStringLiteral("場コード"),
            date = QStringLiteral("日付"), raceNo = QStringLiteral("レースＮＯ"),
            horseNo = QStringLiteral("馬番"), bracket = QStringLiteral("枠番"),
            arrival = QStringLiteral("入線着順"), official = QStringLiteral("確定着順"),
            graded = QStringLiteral("重賞"), abnormal = QStringLiteral("異常区分コード"),
            time = QStringLiteral("タイム"), serviceIndex = QStringLiteral("レコード指数"),
            marginCode = QStringLiteral("着差コード"), weight = QStringLiteral("斤量"),
            bodyWeight = QStringLiteral("馬体重"), popularity = QStringLiteral("単勝人気"),
            jockey = QStringLiteral("騎手コード"), trainer = QStringLiteral("調教師コード"),
            weightChange = QStringLiteral("増減"), blinker = QStringLiteral("ブリンカー"),
            odds = QStringLiteral("単勝オッズ"), apprentice = QStringLiteral("見習区分"),
            lastFurlongs = QStringLiteral("３ハロン"), firstFurlongs = QStringLiteral("前３ハロン"),
            cardMark = QStringLiteral("出馬表印"), mainMark = QStringLiteral("本紙"),
            fourthPlace = QStringLiteral("４角位値取り"), style = QStringLiteral("脚質"),
            quarter = QStringLiteral("脚質2"), firstHorse = QStringLiteral("1着馬コード"),
            secondHorse = QStringLiteral("2着馬コード");
    std::array<QString, 4> corners = {QStringLiteral("コーナー1"), QStringLiteral("コーナー2"),
                                      QStringLiteral("コーナー3"), QStringLiteral("コーナー4")};
    std::array<QString, 4> interference = {QStringLiteral("不利1"), QStringLiteral("不利2"),
                                           QStringLiteral("不利3"), QStringLiteral("不利4")};
};
const Names& N() {
    static const Names names;
    return names;
}

QString serviceIndexError(const ResultRunnerRecord& r, uint8_t venue) {
    return QStringLiteral("QRVデータにエラーが存在します。成績データを取得し直して下さい") +
           r.date + core::VenueNameFromCode(venue).toString() + r.raceNo + u'R';
}

}  // namespace

void SetInterferenceFlag(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo, int corner) {
    static const QString kDate = QStringLiteral("日付"), kVenue = QStringLiteral("場コード"),
                         kRaceNo = QStringLiteral("レースNO"), kHorseNo = QStringLiteral("馬番");
    if (corner < 1 || corner > 4) return;
    db::TableCursor& analog = core::OpenCursor(core::AnalogTable);
    if (analog.seek({date, venue, raceNo, horseNo})) {
        analog.edit();
    } else {
        analog.addNew();
        analog.set(kDate, date);
        analog.set(kVenue, venue);
        analog.set(kRaceNo, raceNo);
        analog.set(kHorseNo, horseNo);
    }
    analog.set(N().interference[corner - 1], 1);
    analog.update();
}

ResultRunnerStore::ResultRunnerStore(ui::Messages& messages) : m_messages(messages) {}

void ResultRunnerStore::locateRace(const RunnerKey& key) {
    const bool sameRace = m_haveRace && key.date == m_race.date && key.venue == m_race.venue &&
                          key.raceNo == m_race.raceNo;
    if (sameRace && !key.opensRace) return;
    m_haveRace = true;
    m_race = Race{};
    m_race.date = key.date;
    m_race.venue = key.venue;
    m_race.raceNo = key.raceNo;
    m_firstHorse = 0;
    m_secondHorse = 0;
    // Times left by a race that never closed belong to no other race.
    m_topTimes = {};
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    m_race.found = races.seek({key.date, key.venue, key.raceNo});
    if (!m_race.found) {
        m_messages.show(QStringLiteral("出走馬読込　出馬表なしエラー "));
        return;
    }
    m_race.runners = races.value(QStringLiteral("出走頭数")).toInt();
    m_race.distance = races.value(QStringLiteral("距離")).toInt();
    const QVariant pace = races.value(QStringLiteral("ペース"));
    m_race.pace = pace.isNull() ? 0.0f : pace.toFloat();
    m_race.grade = races.value(QStringLiteral("グレード"));
    if (key.venue < 11) {
        int condition = races.value(QStringLiteral("競走条件")).toInt();
        const int classValue = core::GetClassBaseValue(
            races.value(QStringLiteral("トラック")).toInt(),
            races.value(QStringLiteral("競走種別")).toInt(), condition,
            races.value(QStringLiteral("競走記号")).toString(), m_race.grade.toInt(),
            races.value(QStringLiteral("月")).toInt(), m_messages);
        m_classFactor = ClassFactor(classValue);
    }
}

void ResultRunnerStore::store(const ResultRunnerRecord& record) {
    const std::optional<RunnerKey> key = RunnerKeyFrom(record, m_messages);
    if (!key) return;
    locateRace(*key);
    // Nothing of a race without its 出馬表 row is written, least of all into another race.
    if (!m_race.found) return;
    const QString horseCodeText = HorseCodeText(record.horseCode);
    const std::optional<int64_t> horseCode = FieldNumber(horseCodeText, kInt32);
    if (!horseCode) {
        m_messages.show(horseCodeText);
        return;
    }
    const ResultRunnerRow row = ResultRunnerRowFrom(record, m_messages);

    const Names& n = N();
    db::TableCursor& results = core::OpenCursor(core::ResultTable);
    if (results.seek({key->date, key->venue, key->raceNo, key->horseNo}))
        results.edit();
    else
        results.addNew();
    results.set(n.horseCode, qlonglong(*horseCode));
    results.set(n.venue, key->venue);
    results.set(n.date, key->date);
    results.set(n.raceNo, key->raceNo);
    results.set(n.horseNo, key->horseNo);
    SetWhenGiven(results, n.bracket, row.bracket);
    SetWhenGiven(results, n.arrival, row.arrival);
    SetWhenGiven(results, n.official, row.officialPlacing);

    const int arrival = results.value(n.arrival).toInt();
    if (arrival == 1) {
        (m_firstHorse == 0 ? m_firstHorse : m_secondHorse) = static_cast<int32_t>(*horseCode);
    } else if (arrival == 2 && m_secondHorse == 0) {
        m_secondHorse = static_cast<int32_t>(*horseCode);
    }

    results.set(n.graded, GradedFlag(m_race.grade));
    results.set(n.abnormal, row.abnormal);
    SetWhenGiven(results, n.time, row.time);
    if (arrival >= 1 && arrival <= 8)
        m_topTimes[size_t(arrival - 1)] = core::TenthsFromTimeCode(results.value(n.time).toInt());

    if (row.serviceIndex) {
        int32_t index = *row.serviceIndex;
        if (index < 0) {
            m_messages.show(serviceIndexError(record, key->venue));
            index = 0;
        }
        results.set(n.serviceIndex, index);
    }

    results.set(n.marginCode, row.marginCode ? QVariant(*row.marginCode) : QVariant());
    SetWhenGiven(results, n.weight, row.weight);
    SetWhenGiven(results, n.bodyWeight, row.bodyWeight);
    SetWhenGiven(results, n.popularity, row.popularity);
    SetWhenGiven(results, n.jockey, row.jockeyCode);
    SetWhenGiven(results, n.trainer, row.trainerCode);
    results.set(n.weightChange, row.weightChange);
    results.set(n.blinker, row.blinker);
    SetWhenGiven(results, n.odds, row.odds);
    SetWhenGiven(results, n.apprentice, row.apprentice);

    const QVariant trainer = results.value(n.trainer);
    m_registrations.jockey(results.value(n.jockey), row.jockeyName, record.apprentice,
                           record.jockeyRegion);
    m_registrations.trainer(trainer, row.trainerName);
    RegisterHorseFromRecord(results.value(n.horseCode), row.horseName, row.sexCode, trainer);

    for (int corner = 0; corner < 4; ++corner) {
        const std::optional<CornerValue>& value = row.corners[size_t(corner)];
        if (!value) continue;
        results.set(n.corners[size_t(corner)], value->position);
        if (value->interference)
            SetInterferenceFlag(key->date, key->venue, key->raceNo, key->horseNo, corner + 1);
    }

    SetWhenGiven(results, n.lastFurlongs, row.lastFurlongs);
    SetWhenGiven(results, n.firstFurlongs, row.firstFurlongs);
    SetWhenGiven(results, n.cardMark, row.cardMark);
    SetWhenGiven(results, n.mainMark, row.mainMark);
    SetWhenGiven(results, n.fourthPlace, row.fourthCornerPlace);

    int firstPosition = 0;
    for (int corner = 0; corner < 3 && firstPosition == 0; ++corner)
        firstPosition = results.value(n.corners[size_t(corner)]).toInt();
    const RunningStyle style =
        RunningStyleOf(firstPosition, m_race.runners, m_race.distance, m_race.pace, m_classFactor);
    results.set(n.style, style.value);
    results.set(n.quarter, style.quarter);

    StoreTrainingRow(key->date, key->venue, key->raceNo, key->horseNo, 1, row.training);
    results.update();

    if (key->horseNo == m_race.runners) closeRace();
}

void ResultRunnerStore::closeRace() {
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    if (!races.seek({m_race.date, m_race.venue, m_race.raceNo})) return;
    const int flag = ComputeRaceTimeIndex(m_race.venue, m_topTimes, m_messages);
    m_topTimes = {};
    races.edit();
    races.set(QStringLiteral("更新フラグ"), flag);
    races.set(N().firstHorse, m_firstHorse);
    races.set(N().secondHorse, m_secondHorse);
    races.update();
}

ReadResult ImportRunnerResults(const ReaderContext& context) {
    RecordFile file(context, kResultRunnerRecordLength);
    ResultRunnerStore store(context.messages);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<ResultRunnerRecord> record = DecodeResultRunner(*bytes);
        if (!record) continue;  // the file ends inside this record
        store.store(*record);
    }
    return file.result();
}

}  // namespace ta::import
