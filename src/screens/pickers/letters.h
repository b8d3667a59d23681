#pragma once
// The first-letter menus of the name lists and pickers: each entry's control name, caption
// and the half-width letter it hands to the list's filter.

#include <QString>
#include <vector>

namespace ta::screens::pickers {

struct LetterEntry {
    QString control;  // objectName of the menu entry
    QString caption;
    QString letter;  // half-width katakana or ASCII capital
};

struct LetterMenu {
    QString control;  // empty: the entries stand in the parent menu itself
    QString caption;
    std::vector<LetterEntry> entries;
};

// Whose list the menu belongs to; the two spell one entry name differently.
enum class PersonKind { Jockey, Trainer };

// The 44 kana entries of the jockey and trainer lists (no ﾝ, no ｦ), in their nine submenus
// and the lone "わ".
std::vector<LetterMenu> PersonLetterMenus(PersonKind kind);
// The katakana menu of the sire and dam pickers: nine submenus and ワ, ヲ, ン of its own.
std::vector<LetterMenu> KatakanaLetterMenus();
// The Latin menu of the sire and dam pickers: Ａ to Ｚ handing over A to Z.
std::vector<LetterEntry> LatinLetterEntries();

}  // namespace ta::screens::pickers
