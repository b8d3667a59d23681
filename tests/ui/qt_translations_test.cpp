// Qt's own save dialog as the user meets it: its labels and buttons in Japanese once the
// program has loaded Qt's translations, and its file list's types, sizes and dates in the
// Japanese locale, in columns as wide as what they show.

#include "platform/ui/qt_translations.h"
#include "platform/ui/file_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Builds a new dialog for each call, so the texts come from the translators installed at that
// moment. The three labels come first, then the buttons.
QStringList SaveDialogTexts() {
    QFileDialog dialog;
    // Only Qt's own dialog is made of child widgets that findChild can look up by object name; a
    // native one would have none to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        texts << dialog.findChild<QLabel*>(QLatin1String(label))->text();
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons()) texts << button->text();
    return texts;
}

// One character from U+3000 to U+9FFF is enough for a text, so kana, kanji and Latin letters may
// mix: 保存(&S) passes and &Save does not. An empty text fails, but an empty list passes, so callers
// check the size where that matters.
bool AllJapanese(const QStringList& texts) {
    for (const QString& text : texts) {
        bool kana = false;
        for (QChar c : text) kana = kana || (c.unicode() >= 0x3000 && c.unicode() < 0xA000);
        if (!kana) return false;
    }
    return true;
}

}  // namespace

// The order of the tests counts. Translators and the default locale belong to the application and
// stay for the rest of the run, and Qt Test runs the slots as declared, so the test that needs the
// untranslated dialog stands first.
class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void saveDialogSpeaksJapanese() {
        const QStringList before = SaveDialogTexts();
        // If the dialog were Japanese already, the check after loading would prove nothing.
        QVERIFY2(!AllJapanese(before), qPrintable(before.join(QLatin1Char('|'))));
        QVERIFY(ta::ui::LoadQtTranslations(*QCoreApplication::instance()));
        const QStringList after = SaveDialogTexts();
        // Three labels and two buttons. This also keeps an empty list from passing the next check.
        QCOMPARE(after.size(), 5);
        QVERIFY2(AllJapanese(after), qPrintable(after.join(QLatin1Char('|'))));
    }

    void startUpSetsTheLocaleAndTheTranslations() {
        QVERIFY(ta::ui::UseJapanese(*QCoreApplication::instance()));
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        QCOMPARE(QLocale().territory(), QLocale::Japan);
        // Without a translation, translate() hands back the source text, &Save, which fails the
        // check below.
        const QString save = QCoreApplication::translate("QFileDialog", "&Save");
        QVERIFY2(AllJapanese({save}), qPrintable(save));
    }

    // A text file in a folder of its own: its row shows Japanese texts, each whole, and every
    // head is whole.
    void fileListSpeaksJapaneseInColumnsThatFit() {
        QVERIFY(ta::ui::UseJapanese(*QCoreApplication::instance()));
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("walk-text.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'a'));
        file.close();
        // An empty second file with a longer name, so the name column has more to hold than the
        // row that is read. The row lambda passes over it.
        QFile sheet(folder.filePath(QStringLiteral("YOSOUSI2_20261228_020002.pdf")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.close();
        QFileDialog dialog(nullptr, QString(), folder.path());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setViewMode(QFileDialog::Detail);
        ta::ui::PrepareFileDialog(dialog);
        dialog.show();
        // Widths and positions are settled only when the window has been laid out, so the
        // measuring waits for it to appear.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        // Reads name, size, type and date of the text file straight from the model. While the file
        // is not listed yet the result is empty, and value(2) on it gives an empty string, so it
        // can be polled.
        const auto row = [view] {
            QStringList texts;
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r) {
                if (view->model()->index(r, 0, root).data() != QStringLiteral("walk-text.txt"))
                    continue;
                for (int c = 0; c < 4; ++c)
                    texts << view->model()->index(r, c, root).data().toString();
            }
            return texts;
        };
        // The folder is listed and the file's type is learnt in the background.
        QTRY_COMPARE(row().value(2), QStringLiteral("平文テキストドキュメント"));
        // Read again after the wait, when the row is known to be there, so its four cells can be
        // indexed.
        const QStringList texts = row();
        // Named outright and not taken from the default locale, so the expected size and date do
        // not depend on what UseJapanese set.
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        QCOMPARE(texts[0], QStringLiteral("walk-text.txt"));
        QCOMPARE(texts[1], japanese.formattedDataSize(2048));
        QCOMPARE(texts[3], japanese.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        const QFontMetrics metrics(view->font());
        QHeaderView* header = view->header();
        // The header can have a font other than the rows, so heads and cells are measured apart.
        const QFontMetrics headMetrics(header->font());
        for (int c = 0; c < 4; ++c) {
            const QString head = view->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(AllJapanese({head}), qPrintable(head));
            QVERIFY2(header->sectionSize(c) >= headMetrics.horizontalAdvance(head),
                     qPrintable(head));
            // The text alone is measured, without icon or margins, so this is the least width that
            // can show it whole. It is retried because columns may still be growing as the files
            // come in.
            QTRY_VERIFY2(view->columnWidth(c) >= metrics.horizontalAdvance(texts[c]),
                         qPrintable(texts[c]));
        }
        // Every column is in sight, and the places beside show whole names.
        QTRY_VERIFY(header->sectionViewportPosition(3) + header->sectionSize(3) <=
                    view->viewport()->width());
        auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
        QVERIFY(places);
        // The size hint is the width an entry needs, while its visual rectangle is the space it
        // was given. Taking the left edge from one and the width from the other shows whether the
        // whole name fits.
        for (int r = 0; r < places->model()->rowCount(); ++r) {
            const QModelIndex place = places->model()->index(r, 0);
            QTRY_VERIFY2(
                places->visualRect(place).left() + places->sizeHintForIndex(place).width() <=
                    places->viewport()->width(),
                qPrintable(place.data().toString()));
        }
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
