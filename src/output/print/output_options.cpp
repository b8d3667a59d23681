/*
 * Translates between output options held as texts and ticks and the settings row that stores them
 * as codes and numbers. RestoreOutputOptions reads fields through a function from name to value,
 * StoreOutputOptions builds a list of field and value pairs, and both use the same code tables and
 * field-name helpers so that a stored choice comes back as the same text. LoadOutputOptions and
 * SaveOutputOptions add the database. Loading fetches just the fields that OutputOptionFields
 * names, so a field that is restored but not listed there would read as null.
 */
#include "output_options.h"

#include "core/settings/settings_fields.h"
#include "core/settings/settings_row.h"
#include "platform/text/text.h"

#include <limits>

namespace ta::output {

namespace {

using core::OutputField;

// A list whose stored codes are not its positions: code -> shown text.
using CodeTexts = std::vector<std::pair<int, QString>>;

// 全て出力する is code 1 here but the last entry of BuyingKindItems, so a list position must not be
// stored in place of the code.
const CodeTexts& buyingKindCodes() {
    static const CodeTexts codes{
        {1, QStringLiteral("全て出力する")}, {2, QStringLiteral("本紙予想")},
        {3, QStringLiteral("展開予想")},     {4, QStringLiteral("穴予想")},
        {5, QStringLiteral("人気予想")},     {6, QStringLiteral("タイム予想")}};
    return codes;
}
const CodeTexts& printFormatCodes() {
    static const CodeTexts codes{{1, QStringLiteral("標準型")}, {2, QStringLiteral("簡易型")}};
    return codes;
}
// Not interchangeable with buyingKindCodes: 展開予想 is 2 here and 3 there.
const CodeTexts& printBuyingCodes() {
    static const CodeTexts codes{{1, QStringLiteral("全て出力")}, {2, QStringLiteral("展開予想")},
                                 {3, QStringLiteral("人気予想")}, {4, QStringLiteral("タイム予想")},
                                 {5, QStringLiteral("穴予想")},   {6, QStringLiteral("本紙予想")}};
    return codes;
}
// スペース is 1 and カンマ 2, the reverse of their order in SeparatorItems.
const CodeTexts& separatorCodes() {
    static const CodeTexts codes{{0, QStringLiteral("なし")},
                                 {1, QStringLiteral("スペース")},
                                 {2, QStringLiteral("カンマ")},
                                 {3, QStringLiteral("縦線")}};
    return codes;
}
// Codes count from 1 in list order: for PrintIndexItems 総合指数 is 1 and 穴係数 is 5. Reordering such a
// list would change the meaning of codes already stored.
CodeTexts positionCodes(const QStringList& items) {
    CodeTexts codes;
    for (int i = 0; i < items.size(); ++i) codes.emplace_back(i + 1, items[i]);
    return codes;
}

// A null and a value that is no whole number both end as no value, which lets the readers below
// treat them alike.
std::optional<int64_t> wholeOf(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return text::toInteger(value.toString());
}

// A missing or unknown code gives an empty text, not the first entry of the list.
QString textOfCode(const CodeTexts& codes, const QVariant& stored) {
    const auto code = wholeOf(stored);
    for (const auto& [c, text] : codes) {
        if (code && *code == c) return text;
    }
    return {};
}

std::optional<int> codeOfText(const CodeTexts& codes, const QString& text) {
    for (const auto& [c, t] : codes) {
        if (t == text) return c;
    }
    return std::nullopt;
}

// Stricter than nonZero: a stored -1 or 2 is unticked here but ticked there, so exchanging the two
// changes how existing rows are read. Null is false in both.
bool exactlyOne(const QVariant& v) {
    return wholeOf(v) == 1;
}
bool nonZero(const QVariant& v) {
    return wholeOf(v).value_or(0) != 0;
}
// Null gives an empty text, which keeps a field without a value apart from a stored 0.
QString numberText(const QVariant& v) {
    const auto n = wholeOf(v);
    return n ? QString::number(*n) : QString();
}

// Where each check box of the text export's item tables is stored. The detail item
// ブリンカー (MEI 47) has 出力99 to itself, so it no longer shares 出力61 with the past-run
// item 日付.
QString headerField(int i) {
    // Items 0..12 take the numbers 1..13.
    return OutputField(i + 1);
}
QString detailField(int i) {
    // Items 0..46 take 14..60; by the same sum item 47 would land on 61.
    return i == 47 ? OutputField(99) : OutputField(i + 14);
}
QString pastRunField(int i) {
    // Items 0..28 take 61..89. The numbers 90..96 belong to the separators, the fixed-width ticks
    // and the closing lines, so the last two items lie behind them at 97 and 98.
    if (i == 29) return OutputField(97);
    if (i == 30) return OutputField(98);
    return OutputField(i + 61);
}

// These select the range that Writer::number accepts.
constexpr int kInt16 = 0, kByte = 1;

// Gathers the pairs to be saved. number and code add no pair for a text they cannot store, so such
// a field is absent from the list, not present with a zero or a null.
struct Writer {
    SettingsValues values;
    void flag(const QString& field, bool ticked) { values.emplace_back(field, ticked ? 1 : 0); }
    // A box's text, when it is a whole number that fits the field.
    void number(const QString& field, const QString& text, int kind) {
        const auto n = text::toInteger(text);
        if (!n) return;
        // A value outside the range is dropped, not clamped: "300" is refused for a byte field but
        // accepted for a 16-bit one.
        const int64_t low = kind == kByte ? 0 : std::numeric_limits<int16_t>::min();
        const int64_t high = kind == kByte ? 255 : std::numeric_limits<int16_t>::max();
        if (*n < low || *n > high) return;
        // The cast picks an exact QVariant constructor; where int64_t is long the call would be
        // ambiguous.
        values.emplace_back(field, qlonglong(*n));
    }
    void code(const QString& field, const CodeTexts& codes, const QString& text) {
        if (const auto c = codeOfText(codes, text)) values.emplace_back(field, *c);
    }
};

}  // namespace

const QStringList& BuyingKindItems() {
    static const QStringList items{QStringLiteral("本紙予想"),   QStringLiteral("展開予想"),
                                   QStringLiteral("穴予想"),     QStringLiteral("人気予想"),
                                   QStringLiteral("タイム予想"), QStringLiteral("全て出力する")};
    return items;
}
QStringList PrintFormatItems(uint8_t systemKind) {
    QStringList items{QStringLiteral("標準型"), QStringLiteral("簡易型"),
                      QStringLiteral("指数型（標）"), QStringLiteral("指数型（簡）")};
    // Appended last, so the other four keep their positions for either kind of system.
    if (systemKind == 1) items << QStringLiteral("簡易SYS");
    return items;
}
const QStringList& PrintIndexItems() {
    static const QStringList items{QStringLiteral("総合指数"), QStringLiteral("展開指数"),
                                   QStringLiteral("人気指数"), QStringLiteral("タイム指数"),
                                   QStringLiteral("穴係数")};
    return items;
}
const QStringList& IndexSourceItems() {
    static const QStringList items{QStringLiteral("TFM指数"), QStringLiteral("QRV指数")};
    return items;
}
const QStringList& PrintBuyingItems() {
    static const QStringList items{QStringLiteral("展開予想"),   QStringLiteral("人気予想"),
                                   QStringLiteral("タイム予想"), QStringLiteral("穴予想"),
                                   QStringLiteral("本紙予想"),   QStringLiteral("全て出力")};
    return items;
}
const QStringList& SeparatorItems() {
    static const QStringList items{QStringLiteral("なし"), QStringLiteral("カンマ"),
                                   QStringLiteral("スペース"), QStringLiteral("縦線")};
    return items;
}

// The position here is also the index into rememberedNames, for reading and writing alike.
const std::array<QString, 6>& RememberedNameFields() {
    static const std::array<QString, 6> fields{
        QStringLiteral("テキスト名"), QStringLiteral("本紙名"),   QStringLiteral("展開名"),
        QStringLiteral("人気名"),     QStringLiteral("タイム名"), QStringLiteral("穴名")};
    return fields;
}

QStringList OutputOptionFields() {
    // 出力140 is named by hand because the loop below ends at 122.
    QStringList fields{QStringLiteral("予想データ率"),
                       QStringLiteral("データ推奨買い目"),
                       QStringLiteral("穴推奨"),
                       QStringLiteral("穴買い目絞"),
                       QStringLiteral("本紙_的中率絞"),
                       QStringLiteral("区分1"),
                       QStringLiteral("買い目出力形式"),
                       QStringLiteral("確率出力"),
                       QStringLiteral("本紙_馬連買い目数"),
                       QStringLiteral("穴_馬連買い目数"),
                       QStringLiteral("展開_馬連買い目数"),
                       QStringLiteral("人気_馬連買い目数"),
                       QStringLiteral("タイム_馬連買い目数"),
                       QStringLiteral("印刷出力形式"),
                       QStringLiteral("印刷出力指数"),
                       QStringLiteral("印刷出力買い目"),
                       QStringLiteral("印刷出力順"),
                       QStringLiteral("出力140")};
    for (int n = 1; n <= 122; ++n) {
        // Restoring and storing leave these two numbers alone as well, so a save from here has no
        // pair for them.
        if (n != 119 && n != 120)  // the settings dialog's and the main window's mirrors
            fields << OutputField(n);
    }
    for (const QString& f : RememberedNameFields()) fields << f;
    return fields;
}

OutputOptions RestoreOutputOptions(const SettingsReader& row) {
    OutputOptions o;
    const auto v = [&](const char* field) { return row(QString::fromUtf8(field)); };
    o.firstStartShare = numberText(v("予想データ率"));
    o.recommendedOnly = nonZero(v("データ推奨買い目"));
    // 穴推奨 goes with anaNarrowed and 穴買い目絞 with anaRecommended, here and in StoreOutputOptions.
    // Changing one side alone would exchange the two ticks on the next load.
    o.anaNarrowed = nonZero(v("穴推奨"));
    o.anaRecommended = nonZero(v("穴買い目絞"));
    o.winRateFloor = numberText(v("本紙_的中率絞"));
    // The pair rate floor is kept in the field 区分1; StoreOutputOptions writes it to the same
    // place.
    o.pairRateFloor = numberText(v("区分1"));
    o.buyingKind = textOfCode(buyingKindCodes(), v("買い目出力形式"));
    o.withRates = nonZero(v("確率出力"));
    o.pointsHonshi = numberText(v("本紙_馬連買い目数"));
    o.pointsAna = numberText(v("穴_馬連買い目数"));
    o.pointsTenkai = numberText(v("展開_馬連買い目数"));
    o.pointsNinki = numberText(v("人気_馬連買い目数"));
    o.pointsTime = numberText(v("タイム_馬連買い目数"));
    o.printFormat = textOfCode(printFormatCodes(), v("印刷出力形式"));
    o.printIndex = textOfCode(positionCodes(PrintIndexItems()), v("印刷出力指数"));
    o.printBuying = textOfCode(printBuyingCodes(), v("印刷出力買い目"));
    // Anything but 1, null included, becomes 0.
    o.outputOrder = wholeOf(v("印刷出力順")) == 1 ? 1 : 0;
    for (int i = 0; i < 13; ++i) o.header[i] = exactlyOne(row(headerField(i)));
    for (int i = 0; i < 48; ++i) o.detail[i] = exactlyOne(row(detailField(i)));
    for (int i = 0; i < 31; ++i) o.pastRun[i] = exactlyOne(row(pastRunField(i)));
    const auto separator = [&](int n) {
        const QString text = textOfCode(separatorCodes(), row(OutputField(n)));
        // A separator without a known code falls back to なし, so the option always holds one of the
        // texts in SeparatorItems.
        return text.isEmpty() ? QStringLiteral("なし") : text;
    };
    o.detailSeparator = separator(90);
    o.headerSeparator = separator(91);
    o.headerFixed = exactlyOne(row(OutputField(92)));
    o.detailFixed = exactlyOne(row(OutputField(93)));
    o.blankLines = numberText(row(OutputField(94)));
    o.ruleLine = exactlyOne(row(OutputField(95)));
    o.ruleLength = numberText(row(OutputField(96)));
    for (int i = 0; i < 19; ++i)
        o.fixedWidths[i] = static_cast<uint8_t>(wholeOf(row(OutputField(i + 100))).value_or(0));
    o.indexSource = IndexSourceItems()[nonZero(row(OutputField(121))) ? 1 : 0];
    o.applyAddedTime = nonZero(row(OutputField(122)));
    const QVariant heading = v("出力140");
    // A single blank stands for an empty heading, as StoreOutputOptions writes it. For a blank or
    // a null the heading keeps its initial value.
    if (!heading.isNull() && heading.toString() != QStringLiteral(" "))
        o.heading = heading.toString();
    for (int i = 0; i < 6; ++i) {
        const QVariant name = row(RememberedNameFields()[i]);
        o.rememberedNames[i] = name.isNull() ? QString() : name.toString();
    }
    return o;
}

SettingsValues StoreOutputOptions(const OutputOptions& o) {
    Writer w;
    w.number(QStringLiteral("予想データ率"), o.firstStartShare, kInt16);
    w.flag(QStringLiteral("データ推奨買い目"), o.recommendedOnly);
    w.flag(QStringLiteral("穴推奨"), o.anaNarrowed);
    w.flag(QStringLiteral("穴買い目絞"), o.anaRecommended);
    w.number(QStringLiteral("本紙_的中率絞"), o.winRateFloor, kInt16);
    w.number(QStringLiteral("区分1"), o.pairRateFloor, kInt16);
    w.code(QStringLiteral("買い目出力形式"), buyingKindCodes(), o.buyingKind);
    w.flag(QStringLiteral("確率出力"), o.withRates);
    w.number(QStringLiteral("本紙_馬連買い目数"), o.pointsHonshi, kInt16);
    w.number(QStringLiteral("穴_馬連買い目数"), o.pointsAna, kInt16);
    w.number(QStringLiteral("展開_馬連買い目数"), o.pointsTenkai, kInt16);
    w.number(QStringLiteral("人気_馬連買い目数"), o.pointsNinki, kInt16);
    w.number(QStringLiteral("タイム_馬連買い目数"), o.pointsTime, kInt16);
    w.code(QStringLiteral("印刷出力形式"), printFormatCodes(), o.printFormat);
    // The codes are derived from the same list as when reading, which keeps both directions in
    // step.
    w.code(QStringLiteral("印刷出力指数"), positionCodes(PrintIndexItems()), o.printIndex);
    w.code(QStringLiteral("印刷出力買い目"), printBuyingCodes(), o.printBuying);
    w.values.emplace_back(QStringLiteral("印刷出力順"), o.outputOrder == 1 ? 1 : 0);
    for (int i = 0; i < 13; ++i) w.flag(headerField(i), o.header[i]);
    for (int i = 0; i < 48; ++i) w.flag(detailField(i), o.detail[i]);
    for (int i = 0; i < 31; ++i) w.flag(pastRunField(i), o.pastRun[i]);
    w.code(OutputField(90), separatorCodes(), o.detailSeparator);
    w.code(OutputField(91), separatorCodes(), o.headerSeparator);
    w.flag(OutputField(92), o.headerFixed);
    w.flag(OutputField(93), o.detailFixed);
    // The byte kind limits the blank lines to 0..255, and the rule length below likewise; the
    // counts and rates above may use the whole 16-bit range.
    w.number(OutputField(94), o.blankLines, kByte);
    w.flag(OutputField(95), o.ruleLine);
    w.number(OutputField(96), o.ruleLength, kByte);
    // Numbers 100..118, written without a range check because the source is already a byte.
    for (int i = 0; i < 19; ++i) w.values.emplace_back(OutputField(i + 100), o.fixedWidths[i]);
    // Any text other than the first item is stored as 1, an empty one included.
    w.values.emplace_back(OutputField(121), o.indexSource == IndexSourceItems()[0] ? 0 : 1);
    w.flag(OutputField(122), o.applyAddedTime);
    w.values.emplace_back(QStringLiteral("出力140"),
                          o.heading.isEmpty() ? QStringLiteral(" ") : o.heading);
    for (int i = 0; i < 6; ++i)
        w.values.emplace_back(RememberedNameFields()[i], o.rememberedNames[i]);
    return w.values;
}

OutputOptions LoadOutputOptions(db::Database& systemDb) {
    const QHash<QString, QVariant> values =
        core::ReadSettingsFields(systemDb, OutputOptionFields());
    // A field absent from the hash yields a null QVariant, which the restoring code handles like a
    // null in the row. The captured reference is good because the reader is used only during this
    // call.
    return RestoreOutputOptions([&values](const QString& field) { return values.value(field); });
}

void SaveOutputOptions(db::Database& systemDb, const OutputOptions& options) {
    core::WriteSettingsFields(systemDb, StoreOutputOptions(options));
}

}  // namespace ta::output
