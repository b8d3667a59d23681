/*
 * Answers code-to-name and name-to-code questions for the database context's tables. A code passes
 * through lookedUp, which tries the memo in force and otherwise lets lookedUpByKey choose between
 * a seek on the cursor and a separate SELECT; the public functions supply the table, the fields
 * and the texts for a miss or a Null. The horse lookups bypass that path, and names to codes go
 * straight to the index seeks without any memo. Two globals steer the memory: g_memo points to the
 * innermost NameMemo alive, and g_lasting carries the small tables' answers across memos once the
 * outermost one has checked the file's stamp.
 */
#include "core/lookup/name_lookups.h"

#include "core/context/context.h"
#include "core/context/file_stamp.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "platform/text/text.h"

#include <QHash>
#include <utility>

namespace ta::core {
namespace {

const QVariant kDashes = QStringLiteral(u"－－");
const QVariant kBlank = QStringLiteral(" ");
const QVariant kEmpty = QString();

// What a code's seek found: the row's name and, for a jockey or trainer, its 東西コード.
struct Found {
    // Kept apart from the name because a found row may have a Null name, which the lookups show
    // differently from a miss.
    bool found = false;
    QVariant name;
    uint8_t eastWestCode = 0;
};

Found seekName(db::TableCursor& c, const std::optional<QVariant>& key, db::Field nameField,
               const db::Field* eastWestField) {
    const QVariant name = NameFromKey(c, key, nameField, QVariant(), NullName::Keep);
    // A Null name looks the same as the Null passed for a miss, so the cursor decides: a failed
    // seek leaves no current row.
    if (!c.hasCurrent()) return {};
    return {true, name,
            eastWestField ? static_cast<uint8_t>(c.value(*eastWestField).toInt()) : uint8_t(0)};
}

}  // namespace

struct NameMemo::Tables {
    // One set of tables serves many cursors, so the cursor's address keeps code 3 of one table
    // apart from code 3 of another. The name and 東西コード fields are not part of the key: a cursor
    // must be asked for the same ones each time, or a remembered answer would hold the wrong
    // field.
    QHash<std::pair<const void*, qlonglong>, Found> byNumber;
    QHash<std::pair<const void*, QString>, Found> byText;
    // A small table's answers by the whole number the caller gave (cursor, code field's
    // place, code): what its key finds, without making the key again.
    QHash<std::pair<std::pair<const void*, int>, qlonglong>, Found> byGivenNumber;
};

namespace {

NameMemo::Tables* g_memo = nullptr;

// The small code tables' answers outlive a build: a card asks the same goings, classes and
// colours as the last one. Kept while the race file's stamp stays as when they were read.
struct LastingNames {
    NameMemo::Tables tables;
    std::optional<FileStamp> stamp;
};
LastingNames g_lasting;
// Lets lookedUp use g_lasting; true only after a stamp check, and lowered when the last memo goes.
bool g_lastingInUse = false;  // checked by the outermost memo alive

void CheckLastingNames() {
    // Lowered first, so that a closed database or an error while taking the stamp leaves the
    // lasting answers out of use. Lookups then remember in the memo's own tables.
    g_lastingInUse = false;
    if (!RaceDb || !RaceDb->isOpen()) return;
    const FileStamp now = StampOf(*RaceDb);
    // On the first check the stored stamp is empty, which equals no real stamp, so the tables
    // start out cleared. Any later difference drops the answers of every small table at once, not
    // just those of a changed one.
    if (g_lasting.stamp != now) {
        g_lasting.tables = {};
        g_lasting.stamp = now;
    }
    g_lastingInUse = true;
}

// Small: the tables of a few dozen to a few thousand rows that every card asks again (the
// codes, the jockeys and the trainers), kept from build to build.
enum class Table { Large, Small };

// A large table's name by a numeric code, read alone by a statement of its own: the first row
// of the code, as the seek on 主キー finds it. The cursor is left where it is.
Found readName(const db::TableCursor& c, const QVariant& key, db::Field codeField,
               db::Field nameField) {
    // By the name field's table and place, and the code field's place.
    static QHash<std::pair<std::pair<const void*, int>, int>, QString> sqls;
    // The first request for a combination inserts an empty text here, and that emptiness is the
    // sign that the statement has still to be built. The reference writes the finished text
    // straight into the hash for later calls.
    QString& sql = sqls[{{nameField.list, nameField.slot}, codeField.slot}];
    if (sql.isEmpty())
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY rowid LIMIT 1")
                  .arg(db::Database::quoted(nameField.name().toString()),
                       db::Database::quoted(c.table()),
                       db::Database::quoted(codeField.name().toString()));
    auto q = RaceDb->query(sql, {key});
    if (!q.next()) return {};
    return {true, q.value(0), 0};
}

// The code's answer by its key, from the memo when one is alive.
Found lookedUpByKey(db::TableCursor& c, const QVariant& code, db::Field codeField,
                    db::Field nameField, const db::Field* eastWestField, Table table,
                    NameMemo::Tables* memo) {
    const auto key = CodeKey(c, codeField, code);
    const auto find = [&]() -> Found {
        // Only a numeric key of a large table is read by statement. A text key, or no key at all,
        // takes the seek, which moves the cursor and on a miss leaves it without a current row.
        if (table == Table::Large && key && key->typeId() != QMetaType::QString)
            return readName(c, *key, codeField, nameField);
        return seekName(c, key, nameField, eastWestField);
    };
    // Without a key there is nothing to file the answer under, so such a code is sought afresh
    // each time.
    if (!memo || !key) return find();
    // Generic because one hash is keyed by text and the other by number. Misses are remembered as
    // well, so an unknown code costs one search; if find throws, nothing is inserted.
    const auto remember = [&](auto& table, const auto& k) {
        if (const auto it = table.constFind({&c, k}); it != table.cend()) return *it;
        return *table.insert({&c, k}, find());
    };
    if (key->typeId() == QMetaType::QString) return remember(memo->byText, key->toString());
    return remember(memo->byNumber, key->toLongLong());
}

Found lookedUp(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& code,
               db::Field codeField, db::Field nameField, const db::Field* eastWestField = nullptr,
               Table table = Table::Large) {
    db::TableCursor& c = OpenCursor(cursor);
    // With no memo alive both choices come to null and nothing is remembered, however fresh
    // g_lasting may be. Large tables stay in the innermost memo's own tables and are forgotten
    // with it.
    NameMemo::Tables* memo =
        g_memo && table == Table::Small && g_lastingInUse ? &g_lasting.tables : g_memo;
    std::optional<std::pair<std::pair<const void*, int>, qlonglong>> given;
    // The small tables' codes come again and again; a large table's rarely within a build.
    if (memo && table == Table::Small && code.typeId() == QMetaType::Int) {
        given = {{&c, codeField.slot}, *static_cast<const int*>(code.constData())};
        if (const auto it = memo->byGivenNumber.constFind(*given); it != memo->byGivenNumber.cend())
            return *it;
    }
    const Found f = lookedUpByKey(c, code, codeField, nameField, eastWestField, table, memo);
    if (given) memo->byGivenNumber.insert(*given, f);
    return f;
}

QVariant name(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& code,
              db::Field codeField, db::Field nameField, const QVariant& missing = kDashes,
              NullName nullName = NullName::Keep, Table table = Table::Large) {
    const Found f = lookedUp(cursor, code, codeField, nameField, nullptr, table);
    // The Null rule is applied after the memo, which holds the name as stored, so one remembered
    // answer can serve callers with different rules.
    return f.found ? ShownName(f.name, nullName) : missing;
}

QVariant smallName(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& code,
                   db::Field codeField, db::Field nameField, const QVariant& missing = kDashes,
                   NullName nullName = NullName::Keep) {
    return name(cursor, code, codeField, nameField, missing, nullName, Table::Small);
}

// Not answered from a memo: each call moves the cursor, so a row found earlier by code is no
// longer current afterwards.
QVariant code(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& name,
              const char16_t* index, db::Field codeField) {
    return CodeFromName(OpenCursor(cursor), name, QString::fromUtf16(index), codeField);
}

// The jockey and trainer lookups also give the row's east/west code for the race card.
PersonName personName(const std::unique_ptr<db::TableCursor>& cursor, const QVariant& code,
                      db::Field codeField, db::Field nameField, db::Field eastWestField) {
    const Found f = lookedUp(cursor, code, codeField, nameField, &eastWestField, Table::Small);
    if (!f.found) return {kBlank, std::nullopt};
    return {f.name, f.eastWestCode};
}

}  // namespace

// Only the outermost memo checks the stamp; nested ones go by its verdict, so the lasting answers
// cannot change hands halfway through a build. g_memo is set last: if the check throws, no
// destructor runs, and the pointer must not be left on tables that are gone.
NameMemo::NameMemo() : m_tables(std::make_unique<Tables>()), m_outer(g_memo) {
    if (!m_outer) CheckLastingNames();
    g_memo = m_tables.get();
}

// Memos must end in the reverse order of their creation, as scoped locals do, because each puts
// back the pointer it found. The lasting answers stay in memory but are not used until the next
// outermost memo has checked them.
NameMemo::~NameMemo() {
    g_memo = m_outer;
    if (!g_memo) g_lastingInUse = false;
}

// Reads whatever row is current, so it belongs after a lookup that seeks, such as
// HorseNameFromCode. An answer from a memo or a separate statement does not move the cursor.
QVariant FoundRowValue(const std::unique_ptr<db::TableCursor>& cursor, const QString& field) {
    db::TableCursor& c = OpenCursor(cursor);
    return c.hasCurrent() ? c.value(field) : QVariant();
}
QVariant FoundRowValue(const std::unique_ptr<db::TableCursor>& cursor, db::Field field) {
    db::TableCursor& c = OpenCursor(cursor);
    return c.hasCurrent() ? c.value(field) : QVariant();
}

QVariant SireNameFromCode(const QVariant& c) {
    return name(SireTable, c, fields::父名::父名コード, fields::父名::父名, kDashes,
                NullName::Empty);
}
QVariant DamNameFromCode(const QVariant& c) {
    return name(DamTable, c, fields::母名::母名コード, fields::母名::母名);
}
QVariant OwnerNameFromCode(const QVariant& c) {
    return name(OwnerTable, c, fields::馬主::馬主コード, fields::馬主::馬主);
}
QVariant BreederNameFromCode(const QVariant& c) {
    return name(BreederTable, c, fields::生産者::生産者コード, fields::生産者::生産者);
}
QVariant BreedingAreaNameFromCode(const QVariant& c) {
    return smallName(BreedingAreaTable, c, fields::産地::産地コード, fields::産地::産地);
}
QVariant CoatColorNameFromCode(const QVariant& c) {
    return smallName(CoatColorTable, c, fields::毛色::毛色コード, fields::毛色::毛色);
}
QVariant SexNameFromCode(const QVariant& c) {
    return smallName(SexTable, c, fields::性別::性別コード, fields::性別::性別);
}
QVariant HorseNameFromCode(const QVariant& c) {
    // Seeks every time, past memo and statement, because callers go on to read other fields of the
    // row it makes current.
    return NameFromCode(OpenCursor(HorseTable), c, fields::競走馬::馬コード, fields::競走馬::馬名,
                        kEmpty, NullName::Keep);
}
QVariant HorseNameAloneFromCode(const QVariant& c) {
    db::TableCursor& horses = OpenCursor(HorseTable);
    const auto key = CodeKey(horses, fields::競走馬::馬コード, c);
    if (!key) return kEmpty;
    const Found f = readName(horses, *key, fields::競走馬::馬コード, fields::競走馬::馬名);
    return f.found ? ShownName(f.name, NullName::Keep) : kEmpty;
}
HorseRow HorseRowFromCode(int32_t horseCode, bool pedigree) {
    HorseRow row;
    // The cursor serves only to shape the key by the field's type and size; its row does not move.
    const auto key = CodeKey(OpenCursor(HorseTable), fields::競走馬::馬コード, QVariant(horseCode));
    if (!key) return row;
    static const QString all = QStringLiteral(
        "SELECT \"馬名\", \"馬記号コード\", \"生年月日\", \"馬主コード\", \"生産者コード\", "
        "\"毛色コード\", \"父馬コード\", \"母馬コード\", \"母父馬コード\", \"性別コード\", "
        "\"調教師コード\" FROM \"競走馬\" WHERE \"馬コード\" = ?1 ORDER BY rowid LIMIT 1");
    // These six columns must stay the first six of the longer statement, in the same order,
    // because both results are read by position into one array.
    static const QString simple = QStringLiteral(
        "SELECT \"馬名\", \"馬記号コード\", \"生年月日\", \"馬主コード\", \"生産者コード\", "
        "\"毛色コード\" FROM \"競走馬\" WHERE \"馬コード\" = ?1 ORDER BY rowid LIMIT 1");
    auto q = RaceDb->query(pedigree ? all : simple, {*key});
    if (!q.next()) return row;
    row.found = true;
    // Follows the SELECT lists column by column: column 0 goes to name, column 6 to sireCode. A
    // column added to a statement needs its place here, and one added to the short statement also
    // changes the 6 below.
    QVariant* const fields[] = {&row.name,        &row.symbolCode, &row.birthDate,  &row.ownerCode,
                                &row.breederCode, &row.coatCode,   &row.sireCode,   &row.damCode,
                                &row.damSireCode, &row.sexCode,    &row.trainerCode};
    const int read = pedigree ? int(std::size(fields)) : 6;
    for (int column = 0; column < read; ++column) *fields[column] = q.value(column);
    return row;
}
QVariant HorseSymbolNameFromCode(const QVariant& c) {
    return smallName(HorseSymbolTable, c, fields::馬記号::馬記号コード, fields::馬記号::馬記号,
                     QVariant(false), NullName::FullWidthBlank);
}
PersonName JockeyNameFromCode(const QVariant& c) {
    return personName(JockeyTable, c, fields::騎手::騎手コード, fields::騎手::騎手名,
                      fields::騎手::東西コード);
}
PersonName TrainerNameFromCode(const QVariant& c) {
    return personName(TrainerTable, c, fields::調教師::調教師コード, fields::調教師::調教師名,
                      fields::調教師::東西コード);
}
void KeepEastWestCode(const PersonName& found) {
    // Tests whether a code is there, not whether it is zero: a found person with code 0 does
    // overwrite the shared value.
    if (found.eastWestCode) LastEastWestCode = *found.eastWestCode;
}
QVariant VenueNameFromCode(const QVariant& c) {
    return smallName(VenueTable, c, fields::競馬場::競馬場コード, fields::競馬場::競馬場);
}
QVariant TrackNameFromCode(const QVariant& c) {
    return smallName(TrackTable, c, fields::トラック::トラックコード, fields::トラック::トラック);
}
QVariant RaceTypeNameFromCode(const QVariant& c) {
    return smallName(RaceTypeTable, c, fields::競走種別::競走種別コード,
                     fields::競走種別::競走種別);
}
QVariant RaceConditionNameFromCode(const QVariant& c) {
    return smallName(RaceConditionTable, c, fields::競走条件::競走条件コード,
                     fields::競走条件::競走条件);
}
QVariant RaceSymbolNameFromCode(const QVariant& c) {
    return smallName(RaceSymbolTable, c, fields::競走記号::競走記号コード,
                     fields::競走記号::競走記号, kDashes, NullName::Empty);
}
QVariant WeightRuleNameFromCode(const QVariant& c) {
    return smallName(WeightRuleTable, c, fields::重量種別::重量種別コード,
                     fields::重量種別::重量種別);
}
QVariant GradeNameFromCode(const QVariant& c) {
    return smallName(GradeTable, c, fields::グレード::グレードコード, fields::グレード::グレード);
}
QVariant WeatherNameFromCode(const QVariant& c) {
    return smallName(WeatherTable, c, fields::天候::天候コード, fields::天候::天候);
}
QVariant GoingNameFromCode(const QVariant& c) {
    return smallName(GoingTable, c, fields::馬場状態::馬場状態コード, fields::馬場状態::馬場状態);
}
QVariant AbnormalityNameFromCode(const QVariant& c) {
    return smallName(AbnormalityTable, c, fields::異常区分::異常区分コード,
                     fields::異常区分::異常区分, kDashes, NullName::Empty);
}

QVariant SireCodeFromName(const QVariant& n) {
    return code(SireTable, n, u"父名キー", fields::父名::父名コード);
}
QVariant DamCodeFromName(const QVariant& n) {
    return code(DamTable, n, u"母名キー", fields::母名::母名コード);
}
QVariant OwnerCodeFromName(const QVariant& n) {
    return code(OwnerTable, n, u"馬主キー", fields::馬主::馬主コード);
}
QVariant BreederCodeFromName(const QVariant& n) {
    return code(BreederTable, n, u"生産者キー", fields::生産者::生産者コード);
}
QVariant BreedingAreaCodeFromName(const QVariant& n) {
    return code(BreedingAreaTable, n, u"産地キー", fields::産地::産地コード);
}
QVariant CoatColorCodeFromName(const QVariant& n) {
    return code(CoatColorTable, n, u"毛色キー", fields::毛色::毛色コード);
}
QVariant SexCodeFromName(const QVariant& n) {
    return code(SexTable, n, u"性別キー", fields::性別::性別コード);
}
QVariant HorseSymbolCodeFromName(const QVariant& n) {
    return code(HorseSymbolTable, n, u"馬記号キー", fields::馬記号::馬記号コード);
}
// When several rows carry the name, the one the seek lands on wins and nothing tells the caller;
// only the jockey and horse lookups below report a second code.
QVariant TrainerCodeFromName(const QVariant& n) {
    return code(TrainerTable, n, u"調教師名キー", fields::調教師::調教師コード);
}
QVariant VenueCodeFromName(const QVariant& n) {
    return code(VenueTable, n, u"競馬場キー", fields::競馬場::競馬場コード);
}
QVariant TrackCodeFromName(const QVariant& n) {
    return code(TrackTable, n, u"トラックキー", fields::トラック::トラックコード);
}
QVariant RaceTypeCodeFromName(const QVariant& n) {
    return code(RaceTypeTable, n, u"競走種別キー", fields::競走種別::競走種別コード);
}
QVariant RaceConditionCodeFromName(const QVariant& n) {
    return code(RaceConditionTable, n, u"競走条件キー", fields::競走条件::競走条件コード);
}
QVariant RaceSymbolCodeFromName(const QVariant& n) {
    return code(RaceSymbolTable, n, u"競走記号キー", fields::競走記号::競走記号コード);
}
QVariant WeightRuleCodeFromName(const QVariant& n) {
    return code(WeightRuleTable, n, u"重量種別キー", fields::重量種別::重量種別コード);
}
QVariant GradeCodeFromName(const QVariant& n) {
    return code(GradeTable, n, u"グレードキー", fields::グレード::グレードコード);
}
QVariant WeatherCodeFromName(const QVariant& n) {
    return code(WeatherTable, n, u"天候キー", fields::天候::天候コード);
}
QVariant GoingCodeFromName(const QVariant& n) {
    return code(GoingTable, n, u"馬場状態キー", fields::馬場状態::馬場状態コード);
}

QString JockeyCodeFromName(const QVariant& n) {
    return CodesFromName(OpenCursor(JockeyTable), n, QStringLiteral("騎手名キー"),
                         fields::騎手::騎手名, fields::騎手::騎手コード,
                         [](const QVariant& c) { return text::format(c.toDouble(), u"00000"); });
}

QString HorseCodeFromName(const QVariant& n) {
    return CodesFromName(OpenCursor(HorseTable), n, QStringLiteral("馬名キー"),
                         fields::競走馬::馬名, fields::競走馬::馬コード,
                         [](const QVariant& c) { return QString::number(c.toLongLong()); });
}

}  // namespace ta::core
