// Saving long design search lists: in the background with the window answering, with
// cancel, and as a failed save (list and earlier file intact) when memory runs out.

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QFileInfo>
#include <QScopeGuard>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "files/ResultFile.h"
#include "search/CandidateList.h"
#include "ui/CandidateModel.h"
#include "ui/ListSaveTask.h"
#include "ui/MainForm.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/SearchPage.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const QDateTime kSaveTime(QDate(2026, 3, 5), QTime(14, 7, 9));

// A list of `count` candidates of all four sections, as a search lists them.
std::shared_ptr<rockpile::CandidateList> LongList(std::size_t count)
{
    auto list = std::make_shared<rockpile::CandidateList>("中风化", 2);
    list->Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        rockpile::CandidateRow row;
        row.section = static_cast<rockpile::SectionType>(1 + i % 4);
        row.size1 = 800 + double(i % 1000);
        row.size2 = row.section == rockpile::SectionType::Circular ? 0 : 500;
        row.depth = 1 + double(i % 7);
        row.frk = 25;
        row.c1 = 0.42;
        row.c2 = 0.042;
        row.sumRria = 4618;
        row.raCell = 16163;
        row.rpaCell = 11545;
        row.ra = 16163;
        row.basis = rockpile::InterpolationBasis::IntegrityClass;
        row.integrityClass = std::uint8_t(1 + i % 5);
        list->Append(row);
    }
    list->Number();
    return list;
}

using rockpile::testing::ReadAll;

void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestListSave : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> docs;
    std::unique_ptr<MainForm> form;

    template <typename W = QWidget>
    W* find(const char* name)
    {
        return rockpile::testing::Find<W>(form.get(), name);
    }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QString savedPath() const
    {
        return rockpile::ResultFilePath(docs->path(), rockpile::SearchResultFileName());
    }

    // The search page showing a list of `count` rows, "存盘" enabled.
    void showList(std::size_t count)
    {
        button("cbt_YouHua")->click();
        auto* grid = find<QTableView>("Grid2_Youhuajieguo");
        auto* model = static_cast<rockpile::CandidateModel*>(grid->model());
        auto list = LongList(count);
        model->setRows(list, rockpile::SearchOrder(*list));
        button("cbt_YHsave")->setEnabled(true);
    }

private slots:
    void init()
    {
        docs = std::make_unique<QTemporaryDir>();
        QVERIFY(docs->isValid());
        rockpile::WindowServices services;
        const QString folder = docs->path();
        services.documentsPath = [folder] { return folder; };
        services.clock = [] { return kSaveTime; };
        form = std::make_unique<MainForm>(services);
        form->show();
    }
    void cleanup() { form.reset(); }

    void eventLoopTurnsDuringLongSave()
    {
        const std::size_t rows = 600'000;
        showList(rows);
        auto* progress = find<QProgressBar>("pb_YH_jingdu");

        // The window's events are handled while the save runs: a timer fires again and
        // again, and the progress bar moves, before the save ends. How long the event
        // loop may be held is measured by the benchmark (bench/listsave), where load
        // cannot make a correct save fail.
        int ticks = 0;
        int ticksWhileSaving = 0;
        QList<int> values;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            if (progress->isVisible()) {
                ++ticksWhileSaving;
                if (values.isEmpty() || values.last() != progress->value()) values.append(progress->value());
            }
        });
        ticker.start();
        button("cbt_YHsave")->click();
        // The click only starts the save: no timer event could have come yet.
        QCOMPARE(ticks, 0);
        QVERIFY(progress->isVisible());
        QVERIFY(button("cbt_YHcompute")->isEnabled());  // "取消"
        QVERIFY(!button("cbt_YHfanhui")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(progress->isHidden(), 60000);
        ticker.stop();
        QVERIFY2(ticksWhileSaving >= 3, qPrintable(QString::number(ticksWhileSaving)));
        QVERIFY2(values.size() >= 2, qPrintable(QString::number(values.size())));
        QVERIFY(!button("cbt_YHsave")->isEnabled());
        QVERIFY(button("cbt_YHfanhui")->isEnabled());

        const QByteArray bytes = ReadAll(savedPath());
        QStringDecoder gbk("GBK");
        const QString text = gbk.decode(bytes);
        QVERIFY(!gbk.hasError());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(qsizetype(lines.size()), qsizetype(rows + 9));
        QCOMPARE(lines[5], QStringLiteral(" ZH-000001   圆  桩      800        -         -         -       1.00     "
                                          "25.00      完整      0.420     0.042      4618      29%      11545      "
                                          "71%      16163  "));
        QVERIFY(lines[qsizetype(rows) + 4].startsWith(QStringLiteral(" ZH-600000   方  桩       -         -   ")));
        QVERIFY(lines.last().startsWith(QStringLiteral("计算时间：")));
        QVERIFY(lines.last().endsWith(QStringLiteral("14:07:09")));
    }

    void cancelledSaveKeepsEarlierFile()
    {
        WriteRaw(savedPath(), "earlier");
        showList(3'000'000);
        auto* progress = find<QProgressBar>("pb_YH_jingdu");
        button("cbt_YHsave")->click();
        QVERIFY(progress->isVisible());
        button("cbt_YHcompute")->click();  // "取消"
        QTRY_VERIFY_WITH_TIMEOUT(progress->isHidden(), 60000);
        QCOMPARE(find<QLabel>("lb_YHxingxi")->text(), QStringLiteral("存盘已取消，原有文件未改动"));
        QCOMPARE(ReadAll(savedPath()), QByteArray("earlier"));
        QCOMPARE(QDir(docs->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{rockpile::SearchResultFileName()});
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QCOMPARE(find<QTableView>("Grid2_Youhuajieguo")->model()->rowCount(), 3'000'000);
    }

    void failedBackgroundSaveIsReported()
    {
        // A folder standing where the file should be.
        QVERIFY(QDir().mkdir(savedPath()));
        showList(100'000);
        button("cbt_YHsave")->click();
        QTRY_VERIFY_WITH_TIMEOUT(find<QProgressBar>("pb_YH_jingdu")->isHidden(), 60000);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox*>()) != nullptr);
        QCOMPARE(box->text(), QStringLiteral("文件无法保存：") + savedPath() + QStringLiteral("\n该路径是一个文件夹"));
        QVERIFY(button("cbt_YHsave")->isEnabled());
        box->close();
    }

    // An exception where the page's save makes its rows, in the worker (memory running
    // out, or any other): a failure told in Chinese; the list on view, its order, the
    // earlier file and "存盘" stay as they were, and the page takes work again.
    void exceptionInSaveWorkerIsReported_data()
    {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("cause");
        QTest::newRow("bad_alloc") << true << QStringLiteral("内存不足");
        QTest::newRow("other exception") << false << QStringLiteral("原因未能识别，系统提示：row maker failed");
    }
    void exceptionInSaveWorkerIsReported()
    {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, cause);
        const QString path = savedPath();
        WriteRaw(path, "earlier");
        showList(100'000);
        auto* grid = find<QTableView>("Grid2_Youhuajieguo");
        auto* model = static_cast<rockpile::CandidateModel*>(grid->model());
        emit grid->horizontalHeader()->sectionClicked(rockpile::candcol::Ra);
        QTRY_VERIFY_WITH_TIMEOUT(find<QProgressBar>("pb_YH_jingdu")->isHidden(), 60000);
        const auto list = model->list();
        const std::vector<std::uint32_t> order = model->order();
        QCOMPARE(order.size(), std::size_t(100'000));

        rockpile::SetRowBlockHook([outOfMemory](std::uint64_t block) {
            if (block < 40) return;
            if (outOfMemory) throw std::bad_alloc();
            throw std::runtime_error("row maker failed");
        });
        const auto clearHook = qScopeGuard([] { rockpile::SetRowBlockHook({}); });
        button("cbt_YHsave")->click();
        QVERIFY(!find<QProgressBar>("pb_YH_jingdu")->isHidden());  // in the worker
        QTRY_VERIFY_WITH_TIMEOUT(find<QProgressBar>("pb_YH_jingdu")->isHidden(), 60000);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form->findChild<QMessageBox*>()) != nullptr);
        QCOMPARE(box->text(), QStringLiteral("文件无法保存：") + path + QLatin1Char('\n') + cause);
        box->close();

        QCOMPARE(ReadAll(path), QByteArray("earlier"));
        QCOMPARE(QDir(docs->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{rockpile::SearchResultFileName()});
        QVERIFY(model->list() == list);
        QCOMPARE(model->rowCount(), 100'000);
        QVERIFY(model->order() == order);
        QVERIFY(button("cbt_YHsave")->isEnabled());
        QVERIFY(grid->isEnabled());

        // With the fault gone the same list is saved.
        rockpile::SetRowBlockHook({});
        button("cbt_YHsave")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!button("cbt_YHsave")->isEnabled() && find<QProgressBar>("pb_YH_jingdu")->isHidden(),
                                 60000);
        QVERIFY(ReadAll(path).size() > 100'000);
        QVERIFY(QFile::exists(QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".png"))));
    }

    void memoryRunningOutLateInTheSaveIsReported()
    {
        // Memory runs out after the last row, when the time stamp is made.
        const QString path = savedPath();
        WriteRaw(path, "earlier");
        const auto list = LongList(50'000);
        const std::vector<std::uint32_t> order = rockpile::SearchOrder(*list);
        rockpile::ListSaveJob job;
        job.list = list;
        job.order = &order;
        job.path = path;
        job.timeStamp = []() -> std::string { throw std::bad_alloc(); };
        const rockpile::ListSaveOutcome outcome = rockpile::SaveCandidateList(job);
        QVERIFY(!outcome.written);
        QCOMPARE(outcome.error, QStringLiteral("文件无法保存：") + path + QStringLiteral("\n内存不足"));
        QCOMPARE(ReadAll(path), QByteArray("earlier"));
        QCOMPARE(QDir(docs->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{rockpile::SearchResultFileName()});
        QCOMPARE(list->size(), std::size_t(50'000));
    }

    void saveUnderMemoryLimitNeedsLittleRoom_data()
    {
        QTest::addColumn<long>("headroomKiB");
        QTest::addColumn<long>("leftKiB");  // room left after using the headroom up; -1: not used up
        QTest::addColumn<bool>("written");
        // With 16 MB of room beyond what the program holds, a million rows are saved.
        QTest::newRow("16 MB") << 16L * 1024 << -1L << true;
        // Memory used up by the rest of the program but for 64 KB, less than one block of
        // rows: the save fails and says so, the list and the earlier file as they were.
        QTest::newRow("64 KB left") << 64L * 1024 << 64L << false;
    }

    void saveUnderMemoryLimitNeedsLittleRoom()
    {
#ifndef Q_OS_LINUX
        QSKIP("needs fork, RLIMIT_AS and /proc");
#else
        QFETCH(long, headroomKiB);
        QFETCH(long, leftKiB);
        QFETCH(bool, written);
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer's allocator ends the process when an allocation of
        // operator new fails, whatever its options: memory cannot run out here.
        if (leftKiB >= 0) QSKIP("memory that runs out ends a process under the address sanitizer");
#endif
        const QString path = savedPath();
        WriteRaw(path, "earlier");
        const auto list = LongList(1'000'000);
        const std::vector<std::uint32_t> order = rockpile::SearchOrder(*list);
        const rockpile::CandidateTexts first = list->Texts(0);
        const rockpile::CandidateTexts last = list->Texts(list->size() - 1);
        rockpile::ListSaveJob job;
        job.list = list;
        job.order = &order;
        job.path = path;
        job.timeStamp = [] { return std::string("2026/3/5 14:07:09"); };
        // The converter loaded before the limit, as a running program has it.
        QByteArray warm;
        QString error;
        QVERIFY(rockpile::EncodeLines({"嵌岩桩"}, rockpile::LineEnds::Between, warm, error));
        const QString expected = QStringLiteral("文件无法保存：") + path + QStringLiteral("\n内存不足");

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The address space in use now, plus the headroom.
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(headroomKiB) * 1024;
            setrlimit(RLIMIT_AS, &limit);
            // The rest of the program takes all memory but `leftKiB`: pieces of 64 KB,
            // then of 4 KB and of 256 bytes until none is given, then the last 64 KB
            // pieces given back.
            std::vector<void*> held;
            held.reserve(1 << 20);
            std::size_t large = 0;
            if (leftKiB >= 0) {
                for (const std::size_t piece : {std::size_t(64 * 1024), std::size_t(4096), std::size_t(256)}) {
                    while (held.size() < held.capacity()) {
                        void* block = std::malloc(piece);
                        if (!block) break;
                        held.push_back(block);
                        if (piece == 64 * 1024) ++large;
                    }
                }
                if (large < std::size_t(leftKiB / 64) + 1) _exit(5);  // the limit did not bite
                for (long freed = 0; freed < leftKiB; freed += 64) {
                    std::free(held[--large]);
                    held[large] = nullptr;
                }
                if (std::malloc(128 * 1024) != nullptr) _exit(6);  // more room than meant
            }
            const rockpile::ListSaveOutcome outcome = rockpile::SaveCandidateList(job);
            for (void* block : held) std::free(block);
            const bool intact = list->size() == 1'000'000 && list->Texts(0) == first &&
                                list->Texts(list->size() - 1) == last;
            if (!intact) _exit(4);
            if (outcome.written != written) _exit(2);
            if (!written && outcome.error != expected) _exit(3);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        if (written) {
            QVERIFY(ReadAll(path).endsWith("计算时间：2026/3/5 14:07:09\r\n") == false);  // GBK, not UTF-8
            QCOMPARE(ReadAll(path).size() > 160 * 1'000'000, true);
        } else {
            QCOMPARE(ReadAll(path), QByteArray("earlier"));
            QCOMPARE(QDir(docs->path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{rockpile::SearchResultFileName()});
        }
#endif
    }
    // Memory that runs out in the background work of the page (the first Ra sort of a
    // long list) is a failure told in Chinese: the program goes on, the list keeps its
    // rows and their order. In a child process whose address space is limited.
    void backgroundWorkRunningOutOfMemoryKeepsList_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<long>("leftKiB");  // room left for the work
        // Room for the copy of the order (12 MB), not for the sort keys (24 MB).
        QTest::newRow("sort") << QStringLiteral("sort") << 14L * 1024;
    }
    void backgroundWorkRunningOutOfMemoryKeepsList()
    {
#ifndef Q_OS_LINUX
        QSKIP("needs fork, RLIMIT_AS and /proc");
#else
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("memory that runs out ends a process under the address sanitizer");
#endif
        QFETCH(QString, work);
        QFETCH(long, leftKiB);
        const std::size_t rows = 3'000'000;
        showList(rows);
        auto* grid = find<QTableView>("Grid2_Youhuajieguo");
        auto* model = static_cast<rockpile::CandidateModel*>(grid->model());
        const std::vector<std::uint32_t> orderBefore = model->order();
        auto* information = find<QLabel>("lb_YHxingxi");
        auto* progress = find<QProgressBar>("pb_YH_jingdu");
        WriteRaw(savedPath(), "earlier");

        enum Exit { Reported = 0, NoFailure = 2, OtherMessage = 3, ListChanged = 4 };
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Painting uses threads of the parent, which the child has not: nothing is
            // painted here, and the message of a failed save is taken from the page
            // instead of a message box.
            form->hide();
            auto* page = form->findChild<rockpile::SearchPage*>();
            QObject::disconnect(page, &rockpile::SearchPage::saveFailed, form.get(), nullptr);
            QString saveMessage;
            QObject::connect(page, &rockpile::SearchPage::saveFailed, [&](const QString& text) { saveMessage = text; });
            // The address space in use now, plus room for the stack of one worker
            // thread and `leftKiB` more.
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (8200u << 10) +
                                              rlim_t(leftKiB) * 1024;
            setrlimit(RLIMIT_AS, &limit);
            QString message;
            if (work == QStringLiteral("sort")) {
                emit grid->horizontalHeader()->sectionClicked(rockpile::candcol::Ra);
                if (!QTest::qWaitFor([&] { return progress->isHidden(); }, 60000)) _exit(NoFailure);
                message = information->text();
                if (message != QStringLiteral("排序未能完成：内存不足，列表顺序未改动")) _exit(message.contains(QStringLiteral("排序")) ? OtherMessage : NoFailure);
            } else {
                button("cbt_YHsave")->click();
                QMessageBox* box = nullptr;
                if (!QTest::qWaitFor([&] { return progress->isHidden() && (box = form->findChild<QMessageBox*>()) != nullptr; }, 60000)) _exit(NoFailure);
                if (!box) _exit(NoFailure);
                message = box->text();
                if (!message.startsWith(QStringLiteral("文件无法保存：")) || !message.endsWith(QStringLiteral("\n内存不足")))
                    _exit(OtherMessage);
            }
            const bool kept = model->rowCount() == int(rows) && model->order() == orderBefore;
            _exit(kept ? Reported : ListChanged);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), WIFSIGNALED(status) ? qPrintable(QString::number(WTERMSIG(status))) : "");
        QCOMPARE(WEXITSTATUS(status), int(Reported));
        if (work == QStringLiteral("save")) QCOMPARE(ReadAll(savedPath()).left(7), QByteArray("earlier").left(7));
#endif
    }
};

QTEST_MAIN(TestListSave)
#include "test_listsave.moc"
