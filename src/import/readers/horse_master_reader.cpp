#include "import/readers/horse_master_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/readers/cursor_fields.h"
#include "import/record_file.h"

#include <QHash>

namespace ta::import {
namespace {

// The breeding area of a horse that the master brings new: the service's record has no
// field for it, and 228 is the area the start-up keeps for horses of no known area.
constexpr int kUnknownBreedingArea = 228;
constexpr qsizetype kKnownNames = 20000;

struct HorseFields {
    QString code = QStringLiteral("馬コード"), name = QStringLiteral("馬名"),
            trainer = QStringLiteral("調教師コード"), breeder = QStringLiteral("生産者コード"),
            owner = QStringLiteral("馬主コード"), breed = QStringLiteral("品種コード"),
            sex = QStringLiteral("性別コード"), coat = QStringLiteral("毛色コード"),
            birthDate = QStringLiteral("生年月日"), area = QStringLiteral("産地コード"),
            symbol = QStringLiteral("馬記号コード"), sire = QStringLiteral("父馬コード"),
            damSire = QStringLiteral("母父馬コード"), dam = QStringLiteral("母馬コード"),
            damDam = QStringLiteral("母母馬コード"), retired = QStringLiteral("現役");
};

const HorseFields& F() {
    static const HorseFields fields;
    return fields;
}

// One name table on its name index for the whole file.
class NameTable {
public:
    NameTable(const std::unique_ptr<db::TableCursor>& shared, const char* table)
        : m_cursor(core::OpenCursor(shared)),
          m_name(QString::fromUtf8(table)),
          m_code(m_name + QStringLiteral("コード")),
          m_onNames(m_cursor, m_name + QStringLiteral("キー")) {}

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
    QString m_name;
    QString m_code;
    core::IndexSwitch m_onNames;
    QHash<QString, QVariant> m_known;
};

}  // namespace

struct HorseMasterStore::NameTables {
    NameTable breeders{core::BreederTable, "生産者"};
    NameTable owners{core::OwnerTable, "馬主"};
    NameTable sires{core::SireTable, "父名"};
    NameTable dams{core::DamTable, "母名"};
};

HorseMasterStore::HorseMasterStore() : m_names(std::make_unique<NameTables>()) {}
HorseMasterStore::~HorseMasterStore() = default;

void HorseMasterStore::store(const HorseRow& row) {
    const HorseFields& f = F();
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
        horses.set(f.area, kUnknownBreedingArea);
    }
    horses.set(f.code, row.code);
    horses.set(f.name, row.name);
    SetWhenGiven(horses, f.trainer, row.trainer);
    horses.set(f.breeder, breeder);
    horses.set(f.owner, owner);
    SetWhenGiven(horses, f.breed, row.breed);
    SetWhenGiven(horses, f.sex, row.sex);
    SetWhenGiven(horses, f.coat, row.coat);
    SetWhenGiven(horses, f.birthDate, row.birthDate);
    SetWhenGiven(horses, f.symbol, row.symbol);
    horses.set(f.sire, sire);
    horses.set(f.damSire, damSire);
    horses.set(f.dam, dam);
    horses.set(f.damDam, damDam);
    if (row.retired) horses.set(f.retired, 1);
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
