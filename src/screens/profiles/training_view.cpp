/*
 * Turns a horse's past runs into the grid of its training tab. TrainingGrid makes one row per run,
 * asks the lookup for workouts 1 to 3 and passes each one found to AddWorkout, which stacks its
 * values as lines in the row's cells; LapText supplies the split times. TrainingStateWorkouts is
 * the lookup that reads the shared TrainingStateTable, and since the grid code only sees the
 * function, another source can take its place.
 */
#include "screens/profiles/training_view.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"

namespace ta::screens::profiles {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

QString Trimmed(const QVariant& v) {
    return core::TrimOrEmpty(import::TrimAllSpaces(v));
}

// An empty string counts as missing, just like Null.
bool HasValue(const QVariant& v) {
    return !v.isNull() && !v.toString().isEmpty();
}

// The line rule: a later workout opens its own line once the cell holds text.
void AppendLine(grid::Cell& cell, const QString& value) {
    // The break depends on the cell's text, not on the workout's number: if the first value was
    // empty, the second still goes on the first line.
    if (!cell.text.isEmpty()) cell.text += kLineBreak;
    cell.text += value;
    cell.align = kTopLeft;
}

struct Column {
    const char* heading;
    int width;
};
// The position in this table is the column number that AddWorkout and TrainingGrid write to, and
// the grid is made with 14 columns to match; moving an entry means changing those numbers too.
constexpr Column kColumns[] = {{"日付", 850},   {"場名", 450},          {"人気", 450},
                               {"着順", 450},   {"場所", 450},          {"ｺｰｽ", 450},
                               {"馬場", 450},   {"ラップタイム", 3000}, {"回った位置(1～9)", 1500},
                               {"脚色", 650},   {"調教矢印", 820},      {"コメント", 2900},
                               {"騎乗者", 650}, {"調教日付", 1000}};

// Writes columns 4 to 13 except 7: the lap times depend on the other workouts of the run, so
// TrainingGrid sets them.
void AddWorkout(grid::CellGrid& g, int row, const Workout& w) {
    // A missing place adds no line at all, while the columns below append even an empty value.
    if (HasValue(w.place)) AppendLine(g.cell(row, 4), Trimmed(w.place));
    AppendLine(g.cell(row, 5), core::TrimOrEmpty(w.course));
    AppendLine(g.cell(row, 6), core::TrimOrEmpty(w.going));
    // Zero and a value that yields no whole number both give an empty text; 3 gives "内ラチから3".
    const int64_t path = core::WholeNumber(w.path).value_or(0);
    AppendLine(g.cell(row, 8),
               path != 0 ? QStringLiteral("内ラチから") + QString::number(path) : QString());
    AppendLine(g.cell(row, 9), core::TrimOrEmpty(w.action));
    AppendLine(g.cell(row, 10), core::TrainingArrowText(w.arrow));
    grid::Cell& note = g.cell(row, 11);
    AppendLine(note, core::TrimOrEmpty(w.note));
    // A non-zero flag adds a further line under the note: 2 puts "調教2番目の併せ " before the joint
    // note.
    const int64_t joint = core::WholeNumber(w.jointFlag).value_or(0);
    if (joint != 0) {
        if (!note.text.isEmpty()) note.text += kLineBreak;
        note.text += QStringLiteral("調教") + QString::number(joint) +
                     QStringLiteral("番目の併せ ") + core::TrimOrEmpty(w.jointNote);
    }
    AppendLine(g.cell(row, 12), Trimmed(w.rider));
    const int64_t date = core::WholeNumber(w.date).value_or(0);
    AppendLine(g.cell(row, 13), date != 0 ? text::format(date, u"####/##/##") : QString());
}

// Reads the table's current row, so it is meaningful only right after a seek that succeeded.
QVariant Field(const char* name) {
    return core::TrainingStateTable->value(QString::fromUtf8(name));
}

}  // namespace

WorkoutLookup TrainingStateWorkouts() {
    return [](int32_t date, int venueCode, int raceNo, int horseNo,
              int number) -> std::optional<Workout> {
        if (!core::TrainingStateTable->seek({date, venueCode, raceNo, horseNo, number}))
            return std::nullopt;
        // The order must follow the members of Workout exactly. They are all QVariant, so two
        // swapped fields would still compile and show up in the wrong columns.
        return Workout{Field("場所"),     Field("コース"),     Field("馬場"),
                       Field("８Ｆ"),     Field("７Ｆ"),       Field("６Ｆ"),
                       Field("５Ｆ"),     Field("４Ｆ"),       Field("３Ｆ"),
                       Field("１Ｆ"),     Field("回った位置"), Field("脚色"),
                       Field("調教矢印"), Field("調教例外"),   Field("調教併せフラグ"),
                       Field("調教併せ"), Field("調教騎乗者"), Field("調教日付")};
    };
}

QString LapText(const Workout& w) {
    QString lap;
    const auto append = [&lap](const QVariant& v, bool dash) {
        if (!HasValue(v)) return;
        lap += import::TrimAllSpaces(v);
        if (dash) lap += u'-';
    };
    // Missing splits are skipped together with their dash; 1F takes none because it ends the text.
    append(w.f8, true);
    append(w.f7, true);
    if (HasValue(w.f6)) {
        const QString six = import::TrimAllSpaces(w.f6);
        // Text in 6F assigns instead of appending, which drops 8F and 7F: with 6F "坂", 4F 52, 3F
        // 38 and 1F 12 the result is "坂 52-38-12".
        if (text::isNumeric(six))
            lap += six + u'-';
        else
            lap = six + u' ';
    }
    append(w.f5, true);
    append(w.f4, true);
    append(w.f3, true);
    append(w.f1, false);
    return lap;
}

grid::CellGrid TrainingGrid(const std::vector<PastRun>& runs,
                            const std::function<int(const QString&)>& venueCode,
                            const WorkoutLookup& workouts) {
    grid::CellGrid g(static_cast<int>(runs.size()) + 1, 14);
    g.setFixedRows(1);
    for (int c = 0; c < 14; ++c) {
        g.setText(0, c, QString::fromUtf8(kColumns[c].heading));
        g.setColWidth(c, kColumns[c].width);
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const PastRun& run = runs[i];
        // Row 0 holds the headings, so run i stands in row i + 1.
        const int row = static_cast<int>(i) + 1;
        g.setRowHeight(row, 570);
        g.setText(row, 0, QString::number(run.date));
        g.setText(row, 1, run.venueName);
        g.setText(row, 2, core::FieldText(run.favourite));
        g.setText(row, 3, core::FieldText(run.finishText));
        std::array<QString, 3> laps;
        for (int k = 1; k <= 3; ++k) {
            const auto w = workouts(run.date, venueCode(run.venueName), run.raceNo, run.horseNo, k);
            // Stops at the first number without a row, so a workout 2 stored without a workout 1
            // is not shown.
            if (!w) break;
            AddWorkout(g, row, *w);
            laps[static_cast<size_t>(k - 1)] = LapText(*w);
            grid::Cell& lapCell = g.cell(row, 7);
            // Rebuilt from the laps known so far after each workout, so the last pass leaves the
            // full text. An empty first lap takes its line break with it, in keeping with the line
            // rule of the other cells.
            lapCell.text = laps[0].isEmpty()
                               ? laps[1] + kLineBreak + laps[2]
                               : laps[0] + kLineBreak + laps[1] + kLineBreak + laps[2];
            lapCell.align = kTopLeft;
        }
    }
    return g;
}

}  // namespace ta::screens::profiles
