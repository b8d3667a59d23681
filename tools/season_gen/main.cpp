// season_gen --days N --seed S --out DIR [--first yyyymmdd | --until yyyymmdd|today]
//            [--pat DIR [--pat-mode 1|2]] [--data DIR]:
// writes a synthetic racing season as the service's archives into DIR, ready for データ読込,
// and the PAT odds files of its last race days into the PAT folder (quinella files in the
// record of PATの使用 1, or of 2). --until ends the N days on that date instead of starting
// them on --first (from the Saturday before). --data makes that data folder's databases
// with the stake rows that come with them.

#include "pat_files.h"
#include "season_archives.h"
#include "stake_table.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ta::season::SeasonOptions options;
    QString out, pat, data;
    int patMode = 1;
    int32_t until = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        bool ok = true;
        if (args[i] == u"--days")
            options.days = args[i + 1].toInt(&ok);
        else if (args[i] == u"--seed")
            options.seed = args[i + 1].toUInt(&ok);
        else if (args[i] == u"--first")
            options.firstDate = args[i + 1].toInt(&ok);
        else if (args[i] == u"--until")
            until = args[i + 1] == u"today" ? QDate::currentDate().toString(u"yyyyMMdd").toInt()
                                            : args[i + 1].toInt(&ok);
        else if (args[i] == u"--out")
            out = args[i + 1];
        else if (args[i] == u"--pat")
            pat = args[i + 1];
        else if (args[i] == u"--data")
            data = args[i + 1];
        else if (args[i] == u"--pat-mode")
            patMode = args[i + 1].toInt(&ok);
        else
            ok = false;
        if (!ok) break;
    }
    if (out.isEmpty() || options.days <= 0 || args.size() % 2 == 0 ||
        (patMode != 1 && patMode != 2)) {
        std::fprintf(stderr,
                     "usage: season_gen --days N --seed S --out DIR "
                     "[--first yyyymmdd | --until yyyymmdd|today] [--pat DIR [--pat-mode 1|2]] "
                     "[--data DIR]\n");
        return 2;
    }
    if (until != 0) options = ta::season::SeasonEndingOn(until, options.days, options.seed);
    try {
        const ta::season::Season season = ta::season::GenerateSeason(options);
        const QStringList names = ta::season::WriteSeasonArchives(season, out);
        if (!pat.isEmpty()) {
            const QStringList files = ta::season::WritePatFiles(season, pat, patMode == 2);
            std::printf("%lld PAT odds files in %s\n", static_cast<long long>(files.size()),
                        qPrintable(pat));
        }
        if (!data.isEmpty())
            std::printf("%d stake rows in %s\n", ta::season::WriteStakeTable(data),
                        qPrintable(data));
        std::printf("%zu race days, %d races, %lld runners, %lld horses: %lld archives in %s\n",
                    season.days.size(), season.races(), static_cast<long long>(season.runners()),
                    static_cast<long long>(season.horses.size()),
                    static_cast<long long>(names.size()), qPrintable(out));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "season_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
