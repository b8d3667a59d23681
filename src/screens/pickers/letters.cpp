/*
 * Builds the first-letter menus from one table of kana rows, with a submenu for each row and an
 * entry for each sound. The person menus caption the entries in hiragana and the katakana menus in
 * full-width katakana, but both take the letter for the filter from the katakana column. The
 * sounds outside the table are added last, in a menu without a control name. The Latin entries
 * need no table and are computed from the character codes.
 */
#include "screens/pickers/letters.h"

#include "platform/text/text.h"

namespace ta::screens::pickers {
namespace {

// The columns run in parallel: the character at one position in either string belongs to the name
// at the same position. The names are indexed without a check, so a row needs at least as many
// names as characters.
struct KanaRow {
    const char* control;
    const char16_t* hiragana;  // the row's sounds in hiragana
    const char16_t* katakana;  // the same sounds in full-width katakana
    std::vector<const char*> names;
};

// The rows as the menus list them; the names are the romanised sounds of the entries.
const std::vector<KanaRow>& Rows() {
    // Built on the first call and shared by the later ones.
    static const std::vector<KanaRow> rows = {
        {"agyou", u"あいうえお", u"アイウエオ", {"a", "i", "u", "e", "o"}},
        {"kagyou", u"かきくけこ", u"カキクケコ", {"ka", "ki", "ku", "ke", "ko"}},
        {"sagyou", u"さしすせそ", u"サシスセソ", {"sa", "si", "SU", "se", "so"}},
        {"tagyou", u"たちつてと", u"タチツテト", {"ta", "ti", "tu", "te", "to"}},
        {"nagyou", u"なにぬねの", u"ナニヌネノ", {"na", "ni", "nu", "ne", "no"}},
        {"hagyou", u"はひふへほ", u"ハヒフヘホ", {"ha", "hi", "fu", "he", "ho"}},
        {"magyou", u"まみむめも", u"マミムメモ", {"ma", "mi", "mu", "me", "mo"}},
        {"yagyou", u"やゆよ", u"ヤユヨ", {"ya", "yu", "yo"}},
        {"ragyou", u"らりるれろ", u"ラリルレロ", {"ra", "ri", "ru", "re", "ro"}},
    };
    return rows;
}

QString Narrow(QChar wide) {
    return text::toNarrow(QString(wide));
}

}  // namespace

// For the さ row of a jockey menu, position 2 gives the name "SU", the caption す and the letter ｽ;
// a trainer menu differs only in the name "su". The submenu itself is captioned with the first
// sound, さ.
std::vector<LetterMenu> PersonLetterMenus(PersonKind kind) {
    std::vector<LetterMenu> menus;
    for (const KanaRow& row : Rows()) {
        const QString hira = QString::fromUtf16(row.hiragana);
        const QString kata = QString::fromUtf16(row.katakana);
        LetterMenu menu{QString::fromLatin1(row.control), hira.left(1), {}};
        // Runs over the characters actually in the row, so the や row yields three entries.
        for (int i = 0; i < hira.size(); ++i) {
            QString name = QString::fromLatin1(row.names[size_t(i)]);
            if (kind == PersonKind::Trainer && name == QLatin1String("SU"))
                name = QStringLiteral("su");
            menu.entries.push_back({name, hira.mid(i, 1), Narrow(kata[i])});
        }
        menus.push_back(std::move(menu));
    }
    menus.push_back({QString(),
                     QString(),
                     {{QStringLiteral("wa"), QStringLiteral("わ"), QStringLiteral("ﾜ")}}});
    return menus;
}

std::vector<LetterMenu> KatakanaLetterMenus() {
    std::vector<LetterMenu> menus;
    for (const KanaRow& row : Rows()) {
        const QString kata = QString::fromUtf16(row.katakana);
        LetterMenu menu{QString::fromLatin1(row.control), kata.left(1), {}};
        // Lower case throughout, so the table's "SU" comes out as "su" here.
        for (int i = 0; i < kata.size(); ++i)
            menu.entries.push_back({QString::fromLatin1(row.names[size_t(i)]).toLower(),
                                    kata.mid(i, 1), Narrow(kata[i])});
        menus.push_back(std::move(menu));
    }
    menus.push_back({QString(),
                     QString(),
                     {{QStringLiteral("wa"), QStringLiteral("ワ"), QStringLiteral("ﾜ")},
                      {QStringLiteral("wo"), QStringLiteral("ヲ"), QStringLiteral("ｦ")},
                      {QStringLiteral("nn"), QStringLiteral("ン"), QStringLiteral("ﾝ")}}});
    return menus;
}

std::vector<LetterEntry> LatinLetterEntries() {
    std::vector<LetterEntry> entries;
    // The full-width capitals follow each other from 0xFF21 just as the ASCII ones do from 'A': C
    // is 2 further on and gets 0xFF23, Ｃ. Its entry is named "latin_C" and hands over the plain C.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString ascii(QChar::fromLatin1(c));
        // The captions are full-width, except I and O, which the menu shows half-width.
        const QString caption =
            (c == 'I' || c == 'O') ? ascii : QString(QChar(char16_t(0xFF21 + (c - 'A'))));
        entries.push_back({QStringLiteral("latin_") + ascii, caption, ascii});
    }
    return entries;
}

}  // namespace ta::screens::pickers
