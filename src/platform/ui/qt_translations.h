#pragma once
// Qt's own texts (file dialogs, standard buttons, edit pop-ups) in the program's language.

class QCoreApplication;

namespace ta::ui {

// Installs Qt's Japanese translations from the Qt installation on `app`; false when they
// are not installed (Qt's texts then stay English).
bool LoadQtTranslations(QCoreApplication& app);

}  // namespace ta::ui
