// The window opens at the largest client area of its proportions that fits the free
// area of its screen, up to the scale at which its smallest texts are legible, centred;
// it can be resized, and keeps its size between runs. The About popup opens over it.
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/support/WidgetTestSupport.h"
#include "ui/AboutPopup.h"
#include "ui/MainForm.h"
#include "ui/ScaledPage.h"
#include "ui/WindowFit.h"

using rockpile::FitClientGeometry;
using rockpile::testing::Find;

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void popupStaysInsideTheFreeArea();
    void laptopScreenHoldsTheWholeWindow();
    void windowFitsItsOwnScreen();
    void largeScreenOpensWithLegibleLists();
    void sizeIsKeptBetweenRuns();
    void aboutPopupOpensOverTheWindow();
};

void TestWindowFit::rule_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("client");
    QTest::newRow("large screen: design size, centred")
        << QMargins() << QRect(0, 0, 1920, 1040) << QRect(775, 120, 370, 800);
    QTest::newRow("laptop with task bar and title bar")
        << QMargins(1, 30, 1, 1) << QRect(0, 0, 1366, 728) << QRect(522, 30, 322, 697);
    QTest::newRow("task bar at the top")
        << QMargins() << QRect(0, 40, 1366, 728) << QRect(515, 40, 336, 728);
    QTest::newRow("second screen to the right")
        << QMargins() << QRect(1920, 0, 1366, 768) << QRect(1920 + 505, 0, 355, 768);
    QTest::newRow("small screen") << QMargins() << QRect(0, 0, 300, 400) << QRect(57, 0, 185, 400);
}

void TestWindowFit::rule()
{
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, client);
    QCOMPARE(FitClientGeometry(QSize(370, 800), frame, available), client);
}

void TestWindowFit::popupStaysInsideTheFreeArea()
{
    const QRect available(0, 0, 1366, 728);
    // Centred on a point as far as the area allows.
    QCOMPARE(FitClientGeometry(QSize(260, 330), QMargins(), available, QPoint(682, 363)),
             QRect(553, 199, 260, 330));
    QCOMPARE(FitClientGeometry(QSize(260, 330), QMargins(), available, QPoint(100, 100)),
             QRect(0, 0, 260, 330));
    QCOMPARE(FitClientGeometry(QSize(260, 330), QMargins(), available, QPoint(1360, 720)),
             QRect(1106, 398, 260, 330));
}

void TestWindowFit::laptopScreenHoldsTheWholeWindow()
{
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available(0, 0, 1366, 728);
    form.FitInto(available);
    const QRect frame = form.frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(frame.x()).arg(frame.y())
                                                      .arg(frame.width()).arg(frame.height())));
    // The largest of its proportions: the frame fills the free height.
    QCOMPARE(frame.height(), 728);
    QVERIFY(form.width() <= 370 && form.height() <= 800);
    QVERIFY(qAbs(form.width() * 800.0 / form.height() - 370) < 1.5);
    // The pages scale with it, and the foot of the input page is inside the window.
    auto* page = Find<rockpile::ScaledPage>(&form, "MainFormLayer");
    QVERIFY(qAbs(page->scale() - form.height() / 800.0) < 0.01);
    for (const char* name : {"cbt_tuichu", "cbt_compute", "img_logo", "lb_shuoming"}) {
        auto* control = Find<QWidget>(&form, name);
        const QRect place(control->mapTo(&form, QPoint()), control->size());
        QVERIFY2(form.rect().contains(place), name);
    }
    // Centred across the free width.
    QVERIFY(qAbs(frame.left() - (1366 - frame.right() - 1)) <= 1);
}

void TestWindowFit::windowFitsItsOwnScreen()
{
    // Whatever the screen of the test run (800 x 600 by default offscreen).
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.FitToScreen();
    const QRect available = form.screen()->availableGeometry();
    QVERIFY(available.contains(form.frameGeometry()));
    QVERIFY(form.frameGeometry().height() == available.height() ||
            form.frameGeometry().width() == available.width() || form.size() == QSize(370, 800));
}

void TestWindowFit::largeScreenOpensWithLegibleLists()
{
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available(0, 0, 1920, 1040);
    form.FitInto(available);
    QVERIFY(available.contains(form.frameGeometry()));
    // 1.25 times the design: the lists drawn at 0.8 of the text size show 12 px text.
    QCOMPARE(form.size(), QSize(462, 1000));
    for (const char* name : {"cbb_yanchengshu", "cbb_qiangduzhi", "cbb_chezhuxishu", "cbb_wanzhengchengdu",
                             "cbe_zhuanchongkong", "cbb_jmlx", "cbe_dd"})
        QVERIFY2(Find<QComboBox>(&form, name)->font().pixelSize() >= 12, name);
}

void TestWindowFit::sizeIsKeptBetweenRuns()
{
    // A settings file of the test's own, never the user's settings.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    rockpile::WindowServices services;
    services.settingsFile = dir.filePath(QStringLiteral("rockpile.ini"));
    const QRect available(0, 0, 1920, 1040);
    {
        MainForm form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.FitInto(available);
        // The user enlarges the window; the pages scale with it.
        form.resize(555, 1000);
        auto* page = Find<rockpile::ScaledPage>(&form, "MainFormLayer");
        QTRY_COMPARE(page->scale(), 1.25);
        QCOMPARE(Find<QComboBox>(&form, "cbb_qiangduzhi")->font().pixelSize(), 12);
        form.close();
    }
    MainForm again(services);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    again.FitInto(available);
    QCOMPARE(again.size(), QSize(555, 1000));
    QVERIFY(available.contains(again.frameGeometry()));
    // On a smaller screen the kept size shrinks, keeping its proportions, until the
    // whole frame fits.
    const QRect laptop(0, 0, 1366, 728);
    again.FitInto(laptop);
    QVERIFY(laptop.contains(again.frameGeometry()));
    QCOMPARE(again.frameGeometry().height(), 728);
}

void TestWindowFit::aboutPopupOpensOverTheWindow()
{
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.FitToScreen();
    Find<QPushButton>(&form, "cbt_CopyRight")->click();
    QWidget* about = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<rockpile::CopyRightForm*>(widget)) about = widget;
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QRect available = form.screen()->availableGeometry();
    QVERIFY(available.contains(about->frameGeometry()));
    QVERIFY(about->width() <= 260 && about->height() <= 330);
    const QPoint offset = about->frameGeometry().center() - form.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    about->close();
}

QTEST_MAIN(TestWindowFit)
#include "test_windowfit.moc"
