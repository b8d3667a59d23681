#pragma once
// The texts of one runner row of a prediction sheet: names and pedigree, jockey with his
// change arrow, the chosen index, odds, the JRDB figures and the past-run slots with their
// layoff notes, by print format.

#include "analysis/history/runner_history.h"
#include "core/lookup/name_lookups.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace ta::output {

// Index of each earlier run as the past-run texts print it (element k for run k, 1..10).
// The own index is Int(RunTimeIndex / 100); the loader has already added the user's added
// time to it when `loaderAddedTime`, so the flag adds it only where the loader did not. The
// service's index takes the added time with the flag.
std::array<int, analysis::kRunSlots> PastRunIndices(const analysis::RunnerHistorySet& h,
                                                    bool ownIndex, bool applyAddedTime,
                                                    bool loaderAddedTime);

// The summary index as "#00.0" of a tenth rounded half to even (5235 gives 52.4).
QString IndexText(int32_t value);
// The summary field of an index choice, or none for a choice outside the table.
std::optional<QString> IndexFieldOfChoice(const QString& indexChoice);

// Months of a layoff: days / 30 rounded half to even.
int LayoffMonths(int days);
// A layoff note of a print format; empty for a format that has none.
QString LayoffNote(const QString& printFormat, int months);

// The name as printed: narrowed (and cut to 16) when longer than 9 characters or of horse
// symbol 12, 19 or 25.
QString RunnerDisplayName(const QString& name, const QVariant& horseSymbolCode);
// 騎手名: the first six characters, with "(↑)", "(↓)" or "(→)" for a jockey change.
QString JockeyText(const QString& name, int jockeyChange);
// The JRDB codes as printed; none for a code outside their tables.
std::optional<QString> DistanceAptitudeText(const QVariant& code);
std::optional<QString> RiseText(const QVariant& code);
std::optional<QString> TrainingArrowCodeText(const QVariant& code);
QVariant StableRatingText(const QVariant& code);
// A stored number as text without blanks; Null stays Null.
QVariant StoredText(const QVariant& value);

// The earlier run k as one slot of a print format (lookups on the shared cursors).
QString PastRunText(const QString& printFormat, const analysis::RunnerHistorySet& h, int k,
                    int pastIndex);

// 詳細1..10: the slots that get a text, layoff notes included; an empty element is a slot
// not written. `raceDate` is the date of the race printed (the run before run 1).
using PastRunSlots = std::array<std::optional<QString>, 10>;
PastRunSlots FillPastRunSlots(const QString& printFormat, int pastRunCount, int32_t raceDate,
                              const analysis::RunnerHistorySet& h,
                              const std::array<int, analysis::kRunSlots>& indices);

using core::HorseRow;
// The horse's row (core::HorseRowFromCode) and its name as a text into `name`.
HorseRow ReadHorseRow(int32_t horseCode, QString& name);
// 馬名 of the full formats from the horse's 競走馬 row (a missing horse: an empty row, Null
// fields): sire, sex and age / symbol and name / dam and dam's sire.
QString PedigreeText(const HorseRow& horse, const QString& displayName, int32_t raceDate);

}  // namespace ta::output
