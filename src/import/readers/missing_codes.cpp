/*
 * Looks up a race's code in one of four code tables and, when the code is absent, tells the user
 * and stores a row that carries the code as its own name. TableOf turns the enum into a cursor,
 * two field names and a message, so AddMissingRaceCode runs the same steps for each table.
 */
#include "import/readers/missing_codes.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

struct CodeTable {
    // Refers to the shared pointer itself, which keeps ownership of the cursor.
    const std::unique_ptr<db::TableCursor>& cursor;
    QString codeField;
    QString nameField;
    QString message;
    bool textCode;
};

CodeTable TableOf(RaceCodeTable table) {
    switch (table) {
        case RaceCodeTable::Venue:
            return {core::VenueTable, QStringLiteral("競馬場コード"), QStringLiteral("競馬場"),
                    QStringLiteral("新しいｺｰﾄﾞが追加されました。競馬場ｺｰﾄﾞ："), false};
        case RaceCodeTable::Track:
            return {core::TrackTable, QStringLiteral("トラックコード"), QStringLiteral("トラック"),
                    QStringLiteral("新しいｺｰﾄﾞが追加されました。トラックｺｰﾄﾞ："), false};
        case RaceCodeTable::RaceType:
            return {core::RaceTypeTable, QStringLiteral("競走種別コード"),
                    QStringLiteral("競走種別"),
                    QStringLiteral("新しいｺｰﾄﾞが追加されました。競走種別ｺｰﾄﾞ："), false};
        case RaceCodeTable::RaceSymbol:
            // Leaves the switch so that the return below it covers every path.
            break;
    }
    return {core::RaceSymbolTable, QStringLiteral("競走記号コード"), QStringLiteral("競走記号"),
            QStringLiteral("新しいｺｰﾄﾞが追加されました。競走記号ｺｰﾄﾞ："), true};
}

}  // namespace

void AddMissingRaceCode(RaceCodeTable table, const QVariant& code, ui::Messages& messages) {
    const CodeTable t = TableOf(table);
    db::TableCursor& cursor = core::OpenCursor(t.cursor);
    // A stored code ends the call here, so a code met again brings neither a second message nor a
    // second row.
    if (cursor.seek({code})) return;
    const QString name = code.toString();
    messages.show(t.message + (t.textCode ? name : text::str(code.toLongLong())));
    cursor.addNew();
    cursor.set(t.codeField, code);
    cursor.set(t.nameField, name);
    cursor.update();
}

}  // namespace ta::import
