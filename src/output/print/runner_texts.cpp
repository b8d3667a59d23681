/*
 * Makes the texts that a prediction sheet prints for one runner from its history, its stored codes
 * and its horse row. PastRunIndices works out one figure per past run, and FillPastRunSlots then
 * walks the runs from the newest back, placing layoff notes and the texts that PastRunText lays
 * out for the print format. The history is read from slot 1, while the print slots count from 0.
 * The other functions turn single codes and names into text, and most of the names come from the
 * lookups in core. Nothing is kept between calls.
 */
#include "output/print/runner_texts.h"
#include "core/context/context.h"

#include "analysis/race_state.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "core/lookup/marks.h"
#include "core/lookup/name_lookups.h"
#include "core/lookup/race_title.h"
#include "output/print/sheet_rules.h"
#include "platform/text/text.h"

#include <cmath>

namespace ta::output {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Digits(int64_t value) {
    return QString::number(value);
}

// Int(x / 100): the next whole number not above the value.
int64_t HundredthsFloor(int32_t value) {
    // 5678 gives 56. Below zero floor differs from integer division: -150 gives -2, not -1.
    return static_cast<int64_t>(std::floor(static_cast<double>(value) / 100.0));
}

QString FirstOfSurface(int track) {
    return core::SurfaceText(track).left(1);
}

QString MonthDay(int32_t ymd) {
    return core::DateFromYmd(ymd).toString(QStringLiteral("MM/dd"));
}

QString Text(const QVariant& v) {
    return core::FieldText(v);
}

// The formats that print past runs; FillPastRunSlots leaves every slot empty for another one.
bool IsOneOfFive(const QString& f) {
    return f == kFormatSimple || f == kFormatStandard || f == kFormatIndexStandard ||
           f == kFormatIndexSimple || f == kFormatSimpleSys;
}

// Codes 1 to 4 print only the abnormality's name after the class and surface. Codes 0 and 5 print
// the full result, and other codes a name cut to two characters with the finish and index. The
// index is always the run's own time index, which is why no pastIndex is passed in.
QString SimpleRun(const analysis::RunnerHistorySet& h, size_t k) {
    QString out = core::RaceClassShortText(h.RunConditionCode[k], h.RunGradeCode[k]) +
                  FirstOfSurface(h.RunTrackCode[k]);
    const int abnormal = h.RunAbnormalityCode[k];
    const QString ownIndex = Digits(HundredthsFloor(h.RunTimeIndex[k]));
    if (abnormal >= 1 && abnormal <= 4) {
        out += u' ' + Text(core::AbnormalityNameFromCode(abnormal));
    } else if (abnormal == 0 || abnormal == 5) {
        out += Digits(h.RunDistance[k]) + u' ' + text::format(h.RunFieldSize[k], u"0#") +
               QStringLiteral("ﾄ") + core::CircledNumber(h.RunPopularity[k]) +
               text::format(h.RunFinishPosition[k], u"0#") + u' ' + ownIndex;
    } else {
        out += Text(core::AbnormalityNameFromCode(abnormal)).left(2) +
               core::CircledNumber(h.RunFinishPosition[k]) + ownIndex;
    }
    return out;
}

// Builds four lines, or three when the abnormality code is 1 to 4: venue and race, then result,
// then jockey and weights, then the rival horse.
QString StandardRun(const analysis::RunnerHistorySet& h, size_t k, int pastIndex) {
    QString line1 = core::VenueShortName(h.RunCourseCode[k]) + MonthDay(h.RunDate[k]) +
                    Text(core::GoingNameFromCode(h.RunGoingCode[k])).left(1) + u' ' +
                    h.RunShortName[k] + text::format(h.RunFieldSize[k], u"0#") +
                    QStringLiteral("頭");
    // Position 0 means that no finish is held, so nothing is printed for it here, and the third
    // line says 未入力.
    if (h.RunFinishPosition[k] != 0)
        line1 += u' ' + text::toWide(text::format(h.RunFinishPosition[k], u"0#"));
    // The margin is held in tenths: 12 prints as 1.2.
    const QString line2 = core::RaceClassShortText(h.RunConditionCode[k], h.RunGradeCode[k]) +
                          FirstOfSurface(h.RunTrackCode[k]) + Digits(h.RunDistance[k]) + u' ' +
                          Digits(h.RunTime[k]) + core::PaceLetter(h.RunPace[k]) +
                          text::format(h.RunMargin[k] / 10.0, u"0.0") +
                          core::CircledNumber(h.RunPopularity[k]) + Digits(h.RunLast3Furlongs[k]);
    // The carried weight loses its fraction and is not rounded: 54.5 prints as 54.
    QString line3 = text::toWide(Text(core::JockeyNameFromCode(h.RunJockeyCode[k]).name).left(2)) +
                    u' ' + Digits(static_cast<int64_t>(std::trunc(h.RunWeightCarried[k]))) + u' ' +
                    Digits(h.RunBodyWeight[k]);
    const int abnormal = h.RunAbnormalityCode[k];
    // Returns before the corners, the index and the rival are added, so these runs have no fourth
    // line.
    if (abnormal >= 1 && abnormal <= 4)
        return line1 + kCrLf + line2 + kCrLf + line3 +
               Text(core::AbnormalityNameFromCode(abnormal));
    // The corner positions are printed only for code 0; any other code that gets this far shows
    // its name in their place.
    if (abnormal == 0) {
        line3 += core::CircledNumber(h.RunCorner1[k]) + core::CircledNumber(h.RunCorner2[k]) +
                 core::CircledNumber(h.RunCorner3[k]) + core::CircledNumber(h.RunCorner4[k]);
    } else {
        line3 += u' ' + Text(core::AbnormalityNameFromCode(abnormal));
    }
    // The index needs a finish position. Without one 未入力 takes its place, whatever pastIndex
    // holds.
    line3 += h.RunFinishPosition[k] != 0 ? u' ' + text::toWide(Digits(pastIndex))
                                         : QStringLiteral("未入力");
    const QString line4 = QStringLiteral("　") +
                          text::toNarrow(Text(core::HorseNameAloneFromCode(h.RunRivalCode[k])));
    return line1 + kCrLf + line2 + kCrLf + line3 + kCrLf + line4;
}

// Puts venue and date, going, surface with distance, and index on four lines. The index is a whole
// number but is shown with one decimal, so 56 reads 56.0.
QString IndexStandardRun(const analysis::RunnerHistorySet& h, size_t k, int pastIndex) {
    return core::VenueShortName(h.RunCourseCode[k]) + MonthDay(h.RunDate[k]) + kCrLf +
           Text(core::GoingNameFromCode(h.RunGoingCode[k])) + kCrLf +
           FirstOfSurface(h.RunTrackCode[k]) + Digits(h.RunDistance[k]) + kCrLf + u' ' +
           text::toWide(analysis::FitTextWidth(1, text::format(pastIndex, u"##0.0"), 5, 0));
}

QString IndexSimpleRun(const analysis::RunnerHistorySet& h, size_t k, int pastIndex) {
    return FirstOfSurface(h.RunTrackCode[k]) +
           text::toWide(analysis::FitTextWidth(1, text::format(pastIndex, u"##0"), 3, 0));
}

}  // namespace

std::array<int, analysis::kRunSlots> PastRunIndices(const analysis::RunnerHistorySet& h,
                                                    bool ownIndex, bool applyAddedTime,
                                                    bool loaderAddedTime) {
    // Slot 0 stays 0, because the runs start at 1; the result can be indexed with the same k as
    // the history.
    std::array<int, analysis::kRunSlots> out{};
    for (size_t k = 1; k < out.size(); ++k) {
        // The own index gets the added time here only if the loader has not already put it in, so
        // that it is not counted twice. The record index gets it whenever applyAddedTime is on.
        const bool addHere = applyAddedTime && (!ownIndex || !loaderAddedTime);
        // The lookup is made only when its result is used.
        const int added = addHere ? core::AddedTimeFromRunnerKey(h.RunDate[k], h.RunCourseCode[k],
                                                                 h.RunRaceNo[k], h.RunHorseNo[k])
                                  : 0;
        // The two sources differ in scale: the time index is in hundredths and the record index is
        // taken as it is. A time index of 5678 with an added time of 3 gives 56 + 3 = 59.
        const int64_t base = ownIndex ? HundredthsFloor(h.RunTimeIndex[k]) : h.RunRecordIndex[k];
        out[k] = static_cast<int>(base + added);
    }
    return out;
}

QString IndexText(int32_t value) {
    // Rounds hundredths to tenths, halves to the even neighbour: 5678 becomes 568 and prints 56.8,
    // while 5625 becomes 562 and prints 56.2.
    const int64_t tenths = text::roundHalfEven(value / 10.0);
    return text::format(static_cast<double>(tenths) / 10.0, u"#00.0");
}

// The shown choice and the field often differ in name, as with 穴係数 and 穴指数, so the choice cannot
// serve as the field name. A text outside the list gives nullopt.
std::optional<QString> IndexFieldOfChoice(const QString& indexChoice) {
    if (indexChoice == u"総合指数") return QStringLiteral("本紙指数");
    if (indexChoice == u"展開指数") return QStringLiteral("展開指数");
    if (indexChoice == u"人気指数") return QStringLiteral("人気指数");
    if (indexChoice == u"穴係数") return QStringLiteral("穴指数");
    if (indexChoice == u"タイム指数") return QStringLiteral("調整指数");
    return std::nullopt;
}

int LayoffMonths(int days) {
    // Months of 30 days, halves to the even neighbour: 85 days give 3, 105 give 4, and 135 (4.5)
    // also give 4.
    return static_cast<int>(text::roundHalfEven(days / 30.0));
}

// The breaks and blanks are part of each layout and place the note within its cell. A format
// without a note gives an empty text.
QString LayoffNote(const QString& printFormat, int months) {
    const QString withSign = u' ' + Digits(months);
    if (printFormat == kFormatSimple)
        return QStringLiteral("   ") + Digits(months) + QStringLiteral("ｹ月休養");
    if (printFormat == kFormatStandard)
        return QStringLiteral("　\r\n　　　　　") + withSign + QStringLiteral("ｹ月休養");
    if (printFormat == kFormatIndexStandard)
        return QStringLiteral("　\r\n　") + withSign + QStringLiteral("ｹ月休");
    if (printFormat == kFormatIndexSimple || printFormat == kFormatSimpleSys)
        return Digits(months) + QStringLiteral("ｹ月休");
    return {};
}

QString RunnerDisplayName(const QString& name, const QVariant& horseSymbolCode) {
    const auto symbol = core::WholeNumber(horseSymbolCode);
    const bool special = symbol && (*symbol == 12 || *symbol == 19 || *symbol == 25);
    // A name of up to nine characters stays as it is unless its symbol code is one of the three;
    // otherwise it is narrowed first and then cut, so the 16 counts narrowed characters. A code
    // that is no whole number is not special.
    if (name.size() <= 9 && !special) return name;
    return text::toNarrow(name).left(16);
}

QString JockeyText(const QString& name, int jockeyChange) {
    QString out = name.left(6);
    if (jockeyChange == 0) return out;
    // Any change code other than 0, 1 and 2 gets the level arrow.
    const char16_t* arrow = jockeyChange == 1 ? u"↑" : jockeyChange == 2 ? u"↓" : u"→";
    return out + u'(' + QString::fromUtf16(arrow) + u')';
}

std::optional<QString> DistanceAptitudeText(const QVariant& code) {
    static const char16_t* kTexts[] = {u"短", u"中", u"長", u"哩"};
    const auto c = core::WholeNumber(code);
    // The codes start at 1 and the table at 0, so the range test must precede the lookup: 3 reads
    // entry 2, 長.
    if (!c || *c < 1 || *c > 4) return std::nullopt;
    return QString::fromUtf16(kTexts[*c - 1]);
}

std::optional<QString> RiseText(const QVariant& code) {
    // The single letters carry a leading blank, so every text is two characters long.
    static const char16_t* kTexts[] = {u"AA", u" A", u" B", u" C", u" D"};
    const auto c = core::WholeNumber(code);
    if (!c || *c < 1 || *c > 5) return std::nullopt;
    return QString::fromUtf16(kTexts[*c - 1]);
}

std::optional<QString> TrainingArrowCodeText(const QVariant& code) {
    static const char16_t* kTexts[] = {u"デキ抜群", u"上昇", u"平行線", u"やや下降気味",
                                       u"デキ落ち"};
    const auto c = core::WholeNumber(code);
    if (!c || *c < 1 || *c > 5) return std::nullopt;
    return QString::fromUtf16(kTexts[*c - 1]);
}

QVariant StableRatingText(const QVariant& code) {
    static const char16_t* kTexts[] = {u"超強気", u"強気", u"現状維持", u"弱気"};
    const auto c = core::WholeNumber(code);
    // Unlike the code texts above, an unknown code is not dropped but passed on as its stored
    // text, and a null stays null.
    if (!c || *c < 1 || *c > 4) return StoredText(code);
    return QString::fromUtf16(kTexts[*c - 1]);
}

QVariant StoredText(const QVariant& value) {
    // Null stays a null value and does not become an empty text.
    if (value.isNull()) return {};
    // Float and Double are handled separately, so that a float is not widened to double first and
    // written with digits it never had.
    if (value.typeId() == QMetaType::Float) return text::str(value.toFloat()).trimmed();
    if (value.typeId() == QMetaType::Double) return text::str(value.toDouble()).trimmed();
    return value.toString();
}

// The caller supplies a k that is valid in the history, as no bound is tested here. The simple
// format takes no pastIndex, and an unknown format gives an empty text.
QString PastRunText(const QString& printFormat, const analysis::RunnerHistorySet& h, int k,
                    int pastIndex) {
    const auto slot = static_cast<size_t>(k);
    if (printFormat == kFormatSimple) return SimpleRun(h, slot);
    if (printFormat == kFormatStandard) return StandardRun(h, slot, pastIndex);
    if (printFormat == kFormatIndexStandard) return IndexStandardRun(h, slot, pastIndex);
    if (printFormat == kFormatIndexSimple || printFormat == kFormatSimpleSys)
        return IndexSimpleRun(h, slot, pastIndex);
    return {};
}

PastRunSlots FillPastRunSlots(const QString& printFormat, int pastRunCount, int32_t raceDate,
                              const analysis::RunnerHistorySet& h,
                              const std::array<int, analysis::kRunSlots>& indices) {
    PastRunSlots pastSlots;
    if (!IsOneOfFive(printFormat)) return pastSlots;
    const bool simple = printFormat == kFormatSimple;
    const int count = std::min(pastRunCount, 10);
    const int noteLimit = simple || printFormat == kFormatStandard ? count + 1 : 10;
    int n = 1;
    // k counts runs and n counts print slots. They advance together, but a layoff note moves n one
    // further, so each note leaves room for one run fewer.
    for (int k = 1; n <= count && k <= analysis::kMaxEarlierRuns; ++k, ++n) {
        const auto run = static_cast<size_t>(k);
        // Skipping a run still advances n, so its slot stays empty and the later runs keep their
        // places.
        if (h.RunCourseCode[run] == 0) continue;
        if (!simple && h.RunDate[run] == 0) continue;
        // The gap is measured to the next newer run, and for the newest run to the race being
        // printed.
        const int32_t newer = k == 1 ? raceDate : h.RunDate[run - 1];
        const int days =
            static_cast<int>(core::DateFromYmd(h.RunDate[run]).daysTo(core::DateFromYmd(newer)));
        // The simple format does not skip runs without a date above, so both dates are tested
        // here; a missing one would otherwise count as a long layoff.
        const bool noted =
            days >= 85 && (!simple || (h.RunDate[run] > 19010101 && newer > 19010101));
        if (noted) {
            if (n >= 1 && n <= 10)
                pastSlots[static_cast<size_t>(n - 1)] = LayoffNote(printFormat, LayoffMonths(days));
            // The note stands before the run it follows in time. With a gap of 121 days before the
            // race, slot 1 gets a note of 4 months, run 1 goes to slot 2 and run 2 to slot 3.
            ++n;
            // A note in the tenth slot leaves no place for its run, so the walk ends there and
            // never writes past the last slot.
            if (n > noteLimit || n > 10) break;
        }
        pastSlots[static_cast<size_t>(n - 1)] = PastRunText(printFormat, h, k, indices[run]);
    }
    return pastSlots;
}

QString PedigreeText(const HorseRow& horse, const QString& displayName, int32_t raceDate) {
    const auto sire = core::WholeNumber(horse.sireCode);
    // Without a horse row or a usable sire code, or with code 1, only the name is printed. The
    // blank first line keeps it on the second line, where the full text has it too.
    if (!horse.found || !sire || *sire == 1) return QStringLiteral("　\r\n ") + displayName + kCrLf;
    // The age is worked out from the two years alone, so the day of birth within the year makes no
    // difference.
    const int64_t age = core::HorseAgeInYear(core::YearFromYmd(horse.birthDate.toInt()).toInt(),
                                             core::YearFromYmd(raceDate).toInt());
    const QString line1 = text::toNarrow(Text(core::SireNameFromCode(horse.sireCode))) + u' ' +
                          Text(core::SexNameFromCode(horse.sexCode)) + Digits(age);
    const QString line2 = Text(core::HorseSymbolNameFromCode(horse.symbolCode)) + displayName;
    // The dam's sire is looked up among the sires, like the sire itself, and only the dam has a
    // lookup of her own.
    const QString line3 = text::toNarrow(Text(core::DamNameFromCode(horse.damCode))) + u' ' +
                          text::toNarrow(Text(core::SireNameFromCode(horse.damSireCode)));
    return line1 + kCrLf + line2 + kCrLf + line3;
}

HorseRow ReadHorseRow(int32_t horseCode, QString& name) {
    HorseRow horse = core::HorseRowFromCode(horseCode);
    // The name is overwritten on every call, even when no row was found; horse.found tells the two
    // cases apart.
    name = core::FieldText(horse.name);
    return horse;
}

}  // namespace ta::output
