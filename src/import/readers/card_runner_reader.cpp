#include "import/readers/card_runner_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/readers/cursor_fields.h"
#include "import/readers/registration.h"
#include "import/record_file.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

struct RunnerNames {
    QString horseCode = QStringLiteral("馬コード"), venue = QStringLiteral("場コード"),
            date = QStringLiteral("日付"), raceNo = QStringLiteral("レースＮＯ"),
            horseNo = QStringLiteral("馬番"), bracket = QStringLiteral("枠番"),
            graded = QStringLiteral("重賞"), weight = QStringLiteral("斤量"),
            jockey = QStringLiteral("騎手コード"), trainer = QStringLiteral("調教師コード"),
            blinker = QStringLiteral("ブリンカー"), apprentice = QStringLiteral("見習区分"),
            cardMark = QStringLiteral("出馬表印"), grade = QStringLiteral("グレード");
};

struct TrainingNames {
    QString date = QStringLiteral("年月日"), venue = QStringLiteral("場コード"),
            raceNo = QStringLiteral("レースNO"), horseNo = QStringLiteral("馬番"),
            number = QStringLiteral("調教番号"), place = QStringLiteral("場所"),
            course = QStringLiteral("コース"), going = QStringLiteral("馬場"),
            position = QStringLiteral("回った位置"), wayOfGoing = QStringLiteral("脚色"),
            trend = QStringLiteral("調教矢印"), remark = QStringLiteral("調教例外"),
            rider = QStringLiteral("調教騎乗者"), trainingDate = QStringLiteral("調教日付"),
            partnerFlag = QStringLiteral("調教併せフラグ"), partner = QStringLiteral("調教併せ");
    std::array<QString, 7> furlongs = {QStringLiteral("８Ｆ"), QStringLiteral("７Ｆ"),
                                       QStringLiteral("６Ｆ"), QStringLiteral("５Ｆ"),
                                       QStringLiteral("４Ｆ"), QStringLiteral("３Ｆ"),
                                       QStringLiteral("１Ｆ")};
};

const RunnerNames& RN() {
    static const RunnerNames names;
    return names;
}

const TrainingNames& TN() {
    static const TrainingNames names;
    return names;
}

}  // namespace

int GradedFlag(const QVariant& grade) {
    if (grade.isNull() || !grade.isValid()) return 0;
    const int code = grade.toInt();
    return code == 0 || code == 5 || code == 9 ? 0 : 1;
}

void StoreTrainingRow(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo, int number,
                      const TrainingRow& row, const std::optional<int>& partnerFlag,
                      const std::optional<QString>& partnerText) {
    const TrainingNames& n = TN();
    db::TableCursor& training = core::OpenCursor(core::TrainingStateTable);
    if (training.seek({date, venue, raceNo, horseNo, number})) {
        training.edit();
    } else {
        training.addNew();
        training.set(n.date, date);
        training.set(n.venue, venue);
        training.set(n.raceNo, raceNo);
        training.set(n.horseNo, horseNo);
        training.set(n.number, number);
    }
    SetWhenGiven(training, n.rider, row.rider);
    SetWhenGiven(training, n.trainingDate, row.date);
    SetWhenGiven(training, n.place, row.place);
    SetWhenGiven(training, n.course, row.course);
    SetWhenGiven(training, n.going, row.going);
    for (size_t i = 0; i < row.furlongs.size(); ++i)
        SetWhenGiven(training, n.furlongs[i], row.furlongs[i]);
    SetWhenGiven(training, n.position, row.position);
    SetWhenGiven(training, n.wayOfGoing, row.wayOfGoing);
    SetWhenGiven(training, n.trend, row.trend);
    SetWhenGiven(training, n.remark, row.remark);
    if (number == 1) {
        SetWhenGiven(training, n.partnerFlag, partnerFlag);
        SetWhenGiven(training, n.partner, partnerText);
    }
    training.update();
}

void StoreTrainingRows(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo,
                       const std::array<TrainingRow, 3>& rows,
                       const std::optional<int>& partnerFlag,
                       const std::optional<QString>& partnerText) {
    for (int number = 1; number <= 3; ++number)
        StoreTrainingRow(date, venue, raceNo, horseNo, number, rows[size_t(number - 1)],
                         partnerFlag, partnerText);
}

bool CardRunnerStore::locateRace(const CardRunnerRow& row) {
    if (m_haveKey && row.date == m_date && row.venue == m_venue && row.raceNo == m_raceNo)
        return m_raceFound;
    m_haveKey = true;
    m_date = row.date;
    m_venue = row.venue;
    m_raceNo = row.raceNo;
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    m_raceFound = races.seek({row.date, row.venue, row.raceNo});
    m_grade = m_raceFound ? races.value(RN().grade) : QVariant();
    if (!m_raceFound) m_messages.show(QStringLiteral("出走馬読込　出馬表なしエラー "));
    return m_raceFound;
}

void CardRunnerStore::store(const CardRunnerRow& row) {
    if (!locateRace(row)) return;
    const RunnerNames& n = RN();
    db::TableCursor& results = core::OpenCursor(core::ResultTable);
    if (results.seek({row.date, row.venue, row.raceNo, row.horseNo}))
        results.edit();
    else
        results.addNew();
    results.set(n.horseCode, row.horseCode);
    results.set(n.venue, row.venue);
    results.set(n.date, row.date);
    results.set(n.raceNo, row.raceNo);
    results.set(n.horseNo, row.horseNo);
    SetWhenGiven(results, n.bracket, row.bracket);
    results.set(n.graded, GradedFlag(m_grade));
    SetWhenGiven(results, n.weight, row.weight);
    SetWhenGiven(results, n.jockey, row.jockeyCode);
    SetWhenGiven(results, n.trainer, row.trainerCode);
    results.set(n.blinker, row.blinker);
    SetWhenGiven(results, n.apprentice, row.apprentice);

    // The codes the row holds now: a blank code in the record leaves the stored one.
    const QVariant trainer = results.value(n.trainer);
    m_registrations.jockey(results.value(n.jockey), row.jockeyName, row.apprenticeChar,
                           row.eastWestChar);
    m_registrations.trainer(trainer, row.trainerName);
    RegisterHorseFromRecord(results.value(n.horseCode), row.horseName, row.sexCode, trainer);

    SetWhenGiven(results, n.cardMark, row.cardMark);
    StoreTrainingRows(row.date, row.venue, row.raceNo, row.horseNo, row.training, row.partnerFlag,
                      row.partnerText);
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
