// The output screen in the gallery, one picture per tab, on the generated month.
#include "gallery.h"

#include "core/context/context.h"
#include "output/print/windows/y_print.h"

#include <QTabWidget>

namespace {

using namespace ta;

// A child window is pictured on its own, at the size it has in the main window.
gallery::GalleryScreen outputScreen(const QString& name, int tab) {
    return {name, [tab](ui::Messages& m, QWidget&) -> QWidget* {
                auto* screen = new output::y_print(m, *core::SystemDb, *core::RaceDb);
                screen->setAttribute(Qt::WA_DeleteOnClose);
                screen->SSTab1()->setCurrentIndex(tab);
                return screen;
            }};
}

const gallery::GalleryRegistration kOutputScreens{{
    outputScreen(QStringLiteral("y_print"), 0),
    outputScreen(QStringLiteral("y_print_tab1"), 1),
    outputScreen(QStringLiteral("y_print_tab2"), 2),
}};

}  // namespace
