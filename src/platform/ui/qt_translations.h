#pragma once
// Qt's own texts (file dialogs, standard buttons, edit pop-ups) in the program's language.

class QCoreApplication;

namespace ta::ui {

// Installs Qt's Japanese translations from the Qt installation on `app`; false when they
// are not installed (Qt's texts then stay English).
bool LoadQtTranslations(QCoreApplication& app);

// The program's language for Qt's own texts and formats, set once at start-up: the Japanese
// locale as the default (the dates, sizes and file types Qt shows) and Qt's translations;
// false when the translations are not installed.
bool UseJapanese(QCoreApplication& app);

}  // namespace ta::ui
