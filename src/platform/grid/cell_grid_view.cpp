#include "platform/grid/cell_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace ta::grid {

namespace {

// The designed widths in twips were measured for the old grid, which drew a cell's text one
// pixel in from its edge and cut what did not fit. Qt's wider margins and its ellipsis would
// lose a character or two of a full column (a nine-letter horse name, "着順").
class OldGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (text.isEmpty()) return;
        // initStyleOption has put the cell's own colour in the palette's Text.
        const QColor ink = opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(ink);
        int flags = static_cast<int>(opt.displayAlignment);
        if (opt.features & QStyleOptionViewItem::WrapText) flags |= Qt::TextWordWrap;
        const QRect box = opt.rect.adjusted(1, 0, -1, 0);
        if (!drawLines(*painter, box, flags, text)) {
            // Lines taller than the row show from the first, as they read.
            if (painter->boundingRect(box, flags, text).height() > box.height())
                flags = (flags & ~static_cast<int>(Qt::AlignVertical_Mask)) | Qt::AlignTop;
            painter->drawText(box, flags, text);
        }
        painter->restore();
    }

private:
    // Lines step by the grid font's own height, closed up to fit the row where they can, each
    // on the baseline that font gives: a Japanese glyph's fallback font is taller, and laid out
    // by it the lines would stand lower and wider apart than the rows were designed for and
    // lose their feet or their last line. False when a line would need wrapping.
    static bool drawLines(QPainter& painter, const QRect& box, int flags, const QString& text) {
        // The item delegate hands line breaks over as Unicode line separators.
        QString breaks = text;
        breaks.replace(QChar::LineSeparator, u'\n');
        const QStringList lines = breaks.split(u'\n');
        const QFontMetrics metrics(painter.font());
        if (flags & Qt::TextWordWrap)
            for (const QString& line : lines)
                if (metrics.horizontalAdvance(line) > box.width()) return false;
        const int count = static_cast<int>(lines.size());
        int step = metrics.height();
        if (step * count > box.height()) step = std::max(metrics.ascent(), box.height() / count);
        const int total = step * count;
        int y = box.top();
        if (total < box.height()) {
            if (flags & Qt::AlignBottom)
                y = box.bottom() + 1 - total;
            else if (flags & Qt::AlignVCenter)
                y = box.top() + (box.height() - total) / 2;
        }
        for (const QString& line : lines) {
            const int width = metrics.horizontalAdvance(line);
            int x = box.left();
            if (flags & Qt::AlignRight)
                x = box.right() + 1 - width;
            else if (flags & Qt::AlignHCenter)
                x = box.left() + (box.width() - width) / 2;
            painter.drawText(QPoint(x, y + (step - metrics.height()) / 2 + metrics.ascent()), line);
            y += step;
        }
        return true;
    }
};

void LikeTheOldGrid(QTableView& view) {
    view.setItemDelegate(new OldGridDelegate(&view));
}

}  // namespace

CellGridView::CellGridView(QWidget* parent) : QTableView(parent) {
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    LikeTheOldGrid(*this);
    // The fixed rows and columns are the headings; Qt's own headers only keep the sizes.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    viewport()->installEventFilter(this);

    m_left = makeOverlay();
    m_top = makeOverlay();
    m_corner = makeOverlay();
    // The fixed rows stay at the top and the fixed columns at the left, however the shared
    // current cell moves: an overlay scrolled to it would show a body row as the heading.
    const auto pin = [this](QScrollBar* bar) {
        connect(bar, &QScrollBar::valueChanged, this, [bar](int value) {
            if (value != 0) bar->setValue(0);
        });
    };
    for (QTableView* o : {m_top, m_corner}) pin(o->verticalScrollBar());
    for (QTableView* o : {m_left, m_corner}) pin(o->horizontalScrollBar());

    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) m_model.setCurrent(current.row(), current.column());
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = selectionModel()->selectedIndexes();
        if (chosen.isEmpty()) return;
        CellRange range{chosen.front().row(), chosen.front().column(), chosen.front().row(),
                        chosen.front().column()};
        for (const QModelIndex& i : chosen) {
            range.top = std::min(range.top, i.row());
            range.bottom = std::max(range.bottom, i.row());
            range.left = std::min(range.left, i.column());
            range.right = std::max(range.right, i.column());
        }
        m_model.setSelection(range);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        for (QTableView* v : {m_left, m_top, m_corner}) v->setColumnWidth(col, size);
        placeOverlays();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView* v : {m_left, m_top, m_corner}) v->setRowHeight(row, size);
        placeOverlays();
    });
}

QTableView* CellGridView::makeOverlay() {
    auto* overlay = new QTableView(this);
    overlay->setModel(&m_model);
    QItemSelectionModel* own = overlay->selectionModel();
    overlay->setSelectionModel(selectionModel());
    delete own;
    overlay->setSelectionMode(selectionMode());
    overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overlay->setWordWrap(true);
    LikeTheOldGrid(*overlay);
    overlay->setFocusPolicy(Qt::NoFocus);
    // The shared selection would scroll an overlay to every new current cell, and the fixed
    // rows would show a data row instead of the headings; only the main view scrolls them.
    overlay->setAutoScroll(false);
    overlay->setFrameShape(QFrame::NoFrame);
    overlay->horizontalHeader()->hide();
    overlay->verticalHeader()->hide();
    overlay->horizontalHeader()->setMinimumSectionSize(0);
    overlay->verticalHeader()->setMinimumSectionSize(0);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->viewport()->installEventFilter(this);
    overlay->hide();
    connect(overlay, &QTableView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    return overlay;
}

int CellGridView::pixels(int twips) const {
    return qRound(twips * logicalDpiX() / 1440.0);
}

void CellGridView::setGrid(CellGrid grid) {
    if (m_filled) saveWidths();
    // The old grid scrolled only when told to: a fill that leaves its current cell on the last
    // row still shows the rows where the user had them (the first ones of a new grid).
    const int down = verticalScrollBar()->value(), across = horizontalScrollBar()->value();
    m_model.setGrid(std::move(grid));
    applySizes();
    const CellPos at = m_model.grid().current();
    if (m_model.rowCount() > 0 && m_model.columnCount() > 0) {
        // Not even later: a grid filled while hidden would scroll to its current cell when it
        // first shows (a table filled to its last row would open at its end).
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(m_model.index(at.row, at.col),
                                          QItemSelectionModel::ClearAndSelect);
        setAutoScroll(scrolls);
    }
    verticalScrollBar()->setValue(down);
    horizontalScrollBar()->setValue(across);
    m_filled = true;
    if (m_loadWidths) m_loadWidths(*horizontalHeader());
    placeOverlays();
}

void CellGridView::setWidthsHooks(WidthsHook load, WidthsHook save) {
    m_loadWidths = std::move(load);
    m_saveWidths = std::move(save);
}

void CellGridView::saveWidths() {
    if (m_filled && m_saveWidths) m_saveWidths(*horizontalHeader());
}

void CellGridView::applySizes() {
    const CellGrid& g = m_model.grid();
    for (QTableView* v : {static_cast<QTableView*>(this), m_left, m_top, m_corner}) {
        for (int c = 0; c < g.cols(); ++c) {
            const int twips = g.colWidth(c);
            v->setColumnWidth(
                c, twips < 0 ? v->horizontalHeader()->defaultSectionSize() : pixels(twips));
        }
        for (int r = 0; r < g.rows(); ++r) {
            const int twips = g.rowHeight(r);
            v->setRowHeight(r,
                            twips < 0 ? v->verticalHeader()->defaultSectionSize() : pixels(twips));
        }
    }
}

void CellGridView::placeOverlays() {
    if (!m_left) return;
    const CellGrid& g = m_model.grid();
    int width = 0;
    for (int c = 0; c < g.fixedCols(); ++c) width += columnWidth(c);
    int height = 0;
    for (int r = 0; r < g.fixedRows(); ++r) height += rowHeight(r);
    const QRect area = viewport()->geometry();
    width = std::min(width, area.width());
    height = std::min(height, area.height());
    m_left->setGeometry(area.x(), area.y(), width, area.height());
    m_top->setGeometry(area.x(), area.y(), area.width(), height);
    m_corner->setGeometry(area.x(), area.y(), width, height);
    m_left->setVisible(width > 0);
    m_top->setVisible(height > 0);
    m_corner->setVisible(width > 0 && height > 0);
    m_corner->raise();
    pinOverlays();
}

void CellGridView::pinOverlays() {
    // Each overlay follows the grid along its free direction; the other one stays pinned.
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void CellGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeOverlays();
}

void CellGridView::updateGeometries() {
    QTableView::updateGeometries();
    placeOverlays();
}

void CellGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (m_left) pinOverlays();
}

QString CellGridView::toolTipAt(int row, int col) const {
    if (m_toolTipSource) return m_toolTipSource(row, col);
    return m_model.grid().toolTip();
}

bool CellGridView::handleMouse(QTableView* view, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        // The view makes the cell current as for a press; then the double-click is reported.
        const QModelIndex at = view->indexAt(mouse->position().toPoint());
        if (at.isValid()) {
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
            emit cellDoubleClicked(at.row(), at.column());
        }
        return false;
    }
    if (mouse->button() != Qt::RightButton) return false;
    // The current cell stays: the pop-up belongs to the cell clicked last.
    const CellPos at = m_model.grid().current();
    emit rightPressed(at.row, at.col);
    if (m_rightPress) m_rightPress(at, mouse->globalPosition().toPoint());
    return true;
}

bool CellGridView::showToolTip(QTableView* view, QEvent* event) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex at = view->indexAt(help->pos());
    const QString tip = at.isValid() ? toolTipAt(at.row(), at.column()) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, view->viewport());
    return true;
}

bool CellGridView::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = nullptr;
    for (QTableView* v : {static_cast<QTableView*>(this), m_left, m_top, m_corner}) {
        if (v && watched == v->viewport()) view = v;
    }
    if (view) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (handleMouse(view, event)) return true;
                break;
            case QEvent::ContextMenu:
                return true;  // the right press has shown the pop-up already
            case QEvent::ToolTip:
                return showToolTip(view, event);
            case QEvent::Wheel:
                if (view != this) {
                    QCoreApplication::sendEvent(viewport(), event);
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace ta::grid
