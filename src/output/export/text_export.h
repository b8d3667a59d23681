#pragma once
// テキスト出力: the selected central, analysed races as one text file of race blocks (header
// record, heading, detail records, buying lines, blank lines, rule), delimited or fixed-width.
// Races are chosen (the share filter included) before the save dialog, and the file is
// written in one go, so a file is never opened for nothing nor left half written.

#include "output/export/code_names.h"
#include "output/export/save_sequence.h"
#include "output/export/text_records.h"
#include "output/print/output_options.h"
#include "output/print/race_selection.h"
#include "output/print/summary_values.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

// What the command reads of the screen besides the race condition.
struct TextExportSettings {
    TextLayout layout;
    QString heading;             // MIDASI
    bool buyingLines = false;    // SYS
    bool rule = false;           // SEN
    QString ruleLength;          // KUGIRI_SUU
    QString blankLines;          // KAIGYOU
    QString firstStartShare;     // TAISYOU
    bool byVenueAndRace = true;  // S_JYOU rather than S_JIKOKU
};

TextExportSettings TextSettingsFromOptions(const OutputOptions& options, bool byVenueAndRace,
                                           uint8_t systemKind);

// The boxes' numbers: nullopt when they are usable, else what to tell the user.
std::optional<Refusal> CheckTextCounts(const TextExportSettings& settings);

// A race the query selected, by its key.
struct RaceKey {
    int32_t date = 0;
    int venue = 0;
    int raceNo = 0;
};

// The central races of the condition whose analysis is finished (flag 1 to 6 or 155), in
// the chosen order, that pass the share filter (対象区分1 at most the share box).
std::vector<RaceKey> SelectTextRaces(db::Database& raceDb, const SqlCondition& condition,
                                     const TextExportSettings& settings);

// What an export keeps from race to race: the code tables' names and the summary row's reads
// of the indices. The mark ranks' rates are kept by the run's PassMemo.
struct TextRunMemo {
    CodeNames names;
    SummaryFields summary{{QStringLiteral("調整指数"), QStringLiteral("人気指数"),
                           QStringLiteral("本紙指数"), QStringLiteral("穴指数"),
                           QStringLiteral("展開指数")}};
};

// The lines of one race block, read through the shared cursors and the history loader.
QStringList RaceTextLines(const RaceKey& race, const TextExportSettings& settings,
                          ui::Messages& messages, TextRunMemo& memo);
QStringList RaceTextLines(const RaceKey& race, const TextExportSettings& settings,
                          ui::Messages& messages);
// The same lines in CP932, each ended by CR LF, at the end of `out`: as the file takes them.
void AppendRaceText(RecordBytes& out, const RaceKey& race, const TextExportSettings& settings,
                    ui::Messages& messages, TextRunMemo& memo);

struct TextExportOutcome {
    std::optional<Refusal> refusal;         // to show; none when written or the user stopped
    std::optional<QString> rememberedName;  // the chosen file's name, once a path was chosen
};

// The whole command after the screen's own checks and selection (画面チェック, 日付抽出).
TextExportOutcome ExportRaceText(db::Database& raceDb, const SqlCondition& condition,
                                 const TextExportSettings& settings, const QString& proposedName,
                                 SaveQuestions& questions, ui::Messages& messages);

}  // namespace ta::output
