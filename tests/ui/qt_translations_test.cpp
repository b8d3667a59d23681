// Qt's own save dialog as the user meets it: its labels and buttons in Japanese once the
// program has loaded Qt's translations.

#include "platform/ui/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QStringList SaveDialogTexts() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        texts << dialog.findChild<QLabel*>(QLatin1String(label))->text();
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons()) texts << button->text();
    return texts;
}

bool AllJapanese(const QStringList& texts) {
    for (const QString& text : texts) {
        bool kana = false;
        for (QChar c : text) kana = kana || (c.unicode() >= 0x3000 && c.unicode() < 0xA000);
        if (!kana) return false;
    }
    return true;
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void saveDialogSpeaksJapanese() {
        const QStringList before = SaveDialogTexts();
        QVERIFY2(!AllJapanese(before), qPrintable(before.join(QLatin1Char('|'))));
        QVERIFY(ta::ui::LoadQtTranslations(*QCoreApplication::instance()));
        const QStringList after = SaveDialogTexts();
        QCOMPARE(after.size(), 5);
        QVERIFY2(AllJapanese(after), qPrintable(after.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
