/*
 * Writes buying-list files, one per prediction kind, from the selected races. WriteBuyingLists()
 * picks the kinds and carries the remembered file names from run to run. WriteBuyingList() reads
 * the settings and races, asks for the target, lets LineBuilder make the lines and writes them in
 * one go at the end. LineBuilder takes its figures from the shared cursors
 * core::ResultSummaryTable and core::QuinellaPatternTable, which it repositions for the race in
 * hand. Its Ending decides whether the lines reach the file.
 */
#include "output/export/buying_list_file.h"

#include "analysis/ranks.h"
#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "output/export/text_file.h"
#include "output/print/summary_values.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <vector>

namespace ta::output {

namespace {

const QString kNoData = QStringLiteral("出力データは存在しません");
const QString kNotAnalysed = QStringLiteral("競走馬解析処理が行われていません");
const QString kWriteFailed = QStringLiteral("書き込みに失敗しました");

// The fields of a selected race that the lines need.
struct RaceRow {
    int32_t date = 0;
    int venue = 0;
    int raceNo = 0;
    int meeting = 0;
    int day = 0;
    int fieldSize = 0;
    int fieldSizeClass = 0;
    int condition = 0;
    int raceKind = 0;
};

// The settings of the run, read once from the screen's texts (画面チェック has passed them).
struct RunSettings {
    bool zeroPadded = false;
    int points = 0;
    float winRateFloor = 0;
    int64_t pairRateFloor = 0;
    bool withRates = false;
    double firstStartShare = 0;
    bool anaNarrowed = false;
    bool anaRecommended = false;
};

// Reads a box as a whole number, halves going to the even neighbour: "2.5" gives 2 and "3.5" gives
// 4. Text that is no number gives 0.
int64_t Whole(const QString& box) {
    return text::roundHalfEven(text::toNumber(box).value_or(0));
}

// Gives a reference into the options, which must outlive its use. Longshot leaves the switch and
// takes the return at the end.
const QString& PointsBox(BuyingListKind kind, const OutputOptions& o) {
    switch (kind) {
        case BuyingListKind::Main:
            return o.pointsHonshi;
        case BuyingListKind::Flow:
            return o.pointsTenkai;
        case BuyingListKind::Popularity:
            return o.pointsNinki;
        case BuyingListKind::Time:
            return o.pointsTime;
        case BuyingListKind::Longshot:
            break;
    }
    return o.pointsAna;
}

RunSettings SettingsOf(BuyingListKind kind, const BuyingListRequest& request) {
    const OutputOptions& o = request.options;
    RunSettings s;
    s.zeroPadded = request.zeroPadded;
    s.points = static_cast<int>(Whole(PointsBox(kind, o)));
    // This floor keeps its fraction while the pair floor is rounded: 12.5 in both boxes gives 12.5
    // here and 12 there.
    s.winRateFloor = static_cast<float>(text::toNumber(o.winRateFloor).value_or(0));
    s.pairRateFloor = Whole(o.pairRateFloor);
    s.withRates = o.withRates;
    s.firstStartShare = text::toNumber(o.firstStartShare).value_or(0);
    s.anaNarrowed = o.anaNarrowed;
    s.anaRecommended = o.anaRecommended;
    return s;
}

std::vector<RaceRow> SelectedRaces(db::Database& raceDb, BuyingListKind kind,
                                   const RunSettings& settings, const SqlCondition& selection) {
    QString sql = QStringLiteral(
        "SELECT \"日付\", \"場コード\", \"レースＮＯ\", \"回次\", \"日次\", \"出走頭数\", "
        "\"頭数区分\", \"競走条件\", \"競走種別\" FROM \"出馬表\" WHERE \"場コード\" < 11");
    // The brackets keep an OR inside the selection from getting round the venue limit.
    if (!selection.text.trimmed().isEmpty())
        sql += QStringLiteral(" AND (") + selection.text + u')';
    // Narrowing applies to longshots alone. It drops conditions 701 and 702, condition 703 for
    // race kind 11, and size classes up to 1.
    if (kind == BuyingListKind::Longshot && settings.anaNarrowed)
        sql += QStringLiteral(
            " AND \"競走条件\" <> 701 AND \"競走条件\" <> 702"
            " AND NOT (\"競走種別\" = 11 AND \"競走条件\" = 703) AND \"頭数区分\" > 1");
    // LineBuilder compares each race with the one before it, so its blocks depend on this order.
    sql += QStringLiteral(" ORDER BY \"日付\", \"場コード\", \"レースＮＯ\"");
    std::vector<RaceRow> races;
    auto rows = raceDb.query(sql, selection.params);
    while (rows.next()) {
        races.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                         rows.value(3).toInt(), rows.value(4).toInt(), rows.value(5).toInt(),
                         rows.value(6).toInt(), rows.value(7).toInt(), rows.value(8).toInt()});
    }
    return races;
}

// How the lines of a run came to an end.
enum class Ending { Complete, NotAnalysed, Fault };

// The lines made before an early end stay in here; the caller chooses by the ending whether to
// write them.
struct Lines {
    QStringList lines;
    Ending ending = Ending::Complete;
};

// Builds the lines of one run. It keeps a reference to the settings, which must outlive it, and
// remembers the last racecourse between races, so a new run needs a new builder.
class LineBuilder {
public:
    LineBuilder(BuyingListKind kind, const RunSettings& settings, const QString& version,
                ui::Messages& messages)
        : m_kind(kind), m_settings(settings), m_version(version), m_messages(messages) {}

    Lines build(const std::vector<RaceRow>& races) {
        Lines out;
        for (const RaceRow& race : races) {
            db::TableCursor& summary = *core::ResultSummaryTable;
            // A race without a summary row ends the whole run, not just its own line.
            if (!summary.seek({race.date, race.venue, race.raceNo})) {
                m_messages.info(kNotAnalysed);
                out.ending = Ending::NotAnalysed;
                return out;
            }
            // Tested before the heading is written, so a skipped race opens no block. With a limit
            // of 50, a value of 50 stays and 51 is skipped.
            if (IntField(summary, QStringLiteral("対象区分1")) > m_settings.firstStartShare)
                continue;
            if (race.fieldSize > kMaxRunners) {
                m_messages.info(QStringLiteral("出走頭数が%1頭のレースは出力できません（%2 %3R）")
                                    .arg(race.fieldSize)
                                    .arg(race.date)
                                    .arg(race.raceNo));
                out.ending = Ending::Fault;
                return out;
            }
            // Only a new racecourse opens a block: the readers of these files expect the races
            // of following days at one racecourse under the first day's heading.
            if (race.venue != m_lastVenue) {
                // Zero means that no block is open yet, so the file does not begin with an empty
                // line. Races at venues 5, 6 and 5 again give three blocks, because only the
                // previous race is compared.
                if (m_lastVenue != 0) out.lines << QString();
                out.lines << BuyingListRule()
                          << BuyingListHeading(core::VenueNameFromCode(race.venue).toString(),
                                               {race.date, race.meeting, race.day}, m_kind,
                                               m_version)
                          << BuyingListRule();
                m_lastVenue = race.venue;
            }
            // The line functions receive a view of this vector, so it must live until the line is
            // made.
            const std::vector<int16_t> indices =
                SummaryIndices(summary, KindInfo(m_kind).indexField, race.fieldSize);
            std::optional<QString> line;
            if (m_kind == BuyingListKind::Longshot) {
                line = longshotLine(race, summary, indices);
            } else {
                QString fault;
                // Two results are kept apart: no line merely leaves the race out, while a fault
                // text ends the run and keeps the file from being written.
                line = mainLine(race, summary, indices, fault);
                if (!fault.isEmpty()) {
                    m_messages.info(fault);
                    out.ending = Ending::Fault;
                    return out;
                }
            }
            if (line) out.lines << *line;
        }
        return out;
    }

private:
    std::optional<QString> mainLine(const RaceRow& race, const db::TableCursor& summary,
                                    std::span<const int16_t> indices, QString& fault) {
        // The rates always come from the 本紙 race class, whatever the kind; the pattern below is
        // looked up by the kind's own class field.
        const analysis::RateLookup found = analysis::LookupMarkRankRates(
            race.raceKind, race.condition, race.fieldSizeClass,
            IntField(summary, QStringLiteral("本紙_レース区分")), 1, m_messages);
        db::TableCursor& patterns = *core::QuinellaPatternTable;
        std::optional<BuyingPattern> pattern;
        if (patterns.seek({analysis::RaceCategory(race.raceKind, race.condition),
                           race.fieldSizeClass, summary.value(KindInfo(m_kind).classField)}))
            pattern = ReadBuyingPattern(patterns);
        else
            m_messages.show(QStringLiteral("err"));
        // A missing pattern row is reported but does not stop the line, which then carries blanks
        // for the pairs. A row that is found must pass PatternFault() first, because
        // MainRaceLine() has no way to report a bad entry.
        if (pattern) {
            if (const auto bad = PatternFault(*pattern, m_settings.points)) {
                fault = *bad;
                return std::nullopt;
            }
        }
        MainLineInput in;
        in.kind = m_kind;
        in.raceNo = race.raceNo;
        in.fieldSize = race.fieldSize;
        in.zeroPadded = m_settings.zeroPadded;
        in.indices = indices;
        // Points into the local optional, which lives until MainRaceLine() returns.
        in.pattern = pattern ? &*pattern : nullptr;
        in.points = m_settings.points;
        in.winRateFloor = m_settings.winRateFloor;
        in.pairRateFloor = m_settings.pairRateFloor;
        in.withRates = m_settings.withRates;
        in.rates = found.rates.value_or(analysis::RankRates{});
        return MainRaceLine(in);
    }

    std::optional<QString> longshotLine(const RaceRow& race, const db::TableCursor& summary,
                                        std::span<const int16_t> indices) const {
        // With narrowing on, a race whose best index is below its class's threshold gets no line:
        // in size class 3, 8299 is left out and 8300 stays.
        if (m_settings.anaNarrowed && IntField(summary, QStringLiteral("穴最高指数1")) <
                                          LongshotRuleOf(race.fieldSizeClass).threshold)
            return std::nullopt;
        LongshotLineInput in;
        in.raceNo = race.raceNo;
        in.fieldSize = race.fieldSize;
        in.fieldSizeClass = race.fieldSizeClass;
        in.zeroPadded = m_settings.zeroPadded;
        in.indices = indices;
        // The recommended count replaces the number the user entered.
        in.points = m_settings.anaRecommended ? RecommendedLongshotPoints(race.fieldSizeClass)
                                              : m_settings.points;
        return LongshotRaceLine(in);
    }

    BuyingListKind m_kind;
    const RunSettings& m_settings;
    QString m_version;
    ui::Messages& m_messages;
    int m_lastVenue = 0;
};

}  // namespace

std::optional<QString> WriteBuyingList(BuyingListKind kind, db::Database& raceDb,
                                       const BuyingListRequest& request, SaveQuestions& questions,
                                       ui::Messages& messages) {
    const RunSettings settings = SettingsOf(kind, request);
    const int slot = KindInfo(kind).rememberedSlot;
    // Declared outside the try so that the name survives a database error. It is returned even
    // when nothing was written, and an empty name counts as none.
    QString chosen;
    try {
        const std::vector<RaceRow> races = SelectedRaces(raceDb, kind, settings, request.selection);
        // Every kind, 全て出力する or not: an empty selection must not empty an old file.
        if (races.empty()) {
            messages.info(kNoData);
            return std::nullopt;
        }
        const auto target =
            ChooseExportTarget(questions, messages, 2,
                               request.options.rememberedNames[static_cast<size_t>(slot)], &chosen);
        if (!target) return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
        // The lines are complete before the file is touched, so a database error while building
        // them leaves an existing file alone.
        const Lines built = LineBuilder(kind, settings, request.version, messages).build(races);
        // A bad setting leaves the file as it was; an unanalysed race keeps the lines before it.
        if (built.ending != Ending::Fault) {
            if (const auto error = WriteTextLines(target->path, target->mode, built.lines))
                messages.info(kWriteFailed + u'\n' + *error);
        }
    } catch (const db::Error&) {
        messages.info(kWriteFailed);
    }
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

std::array<QString, 6> WriteBuyingLists(db::Database& raceDb, const BuyingListRequest& request,
                                        SaveQuestions& questions, ui::Messages& messages) {
    // A copy, so that a name chosen for one kind is already in the options when the next kind
    // runs. A run that gives no name leaves the old one in its slot.
    BuyingListRequest current = request;
    const auto run = [&](BuyingListKind kind) {
        if (auto name = WriteBuyingList(kind, raceDb, current, questions, messages))
            current.options.rememberedNames[static_cast<size_t>(KindInfo(kind).rememberedSlot)] =
                *name;
    };
    const QString& chosen = request.options.buyingKind;
    bool single = false;
    // The enumerators run from 1 to 5, so the counter converts directly. A text that matches no
    // kind leaves `single` false, and all five are written in turn.
    for (int k = 1; k <= 5; ++k) {
        const auto kind = static_cast<BuyingListKind>(k);
        if (chosen == KindInfo(kind).kaimeText) {
            run(kind);
            single = true;
        }
    }
    if (!single)
        for (int k = 1; k <= 5; ++k) run(static_cast<BuyingListKind>(k));
    return current.options.rememberedNames;
}

}  // namespace ta::output
