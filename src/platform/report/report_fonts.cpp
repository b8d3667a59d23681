#include "platform/report/report_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <mutex>

namespace ta::report {

namespace {
constexpr int kMeasurePixels = 1000;

const QStringList& CandidatesOf(const QString& layoutFamily) {
    for (const FontSubstitute& s : FontSubstitutes())
        if (s.layoutFamily == layoutFamily) return s.installedFamilies;
    return kProportionalFaces;
}
}  // namespace

const std::vector<FontSubstitute>& FontSubstitutes() {
    static const std::vector<FontSubstitute> table = {
        {QStringLiteral("ＭＳ Ｐゴシック"), kProportionalFaces},
        {QStringLiteral("MS PGothic"), kProportionalFaces},
        {QStringLiteral("ＭＳ ゴシック"), kMonospacedFaces},
        {QStringLiteral("MS Gothic"), kMonospacedFaces},
    };
    return table;
}

QString InstalledFamily(const QString& layoutFamily) {
    // Each question to the font database goes through fontconfig, far too slow for every
    // character measured and every text drawn; the installed faces stay while the program runs.
    static std::mutex guard;
    static QHash<QString, QString> resolved;
    const std::lock_guard lock(guard);
    if (const auto it = resolved.constFind(layoutFamily); it != resolved.constEnd()) return *it;
    const QStringList& candidates = CandidatesOf(layoutFamily);
    QString installed = candidates.back();
    for (const QString& family : candidates)
        if (QFontDatabase::hasFamily(family)) {
            installed = family;
            break;
        }
    resolved.insert(layoutFamily, installed);
    return installed;
}

void InstallFaceSubstitutes() {
    for (const FontSubstitute& s : FontSubstitutes())
        QFont::insertSubstitutions(s.layoutFamily, s.installedFamilies);
}

QFont MakeFont(const FontSpec& spec, int pixelSize) {
    QFont f(InstalledFamily(spec.family));
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(spec.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QHash<char32_t, double>& FontMeasure::widthsOf(const FontSpec& font) const {
    // Only a new face inserts into the table of faces, which is when a kept place may move.
    if (!m_lastWidths || m_lastFace.second != font.bold || m_lastFace.first != font.family) {
        m_lastFace = {font.family, font.bold};
        m_lastWidths = &m_emWidths[m_lastFace];
    }
    return *m_lastWidths;
}

double FontMeasure::advanceTwips(QStringView character, const FontSpec& font) const {
    // Keyed by the layout's face and the code point: measuring asks this for every character.
    const bool one = character.size() == 1 ||
                     (character.size() == 2 && QChar::isSurrogate(character[0].unicode()));
    if (!one) {
        const QFontMetricsF fm(MakeFont(font, kMeasurePixels));
        return fm.horizontalAdvance(character.toString()) / kMeasurePixels * font.points * 20.0;
    }
    const char32_t code = character.size() == 1
                              ? char32_t(character[0].unicode())
                              : QChar::surrogateToUcs4(character[0], character[1]);
    auto& widths = widthsOf(font);
    auto it = widths.constFind(code);
    if (it == widths.constEnd()) {
        const QFontMetricsF fm(MakeFont(font, kMeasurePixels));
        it = widths.insert(code, fm.horizontalAdvance(character.toString()) / kMeasurePixels);
    }
    return it.value() * font.points * 20.0;
}

}  // namespace ta::report
