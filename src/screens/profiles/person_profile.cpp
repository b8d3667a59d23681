/*
 * Fills the header of a jockey or trainer window from the person's record and writes the retired
 * flag back. Both directions choose the table by PersonKind and seek on its shared cursor before
 * touching a field, so a position set earlier by other code is lost. Loading turns stored numbers
 * into display text and leaves the birth, age and licence texts empty where the number is 0.
 */
#include "screens/profiles/person_profile.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "platform/text/text.h"

namespace ta::screens::profiles {
namespace {

db::TableCursor& TableOf(PersonKind kind) {
    return kind == PersonKind::Jockey ? *core::JockeyTable : *core::TrainerTable;
}

int WholeOr0(const QVariant& v) {
    return static_cast<int>(core::WholeNumber(v).value_or(0));
}

}  // namespace

// The year difference is lowered by one until the birthday: born 19800615, the age is 43 on
// 20240614 and 44 on 20240615. Someone born on 29 February gets older on 1 March in a common year.
int PersonAge(int32_t birthYmd, int32_t referenceYmd) {
    const int years = core::YearFromYmd(referenceYmd).toInt() - core::YearFromYmd(birthYmd).toInt();
    const int refMonth = core::MonthFromYmd(referenceYmd).toInt();
    const int birthMonth = core::MonthFromYmd(birthYmd).toInt();
    const bool reached = refMonth > birthMonth ||
                         (refMonth == birthMonth && core::DayFromYmd(referenceYmd).toInt() >=
                                                        core::DayFromYmd(birthYmd).toInt());
    return reached ? years : years - 1;
}

QString AffiliationText(int eastWestCode) {
    if (eastWestCode == 1) return QStringLiteral("美浦");
    if (eastWestCode == 2) return QStringLiteral("栗東");
    return {};
}

QString YmdText(int32_t ymd) {
    return text::format(static_cast<int64_t>(ymd), u"####/##/##");
}

std::optional<PersonHeader> LoadPersonHeader(PersonKind kind, int32_t code, int32_t referenceYmd) {
    const core::ReadSnapshot reads;
    db::TableCursor& table = TableOf(kind);
    if (!table.seek({code})) return std::nullopt;
    const auto field = [&table](const char* name) { return table.value(QString::fromUtf8(name)); };
    PersonHeader h;
    // Of the fields read here, only the name's column differs between the two tables.
    h.name = core::FieldText(field(kind == PersonKind::Jockey ? "騎手名" : "調教師名"));
    h.reading = core::FieldText(field("カタカナ"));
    const int32_t birth = WholeOr0(field("生年月日"));
    if (birth != 0) {
        h.birth = YmdText(birth);
        h.age = QString::number(PersonAge(birth, referenceYmd));
    }
    h.licenceYear = WholeOr0(field("初免許年"));
    if (h.licenceYear != 0) h.licence = QString::number(h.licenceYear);
    h.retired = WholeOr0(field("現役")) == 1;
    h.affiliation = AffiliationText(WholeOr0(field("東西コード")));
    return h;
}

void SavePersonRetired(PersonKind kind, int32_t code, bool retired, bool loaded) {
    // Tested before the table is touched, so an unchanged flag neither moves the cursor nor
    // writes.
    if (retired == loaded) return;
    db::TableCursor& table = TableOf(kind);
    if (!table.seek({code})) return;
    table.edit();
    table.set(QStringLiteral("現役"), retired ? 1 : 0);
    table.update();
}

}  // namespace ta::screens::profiles
