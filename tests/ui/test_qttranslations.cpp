// Qt's own texts in the system's language: the standard buttons of a dialog in Chinese
// once Qt's Chinese translation is installed, as the program does at start.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "files/QtTranslations.h"

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsSpeakTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("save");
        // English needs no translation: Qt's texts stay as they are.
        QTest::newRow("en_US") << "en_US" << false << "Cancel" << "Save";
        QTest::newRow("zh_CN") << "zh_CN" << true << QStringLiteral("取消") << QStringLiteral("保存");
    }
    void standardButtonsSpeakTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, installed);
        QFETCH(QString, cancel);
        QFETCH(QString, save);
        QCOMPARE(rockpile::InstallQtTranslations(*qApp, QLocale(locale)), installed);
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
        QVERIFY2(box.button(QDialogButtonBox::Save)->text().startsWith(save),
                 qPrintable(box.button(QDialogButtonBox::Save)->text()));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qttranslations.moc"
