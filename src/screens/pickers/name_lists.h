#pragma once
// The rows of the jockey and trainer lists and of the name pickers: one bound statement per
// list, the rows it gives, and the grid that shows them (captions, widths, hidden code).

#include "platform/grid/cell_grid.h"
#include "screens/pickers/letters.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

namespace ta::db {
class Database;
}

namespace ta::screens::pickers {

struct ListQuery {
    QString sql;
    QVariantList params;
};

// ---- Jockeys and trainers ----

// The list state: empty, one half-width katakana letter, or the affiliation "1", "2", "3".
// A letter and an affiliation never apply together.
struct PersonFilter {
    QString listFilter;
    bool activeOnly = true;  // the 現役 box
};

struct PersonRow {
    QString reading;      // カタカナ
    QString name;         // 騎手名 / 調教師名
    QString affiliation;  // 東西
    int32_t code = 0;
    friend bool operator==(const PersonRow&, const PersonRow&) = default;
};

// Never lists code 0 ("？？") nor a person whose 東西コード has no 東西 row; jockeys also
// leave out empty or blank names. Rows come in order of the reading (namesakes of one reading by
// code).
ListQuery PersonListQuery(PersonKind kind, const PersonFilter& filter);
std::vector<PersonRow> LoadPeople(db::Database& db, PersonKind kind, const PersonFilter& filter);
// Captions and widths of the list grid: カタカナ, the name, 東西 (所属 for trainers), and the
// code, hidden.
grid::CellGrid PersonGrid(PersonKind kind, const std::vector<PersonRow>& rows);
// The window width and grid column widths, in twips.
int PersonListWidth(PersonKind kind);

// ---- Sires, dams, breeding areas, owners and breeders ----

enum class NameTable { Sire, Dam, BreedingArea, Owner, Breeder };

struct NameRow {
    QString name;
    int32_t code = 0;
    friend bool operator==(const NameRow&, const NameRow&) = default;
};

// The whole table without its blank name, in name order; with a letter (sire and dam only),
// the names whose first character after the full-width to half-width conversion is that
// letter (Latin letters in either case).
ListQuery NameListQuery(NameTable table, const std::optional<QString>& letter = std::nullopt);
std::vector<NameRow> LoadNames(db::Database& db, NameTable table,
                               const std::optional<QString>& letter = std::nullopt);
// Captions as the picker shows them (種牡馬, 母馬, 産地, 馬主, 生産者) and the hidden code.
grid::CellGrid NameGrid(NameTable table, const std::vector<NameRow>& rows);

}  // namespace ta::screens::pickers
