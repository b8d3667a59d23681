#pragma once
// The output screen's options as they stand in its controls, and their round trip through
// the レジストリ row: restored when the screen opens, stored once when it closes.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ta::db {
class Database;
}

namespace ta::output {

// The items of the screen's lists, in the order shown.
const QStringList& BuyingKindItems();              // KAIME
QStringList PrintFormatItems(uint8_t systemKind);  // KEISIKI: 簡易SYS only with システム区分 1
const QStringList& PrintIndexItems();              // SISUU
const QStringList& IndexSourceItems();             // S_SISUU
const QStringList& PrintBuyingItems();             // KAIME2
const QStringList& SeparatorItems();               // KUGIRI, H_KUGIRI

// What the controls hold. A list's choice is its shown text; an empty text is no choice.
struct OutputOptions {
    // Tab 0: buying-list files
    QString firstStartShare;              // TAISYOU
    bool recommendedOnly = true;          // DATA_SUI
    bool anaNarrowed = true;              // TYUUSYUTU
    bool anaRecommended = true;           // SUIKAI
    QString winRateFloor, pairRateFloor;  // TAN, REN
    QString buyingKind;                   // KAIME
    bool withRates = true;                // KAKURITU
    QString pointsHonshi, pointsAna, pointsTenkai, pointsNinki, pointsTime;
    // Tab 1: prediction sheets
    QString printFormat, printIndex, printBuying;     // KEISIKI, SISUU, KAIME2
    QString indexSource = QStringLiteral("TFM指数");  // S_SISUU
    bool applyAddedTime = false;                      // C_FUKA
    uint8_t outputOrder = 1;  // OutputOrder: 1 発走時刻順, 0 場、ﾚｰｽ順
    // Tab 2: text export
    std::array<bool, 13> header{};             // HED
    std::array<bool, 48> detail{};             // MEI
    std::array<bool, 31> pastRun{};            // SHO
    QString headerSeparator, detailSeparator;  // H_KUGIRI, KUGIRI
    bool headerFixed = false, detailFixed = false, ruleLine = false;
    QString blankLines, ruleLength;  // KAIGYOU, KUGIRI_SUU
    QString heading;                 // MIDASI
    // Members kept with the controls
    std::array<QString, 6> rememberedNames;  // テキスト, 本紙, 展開, 人気, タイム, 穴
    std::array<uint8_t, 19> fixedWidths{};   // FixedWidths, 出力100..118
};

// The settings fields of the remembered names, in the order of rememberedNames.
const std::array<QString, 6>& RememberedNameFields();

using SettingsValues = std::vector<std::pair<QString, QVariant>>;
using SettingsReader = std::function<QVariant(const QString& field)>;

// The options the row holds, by the restoring rules (a code outside a list's codes leaves it
// without a choice; only an exact 1 ticks an item box).
OutputOptions RestoreOutputOptions(const SettingsReader& row);

// The fields to write when the screen closes. A field is left out (so keeps its value) when
// its list has no choice, when 出力形式 is one the row has no code for, and when a box's text
// is no whole number that fits the field.
SettingsValues StoreOutputOptions(const OutputOptions& options);

// Every field RestoreOutputOptions reads.
QStringList OutputOptionFields();

// The same against the one レジストリ row of qss.mdb.
OutputOptions LoadOutputOptions(db::Database& systemDb);
void SaveOutputOptions(db::Database& systemDb, const OutputOptions& options);

}  // namespace ta::output
