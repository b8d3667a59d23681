#pragma once
// A child window opened as the gallery opens it, for the tests of child windows in the main
// window's area.

#include "gallery.h"

#include "core/windows/MDI_MAIN.h"

#include <QCoreApplication>
#include <QString>
#include <QTest>

namespace ta::test {

// The window the gallery opens; a list it opens through the main window's menu is found on
// the area.
inline QWidget* OpenGalleryWindow(const QString& name, ui::Messages& messages,
                                  core::windows::MDI_MAIN& main) {
    for (const gallery::GalleryScreen& screen : gallery::RegisteredScreens()) {
        if (screen.name != name) continue;
        QWidget* window = screen.open(messages, main);
        return window != &main ? window : main.children().find(name);
    }
    return nullptr;
}

// Shows the window the gallery opened (its frame, offscreen) and lets it settle; false when
// the frame was not exposed.
inline bool ShowSettled(QWidget& window) {
    QWidget* top = window.window();
    top->show();
    if (!QTest::qWaitForWindowExposed(top)) return false;
    QCoreApplication::processEvents();
    return true;
}

}  // namespace ta::test
