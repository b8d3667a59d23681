#include "text_records.h"

#include "analysis/race_state.h"
#include "analysis/ranks.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "platform/text/text.h"

#include <optional>

namespace ta::output {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

QString digits(int64_t value) {
    return QString::number(value);
}

QString blanks(int count) {
    return QString(std::max(count, 0), u' ');
}

QString tenths(double value, const char16_t* pattern) {
    return text::format(value, QStringView(pattern));
}

// A record item by item: each item after the first non-empty text gets the separator.
class Record {
public:
    explicit Record(QString separator, qsizetype room = 0) : m_separator(std::move(separator)) {
        m_text.reserve(room);
    }
    void add(const QString& item) {
        if (!m_text.isEmpty()) m_text += m_separator;
        m_text += item;
    }
    void append(const QString& item) { m_text += item; }
    const QString& text() const { return m_text; }
    // The text without the room left over, for records kept by the thousand.
    QString take() {
        m_text.squeeze();
        return std::move(m_text);
    }
    const QString& separator() const { return m_separator; }

private:
    QString m_separator;
    QString m_text;
};

// Month and day as "mm/dd" from the digits of a yyyymmdd date.
QString MonthDay(int32_t ymd) {
    return core::MonthFromYmd(ymd) + u'/' + core::DayFromYmd(ymd);
}

QString JockeyChangeArrow(int change) {
    switch (change) {
        case 0:
            return QStringLiteral("　");
        case 1:
            return QStringLiteral("↑");
        case 2:
            return QStringLiteral("↓");
        default:
            return QStringLiteral("→");
    }
}

}  // namespace

QString SeparatorOf(const QString& listText) {
    if (listText == QStringLiteral("カンマ")) return QStringLiteral(",");
    if (listText == QStringLiteral("スペース")) return QStringLiteral(" ");
    if (listText == QStringLiteral("縦線")) return QStringLiteral("|");
    return {};
}

QString ShortDateText(int32_t ymd) {
    const QDate date = core::DateFromYmd(ymd);
    const int y = date.year();
    if (y < 1 || y > 9999) return date.toString(QStringLiteral("yyyy/MM/dd"));
    // As "yyyy/MM/dd" writes it, without a locale: every past run of an export shows its date.
    QString out(10, u'/');
    const auto put = [&out](qsizetype at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) out[at + i] = QChar(u'0' + value % 10);
    };
    put(0, y, 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    return out;
}

QString StartTimeText(int startTime) {
    if (startTime < 0) return {};
    const QString t = digits(startTime);
    if (t.size() == 3) return t.left(1) + u':' + t.mid(1, 2);
    return t.left(2) + u':' + t.mid(2, 2);
}

QString HeaderRecord(const TextLayout& layout, const HeaderValues& r) {
    const int mode = layout.headerFixed ? 1 : 0;
    const auto fit = [mode](const QString& t, int width, int align) {
        return analysis::FitTextWidth(mode, t, width, align);
    };
    const auto& on = layout.header;
    Record record(layout.headerSeparator);
    if (on[0]) record.add(layout.widths[18] == 1 ? MonthDay(r.date) : ShortDateText(r.date));
    if (on[1]) record.add(r.venueName.left(2));
    if (on[2]) record.add(fit(digits(r.raceNo), 2, kRight) + u'R');
    if (on[3]) record.add(fit(digits(r.runners), 2, kRight) + QStringLiteral("頭立"));
    if (on[4]) record.add(fit(r.grade, 4, kLeft));
    if (on[5]) record.add(fit(r.raceName, 60, kLeft));
    if (on[6]) record.add(fit(r.raceType, 20, kLeft));
    if (on[7]) record.add(fit(r.raceSymbol, 23, kLeft));
    if (on[8]) record.add(fit(r.condition, 16, kLeft));
    if (on[9]) record.add(fit(r.weightRule, 6, kLeft));
    if (on[10]) record.add(fit(r.track, 22, kLeft));
    if (on[11]) record.add(fit(digits(r.distance) + QStringLiteral("ｍ"), 6, kRight));
    if (on[12]) record.add(StartTimeText(r.startTime));
    return record.text();
}

QString PastRunBlock(const TextLayout& layout, const PastRun& run) {
    const bool fixed = layout.detailFixed;
    const int mode = fixed ? 1 : 0;
    const auto& w = layout.widths;
    const auto fit = [mode](const QString& t, int width, int align) {
        return analysis::FitTextWidth(mode, t, width, align);
    };
    const bool exists = run.courseCode != 0;
    // The form of an item for a run the runner lacks: blanks of its width when fixed.
    const auto missing = [fixed](int width) { return fixed ? blanks(width) : QString(); };
    const auto& on = layout.pastRun;
    Record block(layout.detailSeparator, 256);
    const auto item = [&](int box, auto&& value, int missingWidth) {
        if (!on[box]) return;
        block.add(exists ? value() : missing(missingWidth));
    };

    if (on[0]) {
        QString date;
        if (run.date == 0)
            date = missing(w[18] == 1 ? 5 : 8);
        else if (!fixed)
            date = ShortDateText(run.date);
        else if (w[18] == 1)
            date = MonthDay(run.date);
        else {
            date = ShortDateText(run.date);
            if (date.size() == 10) date = date.right(8);
        }
        block.add(date);
    }
    item(
        1,
        [&] {
            return w[8] == 1 ? core::VenueShortName(run.courseCode)
                             : fit(run.venueName, w[8], kLeft);
        },
        w[8]);
    item(
        2, [&] { return fit(digits(run.raceNo), 2, kRight) + u'R'; }, 3);
    if (on[29]) block.add(exists ? digits(run.bracketNo) : blanks(1));
    if (on[30]) block.add(exists ? fit(digits(run.horseNo), 2, kRight) : blanks(2));
    item(
        3, [&] { return fit(digits(run.fieldSize), 2, kRight) + QStringLiteral("頭立"); }, 6);
    item(
        4, [&] { return fit(run.going, w[9], kLeft); }, w[9]);
    item(
        5, [&] { return fit(run.grade, 4, kLeft); }, 4);
    item(
        6, [&] { return fit(run.shortName.leftJustified(6, u' '), w[10], kLeft); }, w[10]);
    item(
        7, [&] { return fit(run.raceType, w[11], kLeft); }, w[11]);
    item(
        8, [&] { return fit(run.raceSymbol, w[12], kLeft); }, w[12]);
    item(
        9, [&] { return fit(run.condition, w[13], kLeft); }, w[13]);
    item(
        10, [&] { return fit(run.weightRule, w[14], kLeft); }, w[14]);
    item(
        11, [&] { return fit(run.track, w[15], kLeft); }, w[15]);
    item(
        12, [&] { return digits(run.distance) + QStringLiteral("ｍ"); }, 6);
    item(
        13, [&] { return fit(digits(run.finish), 2, kRight); }, 2);
    item(
        14, [&] { return fit(tenths(run.margin / 10.0, u"#0.0"), 4, kRight); }, 4);
    item(
        15, [&] { return fit(digits(run.popularity), 2, kRight); }, 2);
    item(
        16, [&] { return fit(text::format(run.winOdds, u"##0.0"), 5, kRight); }, 5);
    item(
        17, [&] { return fit(digits(run.bodyWeight), 3, kRight); }, 3);
    item(
        18, [&] { return fit(run.jockey, w[16], kLeft); }, w[16]);
    item(
        19, [&] { return fit(text::format(run.weightCarried, u"00.0"), 4, kRight); }, 4);
    item(
        20, [&] { return fit(digits(run.last3Furlongs), 3, kRight); }, 3);
    item(
        21, [&] { return core::PaceLetter(run.pace); }, 1);
    item(
        22, [&] { return fit(tenths(run.timeIndex / 100.0, u"##0.0"), 5, kRight); }, 5);
    for (int c = 0; c < 4; ++c)
        item(
            23 + c, [&] { return fit(digits(run.corners[c]), 2, kRight); }, 2);
    item(
        27, [&] { return fit(run.rival, w[17], kLeft); }, w[17]);
    item(
        28, [&] { return core::BlinkerText(run.blinkers); }, 2);
    return block.text();
}

int RunningStyleGroup(int styleValue, int rank, int withStyle) {
    if (styleValue == 0) return 0;
    // r ≤ n/4, n/2, 3n/4 with real division, kept in whole numbers.
    if (4 * rank <= withStyle) return 1;
    if (2 * rank <= withStyle) return 2;
    if (4 * rank <= 3 * withStyle) return 3;
    return 4;
}

QString DetailRecord(const TextLayout& layout, const DetailValues& r) {
    const int mode = layout.detailFixed ? 1 : 0;
    const auto fit = [mode](const QString& t, int width, int align) {
        return analysis::FitTextWidth(mode, t, width, align);
    };
    const auto index = [&](int16_t value) {
        return fit(tenths(value / 100.0, u"##0.0"), 5, kRight);
    };
    const auto& on = layout.detail;
    const auto& w = layout.widths;
    const bool shared = r.share <= 20;
    // A detail record with its past runs grows by a hundred items: room for them at once.
    Record record(layout.detailSeparator, 2048);
    // With a system kind other than 0 the four rank marks follow the text before them.
    const auto mark = [&](int box, int rank) {
        if (!on[box]) return;
        const QString m =
            shared ? analysis::MarkByFieldSize(rank, r.fieldSize) : QStringLiteral("　");
        if (layout.systemKind == 0)
            record.add(m);
        else
            record.append(m);
    };

    if (on[0]) record.add(ShortDateText(r.date));
    if (on[1]) record.add(r.venueName.left(2));
    if (on[2]) record.add(fit(digits(r.raceNo), 2, kRight));
    if (on[3]) record.add(digits(r.bracketNo));
    if (on[4]) record.add(fit(digits(r.horseNo), 2, kRight));
    if (on[5]) record.add(fit(r.horseName, w[0], kLeft));
    if (on[6]) record.add(fit(r.horseSymbol, 12, kLeft));
    if (on[7]) record.add(r.age);
    if (on[8]) record.add(r.sex);
    if (on[9]) record.add(fit(r.coat, 6, kLeft));
    if (on[10]) record.add(fit(r.sire, w[1], kLeft));
    if (on[11]) record.add(fit(r.dam, w[2], kLeft));
    if (on[12]) record.add(fit(r.damSire, w[3], kLeft));
    if (on[13]) record.add(fit(r.jockey, w[4], kLeft));
    if (on[14]) record.add(fit(text::format(r.weightCarried, u"00.0"), 4, kRight));
    if (on[15]) record.add(JockeyChangeArrow(r.jockeyChange));
    if (on[16]) record.add(fit(r.trainer, 10, kLeft));
    if (on[17]) record.add(fit(r.owner, 14, kLeft));
    if (on[18]) record.add(fit(r.breeder, 14, kLeft));
    if (on[47]) record.add(core::BlinkerText(r.blinkers));
    if (on[19]) record.add(core::AptitudeMarkText(r.surfaceGrade));
    if (on[20]) record.add(core::AptitudeMarkText(r.distanceGrade));
    if (on[21]) record.add(core::RunningStyleText(r.styleGroup));
    if (on[22])
        record.add(shared ? analysis::MarkByIndexGap(r.flowRank, r.flow, r.secondFlow)
                          : QStringLiteral("　"));
    mark(23, r.popularityRank);
    mark(24, r.adjustedRank);
    mark(25, r.longshotRank);
    mark(26, r.mainRank);
    if (on[27]) record.add(fit(digits(r.styleValue), 2, kRight));
    if (on[28]) record.add(index(r.flow));
    if (on[29]) record.add(index(r.popularity));
    if (on[30]) record.add(index(r.adjusted));
    if (on[31]) record.add(shared ? index(r.longshot) : QStringLiteral("  0.0"));
    if (on[32]) record.add(index(r.main));
    if (on[33]) record.add(fit(digits(r.styleRank), 2, kRight));
    if (on[34]) record.add(fit(digits(r.flowRank), 2, kRight));
    if (on[35]) record.add(fit(digits(r.popularityRank), 2, kRight));
    if (on[36]) record.add(fit(digits(r.adjustedRank), 2, kRight));
    if (on[37]) record.add(shared ? fit(digits(r.longshotRank), 2, kRight) : QStringLiteral(" 0"));
    if (on[38]) record.add(fit(digits(r.mainRank), 2, kRight));
    const auto rate = [&](float value) {
        return shared ? fit(text::format(value, u"#0.0"), 4, kRight) : blanks(4);
    };
    if (on[39]) record.add(rate(r.winRate));
    if (on[40]) record.add(rate(r.top2Rate));
    if (on[41]) record.add(rate(r.top3Rate));
    // Every run the runner lacks gives the same block (of blanks when fixed): made once.
    std::optional<QString> lacking;
    const auto block = [&](const PastRun& run) -> QString {
        if (run.courseCode != 0 || run.date != 0) return PastRunBlock(layout, run);
        if (!lacking) lacking = PastRunBlock(layout, run);
        return *lacking;
    };
    for (int k = 0; k < 3; ++k)
        if (on[42 + k]) record.add(block(r.runs[k]));
    // Inside a block of several runs every separator is decided on the record before it.
    const auto runs = [&](int first, int last) {
        const QString separator = record.text().isEmpty() ? QString() : record.separator();
        for (int k = first; k <= last; ++k) {
            record.append(separator);
            record.append(block(r.runs[k]));
        }
    };
    if (on[45]) runs(3, 4);
    if (on[46]) runs(5, 9);
    return record.take();
}

QStringList ClosingLines(const RaceClosing& c) {
    QStringList lines;
    if (c.buyingLines) {
        lines << QStringLiteral("本紙") + c.mainBuying;
        lines << QStringLiteral("穴党") + c.longshotBuying;
    }
    for (int i = 0; i < c.blankLines; ++i) lines << QString();
    if (c.rule) lines << QString(c.ruleLength + 1, u'_');
    return lines;
}

}  // namespace ta::output
