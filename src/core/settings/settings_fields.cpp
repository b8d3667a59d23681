/*
 * Builds the field and value lists that the settings row is filled from, without touching the
 * database or the shared state. The first-run list takes its file names from FileNameDefaults(),
 * so the first run and the later completion of empty names use the same defaults. The lists are
 * written pair by pair in their order. Value types differ: ツールバー and 出力140 are text, while the
 * other switches and counts are numbers.
 */
#include "settings_fields.h"

#include <array>

namespace ta::core {

namespace {

// Widths of the fixed-width text export, 出力100 to 出力117 in field order.
constexpr std::array<int, 18> kFixedWidthDefaults = {18, 18, 18, 18, 10, 10, 18, 18, 4,
                                                     4,  6,  20, 22, 16, 6,  22, 6,  18};

}  // namespace

QString DefaultPatFolder(const QString& dataDirectory) {
    return dataDirectory + QStringLiteral("/Pat");
}

// The number is not padded: 1 gives 出力1 and 119 gives 出力119.
QString OutputField(int n) {
    return QStringLiteral("出力%1").arg(n);
}

// The folder is joined as given, so it is expected without a trailing slash: D:/data gives
// D:/data/Out.
FieldValues FirstRunSettingsValues(const QString& dataDirectory) {
    FieldValues v = {
        {QStringLiteral("OUTディレクトリ"), dataDirectory + QStringLiteral("/Out")},
        {QStringLiteral("ダウンロードディレクトリ"), dataDirectory + QStringLiteral("/Down")},
        {QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ"), DefaultPatFolder(dataDirectory)},
        {QStringLiteral("PATの使用"), 0},
        {QStringLiteral("詳細表示"), 1},
        {QStringLiteral("10競走表示"), 1},
        {QStringLiteral("グラフ凡例"), 1},
        {QStringLiteral("グラフ"), 0},
        {QStringLiteral("システム区分"), 0},
        {QStringLiteral("ツールバー"), QStringLiteral("0")},
        {QStringLiteral("本紙_馬連買い目数"), 6},
        {QStringLiteral("穴_馬連買い目数"), 6},
        {QStringLiteral("展開_馬連買い目数"), 6},
        {QStringLiteral("タイム_馬連買い目数"), 6},
        {QStringLiteral("人気_馬連買い目数"), 6},
        {QStringLiteral("予想データ率"), 20},
        {QStringLiteral("データ推奨買い目"), 1},
        {QStringLiteral("穴推奨"), 1},
        {QStringLiteral("穴買い目絞"), 1},
        {QStringLiteral("本紙_的中率絞"), 30},
        {QStringLiteral("区分1"), 40},
        {QStringLiteral("買い目出力形式"), 1},
        {QStringLiteral("確率出力"), 1},
        {QStringLiteral("印刷出力形式"), 1},
        {QStringLiteral("印刷出力指数"), 1},
        {QStringLiteral("印刷出力順"), 1},
        {QStringLiteral("印刷出力買い目"), 1},
        {QStringLiteral("買い目金額"), 100},
        {QStringLiteral("オリジナル"), 0},
        {QStringLiteral("１着馬表示"), 1},
    };
    // Starts at 2 because 区分1 is in the list above with 40; a second pair for it would be written
    // later and replace the 40 with 0.
    for (int n = 2; n <= 20; ++n) v.emplace_back(QStringLiteral("区分%1").arg(n), 0);
    for (const auto& nameAndDefault : FileNameDefaults()) v.push_back(nameAndDefault);
    return v;
}

FieldValues OutputCompletionValues() {
    FieldValues v;
    for (int n = 1; n <= 99; ++n) v.emplace_back(OutputField(n), 0);
    // Entry i belongs to 出力(100 + i): i = 0 gives 出力100 = 18, i = 11 gives 出力111 = 20, and i = 17
    // ends at 出力117 = 18. Inserting a width in the middle would shift the fields after it.
    for (int i = 0; i < int(kFixedWidthDefaults.size()); ++i)
        v.emplace_back(OutputField(100 + i), kFixedWidthDefaults[i]);
    for (int n = 118; n <= 122; ++n) v.emplace_back(OutputField(n), 0);
    v.emplace_back(OutputField(140), QStringLiteral(" "));
    return v;
}

const FieldValues& FileNameDefaults() {
    static const FieldValues names = {
        {QStringLiteral("本紙名"), QStringLiteral("本紙.TXT")},
        {QStringLiteral("人気名"), QStringLiteral("人気.TXT")},
        {QStringLiteral("展開名"), QStringLiteral("展開.TXT")},
        {QStringLiteral("穴名"), QStringLiteral("穴.TXT")},
        {QStringLiteral("タイム名"), QStringLiteral("タイム.TXT")},
        {QStringLiteral("テキスト名"), QStringLiteral("テキスト.TXT")},
    };
    return names;
}

}  // namespace ta::core
