// The design search page on its own, in front of a fake window: what it asks of the
// window (the input, the precision, putting a candidate on the input page, a
// computation, the clock) and what it signals (back, a list shown, a candidate taken,
// saving), without any other page.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

#include "search/SearchItems.h"
#include "ui/SearchPage.h"
#include "tests/support/FakeSearchPageHost.h"
#include "tests/support/WidgetTestSupport.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const QColor kRed(0xFFFF0000u);

using FakeHost = rockpile::testing::FakeSearchPageHost;

}  // namespace

class TestSearchPageHost : public QObject, rockpile::testing::SearchPageAlone<FakeHost> {
    Q_OBJECT

    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QTableView* all() { return find<QTableView>("Grid2_Youhuajieguo"); }
    QLabel* info() { return find<QLabel>("lb_YHxingxi"); }

private slots:
    void init() { openPage(); }
    void cleanup() { closePage(); }

    void isTheScaledPageOfTheSearch()
    {
        QCOMPARE(page->objectName(), QStringLiteral("YouHuaFormLayer"));
        QCOMPARE(page->designSize(), QSizeF(370, 800));
    }

    // A search reads the input once, sets the input page for the search, puts the last
    // candidate there and computes it; its list then claims "存盘".
    void searchAsksTheHostInItsOrder()
    {
        QSignalSpy shown(page.get(), &rockpile::SearchPage::listShown);
        button("cbt_YHcompute")->click();

        QCOMPARE(info()->text(), QStringLiteral("计算完成，桩数：1152 根"));
        QCOMPARE(all()->model()->rowCount(), 1152);
        QCOMPARE(host->inputsRead, 1);
        QCOMPARE(host->prepared, 1);
        QCOMPARE(host->computations, 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(host->candidates.size(), std::size_t(1));
        const rockpile::SearchCandidate& last = host->candidates.front();
        QCOMPARE(last.section, rockpile::SectionType::Rectangle);
        QCOMPARE(last.first, QStringLiteral("2000"));
        QCOMPARE(last.second, QStringLiteral("2000"));
        QCOMPARE(last.basis, rockpile::InterpolationBasis::IntegrityIndex);
        QVERIFY(!last.weathering.has_value());
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QVERIFY(!button("cbt_YHcompute")->isEnabled());
    }

    // The window reports a stopped computation through ShowRunAborted.
    void abortedRunIsShownInRed()
    {
        // A run of the input page that stopped says nothing here.
        page->ShowRunAborted();
        QCOMPARE(info()->text(), QString());
        // The run a search asks for says so in red.
        host->computationSucceeds = false;
        QString text;
        QColor colour;
        host->onStoppedRun = [&] {
            page->ShowRunAborted();
            text = info()->text();
            colour = info()->palette().color(QPalette::Active, QPalette::WindowText);
        };
        button("cbt_YHcompute")->click();
        QCOMPARE(host->computations, 1);
        QCOMPARE(text, QStringLiteral("运行中止，主界面可查看中止位置、原因"));
        QCOMPARE(colour, kRed);
    }

    void backOnlySignals()
    {
        QSignalSpy back(page.get(), &rockpile::SearchPage::backRequested);
        button("cbt_YHfanhui")->click();
        QCOMPARE(back.count(), 1);
        QVERIFY(page->isVisible());  // the window decides which page shows
    }

    // A double click hands the row's inputs to the host and signals the window.
    void takingBackPutsTheRowOnTheHost()
    {
        button("cbt_YHcompute")->click();
        host->candidates.clear();
        QSignalSpy taken(page.get(), &rockpile::SearchPage::candidateTaken);

        page->Grid2_YouhuajieguoCellDblClick(0, 0);

        QCOMPARE(taken.count(), 1);
        QCOMPARE(host->candidates.size(), std::size_t(1));
        const rockpile::SearchCandidate& c = host->candidates.front();
        QCOMPARE(c.section, rockpile::SectionType::Circular);
        QCOMPARE(c.first, QStringLiteral("1000"));
        QCOMPARE(c.second, QStringLiteral("0"));
        QCOMPARE(c.basis, rockpile::InterpolationBasis::IntegrityClass);
        QCOMPARE(c.lr, QStringLiteral("1.00"));
        QCOMPARE(c.frk, QStringLiteral("35.00"));
        QCOMPARE(c.weathering, std::optional<QString>(QStringLiteral("中风化")));
        QCOMPARE(c.integrityClass, std::optional<QString>(QStringLiteral("完整")));
        QVERIFY(!c.kv.has_value());
        // Rows that are not there take nothing back.
        page->Grid2_YouhuajieguoCellDblClick(1152, 0);
        QCOMPARE(taken.count(), 1);
    }

    // "存盘" only signals; the list the window then has saved closes with the host's time.
    void saveSignalsAndTheListEndsWithTheHostsTime()
    {
        QSignalSpy save(page.get(), &rockpile::SearchPage::saveRequested);
        QVERIFY(!page->HasVisibleList());

        button("cbt_YHcompute")->click();
        button("cbt_YHsave")->click();
        QCOMPARE(save.count(), 1);
        QVERIFY(page->HasVisibleList());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        page->SaveVisibleList(folder.path());
        QFile file(folder.filePath(QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ15-31-2016)_表格.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QStringEncoder gbk("GBK");
        const QByteArray lastLine = gbk.encode(QStringLiteral("计算时间：2026/3/5 14:07:09\r\n"));
        QVERIFY(bytes.endsWith(lastLine));
        QVERIFY(!button("cbt_YHsave")->isEnabled());

        // The information line says where the list went, and its link asks the window
        // to show that folder.
        auto* info = page->findChild<QLabel*>(QStringLiteral("lb_YHxingxi"));
        const QString path = QDir::toNativeSeparators(file.fileName());
        QCOMPARE(info->toolTip(), QStringLiteral("已保存：") + path);
        QVERIFY(info->text().startsWith(QStringLiteral("已保存：")));
        QVERIFY(info->text().endsWith(QStringLiteral("<a href=\"folder\">打开文件夹</a>")));
        QSignalSpy open(page.get(), &rockpile::SearchPage::openFolderRequested);
        emit info->linkActivated(QStringLiteral("folder"));
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toString(), folder.path());
    }

    // The fold state is the page's own: the button's text follows it.
    void foldButtonTogglesColumns()
    {
        QTableView* grid = all();
        QVERIFY(grid->isColumnHidden(6));
        button("cbt_zhangkai")->click();
        QCOMPARE(button("cbt_zhangkai")->text(), QStringLiteral("折叠"));
        QVERIFY(!grid->isColumnHidden(6));
        QVERIFY(grid->isColumnHidden(7));  // the weathering never shows
        button("cbt_zhangkai")->click();
        QCOMPARE(button("cbt_zhangkai")->text(), QStringLiteral("展开"));
        QVERIFY(grid->isColumnHidden(6));
        QVERIFY(find<QTableWidget>("Grid1_Youhuaxuanxiang")->isColumnHidden(4));
    }
    // A search whose candidates memory could not hold (or the grids not show) is
    // refused before it starts, with its count and need: in a child process whose
    // address space leaves 32 MB, a search of 1 999 000 candidates (64 bytes each).
    void searchTooLargeForMemoryIsRefusedBeforeItStarts()
    {
#ifndef Q_OS_LINUX
        QSKIP("needs fork and RLIMIT_AS");
#else
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves address space of its own");
#endif
        auto* items = find<QTableWidget>("Grid1_Youhuaxuanxiang");
        const auto set = [&](int row, const char* min, const char* max, const char* step) {
            const char* texts[] = {min, max, step};
            for (int column = rockpile::itemcol::Min; column <= rockpile::itemcol::Step; ++column) {
                items->item(row, column)->setText(QString::fromUtf8(texts[column - rockpile::itemcol::Min]));
                page->Grid1_YouhuaxuanxiangEditingDone(row, column);
            }
        };
        set(rockpile::itemrow::SectionType, "1", "1", "1");
        set(rockpile::itemrow::Diameter, "1000", "10990", "5");
        set(rockpile::itemrow::SocketDepth, "1.0d", "10.0d", "1.0d");
        set(rockpile::itemrow::Frk, "10", "100", "10");
        set(rockpile::itemrow::Basis, "1", "2", "1");
        set(rockpile::itemrow::IntegrityClass, "1", "5", "1");
        set(rockpile::itemrow::IntegrityIndex, "0.10", "0.50", "0.10");
        page->hide();  // painting needs threads the child has not
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (32u << 20);
            setrlimit(RLIMIT_AS, &limit);
            button("cbt_YHcompute")->click();
            const bool refused = !page->Busy() && host->inputsRead == 1 && host->prepared == 0 &&
                                 info()->text() == QStringLiteral("内存不足：本次优化共 1999000 根，约需 123 MB，请缩小优化范围") &&
                                 info()->palette().color(QPalette::Active, QPalette::WindowText) == kRed;
            _exit(refused ? 0 : 2);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
#endif
    }
};

QTEST_MAIN(TestSearchPageHost)
#include "test_searchpagehost.moc"
