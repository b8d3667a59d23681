// The frame of the statistics query: the two row forms, the refusal of an empty window, the
// central-races criterion and the joining of the criteria.
#include "criteria.h"

#include "platform/text/text.h"

#include <QStringList>
#include <vector>

namespace ta::screens::statistics {

namespace detail {

QString PlainNumber(const QString& typed) {
    const QString t = text::toNarrow(typed).trimmed();  // full-width digits and point too
    const double value = text::toNumber(t).value_or(0);
    const qsizetype point = t.indexOf(u'.');
    int decimals = 0;
    if (point >= 0) {
        decimals = int(t.size() - point - 1);
        while (decimals > 0 && t[point + decimals] == u'0') --decimals;
    }
    QString out = QString::number(value == 0 ? 0.0 : value, 'f', decimals);
    return out;
}

QString Computed(int64_t value) {
    return text::str(value);
}

QString Quoted(const QString& text) {
    // A surrogate without its partner has no UTF-8 form: the conversion for SQLite would take
    // the closing quotation mark with it, and the next criterion would become SQL.
    QString inner;
    inner.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            inner += c;
            inner += text[++i];
        } else if (c == u'\'') {
            inner += QStringLiteral("''");
        } else if (!c.isSurrogate() && c != QChar(u'\0')) {
            inner += c;
        }
    }
    return u'\'' + inner + u'\'';
}

}  // namespace detail

namespace {

using namespace detail;

// Columns by position: the statistics screen lays out, hides and sorts them by position.
// Each runner is one row without grouping: every join goes through a unique key.
const char* const kRaceColumns[] = {"競馬場.競馬場 AS 場名",
                                    "出馬表.日付 AS 日付",
                                    "出馬表.レースＮＯ AS レースＮＯ",
                                    "出馬表.回次 AS 回次",
                                    "出馬表.日次 AS 日次",
                                    "グレード.グレード AS ｸﾞﾚｰﾄﾞ",
                                    "出馬表.第ｎ回 AS 第ｎ回",
                                    "出馬表.特別競走名 AS 特別競走名",
                                    "競走種別.競走種別 AS 競走種別",
                                    "競走条件.競走条件 AS 競走条件",
                                    "競走記号.競走記号 AS 競走記号",
                                    "重量種別.重量種別 AS 重量種別",
                                    "トラック.トラック AS ﾄﾗｯｸ",
                                    "出馬表.距離 AS 距離",
                                    "出馬表.出走頭数 AS 出走頭数",
                                    "馬場状態.馬場状態 AS 馬場状態",
                                    "天候.天候 AS 天候",
                                    "競走成績.枠番 AS 枠番",
                                    "競走成績.馬番 AS 馬番",
                                    "競走馬.馬名 AS 競走馬"};
const char* const kPedigreeColumns[] = {"性別.性別 AS 性別", "競走馬.生年月日 AS 生年月日",
                                        "毛色.毛色 AS 毛色", "父名.父名 AS 父名",
                                        "父名_1.父名 AS 母父名"};
const char* const kRunColumns[] = {
    "騎手.騎手名 AS 騎手名", "競走成績.斤量 AS 斤量", "調教師.調教師名 AS 調教師名",
    "競走成績.馬体重 AS 馬体重", "競走成績.増減 AS 増減", "競走成績.タイム AS ﾀｲﾑ",
    "競走成績.確定着順 AS 確定着順", "異常区分.異常区分 AS 異常区分", "脚質.脚質 AS 脚質",
    "競走成績.単勝人気 AS 単勝人気",
    // The stored scales are whole numbers; the division must not truncate.
    "競走成績.単勝オッズ / 10.0 AS 単勝ｵｯｽﾞ", "競走成績.タイム指数 / 100.0 AS 指数",
    "競走成績.馬コード AS 馬コード", "競走成績.騎手コード AS 騎手コード",
    "競走成績.調教師コード AS 調教師コード"};

const char* const kRunJoin =
    " INNER JOIN 競走成績 ON (出馬表.日付 = 競走成績.日付) AND (出馬表.場コード = "
    "競走成績.場コード)"
    " AND (出馬表.レースＮＯ = 競走成績.レースＮＯ)";
// The same runs with the racecourse compared once from each side through an expression
// (a no-op on the stored whole numbers): SQLite otherwise carries a racecourse range of the
// condition over to the other table and reads every run of the day for each race.
const char* const kRunJoinByWholeKey =
    " INNER JOIN 競走成績 ON (出馬表.日付 = 競走成績.日付) AND (出馬表.場コード = "
    "+競走成績.場コード)"
    " AND (+出馬表.場コード = 競走成績.場コード) AND (出馬表.レースＮＯ = 競走成績.レースＮＯ)";

// Inner joins: a run whose code, horse or person has no row is not listed.
const char* const kJoins[] = {
    " INNER JOIN 競馬場 ON 出馬表.場コード = 競馬場.競馬場コード",
    " INNER JOIN 競走種別 ON 出馬表.競走種別 = 競走種別.競走種別コード",
    " INNER JOIN 競走記号 ON 出馬表.競走記号 = 競走記号.競走記号コード",
    " INNER JOIN 競走条件 ON 出馬表.競走条件 = 競走条件.競走条件コード",
    " INNER JOIN 重量種別 ON 出馬表.重量種別 = 重量種別.重量種別コード",
    " INNER JOIN トラック ON 出馬表.トラック = トラック.トラックコード",
    " INNER JOIN 馬場状態 ON 出馬表.馬場状態 = 馬場状態.馬場状態コード",
    " INNER JOIN 天候 ON 出馬表.天候 = 天候.天候コード",
    " INNER JOIN グレード ON 出馬表.グレード = グレード.グレードコード",
    kRunJoin,
    " INNER JOIN 競走馬 ON 競走成績.馬コード = 競走馬.馬コード",
    " INNER JOIN 調教師 ON 競走成績.調教師コード = 調教師.調教師コード",
    " INNER JOIN 騎手 ON 競走成績.騎手コード = 騎手.騎手コード",
    " INNER JOIN 脚質 ON 競走成績.脚質2 = 脚質.脚質コード",
    " INNER JOIN 異常区分 ON 競走成績.異常区分コード = 異常区分.異常区分コード"};
const char* const kPedigreeJoins[] = {
    " INNER JOIN 性別 ON 競走馬.性別コード = 性別.性別コード",
    " INNER JOIN 毛色 ON 競走馬.毛色コード = 毛色.毛色コード",
    " INNER JOIN 父名 ON 競走馬.父馬コード = 父名.父名コード",
    " INNER JOIN 父名 AS 父名_1 ON 競走馬.母父馬コード = 父名_1.父名コード"};

bool PedigreeForm(const StatsSearchValues& v) {
    return ListGiven(v.seibetu) || !v.HAHATITI.isEmpty() || !v.TITI.isEmpty() ||
           !v.BAREI2.isEmpty() || !v.BAREI1.isEmpty() || ListGiven(v.KEIRO);
}

// Every criterion box holds its empty value; 中央開催のみ does not count.
bool EmptyWindow(const StatsSearchValues& v) {
    for (const QString* list :
         {&v.JYOU, &v.syubetu, &v.jyouken, &v.grade, &v.jyuuryou, &v.kigou, &v.trak, &v.babajyoutai,
          &v.tenkou, &v.kyakusitu, &v.KEIRO, &v.seibetu})
        if (ListGiven(*list)) return false;
    for (const QString* box :
         {&v.kyousoumei, &v.kyori,      &v.kyori2, &v.kai,    &v.niti,     &v.race,     &v.nen,
          &v.tuki,       &v.HI,         &v.NEN2,   &v.TUKI2,  &v.HI2,      &v.tousuu,   &v.tousuu2,
          &v.kyousouuma, &v.tyoukyousi, &v.kisyu,  &v.OZZ1,   &v.OZZ2,     &v.NINKI1,   &v.NINKI2,
          &v.waku1,      &v.waku2,      &v.tyaku1, &v.tyaku2, &v.taijyuu1, &v.taijyuu2, &v.umaban1,
          &v.umaban2,    &v.kin1,       &v.kin2,   &v.BAREI1, &v.BAREI2,   &v.TITI,     &v.HAHATITI,
          &v.SISUU1,     &v.SISUU2,     &v.ZOU1,   &v.ZOU2})
        if (!box->isEmpty()) return false;
    return true;
}

}  // namespace

QString GradeColumnName(uint8_t source) {
    return source == 0 ? QStringLiteral("ｸﾞﾚｰﾄﾞ") : QStringLiteral("ｸﾞﾚｰﾄ");
}

std::vector<QString> StatsColumnNames(bool pedigree, uint8_t source) {
    std::vector<QString> names;
    const auto add = [&](const char* column) {
        const QString c = QString::fromUtf8(column);
        names.push_back(c.mid(c.lastIndexOf(QStringLiteral(" AS ")) + 4));
    };
    for (const char* c : kRaceColumns) add(c);
    names[5] = GradeColumnName(source);
    if (pedigree)
        for (const char* c : kPedigreeColumns) add(c);
    for (const char* c : kRunColumns) add(c);
    return names;
}

QString StatsSelect(bool pedigree, StatsRows rows) {
    QStringList columns;
    for (const char* c : kRaceColumns) columns << QString::fromUtf8(c);
    if (rows == StatsRows::Card)
        columns[5] = QStringLiteral("グレード.グレード AS ") + GradeColumnName(1);
    if (pedigree)
        for (const char* c : kPedigreeColumns) columns << QString::fromUtf8(c);
    for (const char* c : kRunColumns) columns << QString::fromUtf8(c);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + StatsFrom(pedigree);
}

QString StatsFrom(bool pedigree, StatsJoin join) {
    QString from = QStringLiteral(" FROM 出馬表");
    for (const char* j : kJoins)
        from += QString::fromUtf8(
            join == StatsJoin::ByWholeKey && j == kRunJoin ? kRunJoinByWholeKey : j);
    if (pedigree)
        for (const char* j : kPedigreeJoins) from += QString::fromUtf8(j);
    return from;
}

StatsBuild BuildStatsQuery(const StatsSearchValues& values, const StatsLookups& lookups,
                           const StatsAnswers& answers, QDate today) {
    StatsBuild build;
    const bool pedigree = PedigreeForm(values);
    if (EmptyWindow(values)) {
        build.result = StatsRefusal{
            QStringLiteral("全件表示は出来ません。検索条件を入力して下さい "), QString()};
        return build;
    }
    Condition condition;
    if (values.tyuuou) condition.add(QStringLiteral("出馬表.場コード < 11 "));
    Criteria criteria{values, lookups, answers, today, condition, build.notes};
    std::optional<Stop> stop = AddRaceCriteria(criteria);
    if (!stop) stop = AddRunnerCriteria(criteria);
    if (stop) {
        std::visit([&](auto&& s) { build.result = s; }, *stop);
        return build;
    }
    if (condition.text.isEmpty()) {  // only a track group the list never offers: nothing selects
        build.result = StatsRefusal{
            QStringLiteral("全件表示は出来ません。検索条件を入力して下さい "), QString()};
        return build;
    }
    StatsQuery query;
    query.condition = condition.text;
    query.hasPedigree = pedigree ? 1 : 0;
    query.sql = StatsSelect(pedigree) + QStringLiteral(" WHERE ") + condition.text + kStatsOrder;
    build.result = query;
    return build;
}

}  // namespace ta::screens::statistics
