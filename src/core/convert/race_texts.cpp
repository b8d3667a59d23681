/*
 * Builds two texts from race fields: the title line of a race and the short class name for a
 * narrow cell. Names reach the title already looked up, while the class text gets its lookups as
 * callables and uses them only when the condition code alone does not decide. Numbers pass through
 * WholeNumber, so a missing one drops out of the line or leads to a fallback.
 */
#include "core/convert/race_texts.h"

#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "platform/text/text.h"

#include <array>

namespace ta::core {
namespace {

// The plain number-to-text of a field, with its leading blank; a missing number gives "".
QString numberText(const QVariant& value) {
    const auto n = WholeNumber(value);
    return n ? text::str(*n) : QString();
}

}  // namespace

QString RaceTitleFromParts(int mode, const RaceTitleParts& p) {
    QString line;
    line.reserve(96);
    // Mode 0 is the full line, with date, venue and race number in front and the number of runners
    // at the end; any other mode gives only the part between.
    if (mode == 0) {
        const auto date = WholeNumber(p.date).value_or(0);
        line += text::format(date, u"####/##/##") + u' ' + p.venueName.toString() +
                numberText(p.raceNo) + QStringLiteral(u"ﾚｰｽ");
    }
    line += p.gradeName.toString();
    line += TrimOrEmpty(p.specialName);
    line += p.raceTypeName.toString();
    line += p.raceSymbolName.toString();
    line += u' ' + p.conditionName.toString() + u' ' + p.weightRuleName.toString() + u' ' +
            p.trackName.toString() + numberText(p.distance) + QStringLiteral(u"ｍ");
    line += u' ' + p.courseUsage;
    if (mode == 0) line += numberText(p.runners) + QStringLiteral(u"頭立");
    return line;
}

QString RaceClassShortText(const QVariant& condition, const QVariant& grade,
                           const CodeName& gradeName, const CodeName& conditionName) {
    // Every earlier run's cell shows one: the classes by number made once.
    static const std::array<QString, 21> kClasses = [] {
        std::array<QString, 21> classes;
        // Classes below 1000 take a full-width first digit and half-width zeros, so 5 gives "５00";
        // from 10 on all digits are half-width, so 16 gives "1600".
        for (int k = 3; k <= 9; ++k)
            classes[size_t(k)] = QString(QChar(char16_t(u'０' + k))) + QStringLiteral("00");
        for (int k = 10; k <= 20; ++k) classes[size_t(k)] = QString::number(k * 100);
        return classes;
    }();
    const auto c = WholeNumber(condition);
    if (!c) return QStringLiteral("???");
    if ((*c >= 3 && *c <= 10) || (*c >= 13 && *c <= 20)) return kClasses[size_t(*c)];
    if (*c == 701) return QStringLiteral(u"新馬");
    if (*c == 702) return QStringLiteral(u"未出");
    if (*c == 703) return QStringLiteral(u"未勝");
    const auto g = WholeNumber(grade);
    if (*c == 999) return g == 5 ? QStringLiteral(u"ＯＰ") : gradeName(grade);
    // With a grade that is missing or 0, the first two characters of the condition's name stand in
    // for the grade's name.
    if (*c >= 1000) return g.value_or(0) != 0 ? gradeName(grade) : conditionName(condition).left(2);
    return QStringLiteral("???");
}

}  // namespace ta::core
