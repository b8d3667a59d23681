// Every label, button, check box, text box and combo box of every screen, opened on a generated
// month as the gallery opens it: the text it shows lies whole inside what the control shows of
// itself — its contents less the style's margins, and no part of it outside its parents —
// measured in the control's own font, across by advance and down by the ink of its glyphs (less
// the one row of anti-aliasing a glyph's edge may lay past its box).

#include "gallery.h"
#include "gallery_month.h"
#include "gallery_window.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/scripted_messages.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QtTest>
#include <optional>

using namespace ta;

namespace {

// Where a control draws its text and the room it has for it, in the control's coordinates.
struct TextPlace {
    QString text;
    QFont font;
    QRect room;
    Qt::Alignment alignment;
    int flags = 0;  // Qt::TextFlag of the drawing
};

QString PlainText(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich) return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

// The line a line edit draws in: its contents less the text margins and the two pixels the
// widget keeps on either side.
QRect LineEditRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect r = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return r.marginsRemoved(edit.textMargins()).adjusted(2, 0, -2, 0);
}

std::optional<TextPlace> PlaceOf(const QWidget& w) {
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (!label->pixmap().isNull() || label->text().isEmpty() || label->wordWrap())
            return std::nullopt;
        const int m = label->margin();
        QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        if (label->indent() > 0) {
            if (label->alignment() & Qt::AlignLeft) room.setLeft(room.left() + label->indent());
            if (label->alignment() & Qt::AlignRight) room.setRight(room.right() - label->indent());
        }
        return TextPlace{PlainText(*label), label->font(), room, label->alignment(),
                         label->buddy() ? int(Qt::TextShowMnemonic) : 0};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->text().isEmpty()) return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        if (button->isFlat()) option.features |= QStyleOptionButton::Flat;
        QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (!button->icon().isNull()) room.setLeft(room.left() + button->iconSize().width() + 4);
        return TextPlace{button->text(), button->font(), room, Qt::AlignCenter,
                         int(Qt::TextShowMnemonic)};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto* button = static_cast<const QAbstractButton*>(&w);
        if (button->text().isEmpty()) return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox*>(&w);
        QRect room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        return TextPlace{button->text(), button->font(), room, Qt::AlignLeft | Qt::AlignVCenter,
                         int(Qt::TextShowMnemonic)};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        if (combo->isEditable() || combo->currentText().isEmpty()) return std::nullopt;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        option.subControls = QStyle::SC_All;
        QRect room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .adjusted(1, 0, -1, 0);
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            room.setLeft(room.left() + combo->iconSize().width() + 4);
        return TextPlace{combo->currentText(), combo->font(), room,
                         Qt::AlignLeft | Qt::AlignVCenter, 0};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        if (edit->displayText().isEmpty()) return std::nullopt;
        return TextPlace{edit->displayText(), edit->font(), LineEditRoom(*edit),
                         QStyle::visualAlignment(edit->layoutDirection(), edit->alignment()), 0};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&w)) {
        if (box->title().isEmpty()) return std::nullopt;
        return TextPlace{box->title(), box->font(), box->rect(), Qt::AlignLeft | Qt::AlignTop,
                         int(Qt::TextShowMnemonic)};
    }
    return std::nullopt;
}

// The part of `w` its parents inside the window show (a tab page, a frame), in its own
// coordinates. The window's edges are the user's to move: a control beyond them at the size
// the window opened in is out of sight, not cut.
QRect ShownPart(const QWidget& w, const QWidget& window) {
    QRect shown = w.rect();
    const QWidget* body = ui::MeasuredBody(window);
    for (const QWidget* p = w.parentWidget(); p && p != &window && p != body; p = p->parentWidget())
        shown &= QRect(w.mapFrom(p, QPoint(0, 0)), p->size());
    return shown;
}

// The control a text box or spin box stands for: a combo box's or spin box's own edit counts
// under its owner's name.
const QWidget* Owner(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    if (qobject_cast<const QLineEdit*>(&w) && parent &&
        (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)))
        return parent;
    return &w;
}

struct Cut {
    QString text;
    int width = 0, room = 0;  // across: the text's advance and the width shown of its room
    QString why;
};

constexpr int kEdgeRow = 1;

// The text's box as the control draws it, and whether it lies inside what is shown of the
// room; `why` tells the side that cuts.
std::optional<Cut> Measure(const QWidget& w, const QWidget& window, const TextPlace& place) {
    const QFontMetrics metrics(place.font);
    const QString shown = QString(place.text).replace(QChar::LineSeparator, u'\n');
    if (shown.trimmed().isEmpty()) return std::nullopt;
    const QSize size = metrics.size(place.flags, shown);
    const QRect box = QStyle::alignedRect(w.layoutDirection(), place.alignment, size, place.room);
    const QRect room = place.room & ShownPart(w, window);
    // The ink of the lines down from the box's top.
    const QStringList lines = shown.split(u'\n');
    int inkTop = INT_MAX, inkBottom = INT_MIN;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        const QRect ink = metrics.tightBoundingRect(QString(lines[i]).remove(u'&'));
        const int baseline = box.top() + i * metrics.lineSpacing() + metrics.ascent();
        inkTop = std::min(inkTop, baseline + ink.top());
        inkBottom = std::max(inkBottom, baseline + ink.bottom());
    }
    Cut cut{shown.simplified(), size.width(), room.width(), QString()};
    if (room.isEmpty())
        cut.why = QStringLiteral("out of sight");
    else if (box.left() < room.left() || box.right() > room.right())
        cut.why = QStringLiteral("across");
    else if (inkTop + kEdgeRow < room.top() || inkBottom - kEdgeRow > room.bottom())
        cut.why = QStringLiteral("down: ink %1..%2 in %3..%4 of a control %5 high")
                      .arg(inkTop)
                      .arg(inkBottom)
                      .arg(room.top())
                      .arg(room.bottom())
                      .arg(w.height());
    if (cut.why.isEmpty()) return std::nullopt;
    return cut;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_month.valid()); }

    void controlsShowTheirWholeTexts() {
        // By window and control: one line for a control on many tabs.
        QMap<QString, Cut> cuts, outOfSight;
        int measured = 0;
        QVERIFY(test::VisitShownScreens([&](QWidget& window) {
            for (const QWidget* w : window.findChildren<QWidget*>()) {
                const QWidget* owner = Owner(*w);
                if (owner->objectName().isEmpty() ||
                    owner->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible() ||
                    w->width() <= 0 || w->height() <= 0)
                    continue;
                const std::optional<TextPlace> place = PlaceOf(*w);
                if (!place) continue;
                ++measured;
                const QString key = window.objectName() + u' ' + owner->objectName();
                if (std::optional<Cut> cut = Measure(*w, window, *place))
                    (cut->why == QLatin1String("out of sight") ? outOfSight : cuts)
                        .insert(key, *cut);
            }
        }));
        QStringList report;
        for (auto it = cuts.cbegin(); it != cuts.cend(); ++it)
            report << QStringLiteral("%1: 「%2」 %3 px in %4 px, cut %5")
                          .arg(it.key(), it->text)
                          .arg(it->width)
                          .arg(it->room)
                          .arg(it->why);
        for (const QString& line : report) qInfo().noquote() << line;
        for (auto it = outOfSight.cbegin(); it != outOfSight.cend(); ++it)
            qInfo().noquote() << QStringLiteral("%1: 「%2」 out of sight at the opening size")
                                     .arg(it.key(), it->text);
        qInfo().noquote()
            << QStringLiteral("%1 cut of %2 texts measured").arg(cuts.size()).arg(measured);
        QVERIFY(measured > 0);
        QVERIFY2(cuts.isEmpty(), qPrintable(report.join(u'\n')));
    }

private:
    gallery::GalleryMonth m_month;
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
