#include "text_records.h"

#include "analysis/race_state.h"
#include "analysis/ranks.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "platform/text/number_texts.h"
#include "platform/text/text.h"

#include <QDate>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace ta::output {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

QString digits(int64_t value) {
    return QString::number(value);
}

// The units of records as they are written, grown as they come: a detail record takes some
// four hundred short items, each copied in place once there is room.
template <class U>
class Units {
public:
    using Unit = U;
    using View = std::basic_string_view<Unit>;
    explicit Units(size_t room) {
        if (room > 0) grow(room);
    }
    size_t size() const { return m_size; }
    View view(size_t from) const { return View(m_data.get() + from, m_size - from); }
    // Room for `count` units more, at the end.
    Unit* end(size_t count) {
        if (m_size + count > m_room) grow(m_size + count);
        return m_data.get() + m_size;
    }
    void setEnd(const Unit* end) { m_size = size_t(end - m_data.get()); }
    void clear() { m_size = 0; }
    void append(View units) { setEnd(std::copy(units.begin(), units.end(), end(units.size()))); }
    void append(Unit unit) { *end(1) = unit, ++m_size; }
    void append(size_t count, Unit c) { setEnd(std::fill_n(end(count), count, c)); }

private:
    void grow(size_t least) {
        const size_t room = std::max(least, 2 * m_room);
        auto data = std::make_unique_for_overwrite<Unit[]>(room);
        std::copy_n(m_data.get(), m_size, data.get());
        m_data = std::move(data);
        m_room = room;
    }
    std::unique_ptr<Unit[]> m_data;
    size_t m_size = 0;
    size_t m_room = 0;
};

// A record's text as the screens and tests take it.
struct Utf16 : Units<char16_t> {
    using Units::Units;
    void putName(const NameText& name) { put(name.text); }
    void putNumber(int64_t n) { put(text::NumberView(n)); }
    void put(QStringView item) {
        append(View(reinterpret_cast<const char16_t*>(item.utf16()), size_t(item.size())));
    }
};

// A record's bytes as the file takes them: each item encoded as it is written.
struct Cp932 : Units<char> {
    using Units::Units;
    void putName(const NameText& name) {
        if (name.bytes.isEmpty()) return put(name.text);
        append(View(name.bytes.data(), size_t(name.bytes.size())));
    }
    void putNumber(int64_t n) {
        // Most are a place or two: a rank, a count, a horse number.
        if (n >= 0 && n < 100) {
            if (n >= 10) append(char('0' + n / 10));
            return append(char('0' + n % 10));
        }
        put(text::NumberView(n));
    }
    void put(QStringView item) {
        const size_t n = size_t(item.size());
        const char16_t* const from = reinterpret_cast<const char16_t*>(item.utf16());
        char* const to = end(2 * n);
        // Most items are a few digits or a separator: their ASCII here, the rest encoded.
        size_t i = 0;
        for (; i < n && from[i] < 0x80; ++i) to[i] = char(from[i]);
        setEnd(i == n ? to + n : text::encodeCp932(item.sliced(qsizetype(i)), to + i));
    }
};

// A record item by item: each item after the first non-empty text gets the separator. A
// fitted item takes its width when the record is fixed-width, else stays as it is. A record
// is written at the end of its units, and a block (an earlier run's items) straight into its
// record's: it counts as empty until its own first text. An export writes ten of them a
// runner.
template <class Out>
class Record {
public:
    using View = typename Out::View;
    Record(Out& out, QStringView separator, bool fixed)
        : m_out(out),
          m_start(out.size()),
          m_separator(separator),
          m_oneAscii(separator.size() == 1 && separator[0].unicode() < 0x80
                         ? typename Out::Unit(separator[0].unicode())
                         : 0),
          m_fixed(fixed) {}
    // A block at the end of `into`, with its separator and form.
    explicit Record(Record& into) : Record(into.m_out, into.m_separator, into.m_fixed) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    bool empty() const { return m_out.size() == m_start; }
    void add(QStringView item, QStringView suffix = {}) {
        separate();
        m_out.put(item);
        if (!suffix.isEmpty()) m_out.put(suffix);
    }
    void fitted(QStringView item, int width, int align, QStringView suffix = {}) {
        if (m_fixed)
            add(analysis::FitTextWidth(1, item, width, align), suffix);
        else
            add(item, suffix);
    }
    // A name is written with the bytes it has already, unless it is to be fitted.
    void fittedName(const NameText& name, int width, int align) {
        if (m_fixed) return add(analysis::FitTextWidth(1, name.text, width, align));
        addName(name);
    }
    void addName(const NameText& name) {
        separate();
        m_out.putName(name);
    }
    void fitted(int64_t number, int width, int align, QStringView suffix = {}) {
        if (m_fixed) return fitted(text::NumberView(number), width, align, suffix);
        separate();
        m_out.putNumber(number);
        if (!suffix.isEmpty()) m_out.put(suffix);
    }
    void addBlanks(int count) {
        separate();
        m_out.append(size_t(std::max(count, 0)), ' ');
    }
    // The separator, when the record holds a text already.
    void separate() {
        if (empty()) return;
        // Nearly always one ASCII character: put as it is.
        if (m_oneAscii)
            m_out.append(m_oneAscii);
        else
            m_out.put(m_separator);
    }
    void append(QStringView item) { m_out.put(item); }
    // Units written before, as they are.
    void appendWritten(View units) { m_out.append(units); }
    View text() const { return m_out.view(m_start); }
    QStringView separator() const { return m_separator; }

private:
    Out& m_out;
    size_t m_start;
    QStringView m_separator;        // the layout's, which outlives the record
    typename Out::Unit m_oneAscii;  // the separator when it is one ASCII character, else 0
    bool m_fixed;
};

QString TextOf(const Utf16& units) {
    const auto all = units.view(0);
    return QString(reinterpret_cast<const QChar*>(all.data()), qsizetype(all.size()));
}

// A date's short form (yyyy/mm/dd) as ShortDateText gives it; a date of eight digits is
// written from them, without a text of its own.
class ShortDate {
public:
    explicit ShortDate(int32_t ymd) {
        const int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
        if (ymd < 10000000 || ymd > 99999999 || !QDate::isValid(y, m, d)) {
            m_other = ShortDateText(ymd);
            m_view = m_other;
            return;
        }
        put(0, y, 4);
        m_digits[4] = m_digits[7] = u'/';
        put(5, m, 2);
        put(8, d, 2);
        m_view = QStringView(m_digits, 10);
    }
    ShortDate(const ShortDate&) = delete;  // the view points into this one
    ShortDate& operator=(const ShortDate&) = delete;
    QStringView view() const { return m_view; }

private:
    void put(int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            m_digits[at + i] = char16_t(u'0' + value % 10);
    }
    char16_t m_digits[10];
    QString m_other;
    QStringView m_view;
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

namespace {

template <class Out>
void WriteHeader(Out& out, const TextLayout& layout, const HeaderValues& r) {
    const auto& on = layout.header;
    Record record(out, layout.headerSeparator, layout.headerFixed);
    if (on[0]) record.add(layout.widths[18] == 1 ? MonthDay(r.date) : ShortDateText(r.date));
    if (on[1]) record.add(QStringView(r.venueName).left(2));
    if (on[2]) record.fitted(r.raceNo, 2, kRight, u"R");
    if (on[3]) record.fitted(r.runners, 2, kRight, u"頭立");
    if (on[4]) record.fitted(r.grade, 4, kLeft);
    if (on[5]) record.fitted(r.raceName, 60, kLeft);
    if (on[6]) record.fitted(r.raceType, 20, kLeft);
    if (on[7]) record.fitted(r.raceSymbol, 23, kLeft);
    if (on[8]) record.fitted(r.condition, 16, kLeft);
    if (on[9]) record.fitted(r.weightRule, 6, kLeft);
    if (on[10]) record.fitted(r.track, 22, kLeft);
    if (on[11]) record.fitted(digits(r.distance) + QStringLiteral("ｍ"), 6, kRight);
    if (on[12]) record.add(StartTimeText(r.startTime));
}

template <class Out>
void WritePastRun(Record<Out>& block, const TextLayout& layout, const PastRun& run) {
    const bool fixed = layout.detailFixed;
    const auto& w = layout.widths;
    const bool exists = run.courseCode != 0;
    const auto& on = layout.pastRun;
    // An item of a run the runner lacks: blanks of its width when fixed, else empty.
    const auto item = [&](int box, int missingWidth, auto&& write) {
        if (!on[box]) return;
        if (exists)
            write();
        else
            block.addBlanks(fixed ? missingWidth : 0);
    };

    if (on[0]) {
        if (run.date == 0)
            block.addBlanks(fixed ? (w[18] == 1 ? 5 : 8) : 0);
        else if (!fixed)
            block.add(ShortDate(run.date).view());
        else if (w[18] == 1)
            block.add(MonthDay(run.date));
        else {
            const ShortDate date(run.date);
            block.add(date.view().size() == 10 ? date.view().right(8) : date.view());
        }
    }
    item(1, w[8], [&] {
        if (w[8] == 1)
            block.add(core::VenueShortName(run.courseCode));
        else
            block.fittedName(run.venueName, w[8], kLeft);
    });
    item(2, 3, [&] { block.fitted(run.raceNo, 2, kRight, u"R"); });
    if (on[29]) {
        if (exists)
            block.add(text::NumberView(run.bracketNo));
        else
            block.addBlanks(1);
    }
    if (on[30]) {
        if (exists)
            block.fitted(run.horseNo, 2, kRight);
        else
            block.addBlanks(2);
    }
    item(3, 6, [&] { block.fitted(run.fieldSize, 2, kRight, u"頭立"); });
    item(4, w[9], [&] { block.fittedName(run.going, w[9], kLeft); });
    item(5, 4, [&] { block.fittedName(run.grade, 4, kLeft); });
    item(6, w[10], [&] {
        if (fixed)
            block.fitted(run.shortName.leftJustified(6, u' '), w[10], kLeft);
        else
            block.add(run.shortName, QStringView(u"      ").first(
                                         std::max<qsizetype>(6 - run.shortName.size(), 0)));
    });
    item(7, w[11], [&] { block.fittedName(run.raceType, w[11], kLeft); });
    item(8, w[12], [&] { block.fittedName(run.raceSymbol, w[12], kLeft); });
    item(9, w[13], [&] { block.fittedName(run.condition, w[13], kLeft); });
    item(10, w[14], [&] { block.fittedName(run.weightRule, w[14], kLeft); });
    item(11, w[15], [&] { block.fittedName(run.track, w[15], kLeft); });
    item(12, 6, [&] { block.add(text::NumberView(run.distance), u"ｍ"); });
    item(13, 2, [&] { block.fitted(run.finish, 2, kRight); });
    item(14, 4, [&] { block.fitted(text::TenthsView(run.margin, 1), 4, kRight); });
    item(15, 2, [&] { block.fitted(run.popularity, 2, kRight); });
    item(16, 5, [&] { block.fitted(text::OneDecimalView(run.winOdds, 1, u"##0.0"), 5, kRight); });
    item(17, 3, [&] { block.fitted(run.bodyWeight, 3, kRight); });
    item(18, w[16], [&] { block.fittedName(run.jockey, w[16], kLeft); });
    item(19, 4,
         [&] { block.fitted(text::OneDecimalView(run.weightCarried, 2, u"00.0"), 4, kRight); });
    item(20, 3, [&] { block.fitted(run.last3Furlongs, 3, kRight); });
    item(21, 1, [&] { block.add(core::PaceLetter(run.pace)); });
    item(22, 5, [&] { block.fitted(text::TenthsView(run.timeIndex, 2), 5, kRight); });
    for (int c = 0; c < 4; ++c)
        item(23 + c, 2, [&] { block.fitted(run.corners[size_t(c)], 2, kRight); });
    item(27, w[17], [&] { block.fittedName(run.rival, w[17], kLeft); });
    item(28, 2, [&] { block.add(core::BlinkerText(run.blinkers)); });
}

}  // namespace

int RunningStyleGroup(int styleValue, int rank, int withStyle) {
    if (styleValue == 0) return 0;
    // r ≤ n/4, n/2, 3n/4 with real division, kept in whole numbers.
    if (4 * rank <= withStyle) return 1;
    if (2 * rank <= withStyle) return 2;
    if (4 * rank <= 3 * withStyle) return 3;
    return 4;
}

namespace {

// Every run the runner lacks gives the same block (of blanks when fixed): given made, or made
// once here.
template <class Out>
void WriteDetail(Out& out, const TextLayout& layout, const DetailValues& r,
                 std::optional<typename Out::View> lacking) {
    const auto& on = layout.detail;
    const auto& w = layout.widths;
    const bool shared = r.share <= 20;
    Record record(out, layout.detailSeparator, layout.detailFixed);
    const auto index = [&](int16_t value) { record.fitted(text::TenthsView(value, 2), 5, kRight); };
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

    if (on[0]) record.add(ShortDate(r.date).view());
    if (on[1]) record.add(QStringView(r.venueName).left(2));
    if (on[2]) record.fitted(r.raceNo, 2, kRight);
    if (on[3]) record.add(text::NumberView(r.bracketNo));
    if (on[4]) record.fitted(r.horseNo, 2, kRight);
    if (on[5]) record.fitted(r.horseName, w[0], kLeft);
    if (on[6]) record.fittedName(r.horseSymbol, 12, kLeft);
    if (on[7]) record.add(r.age);
    if (on[8]) record.addName(r.sex);
    if (on[9]) record.fittedName(r.coat, 6, kLeft);
    if (on[10]) record.fittedName(r.sire, w[1], kLeft);
    if (on[11]) record.fittedName(r.dam, w[2], kLeft);
    if (on[12]) record.fittedName(r.damSire, w[3], kLeft);
    if (on[13]) record.fittedName(r.jockey, w[4], kLeft);
    if (on[14]) record.fitted(text::OneDecimalView(r.weightCarried, 2, u"00.0"), 4, kRight);
    if (on[15]) record.add(JockeyChangeArrow(r.jockeyChange));
    if (on[16]) record.fittedName(r.trainer, 10, kLeft);
    if (on[17]) record.fittedName(r.owner, 14, kLeft);
    if (on[18]) record.fittedName(r.breeder, 14, kLeft);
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
    if (on[27]) record.fitted(r.styleValue, 2, kRight);
    if (on[28]) index(r.flow);
    if (on[29]) index(r.popularity);
    if (on[30]) index(r.adjusted);
    if (on[31]) {
        if (shared)
            index(r.longshot);
        else
            record.add(u"  0.0");
    }
    if (on[32]) index(r.main);
    if (on[33]) record.fitted(r.styleRank, 2, kRight);
    if (on[34]) record.fitted(r.flowRank, 2, kRight);
    if (on[35]) record.fitted(r.popularityRank, 2, kRight);
    if (on[36]) record.fitted(r.adjustedRank, 2, kRight);
    if (on[37]) {
        if (shared)
            record.fitted(r.longshotRank, 2, kRight);
        else
            record.add(u" 0");
    }
    if (on[38]) record.fitted(r.mainRank, 2, kRight);
    const auto rate = [&](float value) {
        if (shared)
            record.fitted(text::OneDecimalView(value, 1, u"#0.0"), 4, kRight);
        else
            record.addBlanks(4);
    };
    if (on[39]) rate(r.winRate);
    if (on[40]) rate(r.top2Rate);
    if (on[41]) rate(r.top3Rate);
    std::basic_string<typename Out::Unit> made;
    const auto block = [&](const PastRun& run) {
        Record written(record);
        if (run.courseCode != 0 || run.date != 0) return WritePastRun(written, layout, run);
        if (lacking) return written.appendWritten(*lacking);
        WritePastRun(written, layout, run);
        made = written.text();
        lacking = made;
    };
    for (int k = 0; k < 3; ++k)
        if (on[42 + k]) {
            record.separate();
            block(r.runs[k]);
        }
    // Inside a block of several runs every separator is decided on the record before it.
    const auto runs = [&](int first, int last) {
        const bool separated = !record.empty();
        for (int k = first; k <= last; ++k) {
            if (separated) record.append(record.separator());
            block(r.runs[k]);
        }
    };
    if (on[45]) runs(3, 4);
    if (on[46]) runs(5, 9);
}

}  // namespace

QString HeaderRecord(const TextLayout& layout, const HeaderValues& race) {
    Utf16 out(256);
    WriteHeader(out, layout, race);
    return TextOf(out);
}

QString PastRunBlock(const TextLayout& layout, const PastRun& run) {
    Utf16 out(256);
    Record block(out, layout.detailSeparator, layout.detailFixed);
    WritePastRun(block, layout, run);
    return TextOf(out);
}

QString DetailRecord(const TextLayout& layout, const DetailValues& runner,
                     const QString* lackingBlock) {
    // A detail record with its past runs grows by a hundred items: room for them at once.
    Utf16 out(2048);
    std::optional<Utf16::View> lacking;
    if (lackingBlock)
        lacking = Utf16::View(reinterpret_cast<const char16_t*>(lackingBlock->utf16()),
                              size_t(lackingBlock->size()));
    WriteDetail(out, layout, runner, lacking);
    return TextOf(out);
}

struct RecordBytes::Lines : Cp932 {
    using Cp932::Cp932;
    std::string lacking;  // the block of a run the runner lacks
};

RecordBytes::RecordBytes(const TextLayout& layout)
    : m_layout(layout), m_lines(std::make_unique<Lines>(size_t(1) << 15)) {
    Cp932 made(256);
    Record block(made, layout.detailSeparator, layout.detailFixed);
    WritePastRun(block, layout, PastRun{});
    m_lines->lacking = block.text();
}

RecordBytes::~RecordBytes() = default;

void RecordBytes::header(const HeaderValues& race) {
    const size_t at = m_lines->size();
    WriteHeader(*m_lines, m_layout, race);
    if (m_lines->size() != at) m_lines->put(u"\r\n");
}

void RecordBytes::detail(const DetailValues& runner) {
    const size_t at = m_lines->size();
    WriteDetail(*m_lines, m_layout, runner, std::optional<Cp932::View>(m_lines->lacking));
    if (m_lines->size() != at) m_lines->put(u"\r\n");
}

void RecordBytes::line(QStringView text) {
    m_lines->put(text);
    m_lines->put(u"\r\n");
}

void RecordBytes::clear() {
    m_lines->clear();
}

QByteArrayView RecordBytes::bytes() const {
    const auto all = m_lines->view(0);
    return QByteArrayView(all.data(), qsizetype(all.size()));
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
