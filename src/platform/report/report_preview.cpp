/*
 * Shows laid-out pages one at a time in a window with paging, zoom and printing. The controls
 * change m_current or m_zoom and then call refresh, which hands PageView a pointer into m_pages
 * and brings the label and buttons into line. PageView keeps only that pointer, so m_pages must
 * stay unchanged while the window lives. Printing passes on all the pages, not just the one shown,
 * and closed is emitted once at most.
 */
#include "platform/report/report_preview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/report/report_render.h"

namespace ta::report {

namespace {
const QSize kPreferredSize(900, 1000);
}

// One page on its paper, at the window's zoom and the screen's resolution.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void setPage(const Page* page, double zoom) {
        m_page = page;
        // Pixels per twip: at 96 dots per inch and zoom 1.5 this is 0.1, so a sheet 11906 twips
        // wide becomes 1191 pixels.
        m_scale = zoom * logicalDpiX() / 1440.0;
        const QSizeF paper = page ? page->twips * m_scale : QSizeF(0, 0);
        setFixedSize(paper.toSize());
        // Turning to a page of the same size causes no resize, so the repaint has to be asked for.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (m_page) DrawPage(painter, *m_page, m_scale);
    }

private:
    const Page* m_page = nullptr;
    double m_scale = 1.0;
};

ReportPreview::ReportPreview(std::vector<Page> pages, PrintRequest print, const QString& name,
                             QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_pages(std::move(pages)),
      m_print(std::move(print)) {
    setObjectName(name);
    setWindowTitle(m_print.documentName);
    // The window deletes itself once closed, so it must be created with new, and pointers to it
    // are not to be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    m_previous = new QPushButton(QStringLiteral("前"), this);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_next = new QPushButton(QStringLiteral("次"), this);
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // The entry for 100%. It is chosen before the signal is connected below, so setZoom does not
    // run for it.
    m_zoomBox->setCurrentIndex(2);
    auto* printButton = new QPushButton(QStringLiteral("印刷"), this);
    printButton->setObjectName(QStringLiteral("print"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("closePreview"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(closeButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_view = new PageView(m_scroll);
    m_view->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_view);

    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(m_scroll);
    resize(kPreferredSize);

    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_current + 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it needs the view, the label and both paging buttons.
    refresh();
}

// A preview deleted with its owner, without being closed, still lets the caller know.
ReportPreview::~ReportPreview() {
    tellClosed();
}

void ReportPreview::placeAt(const QPoint& topLeft) {
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(topLeft, kPreferredSize);
    // Before it is shown the window manager's frame is not known: allow a title bar and borders.
    const int border =
        std::max(4, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize frame(2 * border, title + 2 * border);
    const QPoint corner(std::clamp(topLeft.x(), area.left(), area.right()),
                        std::clamp(topLeft.y(), area.top(), area.bottom()));
    // right() and bottom() name the last pixel inside, hence the + 1. In an area 1920 wide from 0,
    // a corner at 1200 with borders of 4 leaves 712 pixels, so the preferred width of 900 shrinks
    // to that.
    const QSize room(area.right() + 1 - corner.x() - frame.width(),
                     area.bottom() + 1 - corner.y() - frame.height());
    move(corner);
    // The minimum is applied last: near the screen's edge the room can be tiny or negative, and
    // the window then reaches off the screen rather than becoming too small to use.
    resize(kPreferredSize.boundedTo(room).expandedTo(minimumSizeHint()));
}

void ReportPreview::showPage(int index) {
    // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs
    // bounds in order.
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    refresh();
}

void ReportPreview::setZoom(double factor) {
    // Zero or a negative factor falls back to full size; item data that is no number arrives here
    // as 0.
    m_zoom = factor > 0 ? factor : 1.0;
    refresh();
}

void ReportPreview::print() {
    emit printed(PrintPages(m_pages, m_print));
}

void ReportPreview::closeEvent(QCloseEvent* event) {
    // The base class decides first; if the close is refused, the window stays open and nothing is
    // told.
    QWidget::closeEvent(event);
    if (event->isAccepted()) tellClosed();
}

void ReportPreview::tellClosed() {
    if (m_closedTold) return;
    // Set before the signal goes out, so a slot that closes or deletes the window again cannot
    // cause a second one.
    m_closedTold = true;
    emit closed();
}

void ReportPreview::refresh() {
    const bool any = !m_pages.empty();
    // The index is not checked here, so whoever changes m_current must keep it in range, as
    // showPage does. Without pages the view gets null and shrinks to nothing.
    m_view->setPage(any ? &m_pages[m_current] : nullptr, m_zoom);
    m_pageLabel->setText(any ? QStringLiteral("%1 / %2").arg(m_current + 1).arg(pageCount())
                             : QStringLiteral("0 / 0"));
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < pageCount());
}

}  // namespace ta::report
