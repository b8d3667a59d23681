/*
 * Adds or renames rows in the code tables that a comma-separated file names entry by entry.
 * NextEntry reads the table name first, because it decides how many items follow, and
 * ImportCodeTables checks the entry and picks the code's form: text for 競走記号 and 着差, a number for
 * the rest. StoreCodeRow then writes through a cursor that CodeTables keeps open for the run.
 * Entries are stored as they are read, so a format error ends the import but keeps what came
 * before it.
 */
#include "import/readers/code_table_file.h"

#include "core/context/context.h"
#include "core/schema/fields.h"
#include "import/item_stream.h"
#include "import/readers/service_fields.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace ta::import {
namespace {

namespace F = core::fields;

const QString kRaceSymbol = QStringLiteral("競走記号");
const QString kMargin = QStringLiteral("着差");

// A code table the file may name, with its code and name fields.
struct CodeTable {
    // A view without its own storage; it stays valid because the entries point at string literals.
    QStringView table;
    db::Field code;
    db::Field name;
};

// Relies on each table naming its fields after itself: 天候 expands to the table name "天候", the code
// field 天候コード and the name field 天候. A table that does not follow this pattern cannot be listed
// with the macro.
#define TA_CODE_TABLE(t)                 \
    CodeTable {                          \
        u"" #t, F::t::t##コード, F::t::t \
    }
// This list is also the set of names accepted from the file, so a table missing here stops the
// import with a format error.
constexpr CodeTable kCodeTables[] = {
    TA_CODE_TABLE(競馬場),   TA_CODE_TABLE(トラック), TA_CODE_TABLE(競走種別),
    TA_CODE_TABLE(競走条件), TA_CODE_TABLE(競走記号), TA_CODE_TABLE(重量種別),
    TA_CODE_TABLE(グレード), TA_CODE_TABLE(天候),     TA_CODE_TABLE(馬場状態),
    TA_CODE_TABLE(異常区分), TA_CODE_TABLE(着差),     TA_CODE_TABLE(性別),
    TA_CODE_TABLE(毛色),     TA_CODE_TABLE(品種),     TA_CODE_TABLE(馬記号),
    TA_CODE_TABLE(脚質),     TA_CODE_TABLE(東西),     TA_CODE_TABLE(ブリンカー),
    TA_CODE_TABLE(産地)};
#undef TA_CODE_TABLE

const CodeTable* FindCodeTable(QStringView table) {
    // A linear search by exact name. The pointer returned refers to the constant array and stays
    // valid throughout.
    const auto it = std::find_if(std::begin(kCodeTables), std::end(kCodeTables),
                                 [table](const CodeTable& t) { return t.table == table; });
    return it == std::end(kCodeTables) ? nullptr : it;
}

constexpr int kTextCodeLength = 3;
constexpr int kNameLength = 50;

// One COMB.DAT entry, its items as read.
struct Entry {
    QString table;
    QString code;
    QString name;
    QString symbolClass;
};

// The next entry; nullopt at the end of the file. `cut` tells an entry that the end of the
// file broke off.
std::optional<Entry> NextEntry(ItemStream& stream, bool& cut) {
    cut = false;
    std::optional<QString> table = stream.next();
    if (!table) return std::nullopt;
    Entry entry{*table, {}, {}, {}};
    QString* rest[] = {&entry.code, &entry.name, &entry.symbolClass};
    // 競走記号 has four items with its class, the others three. A wrong count would shift every later
    // entry, since nothing but the count separates one entry from the next.
    const int more = entry.table == kRaceSymbol ? 3 : 2;
    for (int i = 0; i < more; ++i) {
        std::optional<QString> item = stream.next();
        if (!item) {
            // The items read so far are returned with the flag, so the caller can tell a broken
            // entry from a stray empty item and name the table in its message.
            cut = true;
            return entry;
        }
        *rest[i] = *item;
    }
    return entry;
}

// The tables' own cursors on 主キー, opened as the file names them.
class CodeTables {
public:
    db::TableCursor& cursor(const QString& table) {
        // The first use of a name creates an empty slot, which is filled below; later entries for
        // that table reuse the cursor. The cursors close when the CodeTables object goes out of
        // scope.
        std::unique_ptr<db::TableCursor>& slot = m_cursors[table];
        if (!slot) {
            slot = std::make_unique<db::TableCursor>(*core::RaceDb, table);
            // The index must be chosen before the cursor is handed out, because StoreCodeRow seeks
            // by the code alone.
            slot->setIndex(QStringLiteral("主キー"));
        }
        return *slot;
    }

private:
    std::map<QString, std::unique_ptr<db::TableCursor>> m_cursors;
};

// Adds the row of `code` or renames the one there; an existing row keeps its code.
void StoreCodeRow(db::TableCursor& rows, const QString& table, const QVariant& code,
                  const QString& name, const std::optional<int>& symbolClass) {
    // Dereferenced without a test: the caller must have checked the name with IsCodeTableName.
    const CodeTable& fields = *FindCodeTable(table);
    if (rows.seek({code})) {
        rows.edit();
    } else {
        rows.addNew();
        rows.set(fields.code, code);
    }
    // An empty name is stored as one blank, so the field never receives an empty string.
    rows.set(fields.name, name.isEmpty() ? QStringLiteral(" ") : name);
    // 記号区分 exists for 競走記号 alone, so callers pass a class for that table and nothing for the
    // others.
    if (symbolClass) rows.set(F::競走記号::記号区分, *symbolClass);
    rows.update();
}

}  // namespace

bool IsCodeTableName(const QString& table) {
    return FindCodeTable(table) != nullptr;
}

QString MarginCodeFromItem(const QString& item) {
    // Margin codes are text in which blanks count. An empty item becomes three blanks, and '@'
    // stands for a leading blank: "@12" gives " 12". At most two characters after the '@' are
    // used, so "@1234" also gives " 12".
    if (item.isEmpty()) return QStringLiteral("   ");
    if (item.startsWith(u'@')) return u' ' + item.mid(1, 2);
    return item;
}

ReadResult ImportCodeTables(const ReaderContext& context) {
    ItemStream stream = ItemStream::fromFile(context.path, context.pace);
    CodeTables tables;
    // Shows the offending item and supplies the result to return. The result is good, so the
    // caller of the import sees no failure, and the entries after this one are not read.
    const auto formatError = [&](const QString& item) {
        context.messages.show(QStringLiteral("Format ERR") + item);
        return ReadResult::good();  // the entries before it stay
    };
    bool cut = false;
    while (const std::optional<Entry> entry = NextEntry(stream, cut)) {
        // A comma at the very end of the file leaves one empty item behind: no entry.
        if (cut && entry->table.isEmpty() && entry->code.isEmpty()) break;
        // The name is checked before any cursor is opened, so a name from the file that is not in
        // the list never reaches the database.
        if (cut || !IsCodeTableName(entry->table)) return formatError(entry->table);
        const bool nameTooLong = entry->name.size() > kNameLength;

        if (entry->table == kRaceSymbol) {
            const std::optional<int64_t> symbolClass = FieldNumber(entry->symbolClass, kByte);
            // All checks come before the store, so a rejected entry changes nothing. The length is
            // tested before the class, so if both are wrong the message shows the code.
            if (entry->code.size() > kTextCodeLength || nameTooLong)
                return formatError(entry->code);
            if (!symbolClass) return formatError(entry->symbolClass);
            StoreCodeRow(tables.cursor(kRaceSymbol), kRaceSymbol, entry->code, entry->name,
                         int(*symbolClass));
        } else if (entry->table == kMargin) {
            // The length is checked on the converted code, since that is what gets stored, but the
            // message shows the item as the file has it.
            const QString code = MarginCodeFromItem(entry->code);
            if (code.size() > kTextCodeLength || nameTooLong) return formatError(entry->code);
            StoreCodeRow(tables.cursor(kMargin), kMargin, code, entry->name, std::nullopt);
        } else {
            // The remaining tables have numeric codes, which must fit 16 bits and are sought and
            // stored as integers, unlike the text codes above.
            const std::optional<int64_t> code = FieldNumber(entry->code, kInt16);
            if (!code || nameTooLong) return formatError(entry->code);
            StoreCodeRow(tables.cursor(entry->table), entry->table, int(*code), entry->name,
                         std::nullopt);
        }
    }
    return ReadResult::good();
}

}  // namespace ta::import
