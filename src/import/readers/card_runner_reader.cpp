/*
 * Stores each declared runner under a race that must already be in 出馬表, so the race cards have to
 * be imported first. CardRunnerStore remembers the last race looked up, fills the runner's result
 * row, registers the people and the horse from the codes that row now holds, and writes the
 * training rows before it updates the result row. One store object serves the whole file, which
 * lets the remembered race and the registrations carry over from runner to runner.
 */
#include "import/readers/card_runner_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/readers/cursor_fields.h"
#include "import/readers/registration.h"
#include "import/record_file.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

namespace R = core::fields::競走成績;
namespace T = core::fields::調教状態;

// The order must match the furlongs array of TrainingRow, because the two are paired by index.
// There is no 2F: index 5 is F3 and index 6 is F1.
constexpr std::array<db::Field, 7> kFurlongs = {T::F8, T::F7, T::F6, T::F5, T::F4, T::F3, T::F1};

}  // namespace

int GradedFlag(const QVariant& grade) {
    if (grade.isNull() || !grade.isValid()) return 0;
    const int code = grade.toInt();
    // A value that does not convert to a number comes out of toInt as 0 and so counts as not
    // graded. Codes such as 1 or 4 give 1.
    return code == 0 || code == 5 || code == 9 ? 0 : 1;
}

void StoreTrainingRow(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo, int number,
                      const TrainingRow& row, const std::optional<int>& partnerFlag,
                      const std::optional<QString>& partnerText) {
    db::TableCursor& training = core::OpenCursor(core::TrainingStateTable);
    // The training number is the last part of the key, so a runner's three blocks occupy separate
    // rows and importing them again edits the same ones.
    if (training.seek({date, venue, raceNo, horseNo, number})) {
        training.edit();
    } else {
        training.addNew();
        training.set(T::年月日, date);
        training.set(T::場コード, venue);
        training.set(T::レースNO, raceNo);
        training.set(T::馬番, horseNo);
        training.set(T::調教番号, number);
    }
    SetWhenGiven(training, T::調教騎乗者, row.rider);
    SetWhenGiven(training, T::調教日付, row.date);
    SetWhenGiven(training, T::場所, row.place);
    SetWhenGiven(training, T::コース, row.course);
    SetWhenGiven(training, T::馬場, row.going);
    for (size_t i = 0; i < row.furlongs.size(); ++i)
        SetWhenGiven(training, kFurlongs[i], row.furlongs[i]);
    SetWhenGiven(training, T::回った位置, row.position);
    SetWhenGiven(training, T::脚色, row.wayOfGoing);
    SetWhenGiven(training, T::調教矢印, row.trend);
    SetWhenGiven(training, T::調教例外, row.remark);
    // Partner values passed with number 2 or 3 are ignored, which is why StoreTrainingRows can
    // hand them to every call.
    if (number == 1) {
        SetWhenGiven(training, T::調教併せフラグ, partnerFlag);
        SetWhenGiven(training, T::調教併せ, partnerText);
    }
    training.update();
}

void StoreTrainingRows(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo,
                       const std::array<TrainingRow, 3>& rows,
                       const std::optional<int>& partnerFlag,
                       const std::optional<QString>& partnerText) {
    // All three rows are written even when a block is blank; such a row then holds its key and
    // whatever was stored before.
    for (int number = 1; number <= 3; ++number)
        StoreTrainingRow(date, venue, raceNo, horseNo, number, rows[size_t(number - 1)],
                         partnerFlag, partnerText);
}

bool CardRunnerStore::locateRace(const CardRunnerRow& row) {
    // Both outcomes are remembered, so a missing race is sought and reported once for a run of
    // consecutive runners. If another race comes between, the lookup and the message happen again.
    // m_haveKey keeps the first runner from matching the zeros the key starts with.
    if (m_haveKey && row.date == m_date && row.venue == m_venue && row.raceNo == m_raceNo)
        return m_raceFound;
    m_haveKey = true;
    m_date = row.date;
    m_venue = row.venue;
    m_raceNo = row.raceNo;
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    m_raceFound = races.seek({row.date, row.venue, row.raceNo});
    // The grade is kept as a value for the later runners of the race, which return early above and
    // do not read the race cursor again.
    m_grade = m_raceFound ? races.value(core::fields::出馬表::グレード) : QVariant();
    if (!m_raceFound) m_messages.show(QStringLiteral("出走馬読込　出馬表なしエラー "));
    return m_raceFound;
}

void CardRunnerStore::store(const CardRunnerRow& row) {
    if (!locateRace(row)) return;
    db::TableCursor& results = core::OpenCursor(core::ResultTable);
    if (results.seek({row.date, row.venue, row.raceNo, row.horseNo}))
        results.edit();
    else
        results.addNew();
    results.set(R::馬コード, row.horseCode);
    results.set(R::場コード, row.venue);
    results.set(R::日付, row.date);
    results.set(R::レースＮＯ, row.raceNo);
    results.set(R::馬番, row.horseNo);
    SetWhenGiven(results, R::枠番, row.bracket);
    // Comes from the race row, not from the runner record, and is rewritten on each import so that
    // it follows a changed grade.
    results.set(R::重賞, GradedFlag(m_grade));
    SetWhenGiven(results, R::斤量, row.weight);
    SetWhenGiven(results, R::騎手コード, row.jockeyCode);
    SetWhenGiven(results, R::調教師コード, row.trainerCode);
    results.set(R::ブリンカー, row.blinker);
    SetWhenGiven(results, R::見習区分, row.apprentice);

    // The codes the row holds now: a blank code in the record leaves the stored one.
    const QVariant trainer = results.value(R::調教師コード);
    m_registrations.jockey(results.value(R::騎手コード), row.jockeyName, row.apprenticeChar,
                           row.eastWestChar);
    m_registrations.trainer(trainer, row.trainerName);
    // The horse is registered with the trainer code the result row holds, so a record with a blank
    // trainer still passes on the stored one.
    RegisterHorseFromRecord(results.value(R::馬コード), row.horseName, row.sexCode, trainer);

    SetWhenGiven(results, R::出馬表印, row.cardMark);
    StoreTrainingRows(row.date, row.venue, row.raceNo, row.horseNo, row.training, row.partnerFlag,
                      row.partnerText);
    // The result row has been pending since the edit or addNew above. The registrations and
    // training rows in between must not move this cursor.
    results.update();
}

ReadResult ImportCardRunners(const ReaderContext& context) {
    RecordFile file(context, kRaceCardRunnerLength);
    CardRunnerStore store(context.messages);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<RaceCardRunnerRecord> record = DecodeRaceCardRunner(*bytes);
        if (!record) continue;  // the file ends inside this record
        if (const std::optional<CardRunnerRow> row = CardRunnerRowFrom(*record, context.messages))
            store.store(*row);
    }
    return file.result();
}

}  // namespace ta::import
