#include "gallery.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace ta::gallery {

QString PictureFolder() {
    const QString folder = QStringLiteral(TA_GALLERY_DIR);
    QDir().mkpath(folder);
    return folder;
}

QString SaveScreenPicture(QWidget& window, const QString& name) {
    QWidget& top = *window.window();
    top.show();
    if (!QTest::qWaitForWindowExposed(&top)) return {};
    QApplication::processEvents();
    const QString path = QDir(PictureFolder()).filePath(name + QStringLiteral(".png"));
    return top.grab().save(path, "PNG") ? path : QString();
}

}  // namespace ta::gallery
