#pragma once
// A child window opened as the gallery opens it, for the tests of child windows in the main
// window's area.

#include "gallery.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/ui/scripted_messages.h"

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

// Opens every screen as the gallery does, each in a main window of its own, shows it (its
// frame, offscreen), lets it settle and hands it to `visit`; false when a frame was not
// exposed.
template <class Visit>
bool VisitShownScreens(Visit visit) {
    for (const gallery::GalleryScreen& screen : gallery::RegisteredScreens()) {
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        QWidget* window = screen.open(messages, main);
        if (!window) continue;
        QWidget* top = window->window();
        top->show();
        if (!QTest::qWaitForWindowExposed(top)) return false;
        QCoreApplication::processEvents();
        visit(*window);
        if (window != &main) window->close();
    }
    return true;
}

}  // namespace ta::test
