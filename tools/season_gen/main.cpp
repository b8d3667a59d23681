// season_gen --days N --seed S --out DIR [--first yyyymmdd]: writes a synthetic racing season
// as the service's archives into DIR, ready for データ読込.

#include "season_archives.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ta::season::SeasonOptions options;
    QString out;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        bool ok = true;
        if (args[i] == u"--days")
            options.days = args[i + 1].toInt(&ok);
        else if (args[i] == u"--seed")
            options.seed = args[i + 1].toUInt(&ok);
        else if (args[i] == u"--first")
            options.firstDate = args[i + 1].toInt(&ok);
        else if (args[i] == u"--out")
            out = args[i + 1];
        else
            ok = false;
        if (!ok) break;
    }
    if (out.isEmpty() || options.days <= 0 || args.size() % 2 == 0) {
        std::fprintf(stderr, "usage: season_gen --days N --seed S --out DIR [--first yyyymmdd]\n");
        return 2;
    }
    try {
        const ta::season::Season season = ta::season::GenerateSeason(options);
        const QStringList names = ta::season::WriteSeasonArchives(season, out);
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
