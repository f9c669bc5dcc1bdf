// The About popup: its window, controls, pointer styles of the links, what the clicks
// would open, and closing on a click outside it.

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "tests/support/WidgetTestSupport.h"
#include "ui/AboutPopup.h"
#include "ui/Controls.h"
#include "ui/MainForm.h"

using rockpile::AboutTexts;
using rockpile::CopyRightForm;

namespace {

const QColor kBlue = QColor::fromRgba(0xFF0000FFu);
const QColor kRed = QColor::fromRgba(0xFFFF0000u);
const QColor kBlack = QColor::fromRgba(0xFF000000u);

// Looks up a child label of the form by its objectName through the shared test helper, searching
// from the form itself.
QLabel* Label(const QWidget& form, const char* name) { return rockpile::testing::Find<QLabel>(&form, name); }

void MovePointerOver(QWidget* widget)
{
    // Sends a move with no buttons held at (3,3), a point inside any label of at least 4×4 pixels;
    // sendEvent delivers it at once, so the hover styles can be checked on the next line without
    // running the event loop.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void MovePointerAway(QWidget* widget)
{
    // The tests use a bare Leave event as the pointer moving off; it is also delivered at once.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

AboutTexts WithAddresses()
{
    // Fills all four addresses so that every link is active; forms built without texts are
    // expected to open nothing (see inactiveLinksOpenNothing).
    AboutTexts texts;
    texts.organisationAddress = QStringLiteral("https://org.example/");
    texts.webAddress = QStringLiteral("https://www.example.org/");
    texts.mailAddress = QStringLiteral("team@example.org");
    // The update button passes this address on as given, while the mail address reaches the opener
    // as a mailto URL (see clicksOpenTheirAddresses).
    texts.updateAddress = QStringLiteral("https://www.example.org/rockpile.zip");
    return texts;
}

}  // namespace

// Each private slot is a separate QtTest case and builds its own form;
// linkStylesFollowThePointer_data feeds rows to the slot of the same name.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void windowAndControls();
    void backgroundGradient();
    void linkStylesFollowThePointer_data();
    void linkStylesFollowThePointer();
    void organisationLineShowsAddressWhileHovered();
    void organisationLineWithoutAddressKeepsItsName();
    void hoverKeepsOtherFontParts();
    void clicksOpenTheirAddresses();
    void inactiveLinksOpenNothing();
    void clickOutsideCloses();
    void copyrightButtonKeepsOneWindow();
    void opensWithNoLinkHighlighted();
    void versionAtTheFoot();
};

void TestAbout::windowAndControls()
{
    CopyRightForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("关于"));
    QVERIFY(form.windowFlags().testFlag(Qt::Popup));
    QCOMPARE(form.size(), QSize(260, 330));
    // Without WA_DeleteOnClose a closed form survives, so the main window can keep one instance
    // and show it again.
    QVERIFY(!form.testAttribute(Qt::WA_DeleteOnClose));

    // The places and texts of the controls are checked with those of the main window's
    // pages, in one table (test_mainwindow).
    QVERIFY(form.findChild<QPushButton*>(QStringLiteral("cbt_update")));

    QLabel* title = Label(form, "lb_mokuaiming");
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 18);
    QCOMPARE(rockpile::TextColour(title), kBlue);
    QVERIFY(title->alignment().testFlag(Qt::AlignHCenter));
    QCOMPARE(Label(form, "lb_chanpin")->font().pixelSize(), 14);
    QCOMPARE(Label(form, "lb_danwei")->font().pixelSize(), 10);
    QCOMPARE(rockpile::TextColour(Label(form, "lb_danwei")), kBlack);
    QCOMPARE(rockpile::TextColour(Label(form, "lb_wangzhi")), kBlue);
    QCOMPARE(rockpile::TextColour(Label(form, "lb_lianxiUr")), kBlue);
    QCOMPARE(Label(form, "ImageQQ")->pixmap().isNull(), true);
}

void TestAbout::backgroundGradient()
{
    CopyRightForm form;
    // grab renders the widget without showing it, so the gradient is sampled from an image of the
    // whole 260×330 form.
    const QImage image = form.grab().toImage();
    // Salmon at the top edge, pale pink from 0.52 of the height down.
    const QColor top = image.pixelColor(2, 0);
    // The tolerance of 2–3 per channel allows for rounding in the gradient at the very first row.
    QVERIFY2(qAbs(top.red() - 0xF4) <= 2 && qAbs(top.green() - 0x8D) <= 3
                 && qAbs(top.blue() - 0x72) <= 3,
             qPrintable(top.name()));
    // int(330 × 0.53) is 174, just past the stop at 0.52 (row 171.6), so both it and the last row,
    // 329, must be exactly the flat end colour.
    for (int y : {int(330 * 0.53), 329}) {
        QCOMPARE(image.pixelColor(2, y), QColor::fromRgba(0xFFFEE9E9u));
    }
    // Row 82, a quarter down, lies inside the blend, so its green must fall strictly between the
    // greens of the two ends.
    const QColor middle = image.pixelColor(2, 330 / 4);
    QVERIFY(middle.green() > 0x8D && middle.green() < 0xE9);
}

void TestAbout::linkStylesFollowThePointer_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("web address") << QStringLiteral("lb_wangzhi");
    QTest::newRow("mail address") << QStringLiteral("lb_lianxiUr");
}

void TestAbout::linkStylesFollowThePointer()
{
    QFETCH(QString, name);
    CopyRightForm form(WithAddresses());
    auto* label = form.findChild<QLabel*>(name);
    QVERIFY(label);
    const QString text = label->text();

    // Moving over twice in a row shows that a repeated move while already over changes nothing,
    // and the second pass shows the styles toggle back and forth.
    for (int pass = 0; pass < 2; ++pass) {  // the handlers set the same values each time
        MovePointerOver(label);
        MovePointerOver(label);
        QVERIFY(label->font().bold());
        QVERIFY(label->font().underline());
        QCOMPARE(rockpile::TextColour(label), kRed);
        // Unlike the organisation line, these links keep their text while hovered.
        QCOMPARE(label->text(), text);

        MovePointerAway(label);
        QVERIFY(!label->font().bold());
        QVERIFY(!label->font().underline());
        QCOMPARE(rockpile::TextColour(label), kBlue);
        QCOMPARE(label->text(), text);
    }
    // Neither link changes the pointer shape; it stays the default arrow.
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
}

void TestAbout::organisationLineShowsAddressWhileHovered()
{
    CopyRightForm form(WithAddresses());
    QLabel* label = Label(form, "lb_danwei");
    QCOMPARE(label->text(), QStringLiteral("（嵌岩桩计算开发组）"));

    MovePointerOver(label);
    // While hovered, this label replaces its name with the organisation address itself.
    QCOMPARE(label->text(), QStringLiteral("https://org.example/"));
    QVERIFY(label->font().bold());
    QVERIFY(label->font().underline());
    QCOMPARE(rockpile::TextColour(label), kRed);

    MovePointerAway(label);
    // Back with ASCII parentheses, not the full-width ones of the start.
    QCOMPARE(label->text(), QStringLiteral("(嵌岩桩计算开发组)"));
    QVERIFY(!label->font().bold());
    QVERIFY(!label->font().underline());
    // On leave the colour returns to black, not to the blue of the other links.
    QCOMPARE(rockpile::TextColour(label), kBlack);
}

void TestAbout::organisationLineWithoutAddressKeepsItsName()
{
    CopyRightForm form;
    QLabel* label = Label(form, "lb_danwei");
    MovePointerOver(label);
    // With no organisation address, hovering only restyles the label, but its text is still
    // rewritten with ASCII parentheses.
    QCOMPARE(label->text(), QStringLiteral("(嵌岩桩计算开发组)"));
    QVERIFY(label->font().bold() && label->font().underline());
    QCOMPARE(rockpile::TextColour(label), kRed);
    MovePointerAway(label);
    QCOMPARE(label->text(), QStringLiteral("(嵌岩桩计算开发组)"));
    QCOMPARE(rockpile::TextColour(label), kBlack);
}

void TestAbout::hoverKeepsOtherFontParts()
{
    CopyRightForm form(WithAddresses());
    QLabel* label = Label(form, "lb_wangzhi");
    QFont before = label->font();
    // The italic is added first so that the test shows hover touches only bold and underline;
    // QFont equality then checks that leave restores every attribute.
    before.setItalic(true);
    label->setFont(before);
    MovePointerOver(label);
    QVERIFY(label->font().italic());
    QCOMPARE(label->font().pixelSize(), before.pixelSize());
    QCOMPARE(label->font().family(), before.family());
    MovePointerAway(label);
    QCOMPARE(label->font(), before);
}

void TestAbout::clicksOpenTheirAddresses()
{
    CopyRightForm form(WithAddresses());
    QList<QUrl> opened;
    // The opener is replaced by a recorder, so clicks open nothing outside the test and their
    // order can be compared.
    form.urlOpener = [&](const QUrl& url) { opened.append(url); };
    form.ShowCentred();
    // The form must be shown and exposed before QTest::mouseClick can reach its children.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(Label(form, "lb_danwei"), Qt::LeftButton);
    QTest::mouseClick(Label(form, "lb_wangzhi"), Qt::LeftButton);
    QTest::mouseClick(Label(form, "lb_lianxiUr"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cbt_update")), Qt::LeftButton);
    // Labels that are not links do nothing.
    QTest::mouseClick(Label(form, "lb_mokuaiming"), Qt::LeftButton);
    QTest::mouseClick(Label(form, "lB_copyright"), Qt::LeftButton);

    const QList<QUrl> expected{QUrl("https://org.example/"), QUrl("https://www.example.org/"),
                               QUrl("mailto:team@example.org"),
                               QUrl("https://www.example.org/rockpile.zip")};
    // The QList comparison also checks order: one URL per link click, in click order, and none
    // from the two plain labels.
    QCOMPARE(opened, expected);
    QVERIFY(form.isVisible());  // the window stays open
}

void TestAbout::inactiveLinksOpenNothing()
{
    CopyRightForm form;
    int opened = 0;
    form.urlOpener = [&](const QUrl&) { ++opened; };
    form.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"lb_danwei", "lb_wangzhi", "lb_lianxiUr"})
        QTest::mouseClick(Label(form, name), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cbt_update")), Qt::LeftButton);
    // Without addresses, none of the three links or the update button calls the opener.
    QCOMPARE(opened, 0);
    QVERIFY(form.isVisible());
}

void TestAbout::clickOutsideCloses()
{
    QWidget main;
    main.resize(370, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    CopyRightForm form;
    form.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // activePopupWidget confirms that Qt holds the form as the current popup, which is what routes
    // the outside press to it.
    QCOMPARE(QApplication::activePopupWidget(), &form);

    // A press anywhere outside the popup closes (hides) it.
    const QPoint outside = form.mapFromGlobal(form.frameGeometry().topLeft() - QPoint(20, 20));
    // The press goes to the form at a point 20 px above and to the left of its frame, so it lies
    // outside the popup's rect.
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, outside);
    // QTRY_VERIFY spins the event loop until the hide takes effect.
    QTRY_VERIFY(!form.isVisible());

    // It shows again, with its labels as they were left.
    QLabel* label = Label(form, "lb_danwei");
    // Hover and leave while hidden still rewrite the text, and showing the form again must not
    // reset it.
    MovePointerOver(label);
    MovePointerAway(label);
    form.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(label->text(), QStringLiteral("(嵌岩桩计算开发组)"));
}

void TestAbout::copyrightButtonKeepsOneWindow()
{
    const auto aboutWindows = [] {
        QList<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<CopyRightForm*>(widget)) found.append(widget);
        return found;
    };
    // Precondition: no about window is left over from an earlier case.
    QVERIFY(aboutWindows().isEmpty());
    {
        MainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* button = form.findChild<QPushButton*>(QStringLiteral("cbt_CopyRight"));
        QCOMPARE(button->toolTip(), QStringLiteral("版权信息"));
        // Not created before the first press.
        QVERIFY(aboutWindows().isEmpty());

        // The first click creates the window, and it is shown straight away.
        button->click();
        QCOMPARE(aboutWindows().size(), 1);
        QWidget* about = aboutWindows().first();
        QVERIFY(about->isVisible());
        // Having no parent, the window is not removed through Qt's parent-child ownership of the
        // main form.
        QVERIFY(!about->parentWidget());  // no owner
        QVERIFY(QTest::qWaitForWindowExposed(about));

        // A press on the main window closes it; it is kept, hidden.
        QTest::mouseClick(about, Qt::LeftButton, Qt::NoModifier,
                          about->mapFromGlobal(form.mapToGlobal(QPoint(10, 400))));
        QTRY_VERIFY(!about->isVisible());
        // After hiding, the list still holds this same instance.
        QCOMPARE(aboutWindows(), QList<QWidget*>{about});

        button->click();
        // Repeated clicks reuse that instance and leave it shown; none creates a second window.
        button->click();
        QCOMPARE(aboutWindows(), QList<QWidget*>{about});
        QVERIFY(about->isVisible());
        // close only hides the window, since WA_DeleteOnClose is off; the window's removal is
        // checked after the main form leaves scope.
        about->close();
    }
    // It goes with the main window.
    QVERIFY(aboutWindows().isEmpty());
}

void TestAbout::opensWithNoLinkHighlighted()
{
    // ProjectAboutTexts supplies the project's own texts, as the real window uses them.
    CopyRightForm form(rockpile::ProjectAboutTexts());
    QLabel* web = Label(form, "lb_wangzhi");
    QLabel* mail = Label(form, "lb_lianxiUr");
    // The second opening shows that hiding with a link focused does not carry the highlight into
    // the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        form.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QApplication::activePopupWidget(), &form);
        // The popup holds the focus; both links look at rest.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&form));
        for (QLabel* link : {web, mail}) {
            QVERIFY(!link->font().bold());
            QVERIFY(!link->font().underline());
            QCOMPARE(rockpile::TextColour(link), kBlue);
        }
        // Tab reaches the links in reading order, and the focused one is highlighted.
        QTest::keyClick(&form, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(web));
        QVERIFY(web->font().bold());
        QCOMPARE(rockpile::TextColour(web), kRed);
        // Tab sent to the focused web label moves focus to the mail label, and the web label drops
        // its bold on losing focus.
        QTest::keyClick(web, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mail));
        QVERIFY(!web->font().bold());
        // Closed with a link focused, the popup opens again at rest.
        form.hide();
        QTRY_VERIFY(!form.isVisible());
    }
}

// The version line shows the project's version (CMake's project(VERSION), through the
// generated header), centred at the foot of the window, inside it.
void TestAbout::versionAtTheFoot()
{
    CopyRightForm form(rockpile::ProjectAboutTexts());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLabel* version = Label(form, "lb_banben");
    // ROCKPILE_VERSION is a string macro from the generated header, so the label must match it
    // character for character.
    QCOMPARE(version->text(), QStringLiteral("版本 ") + QStringLiteral(ROCKPILE_VERSION));
    // Requiring at least two dot-separated numbers makes an empty or non-numeric version fail even
    // when the label equals the macro.
    QVERIFY(QRegularExpression(QStringLiteral("^版本 \\d+\\.\\d+")).match(version->text()).hasMatch());
    QVERIFY(version->isVisible());
    QVERIFY(version->alignment().testFlag(Qt::AlignHCenter));
    // The label's top-left corner is mapped into form coordinates, so its rect can be tested
    // against form.rect().
    const QRect place(version->mapTo(&form, QPoint(0, 0)), version->size());
    QVERIFY2(form.rect().contains(place), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    // The version line must start at or below the bottom edge of the ImageQQ label.
    QVERIFY(place.top() >= Label(form, "ImageQQ")->geometry().bottom());
    // The rendered width of the text must fit the label's width, so the version is not clipped.
    QVERIFY(version->fontMetrics().horizontalAdvance(version->text()) <= place.width());
    QCOMPARE(Label(form, "lb_mokuaiming")->text(), QStringLiteral("嵌岩桩承载力计算"));
}

// QTEST_MAIN creates a full QApplication, which widgets and popups need; the moc include is
// required because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
