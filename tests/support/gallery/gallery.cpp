/*
 * Collects screens from static registration objects into one list, hands out sorted copies of it,
 * and saves a shown window as a PNG file.
 */
#include "gallery.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace ta::gallery {

namespace {

std::vector<GalleryScreen>& registry() {
    // A function-local static is built on first use, so registrations made during static
    // initialization find it ready whichever source file is initialized first.
    static std::vector<GalleryScreen> screens;
    return screens;
}

}  // namespace

GalleryRegistration::GalleryRegistration(std::vector<GalleryScreen> screens) {
    for (GalleryScreen& screen : screens) registry().push_back(std::move(screen));
}

std::vector<GalleryScreen> RegisteredScreens() {
    std::vector<GalleryScreen> screens = registry();
    std::stable_sort(
        screens.begin(), screens.end(),
        [](const GalleryScreen& a, const GalleryScreen& b) { return a.name < b.name; });
    return screens;
}

QString PictureFolder() {
    const QString folder = QStringLiteral(TA_GALLERY_DIR);
    QDir().mkpath(folder);
    return folder;
}

QString SaveScreenPicture(QWidget& window, const QString& name) {
    QWidget& top = *window.window();
    top.show();
    // A window that is not exposed in time gives the empty path, and no picture is attempted.
    if (!QTest::qWaitForWindowExposed(&top)) return {};
    QApplication::processEvents();
    const QString path = QDir(PictureFolder()).filePath(name + QStringLiteral(".png"));
    return top.grab().save(path, "PNG") ? path : QString();
}

}  // namespace ta::gallery
