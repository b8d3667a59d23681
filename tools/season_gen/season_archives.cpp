/*
 * Gathers the generated data files of a season into in-memory LHA archives and writes them to a
 * folder. The builders for a day collect (name, bytes) pairs from the record generators, add the
 * optional members that the day calls for, and pass the list to Make, which packs it in list
 * order. WriteSeasonArchives drives them in sequence and returns the names in the order written,
 * which is the order to import them in.
 */
#include "season_archives.h"

#include "jrdb_files.h"
#include "maker_files.h"
#include "season_files.h"
#include "time_files.h"

#include "lha_writer.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace ta::season {
namespace {

// The date is padded with zeros to eight digits, so the maker's date 0 gives a name as long as a
// real date does and sorts ahead of it.
QString Dated(int32_t date, int part) {
    return QStringLiteral("QRV_%1_%2.lzh").arg(date, 8, 10, QChar(u'0')).arg(part);
}

Archive Make(const QString& name, const std::vector<std::pair<QString, QByteArray>>& files) {
    std::vector<test::LhaEntry> entries;
    for (const auto& [file, data] : files) entries.push_back(test::lhaEntry(file, data));
    return {name, test::makeLh0Archive(entries)};
}

}  // namespace

QString MakerArchiveName() {
    return Dated(0, 0);
}
QString CardArchiveName(int32_t date) {
    return Dated(date, 1);
}
QString ResultArchiveName(int32_t date) {
    return Dated(date, 2);
}

Archive MakerArchive() {
    return Make(MakerArchiveName(), MakerFiles());
}

Archive CardArchive(const Season& season, size_t day) {
    // Throws std::out_of_range when `day` is past the last race day.
    const RaceDay& d = season.days.at(day);
    std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("QRV_DEN1.QD2"), CardRaceFile(d)},
        {QStringLiteral("QRV_DEN2.QD2"), CardRunnerFile(season, d)},
        {QStringLiteral("QRV_ODS.QD2"), OddsFile(d, false)}};
    // A day without new horses gets no member at all rather than an empty one.
    if (!d.newHorses.empty())
        files.push_back({QStringLiteral("QRV_UMA.QD2"), HorseFile(season, d.newHorses)});
    // Both masters cover the people of the whole season, so the first card archive is enough.
    if (day == 0) {
        files.push_back({QStringLiteral("QRV_KIS.QD2"), JockeyFile(season)});
        files.push_back({QStringLiteral("QRV_KYU.QD2"), TrainerFile(season)});
    }
    // The same flag must go to the name and to the contents, or the file would not be what its
    // name says.
    const bool kyc = JrdbDayIsKyc(day);
    files.push_back({JrdbFileName(d.date, kyc), JrdbIndexFile(season, d, kyc)});
    return Make(CardArchiveName(d.date), files);
}

Archive ResultArchive(const Season& season, size_t day) {
    const RaceDay& d = season.days.at(day);
    std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("QRV_SEI1.QD2"), ResultRaceFile(d)},
        {QStringLiteral("QRV_SEI2.QD2"), ResultRunnerFile(season, d)},
        {QStringLiteral("QRV_KOD.QD2"), OddsFile(d, true)}};
    const std::vector<AddedTime> added = AddedTimesOf(season, d);
    if (!added.empty()) files.push_back({QStringLiteral("FUKA.DAT"), AddedTimeFile(added)});
    if (DayHasStandardTimes(day))
        files.push_back({QStringLiteral("TIME.DAT"), StandardTimeFile(StandardTimesOf(d))});
    return Make(ResultArchiveName(d.date), files);
}

void WriteFileInto(const QString& folder, const QString& name, const QByteArray& bytes) {
    if (!QDir().mkpath(folder)) throw std::runtime_error(("cannot make " + folder).toStdString());
    QFile file(QDir(folder).filePath(name));
    // A short write counts as a failure too: write() returns the bytes taken, or -1.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + file.fileName()).toStdString());
}

QStringList WriteSeasonArchives(const Season& season, const QString& folder) {
    if (!QDir().mkpath(folder)) throw std::runtime_error(("cannot make " + folder).toStdString());
    QStringList names;
    // A name is listed once its file is written; after a throw the earlier archives stay in the
    // folder.
    const auto write = [&](const Archive& a) {
        WriteFileInto(folder, a.name, a.bytes);
        names << a.name;
    };
    write(MakerArchive());
    for (size_t day = 0; day < season.days.size(); ++day) {
        write(CardArchive(season, day));
        write(ResultArchive(season, day));
    }
    return names;
}

}  // namespace ta::season
