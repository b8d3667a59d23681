#pragma once
// A modeless preview of laid-out pages: a dialog window of the caller's window, so the caller
// stays usable while it is shown and the preview stays above it. It deletes itself when closed and
// says so through closed(), which the caller uses to forget it.

#include <QWidget>
#include <vector>

#include "platform/report/report_pages.h"
#include "platform/report/report_print.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace ta::report {

class PageView;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    // `name` becomes the window's objectName; the caller places it with placeAt().
    ReportPreview(std::vector<Page> pages, PrintRequest print, const QString& name, QWidget* owner);
    ~ReportPreview() override;

    // Puts the window's corner at `topLeft` and shrinks it to end inside that screen's
    // available area, frame included.
    void placeAt(const QPoint& topLeft);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int currentPage() const { return m_current; }  // from 0
    void showPage(int index);
    void setZoom(double factor);
    double zoom() const { return m_zoom; }
    // Prints on the default printer (or the PDF fallback) and reports it through printed().
    void print();

signals:
    void closed();
    void printed(const ta::report::PrintOutcome& outcome);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tellClosed();
    void refresh();

    std::vector<Page> m_pages;
    PrintRequest m_print;
    int m_current = 0;
    double m_zoom = 1.0;
    bool m_closedTold = false;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

}  // namespace ta::report
