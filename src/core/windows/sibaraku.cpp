/*
 * Shows progress while runners are loaded, as a bar and a running horse. The constructor paints
 * both sets of frames and lays out the window; カウント and カウント2 then pass their set to step, which
 * advances bar, picture and position together. The two share the frame counter and the distance
 * run, so changing from one to the other continues the same run.
 */
#include "core/windows/sibaraku.h"

#include "core/state/state.h"
#include "core/windows/pictures.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/placement.h"

#include <QLabel>
#include <QProgressBar>

namespace ta::core::windows {

namespace {

constexpr int kUmaWidth = 720;  // twips
constexpr int kUmaHeight = 975;
constexpr int kRunTwips = 3600;  // the whole run, shared out over the runners

}  // namespace

sibaraku::sibaraku(int runnerCount, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_runnerCount(runnerCount) {
    setObjectName(QStringLiteral("sibaraku"));
    setFixedSize(ui::Px(*this, 4800), ui::Px(*this, 2100));
    setAutoFillBackground(true);

    m_label = new QLabel(QStringLiteral("しばらくおまちください"), this);
    m_label->setObjectName(QStringLiteral("nnn"));
    QFont mincho = font();
    mincho.setFamilies({QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                        QStringLiteral("Noto Serif CJK JP"), QStringLiteral("serif")});
    mincho.setBold(true);
    mincho.setPointSizeF(18);
    m_label->setFont(mincho);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(0, 0, width(), ui::Px(*this, 700));

    const QSize umaSize(ui::Px(*this, kUmaWidth), ui::Px(*this, kUmaHeight));
    for (int i = 0; i < 4; ++i) {
        m_frames1[i] = HorseFrame(1, i + 1, umaSize);
        m_frames2[i] = HorseFrame(2, i + 1, umaSize);
    }
    m_uma = new QLabel(this);
    m_uma->setObjectName(QStringLiteral("uma"));
    m_uma->setGeometry(QRect(QPoint(0, ui::Px(*this, 750)), umaSize));
    m_uma->setPixmap(m_frames1[0]);
    // Kept so that step can place the horse from its total distance, without adding up pixel
    // rounding.
    m_umaStartPx = m_uma->x();

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(0, height() - ui::Px(*this, 300), width(), ui::Px(*this, 300));
    // Progress values are the runner plus 1, so 18 runners need a range of 0 to 19.
    m_bar->setRange(0, m_runnerCount + 1);
    m_bar->setValue(0);

    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);
}

void sibaraku::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::BringToFront(*this);
}

void sibaraku::カウント(int runnerProgress) {
    step(m_frames1, runnerProgress);
}

void sibaraku::カウント2(int runnerProgress) {
    step(m_frames2, runnerProgress);
}

void sibaraku::step(const std::array<QPixmap, 4>& frames, int runnerProgress) {
    m_bar->setValue(runnerProgress);
    // Goes 1, 2, 3, 4 and back to 1; the initial 0 makes the first step show frame 1, stored at
    // index 0.
    m_frame = m_frame + 1 > 4 ? 1 : m_frame + 1;
    m_uma->setPixmap(frames[m_frame - 1]);
    m_shown = m_frame;
    // Whole twips per step: 16 runners give 225 each, 7 give 514 and end at 3598. A count of 0
    // skips the division and the horse runs on the spot.
    if (m_runnerCount > 0) m_umaLeft += kRunTwips / m_runnerCount;
    m_uma->move(m_umaStartPx + ui::Px(*this, m_umaLeft), m_uma->y());
}

}  // namespace ta::core::windows
