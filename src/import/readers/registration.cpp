#include "import/readers/registration.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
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
    namespace J = core::fields::騎手;
    const QString stored = RemoveFullWidthSpaces(name.isEmpty() ? QStringLiteral(" ") : name);
    jockeys.addNew();
    jockeys.set(J::騎手コード, code);
    jockeys.set(J::騎手名, stored);
    if (const QVariant reading = ReadingOf(stored); !reading.isNull())
        jockeys.set(J::カタカナ, reading);
    if (const auto klass = FieldNumber(apprentice, kByte))
        jockeys.set(J::見習区分, qlonglong(*klass));
    jockeys.set(J::東西コード, EastWestCode(eastWest));
    jockeys.update();
}

void RegisterTrainerFromRecord(const QVariant& code, const QString& name) {
    if (IsEmptyCode(code)) return;
    db::TableCursor& trainers = core::OpenCursor(core::TrainerTable);
    if (trainers.seek({code})) return;
    namespace T = core::fields::調教師;
    const QString stored = RemoveFullWidthSpaces(name);
    trainers.addNew();
    trainers.set(T::調教師コード, code);
    trainers.set(T::調教師名, stored);
    if (const QVariant reading = ReadingOf(stored); !reading.isNull())
        trainers.set(T::カタカナ, reading);
    trainers.update();
}

void RegisterHorseFromRecord(const QVariant& code, const QString& name, const QVariant& sexCode,
                             const QVariant& trainerCode) {
    if (IsEmptyCode(code) || code.toLongLong() == 0) return;
    db::TableCursor& horses = core::OpenCursor(core::HorseTable);
    if (horses.seek({code})) return;
    // Placeholders until the horse master brings the horse: owner, region, breeder and the
    // six pedigree names 1, breeding area 228 (the one the start-up names with a blank).
    namespace H = core::fields::競走馬;
    static constexpr db::Field kOnes[] = {H::馬主コード,   H::地域コード,   H::生産者コード,
                                          H::父馬コード,   H::母馬コード,   H::母父馬コード,
                                          H::母母馬コード, H::母母父コード, H::母母母コード};
    horses.addNew();
    horses.set(H::馬コード, code);
    horses.set(H::馬名, name);
    for (const db::Field field : kOnes) horses.set(field, 1);
    horses.set(H::産地コード, 228);
    horses.set(H::性別コード, sexCode);
    horses.set(H::調教師コード, trainerCode);
    horses.update();
}

}  // namespace ta::import
