/*
 * Supplies the building blocks of a search form: captions, rows, text boxes, range switches and
 * the menu, created as children of the form except for the rows, which the caller adds to a
 * layout.
 */
#include "screens/search/windows/search_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace ta::screens::search {

QLabel* FormText(QWidget* form, const QString& caption) {
    return new QLabel(caption, form);
}

QHBoxLayout* FormRow(std::initializer_list<QWidget*> items) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : items) row->addWidget(w);
    // The stretch takes the spare width, so the items stay packed at the left.
    row->addStretch();
    return row;
}

QLineEdit* FormBox(QWidget& form, const char* name, int maxLength) {
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        // Room for two digits more than the limit: with 7-pixel digits, a limit of 4 gives 7 * 6 +
        // 8 = 50 pixels.
        edit->setFixedWidth(
            form.fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 2) + 8);
    }
    return edit;
}

void RangeSwitch(QCheckBox* sw, std::vector<QLineEdit*> boxes, std::vector<QWidget*> labels) {
    const auto apply = [boxes, labels](bool ticked) {
        for (QLineEdit* b : boxes) {
            b->setVisible(ticked);
            // Emptied on hiding, so a hidden upper end never leaves a stale value to be read.
            if (!ticked) b->clear();
        }
        for (QWidget* l : labels) l->setVisible(ticked);
    };
    QObject::connect(sw, &QCheckBox::toggled, sw, apply);
    // toggled fires on changes only, so the initial state is applied by hand.
    apply(sw->isChecked());
}

QMenuBar* SearchMenu(QWidget& form, std::function<void()> search, std::function<void()> clear,
                     std::function<void()> close) {
    auto* bar = new QMenuBar(&form);
    bar->setObjectName(QStringLiteral("menu"));
    QMenu* system = bar->addMenu(QStringLiteral("システム(&S)"));
    system->setObjectName(QStringLiteral("system"));
    const auto item = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = system->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        // The form is the connection's context, so the callbacks are disconnected when it is
        // destroyed.
        QObject::connect(a, &QAction::triggered, &form, std::move(run));
    };
    item("itiran_kensaku", QStringLiteral("検索(&F)"), std::move(search));
    item("cls", QStringLiteral("画面ｸﾘｱ(&A)"), std::move(clear));
    system->addSeparator()->setObjectName(QStringLiteral("M_sen"));
    item("close", QStringLiteral("閉じる(&C)"), std::move(close));
    return bar;
}

}  // namespace ta::screens::search
