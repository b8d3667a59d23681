/*
 * Fills the expert columns of a grid whose rows the caller has already set up. A column table
 * pairs a heading and width with a field and a kind; FillJrdb walks it for each runner and
 * CellText turns the value into text by its kind. Columns without a field are written afterwards
 * by fixed grid column numbers. The rows come through a function from ExpertRowsOf, which queries
 * on its first call and keeps the result, so the row pointers stay good only while that function
 * or a copy of it lives.
 */
#include "screens/racecard/tabs/jrdb_tab.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "platform/text/number_texts.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <memory>

namespace ta::screens::racecard {

namespace {

// Texts of a code from 1 on; another code gives an empty text.
QString CodeText(const QVariant& code, std::initializer_list<const char16_t*> texts) {
    // Codes count from 1, so code n takes text n − 1. Null, text that is no number, and codes past
    // the list all end as an empty cell.
    if (code.isNull()) return {};
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok || n < 1 || n > static_cast<int>(texts.size())) return {};
    return text::literal(*(texts.begin() + (n - 1)));
}

QString NumberText(const QVariant& v) {
    if (v.isNull()) return {};
    // Most fields are whole numbers: their digits, Str's blank dropped, without a double.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UChar:
            return text::wholeNumberText(v.toInt());
        default:
            break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that is no number is shown as it stands.
    if (!ok) return v.toString();
    // Most values are whole: Str of a whole number below 1E+15 is its digits after the blank.
    if (std::abs(d) < 1e15 && d == std::trunc(d)) return QString::number(static_cast<int64_t>(d));
    return text::str(d).trimmed();
}

// Selects the conversion in CellText; a new value needs a case there, or its cells stay empty.
enum class Kind { Mark, Aptitude, Number, Style, Distance, Arrow, Stable, Hoof, Going, Rise };

namespace f = core::fields::専門誌;

struct Column {
    const char* header;
    int width;
    std::optional<db::Field> field;  // none: written apart
    Kind kind;
};

// Entry n describes grid column n + 3. FillJrdb addresses columns 9, 12, 13, 22, 24 and 43 by
// number, so inserting or moving an entry means changing those numbers as well.
const Column kColumns[] = {
    {"総", 250, f::総合印, Kind::Mark},
    {" Ｉ", 250, f::IDM印, Kind::Mark},
    {"情", 250, f::情報印, Kind::Mark},
    {"騎", 250, f::騎手印, Kind::Mark},
    {"厩", 250, f::厩舎印, Kind::Mark},
    {"調", 250, f::調教印, Kind::Mark},
    {"激", 250, std::nullopt, Kind::Mark},  // 激走印, written apart
    {"芝", 250, f::芝適性コード, Kind::Aptitude},
    {"ダ", 250, f::ダ適性コード, Kind::Aptitude},
    {"予想単勝", 850, std::nullopt, Kind::Number},  // 基準オッズ, written apart
    {"予想複勝", 850, std::nullopt, Kind::Number},  // 複勝オッズ, written apart
    {"脚質", 450, f::脚質, Kind::Style},
    {"距", 250, f::距離適正, Kind::Distance},
    {"調教矢印", 810, f::調教矢印コード, Kind::Arrow},
    {"厩舎評価", 810, f::厩舎評価コード, Kind::Stable},
    {"蹄", 600, f::蹄コード, Kind::Hoof},
    {"重適性", 650, f::重適正コード, Kind::Going},
    {"上", 250, f::上昇度, Kind::Rise},
    {"Ｒ", 250, f::ローテーション, Kind::Number},
    {"騎手連対率", 1000, std::nullopt, Kind::Number},  // 騎手期待連対率, written apart
    {"総合指数", 810, f::総合指数, Kind::Number},
    {"ＩＤＭ", 810, f::ＩＤＭ, Kind::Number},
    {"情報指数", 810, f::情報指数, Kind::Number},
    {"騎手指数", 810, f::騎手指数, Kind::Number},
    {"厩舎指数", 810, f::厩舎指数, Kind::Number},
    {"調教指数", 810, f::調教指数, Kind::Number},
    {"激走指数", 810, f::激走指数, Kind::Number},
    {"人気指数", 810, f::人気指数, Kind::Number},
    {"基人順位", 850, f::基準人気順位, Kind::Number},
    {"基複順位", 850, f::基準複勝人気順位, Kind::Number},
    {"特◎", 450, f::特定情報1, Kind::Number},
    {"特○", 450, f::特定情報2, Kind::Number},
    {"特▲", 450, f::特定情報3, Kind::Number},
    {"特△", 450, f::特定情報4, Kind::Number},
    {"特×", 450, f::特定情報5, Kind::Number},
    {"総◎", 450, f::総合情報1, Kind::Number},
    {"総○", 450, f::総合情報2, Kind::Number},
    {"総▲", 450, f::総合情報3, Kind::Number},
    {"総△", 450, f::総合情報4, Kind::Number},
    {"総×", 450, f::総合情報5, Kind::Number},
    {"クラス", 950, std::nullopt, Kind::Number},  // クラスコード, written apart
};
// The loops over the grid columns index this table with c − 3; a shorter table would be read past
// its end.
static_assert(std::size(kColumns) == kJrdbColumns - 3);

// For the code kinds the order of the texts is the meaning: Style 3 is the third text, 差し.
// Reordering a list changes what stored codes show.
QString CellText(Kind kind, const QVariant& v) {
    switch (kind) {
        case Kind::Mark:
            return core::PredictionMarkText(v);
        case Kind::Aptitude:
            return core::JrdbAptitudeMarkText(v);
        case Kind::Number:
            return NumberText(v);
        case Kind::Style:
            return CodeText(v, {u"逃げ", u"先行", u"差し", u"追込", u"好差", u"自在"});
        case Kind::Distance:
            return CodeText(v, {u"短", u"中", u"長", u"哩"});
        case Kind::Arrow:
            return CodeText(v, {u"デキ抜群", u"上昇", u"平行線", u"やや下降気味", u"デキ落ち"});
        case Kind::Stable:
            return CodeText(v, {u"超強気", u"強気", u"現状維持", u"弱気"});
        case Kind::Hoof:
            return CodeText(v, {u"大ベタ", u"中ベタ", u"小ベタ", u"細ベタ", u"大立", u"中立",
                                u"小立", u"細立", u"大標準", u"中標準", u"小標準", u"細標準"});
        case Kind::Going:
            return CodeText(v, {u"得意", u"普通", u"苦手"});
        case Kind::Rise:
            return CodeText(v, {u"AA", u"A", u"B", u"C", u"D"});
    }
    return {};
}

// toDouble of a Single field without the general conversion.
double DoubleOf(const QVariant& v) {
    // The raw read is valid only because the type was checked to be float just before.
    if (v.typeId() == QMetaType::Float) return double(*static_cast<const float*>(v.constData()));
    return v.toDouble();
}

QString OddsText(const QVariant& v) {
    return v.isNull() ? QString() : text::oneDecimalText(DoubleOf(v), 1, u"##0.0");
}

// The headings of columns 3 … 43, made once.
const std::array<QString, kJrdbColumns - 3>& Headings() {
    static const std::array<QString, kJrdbColumns - 3> headings = [] {
        std::array<QString, kJrdbColumns - 3> h;
        for (size_t c = 0; c < h.size(); ++c) h[c] = QString::fromUtf8(kColumns[c].header);
        return h;
    }();
    return headings;
}

}  // namespace

QString JrdbClassText(const QVariant& code) {
    if (code.isNull()) return {};
    static const char* const kTurfDirt[] = {
        "Ｇ1",    "Ｇ２",   "Ｇ３",   "ＯＰ A", "ＯＰ B", "ＯＰ C", "1600万A", "1600万B", "1600万C",
        "900万A", "900万B", "900万C", "500万A", "500万B", "500万C", "未 A",    "未 B",    "未 C"};
    static const char* const kJumps[] = {"Ｇ１",   "Ｇ２",   "Ｇ３",   "ＯＰ A", "ＯＰ B", "ＯＰ C",
                                         "500万A", "500万B", "500万C", "未 A",   "未 B",   "未 C"};
    const int n = code.toInt();
    // Three separate ranges, each with its own base: 25 is entry 4 of the turf and dirt list,
    // giving "ダＯＰ B". Codes in the gaps, such as 19 or 40, and unreadable ones, which convert to
    // 0, give an empty text.
    if (n >= 1 && n <= 18) return u'芝' + QString::fromUtf8(kTurfDirt[n - 1]);
    if (n >= 21 && n <= 38) return u'ダ' + QString::fromUtf8(kTurfDirt[n - 21]);
    if (n >= 51 && n <= 62) return u'障' + QString::fromUtf8(kJumps[n - 51]);
    return {};
}

std::optional<QColor> ForecastOddsColour(double odds) {
    // Exactly 10 meets neither test and gets no colour of its own. A null must be kept out by the
    // caller, as it would convert to 0 and count as low odds.
    if (odds < 10) return kLowOddsColour;
    if (odds > 10 && odds < 100) return kMiddleOddsColour;
    return std::nullopt;
}

void FillJrdb(grid::CellGrid& g, int runnerCount, const ExpertRows& rows, const QColor& windowText,
              ui::Messages& messages) {
    g.setCols(kJrdbColumns);
    // The headings go into row 0, so a grid without rows is left with its columns only.
    if (g.rows() == 0) return;
    const std::array<QString, kJrdbColumns - 3>& headings = Headings();
    for (int c = 3; c < kJrdbColumns; ++c) {
        g.setText(0, c, headings[size_t(c - 3)]);
        g.setColWidth(c, kColumns[c - 3].width);
    }
    g.cell(0, 24).align = Qt::AlignCenter;
    // Row 0 is the heading, so the row number equals the horse number. The second bound protects a
    // grid with fewer rows than runners.
    for (int i = 1; i <= runnerCount && i < g.rows(); ++i) {
        // An unset function is treated like a runner without a row, and the message comes once for
        // each such runner.
        const ExpertRow* found = rows ? rows(i) : nullptr;
        if (!found) {
            messages.show(QStringLiteral("err"));
            continue;
        }
        const ExpertRow& r = *found;
        for (int c = 3; c < kJrdbColumns; ++c) {
            const Column& column = kColumns[c - 3];
            // Columns without a field are left for the lines after this loop.
            if (column.field) g.setText(i, c, CellText(column.kind, r[*column.field]));
        }
        if (r[f::激走印].toInt() == 1) g.setText(i, 9, QStringLiteral("☆"));
        const QVariant& odds = r[f::基準オッズ];
        g.setText(i, 12, OddsText(odds));
        // Without odds the cell's colour is left alone. Otherwise it is set in both cases,
        // windowText standing in where the odds have no colour.
        if (!odds.isNull())
            g.cell(i, 12).fore = ForecastOddsColour(DoubleOf(odds)).value_or(windowText);
        g.setText(i, 13, OddsText(r[f::複勝オッズ]));
        const QVariant& rate = r[f::騎手期待連対率];
        if (!rate.isNull()) g.setText(i, 22, text::str(rate.toDouble()) + u'%');
        g.cell(i, 22).align = Qt::AlignRight | Qt::AlignVCenter;
        g.setText(i, 43, JrdbClassText(r[f::クラスコード]));
    }
}

ExpertRows ExpertRowsOf(const RaceKey& race) {
    // The race's rows in one read when first asked, by 馬番.
    using ByRunner = KeyedRows<ExpertRow, int>;
    // Shared, because copies of a std::function copy its captures: through the pointer they use
    // one read and hand out pointers into the same rows.
    auto rows = std::make_shared<std::optional<ByRunner>>();
    return [race, rows](int horseNo) -> const ExpertRow* {
        // Filled on the first call, not when the function is made, so a closed database throws
        // here. A failed read leaves it empty and the next call tries again, whereas a race
        // without rows counts as read.
        if (!*rows) {
            if (!core::RaceDb || !core::RaceDb->isOpen())
                throw db::Error(QStringLiteral("the race database is not open"));
            // The last argument only reserves room for the rows. The key comes from 馬番, and a null
            // there becomes 0, a number FillJrdb does not ask for.
            rows->emplace(ExpertRow::select(*core::RaceDb,
                                            u"FROM \"専門誌\" WHERE \"日付\" = ? AND "
                                            u"\"場コード\" = ? AND \"レースNO\" = ?",
                                            {race.date, race.venue, race.raceNo}, kMaxCardRunners),
                          [](const ExpertRow& r) { return r[f::馬番].toInt(); });
        }
        return (*rows)->find(horseNo);
    };
}

}  // namespace ta::screens::racecard
