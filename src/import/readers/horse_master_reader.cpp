#include "import/readers/horse_master_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/readers/cursor_fields.h"
#include "import/record_file.h"

#include <QHash>

namespace ta::import {
namespace {

// The breeding area of a horse that the master brings new: the service's record has no
// field for it, and 228 is the area the start-up keeps for horses of no known area.
constexpr int kUnknownBreedingArea = 228;
constexpr qsizetype kKnownNames = 20000;

namespace H = core::fields::競走馬;

// One name table on its name index for the whole file.
class NameTable {
public:
    NameTable(const std::unique_ptr<db::TableCursor>& shared, db::Field code, db::Field name)
        : m_cursor(core::OpenCursor(shared)),
          m_name(name),
          m_code(code),
          m_onNames(m_cursor, name.name().toString() + QStringLiteral("キー")) {}

    // The code of the row of this name; a name not stored yet gets a row, numbered by the
    // table, stored at once. Sires and dams come back row after row: within the file nothing
    // else writes the table, so a code once found stays the code of its name.
    QVariant codeOf(const QString& name) {
        const QString text = name.isNull() ? QStringLiteral("") : name;
        if (const auto known = m_known.constFind(text); known != m_known.cend()) return *known;
        const QVariant key(text);
        QVariant code;
        if (m_cursor.seek({key})) {
            code = m_cursor.value(m_code);
        } else {
            m_cursor.addNew();
            m_cursor.set(m_name, key);
            m_cursor.update();
            // The code is the table's AutoNumber, the new row's rowid.
            code = QVariant(static_cast<int>(m_cursor.lastModified()));
        }
        if (m_known.size() >= kKnownNames) m_known.clear();  // memory stays flat on any file
        m_known.insert(text, code);
        return code;
    }

private:
    db::TableCursor& m_cursor;
    db::Field m_name;
    db::Field m_code;
    core::IndexSwitch m_onNames;
    QHash<QString, QVariant> m_known;
};

}  // namespace

struct HorseMasterStore::NameTables {
    NameTable breeders{core::BreederTable, core::fields::生産者::生産者コード,
                       core::fields::生産者::生産者};
    NameTable owners{core::OwnerTable, core::fields::馬主::馬主コード, core::fields::馬主::馬主};
    NameTable sires{core::SireTable, core::fields::父名::父名コード, core::fields::父名::父名};
    NameTable dams{core::DamTable, core::fields::母名::母名コード, core::fields::母名::母名};
};

HorseMasterStore::HorseMasterStore() : m_names(std::make_unique<NameTables>()) {}
HorseMasterStore::~HorseMasterStore() = default;

void HorseMasterStore::store(const HorseRow& row) {
    db::TableCursor& horses = core::OpenCursor(core::HorseTable);
    const bool known = horses.seek({row.code});
    // The name rows first: a new one is stored before the horse row that refers to it.
    const QVariant breeder = m_names->breeders.codeOf(row.breeder);
    const QVariant owner = m_names->owners.codeOf(row.owner);
    const QVariant sire = m_names->sires.codeOf(row.sire);
    const QVariant damSire = m_names->sires.codeOf(row.damSire);
    const QVariant dam = m_names->dams.codeOf(row.dam);
    const QVariant damDam = m_names->dams.codeOf(row.damDam);

    if (known) {
        horses.edit();
    } else {
        horses.addNew();
        horses.set(H::産地コード, kUnknownBreedingArea);
    }
    horses.set(H::馬コード, row.code);
    horses.set(H::馬名, row.name);
    SetWhenGiven(horses, H::調教師コード, row.trainer);
    horses.set(H::生産者コード, breeder);
    horses.set(H::馬主コード, owner);
    SetWhenGiven(horses, H::品種コード, row.breed);
    SetWhenGiven(horses, H::性別コード, row.sex);
    SetWhenGiven(horses, H::毛色コード, row.coat);
    SetWhenGiven(horses, H::生年月日, row.birthDate);
    SetWhenGiven(horses, H::馬記号コード, row.symbol);
    horses.set(H::父馬コード, sire);
    horses.set(H::母父馬コード, damSire);
    horses.set(H::母馬コード, dam);
    horses.set(H::母母馬コード, damDam);
    if (row.retired) horses.set(H::現役, 1);
    horses.update();
}

ReadResult ImportHorseMaster(const ReaderContext& context) {
    HorseMasterStore store;  // the name indexes for this file, 主キー again afterwards
    RecordFile file(context, kHorseMasterLength);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<HorseMasterRecord> record = DecodeHorseMaster(*bytes);
        if (!record) continue;  // the file ends inside this record
        if (const std::optional<HorseRow> row = HorseRowFrom(*record)) store.store(*row);
    }
    return file.result();
}

}  // namespace ta::import
