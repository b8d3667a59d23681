#pragma once
// The horse search's statement: from the values of the search form's boxes to the horse
// list's SELECT with its conditions behind HAVING and their bound parameters. Names become
// codes first; where a name is not registered the user is asked (or told) on the way, in the
// order the form is checked, and the first refusal ends the search. Typed texts and numbers
// are always bound, never written into the statement.

#include "screens/search/horse_list.h"
#include "screens/search/search_conditions.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

// The boxes of the horse search window by what they hold. A combo box gives the name
// shown, " " for its blank entry (no condition).
struct HorseCriteria {
    QString name;                       // umamei
    QString sex = QStringLiteral(" ");  // SEIBETU
    QString age, age2;                  // nenrei1, nenrei2 (with hani1)
    bool ageRange = false;              // hani1
    DateCriteria birth;                 // nen, tuki, HI, hani, NEN2, TUKI2, HI2
    QString symbol = QStringLiteral(" "), coat = QStringLiteral(" ");  // UMAKIGOU, keiro
    bool activeOnly = false;                                           // GENEKI
    QString sire, dam, owner, trainer, breedingArea, breeder;
};

// The tables whose names the form turns into codes.
enum class HorseCodeTable { Symbol, Coat, Sex, Sire, Dam, Trainer, Owner, Breeder, BreedingArea };

struct HorseLookups {
    // HorseCodeFromName: "", one code, or two codes joined by ",".
    std::function<QString(const QString&)> horseCodes;
    // A name to its code; 0 for a name the table lacks.
    std::function<qlonglong(HorseCodeTable, const QString&)> codeOf;
};
// The name lookups of the shared cursors.
HorseLookups SharedHorseLookups();

struct HorseQueryOutcome {
    std::optional<HorseListQuery> query;  // none: the search ends here
    QString focus;                        // the box a refused value sends the focus to
};

// `year` is the current calendar year, from which ages count. Messages and questions go to
// `messages` as the checks meet them.
HorseQueryOutcome BuildHorseQuery(const HorseCriteria& criteria, const HorseLookups& lookups,
                                  int year, ui::Messages& messages);

struct HorseSearchOutcome {
    std::optional<HorseListFill> fill;  // rows found
    QString focus;
};

// The search command: the statement from the form, opened on a new connection from
// `connect` when the checks let it run; the fill only when it found rows.
HorseSearchOutcome RunHorseSearch(const HorseCriteria& criteria, const HorseLookups& lookups,
                                  int year,
                                  const std::function<std::shared_ptr<db::Database>()>& connect,
                                  ui::Messages& messages);

}  // namespace ta::screens::search
