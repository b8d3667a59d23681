#include "core/lookup/name_lookups.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/state/state.h"
#include "platform/text/text.h"

namespace ta::core {
namespace {

const QVariant kDashes = QStringLiteral(u"－－");
const QVariant kBlank = QStringLiteral(" ");
const QVariant kEmpty = QString();

// Every code table keys on its name field's name with コード appended.
QVariant name(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& code,
              const char16_t* field, const QVariant& missing = kDashes,
              NullName nullName = NullName::Keep) {
    const QString nameField = QString::fromUtf16(field);
    return NameFromCode(OpenCursor(cursor), code, nameField + QStringLiteral("コード"), nameField,
                        missing, nullName);
}

QVariant code(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& name,
              const char16_t* index, const char16_t* field) {
    return CodeFromName(OpenCursor(cursor), name, QString::fromUtf16(index),
                        QString::fromUtf16(field));
}

// The jockey and trainer lookups also give the row's east/west code for the race card.
PersonName personName(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& code,
                      const char16_t* codeField, const char16_t* nameField) {
    db::TableCursor& c = OpenCursor(cursor);
    const QVariant found = NameFromCode(c, code, QString::fromUtf16(codeField),
                                        QString::fromUtf16(nameField), QVariant(), NullName::Keep);
    if (!c.hasCurrent()) return {kBlank, std::nullopt};
    return {found, static_cast<uint8_t>(c.value(QStringLiteral("東西コード")).toInt())};
}

}  // namespace

QVariant FoundRowValue(const std::unique_ptr<db::TableCursor>& cursor, const QString& field) {
    db::TableCursor& c = OpenCursor(cursor);
    return c.hasCurrent() ? c.value(field) : QVariant();
}

QVariant SireNameFromCode(const QVariant& c) {
    return name(SireTable, c, u"父名", kDashes, NullName::Empty);
}
QVariant DamNameFromCode(const QVariant& c) {
    return name(DamTable, c, u"母名");
}
QVariant OwnerNameFromCode(const QVariant& c) {
    return name(OwnerTable, c, u"馬主");
}
QVariant BreederNameFromCode(const QVariant& c) {
    return name(BreederTable, c, u"生産者");
}
QVariant BreedingAreaNameFromCode(const QVariant& c) {
    return name(BreedingAreaTable, c, u"産地");
}
QVariant CoatColorNameFromCode(const QVariant& c) {
    return name(CoatColorTable, c, u"毛色");
}
QVariant SexNameFromCode(const QVariant& c) {
    return name(SexTable, c, u"性別");
}
QVariant HorseNameFromCode(const QVariant& c) {
    return NameFromCode(OpenCursor(HorseTable), c, QStringLiteral("馬コード"),
                        QStringLiteral("馬名"), kEmpty, NullName::Keep);
}
QVariant HorseSymbolNameFromCode(const QVariant& c) {
    return name(HorseSymbolTable, c, u"馬記号", QVariant(false), NullName::FullWidthBlank);
}
PersonName JockeyNameFromCode(const QVariant& c) {
    return personName(JockeyTable, c, u"騎手コード", u"騎手名");
}
PersonName TrainerNameFromCode(const QVariant& c) {
    return personName(TrainerTable, c, u"調教師コード", u"調教師名");
}
void KeepEastWestCode(const PersonName& found) {
    if (found.eastWestCode) LastEastWestCode = *found.eastWestCode;
}
QVariant VenueNameFromCode(const QVariant& c) {
    return name(VenueTable, c, u"競馬場");
}
QVariant TrackNameFromCode(const QVariant& c) {
    return name(TrackTable, c, u"トラック");
}
QVariant RaceTypeNameFromCode(const QVariant& c) {
    return name(RaceTypeTable, c, u"競走種別");
}
QVariant RaceConditionNameFromCode(const QVariant& c) {
    return name(RaceConditionTable, c, u"競走条件");
}
QVariant RaceSymbolNameFromCode(const QVariant& c) {
    return name(RaceSymbolTable, c, u"競走記号", kDashes, NullName::Empty);
}
QVariant WeightRuleNameFromCode(const QVariant& c) {
    return name(WeightRuleTable, c, u"重量種別");
}
QVariant GradeNameFromCode(const QVariant& c) {
    return name(GradeTable, c, u"グレード");
}
QVariant WeatherNameFromCode(const QVariant& c) {
    return name(WeatherTable, c, u"天候");
}
QVariant GoingNameFromCode(const QVariant& c) {
    return name(GoingTable, c, u"馬場状態");
}
QVariant AbnormalityNameFromCode(const QVariant& c) {
    return name(AbnormalityTable, c, u"異常区分", kDashes, NullName::Empty);
}

QVariant SireCodeFromName(const QVariant& n) {
    return code(SireTable, n, u"父名キー", u"父名コード");
}
QVariant DamCodeFromName(const QVariant& n) {
    return code(DamTable, n, u"母名キー", u"母名コード");
}
QVariant OwnerCodeFromName(const QVariant& n) {
    return code(OwnerTable, n, u"馬主キー", u"馬主コード");
}
QVariant BreederCodeFromName(const QVariant& n) {
    return code(BreederTable, n, u"生産者キー", u"生産者コード");
}
QVariant BreedingAreaCodeFromName(const QVariant& n) {
    return code(BreedingAreaTable, n, u"産地キー", u"産地コード");
}
QVariant CoatColorCodeFromName(const QVariant& n) {
    return code(CoatColorTable, n, u"毛色キー", u"毛色コード");
}
QVariant SexCodeFromName(const QVariant& n) {
    return code(SexTable, n, u"性別キー", u"性別コード");
}
QVariant HorseSymbolCodeFromName(const QVariant& n) {
    return code(HorseSymbolTable, n, u"馬記号キー", u"馬記号コード");
}
QVariant TrainerCodeFromName(const QVariant& n) {
    return code(TrainerTable, n, u"調教師名キー", u"調教師コード");
}
QVariant VenueCodeFromName(const QVariant& n) {
    return code(VenueTable, n, u"競馬場キー", u"競馬場コード");
}
QVariant TrackCodeFromName(const QVariant& n) {
    return code(TrackTable, n, u"トラックキー", u"トラックコード");
}
QVariant RaceTypeCodeFromName(const QVariant& n) {
    return code(RaceTypeTable, n, u"競走種別キー", u"競走種別コード");
}
QVariant RaceConditionCodeFromName(const QVariant& n) {
    return code(RaceConditionTable, n, u"競走条件キー", u"競走条件コード");
}
QVariant RaceSymbolCodeFromName(const QVariant& n) {
    return code(RaceSymbolTable, n, u"競走記号キー", u"競走記号コード");
}
QVariant WeightRuleCodeFromName(const QVariant& n) {
    return code(WeightRuleTable, n, u"重量種別キー", u"重量種別コード");
}
QVariant GradeCodeFromName(const QVariant& n) {
    return code(GradeTable, n, u"グレードキー", u"グレードコード");
}
QVariant WeatherCodeFromName(const QVariant& n) {
    return code(WeatherTable, n, u"天候キー", u"天候コード");
}
QVariant GoingCodeFromName(const QVariant& n) {
    return code(GoingTable, n, u"馬場状態キー", u"馬場状態コード");
}

QString JockeyCodeFromName(const QVariant& n) {
    return CodesFromName(OpenCursor(JockeyTable), n, QStringLiteral("騎手名キー"),
                         QStringLiteral("騎手名"), QStringLiteral("騎手コード"),
                         [](const QVariant& c) { return text::format(c.toDouble(), u"00000"); });
}

QString HorseCodeFromName(const QVariant& n) {
    return CodesFromName(OpenCursor(HorseTable), n, QStringLiteral("馬名キー"),
                         QStringLiteral("馬名"), QStringLiteral("馬コード"),
                         [](const QVariant& c) { return QString::number(c.toLongLong()); });
}

}  // namespace ta::core
