/*
 * Turns the filled-in search form into one bound SELECT and opens it as a horse list.
 * BuildHorseQuery walks the boxes in a fixed order and collects each condition with its values in
 * one Conditions object, which becomes the HAVING text and the parameter list together. Names go
 * through the HorseLookups callbacks, so the checks need no database of their own. The first
 * refusal, from the user or from a check, returns an outcome without a query, and RunHorseSearch
 * then stops before it connects.
 */
#include "screens/search/horse_query.h"

#include "core/convert/dates.h"
#include "core/lookup/name_lookups.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

namespace ta::screens::search {
namespace {

// Trims first, because a combo box reports its blank entry as " ", which isEmpty alone would take
// for a choice.
bool Blank(const QString& comboText) {
    return comboText.trimmed().isEmpty();
}

// True when no text box holds anything and no combo box has a choice. activeOnly does not count as
// a criterion, so a search with nothing but that set still gets the question about listing
// everything.
bool NoCriteria(const HorseCriteria& c) {
    for (const QString* t : {&c.name, &c.age, &c.age2, &c.birth.year, &c.birth.month, &c.birth.day,
                             &c.birth.year2, &c.birth.month2, &c.birth.day2, &c.sire, &c.dam,
                             &c.owner, &c.trainer, &c.breedingArea, &c.breeder})
        if (!t->isEmpty()) return false;
    for (const QString* combo : {&c.sex, &c.symbol, &c.coat})
        if (!Blank(*combo)) return false;
    return true;
}

// The horse name: its one or two codes, or with the user's leave a part of the name.
bool AddName(const HorseCriteria& c, const HorseLookups& lookups, ui::Messages& messages,
             Conditions& out) {
    // SkipEmptyParts matters: without it an empty answer would split into one empty string, count
    // as one code and search for horse 0 instead of offering the partial search.
    const QStringList codes =
        lookups.horseCodes(c.name).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (codes.size() == 1) {
        out.add(QStringLiteral("競走馬.馬コード = ?"), {codes[0].toLongLong()});
    } else if (codes.size() >= 2) {
        // The parentheses keep the OR together as one condition beside the others in the HAVING
        // text.
        out.add(QStringLiteral("(競走馬.馬コード = ? or 競走馬.馬コード = ?)"),
                {codes[0].toLongLong(), codes[1].toLongLong()});
    } else {
        // Cancel ends the whole search. Going on without a name condition would list horses the
        // user did not ask for.
        if (!messages.askOkCancel(
                QStringLiteral("該当する馬名は登録されていません。馬名の部分検索を行いますか？")))
            return false;
        out.add(QStringLiteral("instr_nocase(競走馬.馬名, ?) <> 0"), {c.name});
    }
    return true;
}

// The trainer: the code, or with the user's leave the typed text followed by one blank
// inside the name (the blank is part of the searched text).
bool AddTrainer(const HorseCriteria& c, const HorseLookups& lookups, ui::Messages& messages,
                Conditions& out) {
    // Code 0 means the table lacks the name, so only then is the user asked about a partial
    // search.
    const qlonglong code = lookups.codeOf(HorseCodeTable::Trainer, c.trainer);
    if (code != 0) {
        out.add(QStringLiteral("競走馬.調教師コード = ?"), {code});
        return true;
    }
    if (!messages.askOkCancel(QStringLiteral(
            "該当する調教師名は登録されていません。調教師名の部分検索を行いますか？")))
        return false;
    out.add(QStringLiteral("instr_nocase(調教師.調教師名, ?) <> 0"),
            {c.trainer + QLatin1Char(' ')});
    return true;
}

// The ages as birth-year ranges: A stands for the horses of age A in the year Y.
std::optional<CriteriaError> AddAge(const HorseCriteria& c, int year, Conditions& out) {
    // The second box counts only when the range is switched on; otherwise its text is ignored and
    // not even checked.
    const QString second = c.ageRange ? c.age2 : QString();
    if (c.age.isEmpty() && second.isEmpty()) return std::nullopt;
    const CriteriaError badFirst{QStringLiteral("馬齢の入力が不正です"), QStringLiteral("nenrei1")};
    const CriteriaError badSecond{QStringLiteral("馬齢の入力が不正です"),
                                  QStringLiteral("nenrei2")};
    // An empty optional means the box was left empty, while text that is no integer returns an
    // error naming the box to focus. Past these checks a set value is always a parsed number.
    std::optional<int64_t> a1, a2;
    if (!c.age.isEmpty() && !(a1 = text::toInteger(c.age))) return badFirst;
    if (!second.isEmpty() && !(a2 = text::toInteger(second))) return badSecond;
    // Beyond any horse's age the years would leave the field's range.
    if ((a1 && (*a1 < -9999 || *a1 > 9999))) return badFirst;
    if ((a2 && (*a2 < -9999 || *a2 > 9999))) return badSecond;
    // Equal ages are allowed and give a single birth year. A reversed range is refused, with the
    // focus on the first box.
    if (a1 && a2 && *a1 > *a2) return badFirst;
    // Birth dates are compared as yyyymmdd integers, so a birth year becomes its first and last
    // day: 2020 * 10000 + 101 is 20200101, and + 1231 gives 20201231.
    const auto first = [year](int64_t age) {
        return core::BirthYearOfAge(age, year) * 10000 + 101;
    };
    const auto last = [year](int64_t age) {
        return core::BirthYearOfAge(age, year) * 10000 + 1231;
    };
    // a1 is certainly set here: without a range the second text is empty, and two empty texts have
    // already returned.
    if (!c.ageRange) {
        out.add(QStringLiteral("競走馬.生年月日 >= ? AND 競走馬.生年月日 <= ?"),
                {qlonglong(first(*a1)), qlonglong(last(*a1))});
    } else if (a1 && a2) {
        // The bounds cross over because the older horse has the earlier birth date. For ages 3 to
        // 5 the latest date comes from age 3 and the earliest from age 5.
        out.add(QStringLiteral("競走馬.生年月日 <= ? AND 競走馬.生年月日 >= ?"),
                {qlonglong(last(*a1)), qlonglong(first(*a2))});
    } else if (a1) {
        // Only the lower age is given: that age or older, so born by the end of its year.
        out.add(QStringLiteral("競走馬.生年月日 <= ?"), {qlonglong(last(*a1))});
    } else {
        // Only the upper age is given: that age or younger, so born from the start of its year.
        out.add(QStringLiteral("競走馬.生年月日 >= ?"), {qlonglong(first(*a2))});
    }
    return std::nullopt;
}

}  // namespace

// Binds the callbacks to the shared name lookups. toLongLong yields 0 for a result that holds no
// number, which is how a name without a code reaches the 0 that codeOf promises.
HorseLookups SharedHorseLookups() {
    HorseLookups l;
    l.horseCodes = [](const QString& name) { return core::HorseCodeFromName(name); };
    l.codeOf = [](HorseCodeTable table, const QString& name) -> qlonglong {
        switch (table) {
            case HorseCodeTable::Symbol:
                return core::HorseSymbolCodeFromName(name).toLongLong();
            case HorseCodeTable::Coat:
                return core::CoatColorCodeFromName(name).toLongLong();
            case HorseCodeTable::Sex:
                return core::SexCodeFromName(name).toLongLong();
            case HorseCodeTable::Sire:
                return core::SireCodeFromName(name).toLongLong();
            case HorseCodeTable::Dam:
                return core::DamCodeFromName(name).toLongLong();
            case HorseCodeTable::Trainer:
                return core::TrainerCodeFromName(name).toLongLong();
            case HorseCodeTable::Owner:
                return core::OwnerCodeFromName(name).toLongLong();
            case HorseCodeTable::Breeder:
                return core::BreederCodeFromName(name).toLongLong();
            case HorseCodeTable::BreedingArea:
                return core::BreedingAreaCodeFromName(name).toLongLong();
        }
        // Reached only by a value outside the enum. The switch has no default, so a compiler can
        // warn when a new table lacks its case.
        return 0;
    };
    return l;
}

// The order of the steps decides which message the user meets first, so moving one changes what
// the form says. An outcome with neither query nor focus means that the user declined or a name
// was not registered; a refused date or age also names its box.
HorseQueryOutcome BuildHorseQuery(const HorseCriteria& c, const HorseLookups& lookups, int year,
                                  ui::Messages& messages) {
    if (NoCriteria(c) && !messages.askOkCancel(QStringLiteral("全件表示してよろしいですか？")))
        return {};
    Conditions having;
    if (!c.name.isEmpty() && !AddName(c, lookups, messages, having)) return {};
    if (const std::optional<CriteriaError> e =
            AddDateCondition(QStringLiteral("競走馬.生年月日"), c.birth, having)) {
        messages.show(e->message);
        return {std::nullopt, e->focus};
    }
    // For the combo boxes. There is no check for 0 here: a name without a code is searched as code
    // 0 and no message appears.
    const auto byCode = [&](const QString& name, HorseCodeTable table, const char16_t* field) {
        if (!Blank(name))
            having.add(QStringLiteral("競走馬.%1 = ?").arg(QString::fromUtf16(field)),
                       {lookups.codeOf(table, name)});
    };
    // A name that must be registered: its code, or its message and the end of the search.
    const auto registered = [&](const QString& name, HorseCodeTable table, const char16_t* field,
                                const char16_t* missing) {
        // An empty box passes without a lookup and adds no condition.
        if (name.isEmpty()) return true;
        const qlonglong code = lookups.codeOf(table, name);
        if (code == 0) {
            messages.show(QString::fromUtf16(missing));
            return false;
        }
        having.add(QStringLiteral("競走馬.%1 = ?").arg(QString::fromUtf16(field)), {code});
        return true;
    };
    byCode(c.symbol, HorseCodeTable::Symbol, u"馬記号コード");
    byCode(c.coat, HorseCodeTable::Coat, u"毛色コード");
    // The || stops at the first name that fails, so one message appears and the later names are
    // not looked up.
    if (!registered(c.sire, HorseCodeTable::Sire, u"父馬コード",
                    u"該当する父馬名は登録されていません。") ||
        !registered(c.dam, HorseCodeTable::Dam, u"母馬コード",
                    u"該当する母馬名は登録されていません。"))
        return {};
    if (!c.trainer.isEmpty() && !AddTrainer(c, lookups, messages, having)) return {};
    if (const std::optional<CriteriaError> e = AddAge(c, year, having)) {
        messages.show(e->message);
        return {std::nullopt, e->focus};
    }
    // In this field 0, not 1, marks the horses that activeOnly keeps.
    if (c.activeOnly) having.add(QStringLiteral("競走馬.現役 = 0"));
    byCode(c.sex, HorseCodeTable::Sex, u"性別コード");
    if (!registered(c.breeder, HorseCodeTable::Breeder, u"生産者コード",
                    u"該当する生産者は登録されていません。") ||
        !registered(c.owner, HorseCodeTable::Owner, u"馬主コード",
                    u"該当する馬主は登録されていません。") ||
        !registered(c.breedingArea, HorseCodeTable::BreedingArea, u"産地コード",
                    u"該当する産地のﾃﾞｰﾀは登録されていません。"))
        return {};

    // Text and values come from the same Conditions object, so the bound values follow the order
    // of the question marks.
    HorseListQuery query{HorseListSelect(), having.params()};
    // With no conditions the keyword has to go too, since HAVING with nothing behind it is not
    // valid SQL.
    if (!having.empty()) query.sql += QStringLiteral(" HAVING ") + having.sql();
    return {query, {}};
}

HorseSearchOutcome RunHorseSearch(const HorseCriteria& criteria, const HorseLookups& lookups,
                                  int year,
                                  const std::function<std::shared_ptr<db::Database>()>& connect,
                                  ui::Messages& messages) {
    const HorseQueryOutcome built = BuildHorseQuery(criteria, lookups, year, messages);
    // The reason has already been shown or the user declined, so only the focus is passed on.
    if (!built.query) return {std::nullopt, built.focus};
    std::shared_ptr<db::Database> connection;
    // Only connecting is guarded here; OpenHorseListOrSay reports a statement that cannot run by
    // itself.
    try {
        connection = connect();
    } catch (const db::Error& e) {
        messages.show(e.userText());
        return {};
    }
    return {OpenHorseListOrSay(*built.query, std::move(connection), messages), {}};
}

}  // namespace ta::screens::search
