// The batch calculator's pipeline: items read on one thread, worked on by several, come
// out on the writing thread in the order they were read, and the running count the
// working threads take their places in is the count of one thread doing everything in
// order; a stop releases every thread wherever it waits.
#include <QTest>
#include <thread>
#include <vector>

#include "batch/OrderedBatches.h"

namespace {

// An item: its place in the input, and the number it gets when it counts (every third).
struct Item {
    int read = 0;
    int number = 0;
};
using Pipeline = rockpile::OrderedBatches<Item>;

bool Counts(const Item& item) { return item.read % 3 == 1; }

// A working thread: counts its batch's items, then numbers them after the ones before.
void Work(Pipeline& pipeline)
{
    Pipeline::Batch batch;
    while (pipeline.take(batch)) {
        std::uint64_t counting = 0;
        for (const Item& item : batch.items) counting += Counts(item) ? 1 : 0;
        std::uint64_t number = pipeline.count(batch, counting);
        for (Item& item : batch.items)
            if (Counts(item)) item.number = static_cast<int>(++number);
        pipeline.done(std::move(batch));
    }
}

}  // namespace

class TestOrderedBatches : public QObject {
    Q_OBJECT

private slots:
    void itemsComeOutInOrderNumberedAsOneThreadWould_data();
    void itemsComeOutInOrderNumberedAsOneThreadWould();
    void aStopReleasesEveryThread();
};

void TestOrderedBatches::itemsComeOutInOrderNumberedAsOneThreadWould_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("capacity");
    QTest::newRow("none") << 0 << 4 << 2 << 3;
    QTest::newRow("part of one batch") << 3 << 4 << 3 << 1;
    QTest::newRow("one worker") << 1000 << 7 << 1 << 2;
    QTest::newRow("more workers than batches may wait") << 5000 << 3 << 6 << 2;
    QTest::newRow("many batches, four workers") << 20000 << 64 << 4 << 12;
}

void TestOrderedBatches::itemsComeOutInOrderNumberedAsOneThreadWould()
{
    QFETCH(int, items);
    QFETCH(int, batchSize);
    QFETCH(int, workers);
    QFETCH(int, capacity);
    Pipeline pipeline(static_cast<std::size_t>(batchSize), static_cast<std::size_t>(capacity));
    bool everyItemTaken = true;
    std::thread reader([&] {
        for (int i = 0; i < items; ++i) everyItemTaken = pipeline.add(Item{i, 0}) && everyItemTaken;
        pipeline.finish();
    });
    std::vector<std::thread> working;
    for (int i = 0; i < workers; ++i) working.emplace_back([&] { Work(pipeline); });

    std::vector<Item> written;
    std::vector<Item> batch;
    while (pipeline.next(batch)) written.insert(written.end(), batch.begin(), batch.end());
    pipeline.stop();
    for (std::thread& thread : working) thread.join();
    reader.join();

    QVERIFY(everyItemTaken);
    QCOMPARE(int(written.size()), items);
    int number = 0;
    for (int i = 0; i < items; ++i) {
        QCOMPARE(written[std::size_t(i)].read, i);
        QCOMPARE(written[std::size_t(i)].number, Counts(written[std::size_t(i)]) ? ++number : 0);
    }
}

// The writing side stops after its first batch (a file that could not be written, say):
// the reading thread, blocked for room, and the working threads, waiting for work or for
// their turn to count, all return, and nothing more reaches the writing side.
void TestOrderedBatches::aStopReleasesEveryThread()
{
    Pipeline pipeline(4, 2);
    bool readerStopped = false;
    std::thread reader([&] {
        for (int i = 0; i < 100000; ++i)
            if (!pipeline.add(Item{i, 0})) {
                readerStopped = true;
                break;
            }
        pipeline.finish();
    });
    std::vector<std::thread> working;
    for (int i = 0; i < 3; ++i) working.emplace_back([&] { Work(pipeline); });
    std::vector<Item> batch;
    QVERIFY(pipeline.next(batch));
    QCOMPARE(batch.front().read, 0);
    pipeline.stop();
    QVERIFY(!pipeline.next(batch));
    for (std::thread& thread : working) thread.join();
    reader.join();
    QVERIFY(readerStopped);
}

QTEST_GUILESS_MAIN(TestOrderedBatches)
#include "test_orderedbatches.moc"
