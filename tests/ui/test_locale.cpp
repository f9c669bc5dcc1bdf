// The calculator does not depend on the locale it runs under: ctest runs this test
// under the C locale and under the Chinese one (zh_CN), and in both a computation of
// the start values and the save of its table report give the same lines. Only the
// time stamp that closes the file follows the locale, as the user reads it there.
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include "files/ResultFile.h"
#include "tests/support/MainFormTest.h"

class TestLocale : public QObject, rockpile::testing::MainFormTest {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> docs;

private slots:
    void computeAndSaveGiveTheSameLines()
    {
        docs = std::make_unique<QTemporaryDir>();
        QVERIFY(docs->isValid());
        const QString folder = docs->path();
        documentsPath = [folder] { return folder; };
        clock = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); };
        OpenForm(Ready::Exposed);
        find<QPushButton>("cbt_compute")->click();
        find<QPushButton>("cbt_View")->click();
        find<QPushButton>("cbt_PageBook")->click();
        find<QPushButton>("cbt_Save")->click();
        for (QMessageBox* box : form->findChildren<QMessageBox*>()) QFAIL(qPrintable(box->text()));

        QFile file(rockpile::ResultFilePath(folder, rockpile::TableReportFileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringDecoder gbk("GBK");
        QStringList lines = QString(gbk.decode(file.readAll())).split(QStringLiteral("\r\n"));
        QVERIFY(!gbk.hasError());
        const QString stamp = lines.takeLast();
        QVERIFY2(stamp.startsWith(QStringLiteral("计算时间：")), qPrintable(stamp));
        QVERIFY2(stamp.contains(QStringLiteral("2026")), qPrintable(stamp));
        const QStringList expected{
            QStringLiteral("========================================================== 嵌岩桩计算书 =============================================================================="),
            QStringLiteral("------------------------------------------------------------------------------------------------------------------------------------------------------"),
            QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  嵌岩深度  桩侧阻力  桩侧阻力  桩端阻力  桩端阻力  桩承载力  计算结果 "),
            QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)    μ(m)     hr(m)    Rra(kN)  占百分比   Rpa(kN)  占百分比   Ra(kN)   合规判定 "),
            QStringLiteral("------------------------------------------------------------------------------------------------------------------------------------------------------"),
            QStringLiteral("   ZH1      圆  桩     1000        -         -         -       0.79      3.14      1.00       2639      29%       6597      71%       9236     合规   "),
            QStringLiteral("------------------------------------------------------------------------------------------------------------------------------------------------------"),
            QStringLiteral(" 注: 采用《建筑地基基础设计规范》(DBJ 15-31-2016)公式计算"),
            QStringLiteral("======================================================================================================================================================"),
        };
        QCOMPARE(lines, expected);
        CloseForm();
    }
};

QTEST_MAIN(TestLocale)
#include "test_locale.moc"
