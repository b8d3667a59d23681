/*
 * Builds the splash and the version window in code, each in its constructor: child widgets are
 * made, styled and filled, and the window is placed on the screen last, when its size is settled.
 * Both take their text from VersionNumbers and their picture from LogoPicture. The splash computes
 * child positions from its own fixed size, while the version window leaves them to layouts.
 */
#include "core/windows/frmSplash_frmAbout.h"

#include "core/windows/pictures.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ta::core::windows {

namespace {

// Works on a copy, so the widget font passed in as base stays as it is.
QFont Bold(const QFont& base, double points) {
    QFont font = base;
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

// Joins three build-time numbers without padding: 1, 4 and 12 give "1.4.12".
QString VersionNumbers() {
    return QStringLiteral("%1.%2.%3")
        .arg(TA_VERSION_MAJOR)
        .arg(TA_VERSION_MINOR)
        .arg(TA_VERSION_PATCH);
}

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Must come before the children, whose geometry is computed from rect(), width() and height().
    setFixedSize(ui::Px(*this, 7200), ui::Px(*this, 4200));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(rect());
    m_picture->setPixmap(LogoPicture(size()));

    m_for = new QLabel(QStringLiteral("Ｆｏｒ　ＱＲＶ"), this);
    m_for->setObjectName(QStringLiteral("Label1"));
    m_for->setFont(Bold(font(), 14.25));
    m_for->setStyleSheet(QStringLiteral("color: blue;"));
    m_for->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Multiplying before dividing keeps the integer fractions exact: in a 480 by 280 window the
    // label starts at 160, 154 and is 304 wide, so its text ends 16 pixels from the right edge.
    m_for->setGeometry(width() / 3, height() * 11 / 20, width() * 2 / 3 - 16, height() / 8);

    m_version = new QLabel(QStringLiteral("Ver ") + VersionNumbers(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setFont(Bold(font(), 12));
    m_version->setStyleSheet(QStringLiteral("color: white;"));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label needs its final text and font before this, because the move below uses its width
    // to keep the right margin of 16 pixels.
    m_version->adjustSize();
    m_version->move(width() - m_version->width() - 16, height() * 11 / 16);

    m_dbMake = new QLabel(QStringLiteral("データベースを作成しています"), this);
    m_dbMake->setObjectName(QStringLiteral("DB_MAKE"));
    m_dbMake->setFont(Bold(font(), 18));
    m_dbMake->setStyleSheet(QStringLiteral("color: red;"));
    m_dbMake->setAlignment(Qt::AlignCenter);
    m_dbMake->setGeometry(0, height() * 13 / 16, width(), height() / 6);
    // An explicitly hidden child stays hidden when the splash itself is shown, until
    // showDatabaseCreating reveals it.
    m_dbMake->hide();

    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);
}

void frmSplash::showDatabaseCreating() {
    m_dbMake->show();
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    // setWindowFlags replaces all flags, so Qt::Dialog is given again to keep this a dialog
    // window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowTitle(ui::kAppTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(LogoPicture(QSize(ui::Px(*this, 1800), ui::Px(*this, 1200))));
    m_title = new QLabel(ui::kAppTitle, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setFont(Bold(font(), 12));
    m_version = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + VersionNumbers(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* ok = new QPushButton(QStringLiteral("OK(&C)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setToolTip(QStringLiteral("この画面を閉じます"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_version);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(rule);
    all->addLayout(bottom);
    // The layout holds the dialog at its size hint, so the user cannot resize it; adjustSize then
    // applies that size before the placement reads it.
    all->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
}

}  // namespace ta::core::windows
