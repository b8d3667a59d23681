#include "screens/racecard/tabs/training_tab.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "platform/text/number_texts.h"
#include "platform/text/text.h"

#include <array>
#include <initializer_list>
#include <memory>

namespace ta::screens::racecard {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

namespace f = core::fields::調教状態;

int NumberOf(const TrainingRecord& r, db::Field field) {
    const QVariant& v = r[field];
    return v.isNull() ? 0 : v.toInt();
}

// Blanks trimmed from both ends as TrimOrEmpty trims them; `all`: as TrimAllSpaces does,
// full-width blanks and NULs too. A view of the text where it stands.
QStringView Trimmed(QStringView text, bool all) {
    const auto blank = [all](QChar c) {
        return c == u' ' || (all && (c == u'\u3000' || c == u'\0'));
    };
    qsizetype first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.sliced(first, last - first);
}

// A field's text as TrimOrEmpty gives it, and as TrimAllSpaces gives it.
QStringView Trimmed(const QString& text) {
    return Trimmed(text, false);
}
QStringView AllTrimmed(const QString& text) {
    return Trimmed(text, true);
}

// The line rule: a cell that already holds text gets a line break before the next value,
// also when that value is empty. The value is the pieces in their order.
void Append(grid::CellGrid& g, int row, int col, std::initializer_list<QStringView> value) {
    grid::Cell& cell = g.cell(row, col);
    cell.align = Qt::AlignLeft | Qt::AlignTop;
    qsizetype size = 0;
    for (const QStringView piece : value) size += piece.size();
    if (cell.text.isEmpty()) {
        // Room for three lines of about this length: the cell is built without regrowing.
        if (size) cell.text.reserve(3 * (size + kLineBreak.size()));
    } else {
        cell.text += kLineBreak;
    }
    for (const QStringView piece : value) cell.text += piece;
}

}  // namespace

QString TrainingLapText(const TrainingRecord& r) {
    QString lap;
    lap.reserve(40);  // seven splits of a few characters: one allocation
    auto add = [&](db::Field field) {
        const QVariant& v = r[field];
        if (v.isNull()) return;
        lap += AllTrimmed(core::FieldText(v));
        lap += u'-';
    };
    add(f::F8);
    add(f::F7);
    if (const QVariant& six = r[f::F6]; !six.isNull()) {
        const QString text = six.toString();
        const QStringView trimmed = Trimmed(text);
        if (text::isNumeric(trimmed)) {
            lap += trimmed;
            lap += u'-';
        } else {
            lap = trimmed.toString() + u' ';
        }
    }
    add(f::F5);
    add(f::F4);
    add(f::F3);
    if (const QVariant& one = r[f::F1]; !one.isNull()) lap += Trimmed(one.toString());
    return lap;
}

void FillTraining(grid::CellGrid& g, int runnerCount, const TrainingRecords& records) {
    const struct {
        const char16_t* heading;
        int width;
    } columns[] = {{u"場所", 450},
                   {u"ｺｰｽ", 450},
                   {u"馬場", 450},
                   {u"ラップタイム", 3000},
                   {u"回った位置(1～9)", 1500},
                   {u"脚色", 650},
                   {u"調教矢印", 820},
                   {u"コメント", 2925},
                   {u"騎乗者", 650},
                   {u"調教日付", 1020}};  // a whole yyyy/mm/dd
    if (g.rows() == 0 || g.cols() < 13) return;
    for (int i = 0; i < 10; ++i) {
        g.setText(0, 3 + i, text::literal(columns[i].heading));
        g.setColWidth(3 + i, columns[i].width);
    }
    for (int i = 1; i <= runnerCount && i < g.rows(); ++i) {
        std::array<QString, 3> laps;
        bool anyRecord = false;
        for (int j = 1; j <= 3; ++j) {
            const TrainingRecord* found = records ? records(i, j) : nullptr;
            if (!found) break;
            const TrainingRecord& r = *found;
            const QVariant& place = r[f::場所];
            Append(g, i, 3, {place.isNull() ? QStringView() : AllTrimmed(core::FieldText(place))});
            Append(g, i, 4, {Trimmed(r[f::コース].toString())});
            Append(g, i, 5, {Trimmed(r[f::馬場].toString())});
            laps[static_cast<size_t>(j - 1)] = TrainingLapText(r);
            if (const int position = NumberOf(r, f::回った位置))
                Append(g, i, 7, {u"内ラチから", text::wholeNumberText(position)});
            else
                Append(g, i, 7, {});
            Append(g, i, 8, {Trimmed(r[f::脚色].toString())});
            Append(g, i, 9, {core::TrainingArrowText(r[f::調教矢印])});
            Append(g, i, 10, {Trimmed(r[f::調教例外].toString())});
            if (const int partner = NumberOf(r, f::調教併せフラグ))
                Append(g, i, 10,
                       {u"調教", text::wholeNumberText(partner), u"番目の併せ ",
                        Trimmed(r[f::調教併せ].toString())});
            Append(g, i, 11, {AllTrimmed(core::FieldText(r[f::調教騎乗者]))});
            const int date = NumberOf(r, f::調教日付);
            Append(g, i, 12, {date ? text::slashedDateText(date) : QString()});
            anyRecord = true;
        }
        // The laps of the records read, the later ones empty: written once for the runner.
        if (!anyRecord) continue;
        grid::Cell& lapCell = g.cell(i, 6);
        const bool first = !laps[0].isEmpty();
        QString& lapText = lapCell.text;
        lapText.clear();
        lapText.reserve(laps[0].size() + laps[1].size() + laps[2].size() + 2 * kLineBreak.size());
        if (first) {
            lapText += laps[0];
            lapText += kLineBreak;
        }
        lapText += laps[1];
        lapText += kLineBreak;
        lapText += laps[2];
        lapCell.align = Qt::AlignLeft | Qt::AlignTop;
    }
}

TrainingRecords TrainingRecordsOf(const RaceKey& race) {
    // The race's records in one read when first asked, by 馬番 and 調教番号.
    using ByRunner = KeyedRows<TrainingRecord, std::pair<int, int>>;
    auto records = std::make_shared<std::optional<ByRunner>>();
    return [race, records](int horseNo, int number) -> const TrainingRecord* {
        if (!*records) {
            if (!core::SystemDb || !core::SystemDb->isOpen())
                throw db::Error(QStringLiteral("the system database is not open"));
            records->emplace(
                TrainingRecord::select(*core::SystemDb,
                                       u"FROM \"調教状態\" WHERE \"年月日\" = ? AND "
                                       u"\"場コード\" = ? AND \"レースNO\" = ?",
                                       {race.date, race.venue, race.raceNo}, 3 * kMaxCardRunners),
                [](const TrainingRecord& r) {
                    return std::pair(r[f::馬番].toInt(), r[f::調教番号].toInt());
                });
        }
        return (*records)->find({horseNo, number});
    };
}

}  // namespace ta::screens::racecard
