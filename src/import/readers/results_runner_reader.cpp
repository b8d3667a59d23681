/*
 * Writes each runner's result row and gathers, runner by runner, the facts about the race that are
 * known only at its end. ResultRunnerStore::store works out the key, lets locateRace load the race
 * when a new one begins, fills the row and hands over to closeRace at the last runner. The race's
 * card values, finish times and first two horses live in members between calls. The runners of a
 * race therefore have to arrive together, with the highest horse number last. ImportRunnerResults
 * drives this for one file.
 */
#include "import/readers/results_runner_reader.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "core/rating/time_index.h"
#include "core/schema/fields.h"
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

namespace R = core::fields::競走成績;
namespace C = core::fields::出馬表;
namespace A = core::fields::アナログ;

// Indexed by corner minus one, like kInterference below, so the order of both arrays matters.
constexpr std::array<db::Field, 4> kCorners = {R::コーナー1, R::コーナー2, R::コーナー3,
                                               R::コーナー4};
constexpr std::array<db::Field, 4> kInterference = {A::不利1, A::不利2, A::不利3, A::不利4};

QString serviceIndexError(const ResultRunnerRecord& r, uint8_t venue) {
    return QStringLiteral("QRVデータにエラーが存在します。成績データを取得し直して下さい") +
           r.date + core::VenueNameFromCode(venue).toString() + r.raceNo + u'R';
}

}  // namespace

void SetInterferenceFlag(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo, int corner) {
    // The corner is 1-based and indexes a four-element array below, so anything else has to stop
    // here.
    if (corner < 1 || corner > 4) return;
    db::TableCursor& analog = core::OpenCursor(core::AnalogTable);
    if (analog.seek({date, venue, raceNo, horseNo})) {
        analog.edit();
    } else {
        analog.addNew();
        analog.set(A::日付, date);
        analog.set(A::場コード, venue);
        analog.set(A::レースNO, raceNo);
        analog.set(A::馬番, horseNo);
    }
    // Only this corner's column is touched. Calls for several corners of one runner therefore add
    // up in the same row.
    analog.set(kInterference[size_t(corner - 1)], 1);
    analog.update();
}

ResultRunnerStore::ResultRunnerStore(ui::Messages& messages) : m_messages(messages) {}

void ResultRunnerStore::locateRace(const RunnerKey& key) {
    const bool sameRace = m_haveRace && key.date == m_race.date && key.venue == m_race.venue &&
                          key.raceNo == m_race.raceNo;
    // A runner "01" reloads the race even when the key is unchanged, so a race that appears twice
    // in succession starts again with no horses and no times.
    if (sameRace && !key.opensRace) return;
    m_haveRace = true;
    m_race = Race{};
    // The key is kept even when the lookup below fails. Later runners of that race then return
    // early, and the message is not repeated.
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
    m_race.runners = races.value(C::出走頭数).toInt();
    m_race.distance = races.value(C::距離).toInt();
    const QVariant pace = races.value(C::ペース);
    // A Null pace becomes 0, not the 255 that means "no pace". RunningStyleOf then still applies
    // its pace step, with a factor of (1 + 1.5) / 2 = 1.25.
    m_race.pace = pace.isNull() ? 0.0f : pace.toFloat();
    m_race.grade = races.value(C::グレード);
    if (key.venue < 11) {
        int condition = races.value(C::競走条件).toInt();
        const int classValue = core::GetClassBaseValue(
            races.value(C::トラック).toInt(), races.value(C::競走種別).toInt(), condition,
            races.value(C::競走記号).toString(), m_race.grade.toInt(), races.value(C::月).toInt(),
            m_messages);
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
    // The range limit is what lets the code be narrowed to int32_t further down without loss. A
    // runner whose code fails is not written and leaves the race's horses and times as they were.
    const std::optional<int64_t> horseCode = FieldNumber(horseCodeText, kInt32);
    if (!horseCode) {
        m_messages.show(horseCodeText);
        return;
    }
    const ResultRunnerRow row = ResultRunnerRowFrom(record, m_messages);

    db::TableCursor& results = core::OpenCursor(core::ResultTable);
    if (results.seek({key->date, key->venue, key->raceNo, key->horseNo}))
        results.edit();
    else
        results.addNew();
    results.set(R::馬コード, qlonglong(*horseCode));
    results.set(R::場コード, key->venue);
    results.set(R::日付, key->date);
    results.set(R::レースＮＯ, key->raceNo);
    results.set(R::馬番, key->horseNo);
    SetWhenGiven(results, R::枠番, row.bracket);
    SetWhenGiven(results, R::入線着順, row.arrival);
    SetWhenGiven(results, R::確定着順, row.officialPlacing);

    // Read back from the row, not from the field, so an arrival kept from an earlier import still
    // counts when the field is blank. A Null reads as 0 and matches none of the cases below.
    const int arrival = results.value(R::入線着順).toInt();
    // In a dead heat for first, the second winner met takes the second place. A runner with
    // arrival 2 that comes later does not displace it, because m_secondHorse is no longer 0.
    if (arrival == 1) {
        (m_firstHorse == 0 ? m_firstHorse : m_secondHorse) = static_cast<int32_t>(*horseCode);
    } else if (arrival == 2 && m_secondHorse == 0) {
        m_secondHorse = static_cast<int32_t>(*horseCode);
    }

    results.set(R::重賞, GradedFlag(m_race.grade));
    results.set(R::異常区分コード, row.abnormal);
    SetWhenGiven(results, R::タイム, row.time);
    // Arrival 1 goes to slot 0 and arrival 8 to slot 7. Runners that share an arrival share a
    // slot, and the one read last stays. The time too comes from the row, so a blank field uses
    // the stored one.
    if (arrival >= 1 && arrival <= 8)
        m_topTimes[size_t(arrival - 1)] =
            core::TenthsFromTimeCode(results.value(R::タイム).toInt());

    if (row.serviceIndex) {
        int32_t index = *row.serviceIndex;
        if (index < 0) {
            m_messages.show(serviceIndexError(record, key->venue));
            index = 0;
        }
        results.set(R::レコード指数, index);
    }

    results.set(R::着差コード, row.marginCode ? QVariant(*row.marginCode) : QVariant());
    SetWhenGiven(results, R::斤量, row.weight);
    SetWhenGiven(results, R::馬体重, row.bodyWeight);
    SetWhenGiven(results, R::単勝人気, row.popularity);
    SetWhenGiven(results, R::騎手コード, row.jockeyCode);
    SetWhenGiven(results, R::調教師コード, row.trainerCode);
    results.set(R::増減, row.weightChange);
    results.set(R::ブリンカー, row.blinker);
    SetWhenGiven(results, R::単勝オッズ, row.odds);
    SetWhenGiven(results, R::見習区分, row.apprentice);

    // The codes passed on for registration are the row's, which hold the stored value when the
    // record gave none. The trainer is needed twice, for the trainer's own row and for the
    // horse's.
    const QVariant trainer = results.value(R::調教師コード);
    m_registrations.jockey(results.value(R::騎手コード), row.jockeyName, record.apprentice,
                           record.jockeyRegion);
    m_registrations.trainer(trainer, row.trainerName);
    RegisterHorseFromRecord(results.value(R::馬コード), row.horseName, row.sexCode, trainer);

    // A corner without a value leaves both its column and its interference flag alone.
    for (int corner = 0; corner < 4; ++corner) {
        const std::optional<CornerValue>& value = row.corners[size_t(corner)];
        if (!value) continue;
        results.set(kCorners[size_t(corner)], value->position);
        if (value->interference)
            SetInterferenceFlag(key->date, key->venue, key->raceNo, key->horseNo, corner + 1);
    }

    SetWhenGiven(results, R::ハロン3, row.lastFurlongs);
    SetWhenGiven(results, R::前３ハロン, row.firstFurlongs);
    SetWhenGiven(results, R::出馬表印, row.cardMark);
    SetWhenGiven(results, R::本紙, row.mainMark);
    SetWhenGiven(results, R::角4位値取り, row.fourthCornerPlace);

    // Takes the first position that is not 0 among corners 1 to 3: 0, 5, 4 gives 5. Corner 4 is
    // not consulted, and a 0 result makes the style 0 and 0.
    int firstPosition = 0;
    for (int corner = 0; corner < 3 && firstPosition == 0; ++corner)
        firstPosition = results.value(kCorners[size_t(corner)]).toInt();
    const RunningStyle style =
        RunningStyleOf(firstPosition, m_race.runners, m_race.distance, m_race.pace, m_classFactor);
    results.set(R::脚質, style.value);
    results.set(R::脚質2, style.quarter);

    StoreTrainingRow(key->date, key->venue, key->raceNo, key->horseNo, 1, row.training);
    results.update();

    // Comes after the update, so the last runner's row is already stored when the race is closed.
    if (key->horseNo == m_race.runners) closeRace();
}

void ResultRunnerStore::closeRace() {
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    // The edit below changes the row the cursor stands on, so the race is sought again by its key.
    // If it is not found, nothing is computed or written.
    if (!races.seek({m_race.date, m_race.venue, m_race.raceNo})) return;
    const int flag = ComputeRaceTimeIndex(m_race.venue, m_topTimes, m_messages);
    m_topTimes = {};
    races.edit();
    races.set(C::更新フラグ, flag);
    // Stays 0 when no runner had a matching arrival. Both horses are cleared by locateRace, not
    // here.
    races.set(C::着1馬コード, m_firstHorse);
    races.set(C::着2馬コード, m_secondHorse);
    races.update();
}

ReadResult ImportRunnerResults(const ReaderContext& context) {
    RecordFile file(context, kResultRunnerRecordLength);
    // One store serves the whole file, because the state of a race has to carry over from record
    // to record.
    ResultRunnerStore store(context.messages);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<ResultRunnerRecord> record = DecodeResultRunner(*bytes);
        if (!record) continue;  // the file ends inside this record
        store.store(*record);
    }
    return file.result();
}

}  // namespace ta::import
