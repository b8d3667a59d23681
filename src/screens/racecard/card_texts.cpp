/*
 * Turns stored race and run values into the texts and coloured cells of the race card. The small
 * helpers at the top write dates, padded names and finish colours. The two past-run cell builders
 * share them, and both scale the stored index through ShownIndex. Names arrive already looked up
 * in PastRunNames, while numbers are read from the history by run slot k.
 */
#include "screens/racecard/card_texts.h"

#include "core/convert/code_texts.h"
#include "platform/text/text.h"

#include <array>
#include <cmath>

namespace ta::screens::racecard {

namespace {

using analysis::RunSlot;

// Format(value, "0#"): 0 to 99 written straight, as a card writes a dozen a runner.
void AppendTwoDigits(QString& out, int64_t value) {
    // The digit arithmetic below holds only for one or two digits; other values, negative ones
    // included, go through the general formatter.
    if (value < 0 || value > 99) {
        out += text::format(value, u"0#");
        return;
    }
    out += QChar(char16_t(u'0' + value / 10));
    out += QChar(char16_t(u'0' + value % 10));
}

QString TwoDigits(int64_t value) {
    QString out;
    AppendTwoDigits(out, value);
    return out;
}

// "東03/25": the racecourse's letter, month and day of the run.
void AppendRunDate(QString& out, const analysis::RunnerHistorySet& h, int k,
                   const PastRunNames& names) {
    // The date is a yyyymmdd number: 20240325 / 100 % 100 gives 3, written "03", and 20240325 %
    // 100 gives 25.
    const int32_t date = RunSlot(h.RunDate, k);
    out += names.venueShort;
    AppendTwoDigits(out, date / 100 % 100);
    out += u'/';
    AppendTwoDigits(out, date % 100);
}

QString RunDateText(const analysis::RunnerHistorySet& h, int k, const PastRunNames& names) {
    QString out;
    out.reserve(names.venueShort.size() + 5);
    AppendRunDate(out, h, k, names);
    return out;
}

QString Plain(int64_t value) {
    return QString::number(value);
}

QColor FinishColor(int finish, const QColor& winner) {
    if (finish == 1) return winner;
    if (finish == 2) return kSecondYellow;
    return kWindowBackground;
}

// The three-character race name padded to a steady width in the detailed cell.
QString PaddedShortName(const QString& name) {
    // A name of three full-width spaces is padded on its own terms. Otherwise a half-width space
    // in second place earns two full-width spaces and one in third place earns one. The size tests
    // guard the indexing.
    if (name == QStringLiteral("　　　")) return name + QStringLiteral("　 ");
    if (name.size() > 1 && name[1] == u' ') return name + QStringLiteral("　　");
    if (name.size() > 2 && name[2] == u' ') return name + QStringLiteral("　");
    return name;
}

}  // namespace

// Null gives an empty text, while a stored 0 gives no value, so a caller can tell the two apart.
// Three digits mean a one-digit hour: 930 becomes "9:30" and 1005 becomes "10:05".
std::optional<QString> StartTimeText(const QVariant& startTime) {
    if (startTime.isNull()) return QString();
    const QString digits = QString::number(startTime.toLongLong());
    if (digits == u"0") return std::nullopt;
    if (digits.size() == 3) return digits.left(1) + u':' + digits.mid(1, 2);
    return digits.left(2) + u':' + digits.mid(2, 2);
}

QString PastRunHeader(int k) {
    return text::toWide(text::str(k) + QStringLiteral("走前成績"));
}

QString FifthColumnHeader(int venue) {
    return venue == 6 || venue == 8 || venue == 9 || venue == 10 ? QStringLiteral("中")
                                                                 : QStringLiteral("松");
}

QString CardHorseName(const QString& name, const QVariant& horseSymbolCode) {
    const int symbol = horseSymbolCode.isNull() ? 0 : horseSymbolCode.toInt();
    if (name.size() <= 9 && symbol != 12 && symbol != 19 && symbol != 25) return name;
    // Narrowing comes before the cut, so the limit of 16 counts narrowed characters.
    return text::toNarrow(name).left(16);
}

std::optional<QString> LayoffMarker(int days) {
    // The limit of 85 days keeps the month count at 3 or more, since 85 / 30 is 2.83 and rounds to
    // 3. That is why the kept texts start at 3.
    if (days < 85) return std::nullopt;
    const int64_t months = text::roundHalfEven(days / 30.0);
    const auto made = [](int64_t m) { return text::str(m) + QStringLiteral("ｹ月休養"); };
    // A card shows a few of these a runner, of a few dozen lengths: each text made once.
    constexpr int64_t kKept = 120;
    static const std::array<QString, kKept> kept = [&made] {
        std::array<QString, kKept> texts;
        for (int64_t m = 3; m < kKept; ++m) texts[size_t(m)] = made(m);
        return texts;
    }();
    // From 120 months on the text is made afresh, because the table ends at 119.
    return months >= 3 && months < kKept ? kept[size_t(months)] : made(months);
}

QString JockeyChangeText(int change) {
    switch (change) {
        case 0:
            return {};
        case 1:
            return QStringLiteral("↑");
        case 2:
            return QStringLiteral("↓");
        // Any code other than 0, 1 and 2 lands here, negative ones included.
        default:
            return QStringLiteral("→");
    }
}

int ShownIndex(float storedIndex) {
    // Rounds down, not towards zero: 5678 shows as 56 and -50 as -1.
    return static_cast<int>(std::floor(storedIndex / 100.0));
}

grid::Cell SimplePastRunCell(const analysis::RunnerHistorySet& h, int k, float storedIndex,
                             const PastRunNames& names) {
    grid::Cell cell;
    // A slot without a course code holds no run, so the cell stays blank and keeps its default
    // alignment and colour.
    if (RunSlot(h.RunCourseCode, k) == 0) return cell;
    cell.align = Qt::AlignLeft | Qt::AlignTop;
    const int abnormal = RunSlot(h.RunAbnormalityCode, k);
    const int finish = RunSlot(h.RunFinishPosition, k);
    // One text, made in place: a card writes five of these a runner.
    QString t;
    t.reserve(names.venueShort.size() + names.classText.size() + names.abnormality.size() + 21);
    AppendRunDate(t, h, k, names);
    t += u' ';
    t += names.classText;
    t += QStringView(names.surface).left(1);
    // Codes 1 to 4 end the cell with the abnormality name: no distance, finish or index follows,
    // and no finish colour is set.
    if (abnormal >= 1 && abnormal <= 4) {
        t += u' ';
        t += names.abnormality;
        cell.text = std::move(t);
        return cell;
    }
    // Any other non-zero code puts its name where the distance would stand, and the finish and
    // index still follow.
    if (abnormal == 0)
        t += text::NumberView(RunSlot(h.RunDistance, k));
    else
        t += names.abnormality;
    // 未入力 appears only when both codes are 0, a run with neither a finish nor an abnormality.
    if (finish != 0 || abnormal != 0) {
        t += core::CircledNumber(finish);
        t += text::NumberView(ShownIndex(storedIndex));
    } else {
        t += QStringLiteral("未入力");
    }
    cell.text = std::move(t);
    cell.back = FinishColor(finish, kSimpleWinnerPink);
    return cell;
}

// Builds up to three lines: date, race and finish; class, distance, index, pace, margin and
// popularity; then jockey, weights and corners. Without a course code the first two are left out,
// but the third is still written after its line break.
grid::Cell DetailedPastRunCell(const analysis::RunnerHistorySet& h, int k, float storedIndex,
                               const PastRunNames& names) {
    grid::Cell cell;
    const int abnormal = RunSlot(h.RunAbnormalityCode, k);
    const int finish = RunSlot(h.RunFinishPosition, k);
    const int index = ShownIndex(storedIndex);
    QString t;
    if (RunSlot(h.RunCourseCode, k) != 0) {
        cell.align = Qt::AlignLeft | Qt::AlignTop;
        t = names.raceMemo + RunDateText(h, k, names) + names.going.left(1) + u' ' +
            PaddedShortName(RunSlot(h.RunShortName, k)) + TwoDigits(RunSlot(h.RunFieldSize, k)) +
            u'頭';
        if (finish != 0) t += u' ' + text::toWide(TwoDigits(finish));
        t += kCrLf;
        t += names.classText + names.surface.left(1) + Plain(RunSlot(h.RunDistance, k)) + u' ' +
             Plain(index) + core::PaceLetter(RunSlot(h.RunPace, k));
        const int margin = RunSlot(h.RunMargin, k);
        // The margin is held in tenths, so 12 shows as "1.2". A negative value leaves three spaces
        // in its place.
        t += margin >= 0 ? text::format(margin / 10.0, u"0.0") : QStringLiteral("   ");
        t += core::CircledNumber(RunSlot(h.RunPopularity, k));
        const int last3 = RunSlot(h.RunLast3Furlongs, k);
        if (last3 > 0) t += Plain(last3);
    }
    t += kCrLf;
    t += text::toWide(names.jockey.left(2)) +
         text::format(static_cast<double>(RunSlot(h.RunWeightCarried, k)), u"##.0") + u' ' +
         text::format(RunSlot(h.RunBodyWeight, k), u"000");
    // Returns before the corners, the closing index and the finish colour, as the simple cell does
    // for the same codes.
    if (abnormal >= 1 && abnormal <= 4) {
        cell.text = t + u' ' + names.abnormality;
        return cell;
    }
    // Corner positions are shown only for a run without an abnormality. Otherwise its name takes
    // their place, with four spaces after it unless the code is 6.
    if (abnormal == 0) {
        for (const auto* corner : {&h.RunCorner1, &h.RunCorner2, &h.RunCorner3, &h.RunCorner4})
            t += core::CircledNumber(RunSlot(*corner, k));
    } else {
        t += u' ' + names.abnormality;
        if (abnormal != 6) t += QStringLiteral("    ");
    }
    // The index is repeated here in wide digits, under the same condition that governs 未入力 in the
    // simple cell.
    if (finish != 0 || abnormal != 0)
        t += text::toWide(Plain(index));
    else
        t += QStringLiteral("未入力");
    cell.text = t;
    cell.back = FinishColor(finish, kDetailWinnerPink);
    return cell;
}

}  // namespace ta::screens::racecard
