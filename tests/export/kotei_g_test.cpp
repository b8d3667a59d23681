// The fixed-width settings dialog offscreen: it shows the table, 登録 refuses a box with the
// focus in it and stores a good table, キャンセル leaves the table as it was.
#include "output/export/windows/KOTEI_G.h"

#include "platform/ui/scripted_messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ta;

// Qt Test runs the slots in their order here on one object, so the table and the messages carry
// over from slot to slot. The dialogs work on m_widths itself, so a slot that changes it must put
// it back if a later one counts on the old values.
class KoteiGTest : public QObject {
    Q_OBJECT

    std::array<uint8_t, 19> m_widths{18, 18, 18, 18, 10, 10, 18, 18, 4, 4,
                                     6,  20, 22, 16, 6,  22, 6,  18, 0};
    // Collects texts across the slots; the refusal test reads places 0 and 1, so an earlier slot
    // that raised a message would shift them.
    ui::ScriptedMessages m_messages;

    // A missing box ends the run by name through qFatal, so callers can use the result without a
    // null test.
    static QLineEdit* box(QWidget& w, int i) {
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("K_KOTEI(%1)").arg(i));
        if (!edit) qFatal("no box %d", i);
        return edit;
    }
    static void click(QWidget& w, const char* name) {
        w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

private slots:
    void showsTheTable() {
        // Set so that the check box has something to show, and cleared again at the end for the
        // slots that follow.
        m_widths[18] = 1;
        output::KOTEI_G dialog(m_widths, m_messages);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("固定長の設定"));
        QCOMPARE(box(dialog, 0)->text(), QStringLiteral("18"));
        // Box 8 takes one character and box 17 two, in line with their limits of 4 and 36.
        QCOMPARE(box(dialog, 8)->maxLength(), 1);
        QCOMPARE(box(dialog, 17)->maxLength(), 2);
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("K_HIDUKE"))->isChecked());
        m_widths[18] = 0;
    }

    void refusesABoxAndKeepsTheTable() {
        const auto before = m_widths;
        output::KOTEI_G dialog(m_widths, m_messages);
        dialog.show();
        box(dialog, 16)->setText(QStringLiteral("33"));
        // Two boxes are bad at once: the first click reports box 3, and box 16 comes up once box 3
        // holds a number.
        box(dialog, 3)->setText(QStringLiteral("-1"));
        click(dialog, "C_TOUROKU");
        QCOMPARE(m_messages.texts().value(0), QStringLiteral("数字を入力して下さい"));
        QVERIFY(dialog.isVisible());
        // Asks the dialog for its own focus widget, which does not depend on the window being
        // active offscreen.
        QCOMPARE(dialog.focusWidget(), box(dialog, 3));
        box(dialog, 3)->setText(QStringLiteral("1"));
        click(dialog, "C_TOUROKU");
        QCOMPARE(m_messages.texts().value(1), QStringLiteral("最大32バイトまでしか出力出来ません"));
        QCOMPARE(dialog.focusWidget(), box(dialog, 16));
        QCOMPARE(m_widths, before);
        // The boxes still hold the edited 1 and 33 here, so this shows that closing by キャンセル drops
        // them.
        click(dialog, "C_CANCEL");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_widths, before);
    }

    void storesAGoodTable() {
        output::KOTEI_G dialog(m_widths, m_messages);
        dialog.show();
        box(dialog, 0)->setText(QStringLiteral("36"));
        box(dialog, 8)->setText(QStringLiteral("1"));
        dialog.findChild<QCheckBox*>(QStringLiteral("K_HIDUKE"))->setChecked(true);
        click(dialog, "C_TOUROKU");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The table holds uint8_t, and the cast gives QCOMPARE an int on both sides.
        QCOMPARE(int(m_widths[0]), 36);
        QCOMPARE(int(m_widths[8]), 1);
        QCOMPARE(int(m_widths[18]), 1);
        // Reopened, it shows what was stored.
        output::KOTEI_G again(m_widths, m_messages);
        // The second dialog knows the first one's entries through m_widths alone, so 36 here means
        // the table was written.
        QCOMPARE(box(again, 0)->text(), QStringLiteral("36"));
    }
};

// Builds the application object that widgets need, then runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(KoteiGTest)
#include "kotei_g_test.moc"
