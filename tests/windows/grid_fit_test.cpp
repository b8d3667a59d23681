// Every grid of every screen, opened on a generated month as the gallery opens it: a cell of a
// column whose width the screen designs holds its text within the column less the grid's
// padding, measured in the font the grid draws it in. The counts per column are printed.

#include "gallery.h"
#include "gallery_month.h"
#include "gallery_window.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMap>
#include <QStyle>
#include <QtTest>

using namespace ta;

namespace {

struct ColumnFit {
    int cells = 0;
    int clipped = 0;
    QString example;  // the widest text that does not fit
    int exampleWidth = 0, room = 0;
};

// The room a cell's text has: the grid draws one pixel in from either edge; Qt's own views
// keep the style's margins.
int RoomOf(const QTableView& view, int col) {
    const int width = view.columnWidth(col);
    if (qobject_cast<const grid::CellGridView*>(&view)) return width - 2;
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return width - 2 * margin;
}

// The columns the screen gave a width of its own.
bool Designed(const QTableView& view, int col) {
    if (const auto* g = qobject_cast<const grid::CellGridView*>(&view))
        return g->grid().colWidth(col) > 0;
    return view.columnWidth(col) != view.horizontalHeader()->defaultSectionSize();
}

QString Heading(const QTableView& view, int col) {
    if (const auto* g = qobject_cast<const grid::CellGridView*>(&view))
        return g->grid().fixedRows() > 0 ? g->grid().text(0, col).simplified()
                                         : QString::number(col);
    return view.model()->headerData(col, Qt::Horizontal).toString();
}

void Measure(const QTableView& view, const QString& where, QMap<QString, ColumnFit>& fits) {
    const QAbstractItemModel* model = view.model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c) || view.columnWidth(c) <= 0 || !Designed(view, c)) continue;
        const QString key =
            QStringLiteral("%1 column %2 「%3」").arg(where).arg(c).arg(Heading(view, c));
        ColumnFit& fit = fits[key];
        const int room = RoomOf(view, c);
        int cells = 0, clipped = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = model->data(index).toString();
            if (text.isEmpty()) continue;
            QFont font = view.font();
            if (const QVariant f = model->data(index, Qt::FontRole); f.isValid())
                font = f.value<QFont>().resolve(font);
            const QFontMetrics metrics(font);
            ++cells;
            int widest = 0;
            QString line;
            for (const QString& l : QString(text).replace(QChar::LineSeparator, u'\n').split(u'\n'))
                if (const int w = metrics.horizontalAdvance(l); w > widest) widest = w, line = l;
            if (widest <= room) continue;
            ++clipped;
            if (widest - room > fit.exampleWidth - fit.room)
                fit.example = line, fit.exampleWidth = widest, fit.room = room;
        }
        // The same grid on several gallery screens (a tab each) counts once, at its fullest.
        fit.cells = std::max(fit.cells, cells);
        fit.clipped = std::max(fit.clipped, clipped);
    }
}

}  // namespace

class GridFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_month.valid()); }

    void designedColumnsHoldTheirTexts() {
        QMap<QString, ColumnFit> fits;
        QVERIFY(test::VisitShownScreens([&fits](QWidget& window) {
            // The buying list is the one grid of the card in 12 points.
            if (const auto* buying = window.findChild<QTableView*>(QStringLiteral("MSFlexGrid4"));
                buying && window.objectName() == QStringLiteral("SYUTUBA2"))
                QCOMPARE(buying->font().pointSizeF(), 12.0);
            for (const QTableView* view : window.findChildren<QTableView*>())
                if (!view->objectName().isEmpty())
                    Measure(*view, window.objectName() + u' ' + view->objectName(), fits);
        }));
        int clipped = 0;
        QStringList report;
        for (auto it = fits.cbegin(); it != fits.cend(); ++it) {
            if (it->clipped == 0) continue;
            clipped += it->clipped;
            report << QStringLiteral("%1: %2 of %3 cells, e.g. 「%4」 %5 px in %6")
                          .arg(it.key())
                          .arg(it->clipped)
                          .arg(it->cells)
                          .arg(it->example)
                          .arg(it->exampleWidth)
                          .arg(it->room);
        }
        for (const QString& line : report) qInfo().noquote() << line;
        qInfo().noquote() << QStringLiteral("%1 clipped cells in %2 designed columns")
                                 .arg(clipped)
                                 .arg(fits.size());
        QVERIFY2(clipped == 0, qPrintable(report.join(u'\n')));
    }

private:
    gallery::GalleryMonth m_month;
};

QTEST_MAIN(GridFitTest)
#include "grid_fit_test.moc"
