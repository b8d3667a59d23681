#include "import/readers/registration.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/readers/service_fields.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"

namespace ta::import {
namespace {

bool IsEmptyCode(const QVariant& code) {
    return !code.isValid() || code.isNull() || code.toString().isEmpty();
}

// The reading that a name gives when the service sends none: its narrow form from its first
// kana or kanji on; Null when it has none.
QVariant ReadingOf(const QString& name) {
    const std::optional<QString> reading = DropLeadingSingleByte(text::toNarrow(name));
    return reading ? QVariant(*reading) : QVariant();
}

int EastWestCode(QStringView digit) {
    if (digit == u"1") return 2;
    if (digit == u"2") return 1;
    return 3;
}

// Codes come from one field of one cursor, so their text tells them apart.
constexpr qsizetype kKnownCodes = 20000;

bool Remembered(QSet<QString>& known, const QVariant& code) {
    return known.contains(code.toString());
}

void Remember(QSet<QString>& known, const QVariant& code) {
    if (IsEmptyCode(code)) return;
    if (known.size() >= kKnownCodes) known.clear();  // memory stays flat on any file
    known.insert(code.toString());
}

}  // namespace

void FileRegistrations::jockey(const QVariant& code, const QString& name, QStringView apprentice,
                               QStringView eastWest) {
    if (Remembered(m_jockeys, code)) return;
    RegisterJockeyFromRecord(code, name, apprentice, eastWest);
    Remember(m_jockeys, code);
}

void FileRegistrations::trainer(const QVariant& code, const QString& name) {
    if (Remembered(m_trainers, code)) return;
    RegisterTrainerFromRecord(code, name);
    Remember(m_trainers, code);
}

void RegisterJockeyFromRecord(const QVariant& code, const QString& name, QStringView apprentice,
                              QStringView eastWest) {
    if (IsEmptyCode(code)) return;
    db::TableCursor& jockeys = core::OpenCursor(core::JockeyTable);
    if (jockeys.seek({code})) return;
    static const QString kCode = QStringLiteral("騎手コード"), kName = QStringLiteral("騎手名"),
                         kReading = QStringLiteral("カタカナ"),
                         kApprentice = QStringLiteral("見習区分"),
                         kEastWest = QStringLiteral("東西コード");
    const QString stored = RemoveFullWidthSpaces(name.isEmpty() ? QStringLiteral(" ") : name);
    jockeys.addNew();
    jockeys.set(kCode, code);
    jockeys.set(kName, stored);
    if (const QVariant reading = ReadingOf(stored); !reading.isNull())
        jockeys.set(kReading, reading);
    if (const auto klass = FieldNumber(apprentice, kByte))
        jockeys.set(kApprentice, qlonglong(*klass));
    jockeys.set(kEastWest, EastWestCode(eastWest));
    jockeys.update();
}

void RegisterTrainerFromRecord(const QVariant& code, const QString& name) {
    if (IsEmptyCode(code)) return;
    db::TableCursor& trainers = core::OpenCursor(core::TrainerTable);
    if (trainers.seek({code})) return;
    static const QString kCode = QStringLiteral("調教師コード"), kName = QStringLiteral("調教師名"),
                         kReading = QStringLiteral("カタカナ");
    const QString stored = RemoveFullWidthSpaces(name);
    trainers.addNew();
    trainers.set(kCode, code);
    trainers.set(kName, stored);
    if (const QVariant reading = ReadingOf(stored); !reading.isNull())
        trainers.set(kReading, reading);
    trainers.update();
}

void RegisterHorseFromRecord(const QVariant& code, const QString& name, const QVariant& sexCode,
                             const QVariant& trainerCode) {
    if (IsEmptyCode(code) || code.toLongLong() == 0) return;
    db::TableCursor& horses = core::OpenCursor(core::HorseTable);
    if (horses.seek({code})) return;
    // Placeholders until the horse master brings the horse: owner, region, breeder and the
    // six pedigree names 1, breeding area 228 (the one the start-up names with a blank).
    static const QString kCode = QStringLiteral("馬コード"), kName = QStringLiteral("馬名"),
                         kSex = QStringLiteral("性別コード"),
                         kTrainer = QStringLiteral("調教師コード"),
                         kArea = QStringLiteral("産地コード");
    static const QString kOnes[] = {QStringLiteral("馬主コード"),   QStringLiteral("地域コード"),
                                    QStringLiteral("生産者コード"), QStringLiteral("父馬コード"),
                                    QStringLiteral("母馬コード"),   QStringLiteral("母父馬コード"),
                                    QStringLiteral("母母馬コード"), QStringLiteral("母母父コード"),
                                    QStringLiteral("母母母コード")};
    horses.addNew();
    horses.set(kCode, code);
    horses.set(kName, name);
    for (const QString& field : kOnes) horses.set(field, 1);
    horses.set(kArea, 228);
    horses.set(kSex, sexCode);
    horses.set(kTrainer, trainerCode);
    horses.update();
}

}  // namespace ta::import
