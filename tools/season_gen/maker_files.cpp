/*
 * Builds the parameter files as Unicode text, one builder function per kind of file, and encodes
 * them to CP932 only at the end in MakerFiles. The builders share Line for the row format, and the
 * probability and quinella tables share one list of race classes, so both cover the same classes.
 * The values come from fixed tables and simple formulas, with course rows drawn from the season's
 * course list. StakeRates stands apart: it returns its rows as structs, not as file text.
 */
#include "maker_files.h"

#include "season_courses.h"
#include "season_model.h"
#include "season_names.h"
#include "season_results.h"

#include "platform/text/text.h"

#include <QStringList>
#include <cmath>
#include <set>
#include <tuple>

namespace ta::season {
namespace {

// Items are joined as they are, without quoting or escaping, so a caller must quote text itself.
// Empty items still keep their commas, which the grid rows depend on for their column positions.
QString Line(const QStringList& items) {
    return items.join(u',') + QStringLiteral("\r\n");
}

QString Quoted(const QString& s) {
    return u'"' + s + u'"';
}

// The plain three-item row of the code file: table name, code, quoted name, as in 天候,1,"晴". The
// table name is passed as UTF-8 bytes and decoded here.
QString CodeRow(const char* table, const QString& code, const QString& name) {
    return Line({QString::fromUtf8(table), code, Quoted(name)});
}

// All code tables go into one text, one after another, and only the first item of a row tells
// which table it belongs to. A new table therefore needs a name of its own, and a new code must
// not repeat one in the same table.
QString CodeTables() {
    QString out;
    for (int v = 1; v <= 10; ++v) out += CodeRow("競馬場", QString::number(v), VenueName(v));
    const std::pair<int, const char*> tracks[] = {
        {10, "芝・直線"},    {11, "芝・左"},       {12, "芝・左外"},     {13, "芝・左内→外"},
        {14, "芝・左外→内"}, {15, "芝・左内2周"},  {16, "芝・左外2周"},  {17, "芝・右"},
        {18, "芝・右外"},    {19, "芝・右内→外"},  {20, "芝・右外→内"},  {21, "芝・右内2周"},
        {22, "芝・右外2周"}, {23, "ダート・左"},   {24, "ダート・右"},   {29, "ダート・直線"},
        {51, "障害・芝"},    {52, "障害・ダート"}, {53, "障害・芝・左"}, {54, "障害・芝・右"},
        {55, "障害・芝外"},  {56, "障害・ダ→芝"},  {57, "障害・芝→ダ"},  {58, "障害・外→内"},
        {59, "障害・内→外"}};
    for (const auto& [code, name] : tracks)
        out += CodeRow("トラック", QString::number(code), QString::fromUtf8(name));
    // Different codes may share a name here, such as 18 and 21 or 23 and 24, so a name does not
    // lead back to a single code.
    const std::pair<int, const char*> kinds[] = {
        {11, "２歳"},         {12, "３歳"},         {13, "３歳以上"},     {14, "４歳以上"},
        {18, "障害３歳以上"}, {19, "障害４歳以上"}, {21, "障害３歳以上"}, {22, "障害４歳以上"},
        {23, "障害"},         {24, "障害"},         {30, "サラ系"}};
    for (const auto& [code, name] : kinds)
        out += CodeRow("競走種別", QString::number(code), QString::fromUtf8(name));
    const std::pair<int, const char*> conditions[] = {
        {5, "１勝クラス"}, {10, "２勝クラス"}, {16, "３勝クラス"}, {701, "新馬"},
        {702, "未出走"},   {703, "未勝利"},    {999, "オープン"}};
    for (const auto& [code, name] : conditions)
        out += CodeRow("競走条件", QString::number(code), QString::fromUtf8(name));
    // These rows carry a fourth item, a class number, so they are built with Line directly and not
    // with CodeRow: 競走記号,A00,"（混）",1. The codes are strings because leading zeros count: 001 must
    // not shrink to 1.
    const std::tuple<const char*, const char*, int> symbols[] = {{"000", "", 0},
                                                                 {"A00", "（混）", 1},
                                                                 {"A01", "（混）（特指）", 2},
                                                                 {"A20", "（混）［指定］", 2},
                                                                 {"B00", "（父）", 0},
                                                                 {"C00", "（市）", 0},
                                                                 {"D00", "（抽）", 0},
                                                                 {"E00", "［抽］", 0},
                                                                 {"F00", "（市）（抽）", 0},
                                                                 {"G00", "（抽）関西", 0},
                                                                 {"H00", "（抽）関東", 0},
                                                                 {"I00", "［抽］関西", 0},
                                                                 {"J00", "［抽］関東", 0},
                                                                 {"K00", "（市）（抽）関西", 0},
                                                                 {"L00", "（市）（抽）関東", 0},
                                                                 {"M00", "九州産馬", 0},
                                                                 {"N00", "（国際）", 3},
                                                                 {"001", "（特指）", 2},
                                                                 {"003", "［指定］", 1},
                                                                 {"004", "（指定）", 1},
                                                                 {"020", "牝", 0},
                                                                 {"030", "（国際）牝", 3},
                                                                 {"040", "（混）牝", 1}};
    for (const auto& [code, name, klass] : symbols)
        out += Line({QStringLiteral("競走記号"), QString::fromUtf8(code),
                     Quoted(QString::fromUtf8(name)), QString::number(klass)});
    const std::pair<int, const char*> weights[] = {
        {1, "ハンデ"}, {2, "別定"}, {3, "馬齢"}, {4, "定量"}, {5, "その他"}};
    for (const auto& [code, name] : weights)
        out += CodeRow("重量種別", QString::number(code), QString::fromUtf8(name));
    const std::pair<int, const char*> grades[] = {{0, ""},     {1, "Ｇ１"}, {2, "Ｇ２"},
                                                  {3, "Ｇ３"}, {5, "特別"}, {6, "重賞"},
                                                  {7, "Jpn"},  {8, "Ｌ"},   {9, "一般"}};
    for (const auto& [code, name] : grades)
        out += CodeRow("グレード", QString::number(code), QString::fromUtf8(name));
    const std::pair<int, const char*> weathers[] = {{1, "晴"},   {2, "曇"}, {3, "雨"},
                                                    {4, "小雨"}, {5, "雪"}, {7, "小雪"}};
    for (const auto& [code, name] : weathers)
        out += CodeRow("天候", QString::number(code), QString::fromUtf8(name));
    const std::pair<int, const char*> goings[] = {{1, "良"}, {2, "稍重"}, {3, "重"}, {4, "不良"}};
    for (const auto& [code, name] : goings)
        out += CodeRow("馬場状態", QString::number(code), QString::fromUtf8(name));
    // The codes come from the shared table and not from a list kept here, so a change to that
    // table reaches this file too.
    for (const auto& [code, name] : AbnormalCodeTable())
        out += CodeRow("異常区分", QString::number(code), QString::fromUtf8(name));
    // The first row has both an empty code and an empty name, which gives the blank margin an
    // entry of its own. Z and D both read 大差.
    const std::pair<const char*, const char*> margins[] = {{"", ""},
                                                           {"H", "ハナ"},
                                                           {"A", "アタマ"},
                                                           {"K", "クビ"},
                                                           {"@12", "１／２"},
                                                           {"@34", "３／４ 馬 身"},
                                                           {"1", "１"},
                                                           {"114", "１ １／４"},
                                                           {"112", "１ １／２"},
                                                           {"134", "１ ３／４"},
                                                           {"2", "２"},
                                                           {"212", "２ １／２"},
                                                           {"3", "３"},
                                                           {"312", "３ １／２"},
                                                           {"4", "４"},
                                                           {"5", "５"},
                                                           {"6", "６"},
                                                           {"7", "７"},
                                                           {"8", "８"},
                                                           {"9", "９"},
                                                           {"Z", "大差"},
                                                           {"T", "同着"},
                                                           {"D", "大差"}};
    for (const auto& [code, name] : margins)
        out += CodeRow("着差", QString::fromUtf8(code), QString::fromUtf8(name));
    const std::pair<int, const char*> sexes[] = {{1, "牡"}, {2, "牝"}, {3, "セ"}};
    for (const auto& [code, name] : sexes)
        out += CodeRow("性別", QString::number(code), QString::fromUtf8(name));
    // The code is the position in the array plus one, 栗毛 being 1 and 白毛 being 8, so reordering the
    // names would change their codes. The loop bound has to follow the length of the array.
    const char* coats[] = {"栗毛", "栃栗毛", "鹿毛", "黒鹿毛", "青鹿毛", "青毛", "芦毛", "白毛"};
    for (int i = 0; i < 8; ++i)
        out += CodeRow("毛色", QString::number(i + 1), QString::fromUtf8(coats[i]));
    out += CodeRow("品種", QStringLiteral("1"), QStringLiteral("サラ"));
    out += CodeRow("品種", QStringLiteral("2"), QStringLiteral("アラ"));
    out += CodeRow("馬記号", QStringLiteral("0"), QString());
    out += CodeRow("馬記号", QStringLiteral("1"), QStringLiteral("○抽"));
    out += CodeRow("馬記号", QStringLiteral("2"), QStringLiteral("□抽"));
    // Here too the order gives the code: 逃げ is 1 and 追込 is 4.
    const char* styles[] = {"逃げ", "先行", "差し", "追込"};
    for (int i = 0; i < 4; ++i)
        out += CodeRow("脚質", QString::number(i + 1), QString::fromUtf8(styles[i]));
    const char* regions[] = {"美浦", "栗東", "招待"};
    for (int i = 0; i < 3; ++i)
        out += CodeRow("東西", QString::number(i + 1), QString::fromUtf8(regions[i]));
    out += CodeRow("ブリンカー", QStringLiteral("1"), QStringLiteral("Ｂ"));
    out += CodeRow("ブリンカー", QStringLiteral("2"), QString());
    out += CodeRow("産地", QStringLiteral("228"), QStringLiteral("　"));
    return out;
}

// The race classes of the summary: tens 1..5, units 1..4.
std::vector<int> RaceClasses() {
    // Gives twenty values in rising order, 11 to 14, then 21 to 24, up to 54. The order also fixes
    // the row order of the files that loop over it.
    std::vector<int> classes;
    for (int tens = 10; tens <= 50; tens += 10)
        for (int units = 1; units <= 4; ++units) classes.push_back(tens + units);
    return classes;
}

// Win, top-2 and top-3 shares (%) of the runner ranked `rank` in a field of class `size`
// and race class `raceClass`: the clearer the race, the stronger the favourite.
void Shares(int size, int raceClass, int rank, double& win, double& top2, double& top3) {
    // The tens lower the clarity and the units raise it a little: class 11 gives 0.41 and class 54
    // gives 0.24. It stays between 0.21 and 0.44 for the listed classes, so the weight always
    // falls as the rank number grows.
    const double clarity = 0.45 - 0.05 * (raceClass / 10) + 0.01 * (raceClass % 10);
    // Size classes 1 to 6 stand for fields of 8 to 18 runners in this formula.
    const double field = 6 + 2 * size;
    double total = 0;
    // The sum covers 18 ranks whatever the size class, so the win shares of ranks 1 to 18 add up
    // to 100 and do not depend on the size. The size enters only through the small added term in
    // the top-2 and top-3 shares, which is larger for small fields.
    for (int r = 1; r <= 18; ++r) total += std::exp(-clarity * (r - 1));
    win = 100.0 * std::exp(-clarity * (rank - 1)) / total;
    top2 = std::min(95.0, win * 1.9 + 100.0 / field * 0.2);
    // The cap is reached by strong favourites in small fields. For class 14, size 1, rank 1 the
    // win share is about 35.6, and the sum would come to about 102 without it.
    top3 = std::min(98.0, win * 2.7 + 100.0 / field * 0.5);
}

// Writes one row for each category, size class, race class and rank, with rank changing fastest: 2
// × 6 × 20 × 18 = 4320 rows.
QString Probability() {
    QString out;
    for (int category = 0; category <= 1; ++category)
        for (int size = 1; size <= 6; ++size)
            for (int raceClass : RaceClasses())
                for (int rank = 1; rank <= 18; ++rank) {
                    double win, top2, top3;
                    Shares(size, raceClass, rank, win, top2, top3);
                    // The number of races is made up, but it differs between groups and stays the
                    // same for all ranks within one. The counts below are taken from it, so they
                    // agree with the percentages up to rounding.
                    const int races = 400 + 37 * size + 11 * raceClass + 100 * category;
                    // For category 0, size 1, class 11, rank 1 the row is
                    // 0,1,11,1,558,188,371,542,34,66.4,97.1. The win percentage is a whole number
                    // held at 1 or more, since the shares of the last ranks would otherwise round
                    // to 0; the other two keep one decimal.
                    out += Line({QString::number(category), QString::number(size),
                                 QString::number(raceClass), QString::number(rank),
                                 QString::number(races),
                                 QString::number(std::lround(races * win / 100)),
                                 QString::number(std::lround(races * top2 / 100)),
                                 QString::number(std::lround(races * top3 / 100)),
                                 QString::number(std::max(1L, std::lround(win))),
                                 QString::number(top2, 'f', 1), QString::number(top3, 'f', 1)});
                }
    return out;
}

QString QuinellaPatterns() {
    // Rank pairs in the order of their chance: (1,2), (1,3), (2,3), (1,4), …
    std::vector<std::pair<int, int>> pairs;
    // Pairs go by rising sum of ranks and, within a sum, by rising first rank. Since a < sum - a,
    // the lower rank comes first and no pair repeats. Both loops test the size, so the list stops
    // at exactly 50 pairs, part way through sum 16 at (1,15).
    for (int sum = 3; pairs.size() < 50; ++sum)
        for (int a = 1; a < sum - a && pairs.size() < 50; ++a) pairs.push_back({a, sum - a});
    QString out;
    for (int category = 0; category <= 1; ++category)
        for (int size = 1; size <= 6; ++size)
            for (int raceClass : RaceClasses()) {
                QStringList items = {QString::number(category), QString::number(size),
                                     QString::number(raceClass)};
                // The starting rate depends on the row: class 11 and size 1 give 30 - 3 - 1 = 26,
                // while the fifties with size 6 give 9, the lowest start. It must be set anew for
                // each row because the inner loop wears it down.
                double rate = 30.0 - 3 * (raceClass / 10) - size;
                for (const auto& [a, b] : pairs) {
                    // Each rank takes two digits, so (1,2) becomes "0102" and the two halves can
                    // be told apart without a separator.
                    items << Quoted(QStringLiteral("%1%2")
                                        .arg(a, 2, 10, QChar(u'0'))
                                        .arg(b, 2, 10, QChar(u'0')));
                    items << QString::number(rate, 'f', 2);
                    // Each pair gets 88% of the rate before it: 26.00, 22.88, 20.13 and so on. The
                    // unrounded value is carried on, so rounding errors do not build up.
                    rate *= 0.88;
                }
                out += Line(items);
            }
    return out;
}

// Every grid's row with its last column and no widths, so the screens keep the widths they are
// designed with (a generated width would cut their texts at random).
QString GridLayouts() {
    QString out;
    for (int id = 1; id <= 20; ++id) {
        // Grids 3, 8, 11 and 12 have fixed last columns. The others follow 10 + id % 12, so grid 1
        // gets 11 and grid 20 gets 18.
        const int last = id == 3 ? 27 : id == 11 ? 23 : id == 12 ? 35 : id == 8 ? 14 : 10 + id % 12;
        QStringList items = {QString::number(id), QString::number(last)};
        // The 36 blank places are written for every grid, whatever its last column, so each row
        // has 38 items.
        for (int c = 0; c < 36; ++c) items << QString();
        out += Line(items);
    }
    return out;
}

// Pace values (TENKAI.DAT) or gate values (UMABAN.DAT) for every course, and the fallback
// rows of each racecourse that the pace lookup turns to.
QString CourseValues(bool gates) {
    // The set removes repeated keys and sorts the rows by venue, track and distance. Jump courses
    // of a venue all fold into the one key (venue, 50, 4000), so they give a single group of rows
    // however many there are.
    std::set<std::tuple<int, int, int>> courses;
    for (const CourseSpec& k : RealCourses())
        courses.insert(k.track >= 50 ? std::tuple{k.venue, 50, 4000}
                                     : std::tuple{k.venue, k.track, k.distance});
    // Only the pace file gets these rows. A jump key already inserted above is the same as the
    // fallback for track 50, and the set keeps it once.
    if (!gates)
        for (int venue = 1; venue <= 10; ++venue)
            for (int track : {10, 30, 50}) courses.insert({venue, track, 4000});
    QString out;
    for (const auto& [venue, track, distance] : courses) {
        // Scales the values up for short courses: 1000 m gives 2.0, 2000 m gives 1.0 and 4000 m
        // gives 0.5. The distance must not be zero.
        const double shortness = 2000.0 / distance;
        for (int k = 1; k <= (gates ? 18 : 4); ++k) {
            // Gate values are centred on 9.5, so low gates gain what high gates lose: at 1000 m on
            // turf, gate 1 gets 8.5 × 6 × 2 = 102 and gate 18 gets -102. Tracks 23 to 29 take 0.6
            // of that, so gate 1 gets 61. Pace values are centred on 2.5 and shifted by the venue
            // number: venue 5 at 2000 m gives 95 for k = 1 and -85 for k = 4.
            const double value =
                gates ? (9.5 - k) * 6 * shortness * (track >= 23 && track < 30 ? 0.6 : 1.0)
                      : (2.5 - k) * 60 * shortness + venue;
            out += Line({QString::number(venue), QString::number(track), QString::number(distance),
                         QString::number(k), QString::number(std::lround(value))});
        }
    }
    return out;
}

}  // namespace

std::vector<StakeRate> StakeRates() {
    // Race kinds as the generated races convert (2歳, 3歳, 3歳以上, 4歳以上, jumps) and the
    // class groups of their conditions (1勝 5, 2勝 9, 3勝 15, newcomers and maidens 703, open).
    std::vector<StakeRate> rows;
    // Gives 6 × 5 × 4 = 120 rows, one for each combination. Rank group 4 has the limit 999, which
    // is not below 999, so no stake applies there even though its factor is 1. Groups 1 and 2
    // share the limit 100 and differ only in the factor.
    for (int kind : {11, 12, 13, 14, 21, 22})
        for (int klass : {5, 9, 15, 703, 999})
            for (int rank = 1; rank <= 4; ++rank)
                rows.push_back({kind, klass, rank,
                                rank <= 2   ? 100
                                : rank == 3 ? 200
                                            : 999,
                                rank == 1   ? 3
                                : rank == 2 ? 2
                                            : 1});
    return rows;
}

// Both course files come from CourseValues; the flag chooses four pace rows or eighteen gate rows
// for each course.
std::vector<std::pair<QString, QByteArray>> MakerFiles() {
    return {{QStringLiteral("COMB.DAT"), text::toCp932(CodeTables())},
            {QStringLiteral("KAKURITU.DAT"), text::toCp932(Probability())},
            {QStringLiteral("RENSYOU.DAT"), text::toCp932(QuinellaPatterns())},
            {QStringLiteral("GRID.DAT"), text::toCp932(GridLayouts())},
            {QStringLiteral("TENKAI.DAT"), text::toCp932(CourseValues(false))},
            {QStringLiteral("UMABAN.DAT"), text::toCp932(CourseValues(true))}};
}

}  // namespace ta::season
