/*
 * Shows one painted picture as a frameless wait window, centred when built and brought to the
 * front at each show.
 */
#include "core/windows/sibaraku2.h"

#include "core/windows/pictures.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/placement.h"

#include <QLabel>

namespace ta::core::windows {

sibaraku2::sibaraku2(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("sibaraku2"));
    setFixedSize(ui::Px(*this, 4800), ui::Px(*this, 1200));
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(rect());
    // The picture is painted at the window's size, so the size has to be fixed before this.
    image->setPixmap(WaitPicture(size()));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);
}

void sibaraku2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::BringToFront(*this);
}

}  // namespace ta::core::windows
