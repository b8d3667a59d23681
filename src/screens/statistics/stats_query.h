#pragma once
// The statistics query: the search window's entries (a plain copy of its controls) to the
// statement over the past runs, one row per runner, or to the message and the box to focus,
// or to a name question the user answers before the build goes on. No display, no database:
// the code and name lookups and the clock are handed in.

#include "core/convert/typed_dates.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace ta::screens::statistics {

// How the statistics search reads its date boxes: digits only, a century for a year typed in
// one or two characters, a month's last day tested, the last date only with hani.
inline constexpr core::TypedDateRules kStatsDateRules{
    core::TypedDateRules::Numbers::Digits, core::TypedDateRules::Century::ByLength, true, false};

// The controls of the statistics search window by their names. A text box is empty when
// its text is empty (a blank counts as input); a list is empty when it shows " ".
struct StatsSearchValues {
    // レース情報
    QString JYOU = QStringLiteral(" ");
    QString kai, niti, race;
    bool tyuuou = true;  // 中央開催のみ検索する
    QString nen, tuki, HI, NEN2, TUKI2, HI2;
    bool hani = false;
    QString grade = QStringLiteral(" ");
    QString kyousoumei;
    QString jyuuryou = QStringLiteral(" ");
    QString syubetu = QStringLiteral(" ");
    QString jyouken = QStringLiteral(" ");
    QString kigou = QStringLiteral(" ");
    QString trak = QStringLiteral(" ");
    bool syousai = false;
    QString kyori, kyori2;
    bool hani2 = false;
    QString babajyoutai = QStringLiteral(" ");
    QString tenkou = QStringLiteral(" ");
    QString tousuu, tousuu2;
    bool hani3 = false;
    // 競走馬情報
    QString kyousouuma;
    QString BAREI1, BAREI2;
    bool HANI11 = false;
    QString KEIRO = QStringLiteral(" ");
    QString seibetu = QStringLiteral(" ");
    QString TITI, HAHATITI;
    // 競走成績情報
    QString tyoukyousi, kisyu;
    int32_t PickedJockeyCode = 0;  // the jockey picked for kisyu, 0 when none
    QString waku1, waku2;
    bool hani7 = false;
    QString umaban1, umaban2;
    bool hani8 = false;
    QString tyaku1, tyaku2;
    bool hani9 = false;
    QString taijyuu1, taijyuu2;
    bool hani5 = false;
    QString kin1, kin2;
    bool hani4 = false;
    QString OZZ1, OZZ2;
    bool hani10 = false;
    QString NINKI1, NINKI2;
    bool hani6 = false;
    QString SISUU1, SISUU2;
    bool hani12 = false;
    QString kyakusitu = QStringLiteral(" ");
    QString ZOU1, ZOU2;
    bool HANI13 = false;
};

// Names to codes. A whole-number lookup gives 0 for a name it does not find; the race symbol
// gives its stored text ("0" when missing); horse and jockey give "", one code or two codes
// joined by ",".
struct StatsLookups {
    using Code = std::function<int64_t(const QString&)>;
    using Codes = std::function<QString(const QString&)>;
    Code venue, grade, raceType, raceCondition, weightRule, going, weather, track;
    Codes raceSymbol;
    Codes horse, jockey;
    Code trainer, sire, sex, coatColor;
};
// The core's lookups on the shared table cursors.
StatsLookups SharedCursorLookups();

// The statement of a search: the whole query text, the condition alone (which the count
// tables run again after WHERE) and the column set. Every typed text is inside a quoted
// literal with its apostrophes doubled, every typed number written as its parsed value.
struct StatsQuery {
    QString sql;
    QString condition;
    // Values bound to the ? of the condition, in order (the race card's shortcuts bind the
    // race name); the search writes every value into the text.
    QVariantList params;
    uint8_t hasPedigree = 0;
    // Who built it: 0 the search, 1 a race-card shortcut with the plain columns, 2 one with
    // the pedigree columns.
    uint8_t source = 0;
};

// A refused search: the message and the box that gets the focus (empty: focus unchanged).
struct StatsRefusal {
    QString message;
    QString focus;
};

enum class NameQuestion { Horse, Trainer, Jockey };
// A name that is not registered: the OK/Cancel question whether to search by part of it.
struct StatsQuestion {
    NameQuestion which;
    QString text;
};
// Answers given so far: true for OK (search by part of the name), false for Cancel.
struct StatsAnswers {
    std::optional<bool> horse, trainer, jockey;
    std::optional<bool> get(NameQuestion q) const {
        return q == NameQuestion::Horse ? horse : q == NameQuestion::Trainer ? trainer : jockey;
    }
    void set(NameQuestion q, bool ok) {
        (q == NameQuestion::Horse ? horse : q == NameQuestion::Trainer ? trainer : jockey) = ok;
    }
};
// A cancelled question: the search ends without a message.
struct StatsCancelled {};

struct StatsBuild {
    std::variant<StatsQuery, StatsRefusal, StatsQuestion, StatsCancelled> result;
    // Messages that do not stop the search ("err" for an unknown track group), in order.
    QStringList notes;
};

// `today` gives the calendar year for the age criterion.
StatsBuild BuildStatsQuery(const StatsSearchValues& values, const StatsLookups& lookups,
                           const StatsAnswers& answers, QDate today);

// The two row forms without their condition: SELECT list and FROM; and the order. The race
// card's rows name the grade column "ｸﾞﾚｰﾄ", the search's "ｸﾞﾚｰﾄﾞ".
enum class StatsRows { Search, Card };
QString StatsSelect(bool pedigree, StatsRows rows = StatsRows::Search);
// The FROM of the rows with every inner join, so that a count over it sees the listed runs.
// ByWholeKey: the same runs, each joined to its race by the whole key from either side
// whatever range the condition puts on the racecourse (the count tables' form).
enum class StatsJoin { AsListed, ByWholeKey };
QString StatsFrom(bool pedigree, StatsJoin join = StatsJoin::AsListed);
// The grade column's name in the rows of `source` (0 the search, else the race card).
QString GradeColumnName(uint8_t source);
// The column names of one set in order (35 plain, 40 pedigree).
std::vector<QString> StatsColumnNames(bool pedigree, uint8_t source);
inline const QString kStatsOrder =
    QStringLiteral(" ORDER BY 出馬表.日付, 出馬表.場コード, 出馬表.レースＮＯ,競走成績.馬番");

}  // namespace ta::screens::statistics
