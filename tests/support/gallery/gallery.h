#pragma once
// Pictures of screens for people to look at: a screen opened offscreen on a data folder and
// saved as <build>/screens/<name>.png. Each area adds its screens from a file of its own,
// tests/gallery/screens_<area>.cpp holding a static GalleryRegistration, with the libraries
// it needs in tests/gallery/screens_<area>.cmake (appended to TA_GALLERY_LIBS).

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace ta::ui {
class Messages;
}

namespace ta::gallery {

// Opens one screen, given the messages it must use and the main window as its frame; returns
// the window to picture (shown by the gallery), or null when it could not open.
struct GalleryScreen {
    QString name;
    std::function<QWidget*(ui::Messages& messages, QWidget& mainWindow)> open;
};

// Every screen registered so far, in the order of their names.
std::vector<GalleryScreen> RegisteredScreens();
struct GalleryRegistration {
    explicit GalleryRegistration(std::vector<GalleryScreen> screens);
};

// The folder the pictures go to (made when missing).
QString PictureFolder();
// Shows the window offscreen, lets it settle and writes its picture; the file's path, or an
// empty text when it could not be written.
QString SaveScreenPicture(QWidget& window, const QString& name);

}  // namespace ta::gallery
