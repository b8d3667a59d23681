/*
 * Turns plain numbers and calendar positions into the Japanese names a season needs, by picking
 * entries from constant tables and joining them. Nothing is stored or drawn at random: equal
 * arguments give equal names, so a season repeats from its seed, and the functions can be called
 * in any order. Horses and dams read a number as three digits that each choose a katakana piece,
 * after a scrambling step; owners and breeders cut shorter names from the same pieces. People pair
 * a surname with a given name, and races pair a month's word with a suffix for the racecourse's
 * place in the month.
 */
#include "season_names.h"

#include <algorithm>
#include <array>

namespace ta::season {
namespace {

// Katakana pieces a horse name is made of, three to a name; none begins with a long-vowel
// mark, which no name starts with.
constexpr std::array<const char16_t*, 48> kPieces = {
    u"サク", u"ラバ", u"シン", u"オー", u"エア", u"ゴール", u"ドリ", u"リア", u"キン", u"グス",
    u"ロー", u"レル", u"メイ", u"ショ", u"ウボ", u"ダイ",   u"ワン", u"トウ", u"カイ", u"テイ",
    u"エム", u"マチ", u"カネ", u"ヒカ", u"リュ", u"ウセ",   u"ナリ", u"タニ", u"ノギ", u"スペ",
    u"シャ", u"ルル", u"ミホ", u"ツル", u"アド", u"ベガ",   u"ライ", u"スズ", u"ハヤ", u"ブエ",
    u"ナカ", u"ヤマ", u"ニシ", u"ホク", u"セイ", u"ウイ",   u"コス", u"マル"};

// The size is written out, so dropping an entry without lowering it still compiles and leaves a
// null pointer at the end. The same holds for the other tables here.
constexpr std::array<const char16_t*, 36> kSires = {u"ディープインパクト",
                                                    u"キングカメハメハ",
                                                    u"ロードカナロア",
                                                    u"ハーツクライ",
                                                    u"エピファネイア",
                                                    u"ドゥラメンテ",
                                                    u"キズナ",
                                                    u"モーリス",
                                                    u"オルフェーヴル",
                                                    u"ルーラーシップ",
                                                    u"ステイゴールド",
                                                    u"ハービンジャー",
                                                    u"ダイワメジャー",
                                                    u"スクリーンヒーロー",
                                                    u"ジャスタウェイ",
                                                    u"キタサンブラック",
                                                    u"リオンディーズ",
                                                    u"ゴールドシップ",
                                                    u"ヘニーヒューズ",
                                                    u"シニスターミニスター",
                                                    u"パイロ",
                                                    u"ドレフォン",
                                                    u"マジェスティックウォリアー",
                                                    u"ホッコータルマエ",
                                                    u"サウスヴィグラス",
                                                    u"クロフネ",
                                                    u"マンハッタンカフェ",
                                                    u"ネオユニヴァース",
                                                    u"ゼンノロブロイ",
                                                    u"アグネスタキオン",
                                                    u"サンデーサイレンス",
                                                    u"ブライアンズタイム",
                                                    u"トニービン",
                                                    u"ノーザンテースト",
                                                    u"ミスタープロスペクター",
                                                    u"シンボリクリスエス"};

// Both spellings sit in one entry so that a name and its reading come from the same index and
// cannot drift apart.
struct Reading {
    const char16_t* kanji;
    const char16_t* kana;
};

constexpr std::array<Reading, 40> kSurnames = {
    {{u"武", u"ﾀｹ"},      {u"横山", u"ﾖｺﾔﾏ"}, {u"川田", u"ｶﾜﾀﾞ"},  {u"戸崎", u"ﾄｻﾞｷ"},
     {u"松山", u"ﾏﾂﾔﾏ"},  {u"岩田", u"ｲﾜﾀ"},  {u"福永", u"ﾌｸﾅｶﾞ"}, {u"池添", u"ｲｹｿﾞｴ"},
     {u"田辺", u"ﾀﾅﾍﾞ"},  {u"北村", u"ｷﾀﾑﾗ"}, {u"三浦", u"ﾐｳﾗ"},   {u"丸山", u"ﾏﾙﾔﾏ"},
     {u"坂井", u"ｻｶｲ"},   {u"鮫島", u"ｻﾒｼﾏ"}, {u"藤岡", u"ﾌｼﾞｵｶ"}, {u"西村", u"ﾆｼﾑﾗ"},
     {u"菅原", u"ｽｶﾞﾜﾗ"}, {u"斎藤", u"ｻｲﾄｳ"}, {u"石橋", u"ｲｼﾊﾞｼ"}, {u"津村", u"ﾂﾑﾗ"},
     {u"内田", u"ｳﾁﾀﾞ"},  {u"大野", u"ｵｵﾉ"},  {u"吉田", u"ﾖｼﾀﾞ"},  {u"柴田", u"ｼﾊﾞﾀ"},
     {u"田中", u"ﾀﾅｶ"},   {u"国分", u"ｺｸﾌﾞ"}, {u"幸", u"ﾐﾕｷ"},     {u"浜中", u"ﾊﾏﾅｶ"},
     {u"和田", u"ﾜﾀﾞ"},   {u"秋山", u"ｱｷﾔﾏ"}, {u"小崎", u"ｺｻﾞｷ"},  {u"荻野", u"ｵｷﾞﾉ"},
     {u"木幡", u"ｺﾊﾀ"},   {u"江田", u"ｴﾀﾞ"},  {u"杉原", u"ｽｷﾞﾊﾗ"}, {u"野中", u"ﾉﾅｶ"},
     {u"角田", u"ﾂﾉﾀﾞ"},  {u"岩部", u"ｲﾜﾍﾞ"}, {u"勝浦", u"ｶﾂｳﾗ"},  {u"松岡", u"ﾏﾂｵｶ"}}};

// With the 40 surnames these make 960 different pairs. Jockeys are numbered 0 to 159 and trainers
// 400 to 599, which gives them given names 0 to 3 and 10 to 14, so no jockey shares a full name
// with a trainer.
constexpr std::array<Reading, 24> kGivenNames = {
    {{u"豊", u"ﾕﾀｶ"},     {u"典弘", u"ﾉﾘﾋﾛ"}, {u"将雅", u"ﾕｳｶﾞ"},  {u"圭太", u"ｹｲﾀ"},
     {u"弘平", u"ｺｳﾍｲ"},  {u"康誠", u"ﾔｽﾅﾘ"}, {u"祐一", u"ﾕｳｲﾁ"},  {u"謙一", u"ｹﾝｲﾁ"},
     {u"裕信", u"ﾋﾛﾉﾌﾞ"}, {u"友一", u"ﾕｳｲﾁ"}, {u"皇成", u"ｺｳｾｲ"},  {u"元気", u"ｹﾞﾝｷ"},
     {u"瑠星", u"ﾘｭｳｾｲ"}, {u"克駿", u"ｶﾂﾏ"},  {u"佑介", u"ﾕｳｽｹ"},  {u"淳平", u"ｼﾞｭﾝﾍﾟｲ"},
     {u"明良", u"ｱｷﾗ"},   {u"新", u"ｱﾗﾀ"},    {u"脩伍", u"ｼｭｳｺﾞ"}, {u"明哉", u"ｱｷﾔ"},
     {u"博幸", u"ﾋﾛﾕｷ"},  {u"拓弥", u"ﾀｸﾐ"},  {u"隼人", u"ﾊﾔﾄ"},   {u"大知", u"ﾀﾞｲﾁ"}}};

// The month table refers to these words by position: add new ones at the end, since an insertion
// would shift the later words into other months.
constexpr std::array<const char16_t*, 40> kRaceWords = {
    u"ニューイヤー", u"ジャニュアリー", u"白梅", u"銀嶺", u"早春",   u"若草",   u"春風", u"桜花",
    u"卯月",         u"新緑",           u"薫風", u"青葉", u"紫陽花", u"水無月", u"七夕", u"夏至",
    u"朝顔",         u"向日葵",         u"潮騒", u"白樺", u"葉月",   u"初秋",   u"長月", u"秋分",
    u"紅葉",         u"神無月",         u"錦秋", u"霜月", u"初霜",   u"師走",   u"冬至", u"北斗",
    u"飛鳥",         u"比叡",           u"天神", u"浜松", u"鳴尾",   u"舞鶴",   u"富士", u"阿蘇"};

// The words of each month's race names (indices into kRaceWords): a name runs only in its
// month.
constexpr int kMonthWords[13][3] = {
    {0, 0, 0},    {0, 1, 31},   {2, 3, 32},   {4, 5, 33},   {6, 7, 8},    {9, 10, 11}, {12, 13, 15},
    {14, 16, 34}, {17, 18, 19}, {20, 21, 22}, {23, 24, 25}, {26, 27, 28}, {29, 30, 35}};

// A special race's suffix by the racecourse's place in the month's three and the day: every
// name belongs to one racecourse. "オープン" names an open race only; a race of a lower class
// in its place takes the last suffix.
constexpr std::array<const char16_t*, 7> kSpecialSuffixes = {
    u"ステークス", u"特別", u"賞", u"カップ", u"オープン", u"トロフィー", u"メモリアル"};
// Position of "オープン" in the table above, to be changed with it. Only the third racecourse on a
// Saturday computes it (2 * 2 + 0).
constexpr size_t kOpenSuffix = 4;
constexpr std::array<const char16_t*, 3> kGradedSuffixes = {u"記念", u"杯", u"大賞典"};

// In order of the model's racecourse number less one: 5 is 東京, at index 4.
constexpr std::array<const char16_t*, 10> kVenues = {u"札幌", u"函館", u"福島", u"新潟", u"東京",
                                                     u"中山", u"中京", u"京都", u"阪神", u"小倉"};

// Needs n >= 0: a negative remainder would become a huge index once cast to size_t.
QString Pieces(int n, int offset) {
    const int k = static_cast<int>(kPieces.size());
    // The base-48 digits of n, lowest first. With offset 0 each n below 48³ gives its own triple;
    // an offset shifts the first two digits, so that small numbers do not all start from the head
    // of the table.
    const int a = (n + offset) % k, b = (n / k + 7 * offset) % k, c = (n / (k * k)) % k;
    return QString::fromUtf16(kPieces[size_t(a)]) + QString::fromUtf16(kPieces[size_t(b)]) +
           QString::fromUtf16(kPieces[size_t(c)]);
}

}  // namespace

// 48³ = 110592 names; a caller with more horses than that starts repeating them.
int HorseNameCount() {
    const int k = static_cast<int>(kPieces.size());
    return k * k * k;
}

// Horses made one after another share no piece: their numbers are spread over the names
// (a multiplier prime to the count keeps every name unique).
static int Spread(int n) {
    // The product reaches about 7.6 billion, hence the 64-bit step. The count has only the prime
    // factors 2 and 3, so the multiplier must be divisible by neither. Number 0 becomes 4271,
    // digits 47, 40, 1: マルナカラバ; number 1 becomes 72618, digits 42, 24, 31: ニシリュルル.
    return int((int64_t(n % HorseNameCount()) * 68347 + 4271) % HorseNameCount());
}

QString HorseName(int n) {
    return Pieces(Spread(n), 0);
}
// Dams take the horses' names from the far end: dam n is named like horse 110591 - n. The two sets
// stay apart while both numbers stay below 55296.
QString DamName(int n) {
    return Pieces(Spread(HorseNameCount() - 1 - n % HorseNameCount()), 0);
}

QString SireName(int n) {
    return QString::fromUtf16(kSires[size_t(n) % kSires.size()]);
}

// The surname changes fastest: n = 437 takes surname 37 and given name 10. The separator is a
// full-width space, which OwnerName relies on when it strips it.
QString PersonName(int n) {
    const Reading& s = kSurnames[size_t(n) % kSurnames.size()];
    const Reading& g = kGivenNames[size_t(n / int(kSurnames.size())) % kGivenNames.size()];
    return QString::fromUtf16(s.kanji) + u'　' + QString::fromUtf16(g.kanji);
}

// Must pick its indices exactly as PersonName does, or the reading would belong to somebody else.
// Here the space is half-width, like the kana.
QString PersonReading(int n) {
    const Reading& s = kSurnames[size_t(n) % kSurnames.size()];
    const Reading& g = kGivenNames[size_t(n / int(kSurnames.size())) % kGivenNames.size()];
    return QString::fromUtf16(s.kana) + u' ' + QString::fromUtf16(g.kana);
}

QString OwnerName(int n) {
    // Every third owner is a company. Four characters are normally the first two pieces, but the
    // three-character ゴール leaves room for just one more: owner 33 is （有）ゴールシ.
    if (n % 3 == 0) return QStringLiteral("（有）") + Pieces(n * 13 + 5, 3).left(4);
    return PersonName(n * 7 + 3).remove(u'　');
}

// The different multiplier and offset keep breeders from following the owners' sequence: breeder 0
// has digits 16 and 35, ワンベガ牧場.
QString BreederName(int n) {
    return Pieces(n * 29 + 11, 5).left(4) + QStringLiteral("牧場");
}

QString SpecialRaceName(int month, int slot, int raceNo, bool sunday, bool open) {
    // Races 9, 10 and 11 take the month's first, second and third word. The date is not an input,
    // so the same race on the same weekday keeps its name throughout the month.
    const int word = kMonthWords[std::clamp(month, 1, 12)][std::clamp(raceNo - 9, 0, 2)];
    // Runs from 0 to 5, two suffixes per racecourse, Saturday then Sunday. The last suffix, 6, is
    // therefore free to stand in for "オープン" without clashing with another racecourse.
    size_t suffix = size_t(std::clamp(slot, 0, 2) * 2 + sunday);
    if (suffix == kOpenSuffix && !open) suffix = kSpecialSuffixes.size() - 1;
    return QString::fromUtf16(kRaceWords[size_t(word)]) +
           QString::fromUtf16(kSpecialSuffixes[suffix]);
}

QString GradedRaceName(int month, int slot, int weekendOfMonth) {
    // The weekend counts from 0 and wraps after three: the 7th and the 28th of January (weekends 0
    // and 3) both give ニューイヤー.
    const int word = kMonthWords[std::clamp(month, 1, 12)][size_t(weekendOfMonth) % 3];
    return QString::fromUtf16(kRaceWords[size_t(word)]) +
           QString::fromUtf16(kGradedSuffixes[size_t(std::clamp(slot, 0, 2))]);
}

QString VenueName(int venue) {
    // The remainder keeps the index inside the table, so a number past 10 wraps round instead of
    // failing: 11 gives 札幌.
    return QString::fromUtf16(kVenues[size_t(venue - 1) % 10]);
}

}  // namespace ta::season
