// Work in the background that throws ends like any other: `finished` follows, and the
// task tells the cause in Chinese.
#include <QTest>

#include <new>
#include <stdexcept>

#include "ui/BackgroundTask.h"

class TestBackgroundTask : public QObject {
    Q_OBJECT
private slots:
    void exceptionBecomesFailure_data()
    {
        QTest::addColumn<int>("thrown");  // 0 none, 1 std::bad_alloc, 2 std::runtime_error, 3 an int
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("failure");
        QTest::newRow("none") << 0 << false << QString();
        QTest::newRow("out of memory") << 1 << true << QStringLiteral("内存不足");
        QTest::newRow("other exception") << 2 << true << QStringLiteral("原因未能识别，系统提示：vector::_M_range_check");
        QTest::newRow("not an exception") << 3 << true << QStringLiteral("原因未能识别，系统提示：");
    }
    void exceptionBecomesFailure()
    {
        QFETCH(int, thrown);
        QFETCH(bool, failed);
        QFETCH(QString, failure);
        rockpile::BackgroundTask task([thrown](std::stop_token, const rockpile::BackgroundTask::Progress& progress) {
            progress(1, 2);
            if (thrown == 1) throw std::bad_alloc();
            if (thrown == 2) throw std::out_of_range("vector::_M_range_check");
            if (thrown == 3) throw 3;
        });
        // Delivered to this thread, as the pages receive it.
        bool finished = false;
        QObject receiver;
        connect(&task, &rockpile::BackgroundTask::finished, &receiver, [&finished] { finished = true; });
        task.start();
        QTRY_VERIFY(finished);
        QCOMPARE(task.failed(), failed);
        QCOMPARE(task.failure(), failure);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundTask)
#include "test_backgroundtask.moc"
