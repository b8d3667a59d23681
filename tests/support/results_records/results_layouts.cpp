/*
 * Describes the race and runner records of a results file and builds samples that agree with the
 * race card. Each sample starts as a copy of the card's record for the same key, moved field by
 * field to the offsets used here, and then gets the values known only after the race. The sample
 * values follow one simple outcome, in which the horses finish in the order of their numbers, and
 * the payouts of the race name the same first three. A change to the card's samples or field names
 * therefore shows up in these records as well.
 */
#include "results_layouts.h"

namespace ta::test::records {
namespace {

constexpr Fill T = Fill::Text;
constexpr Fill Z = Fill::Zeros;

void Add(std::vector<FieldLayout>& f, const QString& name, int offset, int width, Fill fill) {
    f.push_back({name, offset, width, fill});
}

// The names match the card's race layout wherever the meaning is shared, because the sample is
// copied by name. The offsets do not: grade_1 sits at 24 here and at 23 on the card,
// course_hundreds at 115 against 104.
Layout MakeRaceLayout() {
    std::vector<FieldLayout> f = RaceKeyFields();
    f.insert(f.end(), {{"grade_1", 24, 1, T},
                       {"jump", 25, 1, T},
                       {"ordinal", 26, 3, Z},
                       {"special_name", 29, 30, T},
                       {"short_name", 59, 14, T},
                       {"grade_2", 73, 1, T},
                       {"weight_rule", 74, 2, T},
                       {"race_symbol", 94, 2, T},
                       {"race_type", 98, 1, T},
                       {"condition", 100, 5, T},
                       {"course_hundreds", 115, 1, T},
                       {"course_tens", 116, 1, T},
                       {"course_units", 117, 1, T},
                       {"course_setting", 118, 1, T},
                       {"distance", 119, 4, Z},
                       {"added_money", 350, 9, Z},
                       {"start_time", 360, 5, T},
                       {"runners", 365, 2, Z},
                       {"estimated_good", 369, 4, Z},
                       {"estimated_bad", 373, 4, Z},
                       {"qrv_pace", 377, 1, T},
                       {"weather", 378, 1, T},
                       {"going", 379, 1, T}});
    for (int k = 1; k <= 5; ++k) Add(f, QStringLiteral("prize%1").arg(k), 287 + 9 * (k - 1), 9, Z);
    // Lays out count entries of one bet kind, one after another from base, with names such as
    // "wide2.payout". A popularity width of 0 marks the bets on a single horse: their first field
    // is called number instead of pair, and no popularity field is made.
    const auto entries = [&f](const char* kind, int count, int base, int numberWidth,
                              int payoutWidth, int popularityWidth) {
        const int step = numberWidth + payoutWidth + popularityWidth;
        const char* number = popularityWidth > 0 ? ".pair" : ".number";
        for (int k = 1; k <= count; ++k) {
            const QString p = QString::fromUtf8(kind) + QString::number(k);
            const int at = base + step * (k - 1);
            Add(f, p + QString::fromUtf8(number), at, numberWidth, Z);
            Add(f, p + ".payout", at + numberWidth, payoutWidth, Z);
            if (popularityWidth > 0)
                Add(f, p + ".popularity", at + numberWidth + payoutWidth, popularityWidth, Z);
        }
    };
    // Each table starts where the one before it ends, which is a quick check after a change: win
    // takes 3 * 8 bytes from 381 to 405, place 5 * 8 to 445, bracket 3 * 10 to 475, quinella 3 *
    // 14 to 517 and wide 7 * 14 to 615.
    entries("win", 3, 381, 2, 6, 0);
    entries("place", 5, 405, 2, 6, 0);
    entries("bracket", 3, 445, 2, 6, 2);
    entries("quinella", 3, 475, 4, 7, 3);
    entries("wide", 7, 517, 4, 7, 3);
    for (int i = 1; i <= 18; ++i) Add(f, QStringLiteral("lap%1").arg(i), 775 + 3 * (i - 1), 3, Z);
    // A block is 1 + 2 + 110 = 113 bytes. The 18 laps before it end at 775 + 54 = 829, and the
    // nine blocks end at 829 + 1017 = 1846, where start1 begins.
    for (int n = 1; n <= 9; ++n) {
        const QString p = QStringLiteral("progress%1.").arg(n);
        const int at = 829 + 113 * (n - 1);
        Add(f, p + "marker", at, 1, T);
        Add(f, p + "point", at + 1, 2, Z);
        Add(f, p + "order", at + 3, 110, T);
    }
    for (int m = 1; m <= 6; ++m)
        Add(f, QStringLiteral("start%1").arg(m), 1846 + 80 * (m - 1), 80, T);
    return Layout(2756, std::move(f), kRecordEnd);
}

Layout MakeRunnerLayout() {
    std::vector<FieldLayout> f = RaceKeyFields();
    f.insert(f.end(), {{"bracket", 22, 1, T},
                       {"horse_number", 23, 2, Z},
                       {"horse_code", 27, 7, Z},
                       {"horse_name", 34, 30, T},
                       {"sex", 66, 1, T},
                       {"blinker", 149, 1, T},
                       {"weight", 150, 3, Z},
                       {"body_weight", 153, 3, Z},
                       {"weight_change", 156, 3, T},
                       {"service_index", 159, 3, Z},
                       {"jockey_code", 162, 5, Z},
                       {"jockey_name", 167, 32, T},
                       {"jockey_east_west", 207, 1, T},
                       {"apprentice", 215, 1, T},
                       {"trainer_code", 217, 5, Z},
                       {"trainer_name", 222, 32, T},
                       {"card_mark", 265, 1, T},
                       {"main_mark", 266, 1, T},
                       {"popularity", 267, 2, Z},
                       {"odds", 269, 5, Z},
                       {"official_placing", 274, 2, Z},
                       {"abnormal_sub", 276, 2, T},
                       {"arrival", 278, 2, Z},
                       {"abnormal_class", 280, 1, T},
                       {"time", 282, 4, Z},
                       {"margin_code", 286, 2, T},
                       {"margin_sub", 288, 1, T},
                       {"first_furlongs", 292, 3, Z},
                       {"last_furlongs", 295, 3, Z},
                       {"corner1", 298, 2, Z},
                       {"corner2", 300, 2, Z},
                       {"corner3", 302, 2, Z},
                       {"corner4", 304, 2, Z},
                       {"fourth_corner_place", 306, 1, T}});
    Layout layout(474, std::move(f), kRecordEnd);
    // One training block instead of the card's three, so its prefix has no number. It starts right
    // behind fourth_corner_place at 306 and ends at 424.
    layout.include(QStringLiteral("training."), 307, TrainingLayout());
    return layout;
}

// The fields that a results record shares with the race card's record, by name (the
// card's `from` prefix standing for `to`), copied as the card's builder made them.
Record FromCard(const Layout& layout, const Layout& cardLayout, const Record& card,
                const QString& from = {}, const QString& to = {}) {
    // Starts from blanks and this layout's own terminator, so fields the card does not know stay
    // blank until the caller sets them.
    Record r(layout);
    for (const FieldLayout& field : layout.fields()) {
        QString cardName = field.name;
        // Renames before the search: with from "training1." and to "training.", the field
        // training.rider looks for training1.rider, so the card's first block is the one copied.
        // With an empty to, names are compared as they are.
        if (!to.isEmpty() && cardName.startsWith(to)) cardName = from + cardName.mid(to.size());
        for (const FieldLayout& cardField : cardLayout.fields()) {
            if (cardField.name != cardName) continue;
            // Copies the encoded bytes, so padding and blanks survive as they are. As many bytes
            // are written as the card's field is wide, so a field of the same name must keep the
            // same width in both layouts.
            r.putRaw(field.offset, card.bytes().mid(cardField.offset, cardField.width));
            break;
        }
    }
    return r;
}

}  // namespace

const Layout& ResultRaceLayout() {
    static const Layout layout = MakeRaceLayout();
    return layout;
}

const Layout& ResultRunnerLayout() {
    static const Layout layout = MakeRunnerLayout();
    return layout;
}

Record ResultRace(const ServiceRaceKey& key) {
    Record r = FromCard(ResultRaceLayout(), RaceCardRaceLayout(), CardRace(key));
    // Replaces the start time copied from the card; the other card values, such as the distance of
    // 1600 and the 16 runners, stay.
    r.set(u"start_time", u"15:40")
        .set(u"qrv_pace", "1")
        .set(u"weather", "0")
        .set(u"going", "0")
        .set(u"prize1", 38000000)
        .set(u"prize2", 15000000)
        .set(u"prize3", 9500000)
        .set(u"prize4", 5700000)
        .set(u"prize5", 3800000)
        .set(u"added_money", 1000000)
        .set(u"win1.number", 1)
        .set(u"win1.payout", 350)
        .set(u"place1.number", 1)
        .set(u"place1.payout", 140)
        .set(u"place2.number", 2)
        .set(u"place2.payout", 210)
        .set(u"place3.number", 3)
        .set(u"place3.payout", 330)
        .set(u"bracket1.pair", "11")
        .set(u"bracket1.payout", 1200)
        .set(u"bracket1.popularity", 4)
        .set(u"quinella1.pair", "0102")
        .set(u"quinella1.payout", 1530)
        .set(u"quinella1.popularity", 5)
        .set(u"wide1.pair", "0102")
        .set(u"wide1.payout", 520)
        .set(u"wide1.popularity", 4)
        .set(u"wide2.pair", "0103")
        .set(u"wide2.payout", 880)
        .set(u"wide2.popularity", 9)
        .set(u"wide3.pair", "0203")
        .set(u"wide3.payout", 1210)
        .set(u"wide3.popularity", 14);
    const int laps[] = {125, 110, 115, 120, 122, 118, 115, 120};
    // Lap names count from 1 and the array from 0, hence i + 1. Only lap1 to lap8 are filled; lap9
    // to lap18 stay blank.
    for (int i = 0; i < 8; ++i) r.set(QStringLiteral("lap%1").arg(i + 1), laps[i]);
    return r;
}

Record ResultRunner(const ServiceRaceKey& key, int horseNumber) {
    // The last two arguments pick the card's first training block for the only one here.
    Record r = FromCard(ResultRunnerLayout(), RaceCardRunnerLayout(), CardRunner(key, horseNumber),
                        QStringLiteral("training1."), QStringLiteral("training."));
    // Popularity, placing, arrival and corners all equal the horse number, and odds and time grow
    // with it: horse 3 gets odds "00050" and time "1343". Both placings have two digits, so a
    // horse number above 99 throws.
    r.set(u"body_weight", 480)
        .set(u"weight_change", "+02")
        .set(u"service_index", 50)
        .set(u"main_mark", "2")
        .set(u"popularity", horseNumber)
        .set(u"odds", 20 + 10 * horseNumber)
        .set(u"official_placing", horseNumber)
        .set(u"abnormal_sub", "  ")
        .set(u"arrival", horseNumber)
        .set(u"abnormal_class", "0")
        .set(u"time", 1340 + horseNumber)
        .set(u"margin_code", horseNumber == 1 ? "  " : "01")
        .set(u"margin_sub", " ")
        .set(u"first_furlongs", 350)
        .set(u"last_furlongs", 345 + horseNumber)
        .set(u"corner1", horseNumber)
        .set(u"corner2", horseNumber)
        .set(u"corner3", horseNumber)
        .set(u"corner4", horseNumber)
        .set(u"fourth_corner_place", "2");
    return r;
}

// Gives the horses 1 to count in that order, and an empty list for a count of 0 or less.
// ResultRace() reports 16 runners whatever the count, so a test that needs the two to agree passes
// 16 or sets the runners field.
std::vector<Record> ResultRunners(const ServiceRaceKey& key, int count) {
    std::vector<Record> runners;
    for (int h = 1; h <= count; ++h) runners.push_back(ResultRunner(key, h));
    return runners;
}

}  // namespace ta::test::records
