#pragma once
// Pictures of screens for people to look at: a screen opened offscreen on a data folder and
// saved as <build>/screens/<name>.png. A screen joins the gallery with one line in its list.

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

// The folder the pictures go to (made when missing).
QString PictureFolder();
// Shows the window offscreen, lets it settle and writes its picture; the file's path, or an
// empty text when it could not be written.
QString SaveScreenPicture(QWidget& window, const QString& name);

}  // namespace ta::gallery
