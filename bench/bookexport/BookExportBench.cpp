// Exporting the text book of 300 calculations from the results page, as "PDF" does it:
// the pages made and the file written in a worker thread while the event loop turns.
// Prints the time of the export and the longest time the event loop went without
// running a timer; then the time of the table book.
//
//   QT_QPA_PLATFORM=offscreen BookExportBench [entries]

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>


#include "bench/ProcessorTime.h"
#include "core/ComputePile.h"
#include "report/PageAfterRun.h"
#include "ui/ResultsPage.h"

namespace {

struct Host : rockpile::ResultsPageHost {
    QString folder;
    QString DocumentsFolder() const override { return folder; }
    void OpenFolder(const QString&) override {}
    void ChoosePdfPath(const QString&, const std::function<void(const QString&)>&) override {}
    void ChoosePrinter(QPrinter&, const std::function<void()>&) override {}
};

// Calculation i: a circular pile of one to five layers, sizes and strengths varied.
rockpile::PileInput Pile(int i)
{
    rockpile::PileInput input = rockpile::PileInput::StartDefaults();
    input.d = std::to_string(800 + 50 * (i % 30));
    input.layers.clear();
    for (int k = 0; k <= i % 5; ++k) {
        rockpile::RockLayer layer = rockpile::RockLayer::StartRow();
        layer.lr = std::to_string(0.2 + 0.7 * ((i + k) % 9)).substr(0, 4);
        layer.frk = std::to_string(10 + (i * 7 + k * 3) % 50) + ".00";
        input.layers.push_back(layer);
    }
    return input;
}

struct Measure {
    double ms = 0;
    double processorMs = 0;
    double longestBlockMs = 0;
    double longestBlockEndMs = 0;  // when it ended, from the start of the export
    qint64 bytes = 0;
};

Measure Export(rockpile::ResultsPage& page, const QString& path)
{
    Measure m;
    QElapsedTimer clock, gap;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double g = gap.nsecsElapsed() / 1e6;
        if (g > m.longestBlockMs) {
            m.longestBlockMs = g;
            m.longestBlockEndMs = clock.nsecsElapsed() / 1e6;
        }
        gap.restart();
    });
    bool done = false;
    const auto connection = QObject::connect(&page, &rockpile::ResultsPage::exportFinished, [&] { done = true; });
    const double processor = rockpile::ProcessorMs();
    clock.start();
    gap.start();
    ticker.start();
    if (!page.ExportShownReport(path)) return m;
    // The click's own share of the window's thread: everything up to the worker's start.
    m.longestBlockMs = std::max(m.longestBlockMs, gap.nsecsElapsed() / 1e6);
    gap.restart();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m.ms = clock.nsecsElapsed() / 1e6;
    m.processorMs = rockpile::ProcessorMs() - processor;
    QObject::disconnect(connection);
    m.bytes = QFileInfo(path).size();
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 300;
    QTemporaryDir dir;
    Host host;
    host.folder = dir.path();
    rockpile::ResultsPage page(host, nullptr);
    for (int i = 0; i < entries; ++i) {
        const rockpile::PileInput input = Pile(i);
        const rockpile::ComputeOutcome outcome = rockpile::ComputePile(input);
        if (outcome.stopped()) continue;
        page.AppendCalculation(rockpile::SnapshotAfterRun(input, outcome, 2), outcome.result, "2026/12/13 10:00:00");
    }
    const Measure text = Export(page, dir.filePath("text.pdf"));
    std::printf("text book, %d entries: %.0f ms (processor %.0f ms), longest block of the event loop %.1f ms "
                "(ended at %.0f ms), %lld bytes\n",
                page.reports().reportCount(), text.ms, text.processorMs, text.longestBlockMs, text.longestBlockEndMs,
                static_cast<long long>(text.bytes));
    page.cbt_PageBookClick();
    const Measure table = Export(page, dir.filePath("table.pdf"));
    std::printf("table book, %d rows: %.0f ms (processor %.0f ms), longest block of the event loop %.1f ms, %lld bytes\n",
                page.reports().reportCount(), table.ms, table.processorMs, table.longestBlockMs,
                static_cast<long long>(table.bytes));
    return text.bytes > 0 && table.bytes > 0 ? 0 : 1;
}
