#pragma once
// The window as the design search page sees it, for the tests of the page alone: the
// input page's inputs and load as the test sets them, a fixed clock, and a record of
// what the page asked for (inputs read, preparations, computations, candidates and
// sockets taken back).

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include "core/PileInput.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/SearchPage.h"

namespace rockpile::testing {

struct FakeSearchPageHost : SearchPageHost {
    PileInput input = PileInput::StartDefaults();
    QString load;  // Nk of the input page
    int precision = 2;
    bool computationSucceeds = true;
    QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
    // Called when a computation stops, as the window tells a stopped run to the page.
    std::function<void()> onStoppedRun;

    mutable int inputsRead = 0;
    int prepared = 0;
    int computations = 0;
    std::vector<SearchCandidate> candidates;
    std::vector<PileInput> sockets;

    PileInput CurrentInput() const override
    {
        ++inputsRead;
        return input;
    }
    QString CurrentLoad() const override { return load; }
    int PrecisionMode() const override { return precision; }
    void PrepareInputForSearch() override { ++prepared; }
    void PutCandidate(const SearchCandidate& candidate) override { candidates.push_back(candidate); }
    void PutSocket(const PileInput& socket) override { sockets.push_back(socket); }
    bool RunComputation() override
    {
        ++computations;
        if (!computationSucceeds && onStoppedRun) onStoppedRun();
        return computationSucceeds;
    }
    QDateTime Now() const override { return now; }
};

// The search page alone in front of a fake window of type Host: a test class derives
// from this beside QObject, opens the page in its init() and closes it in cleanup().
template <typename Host = FakeSearchPageHost>
struct SearchPageAlone {
    std::unique_ptr<Host> host;
    std::unique_ptr<SearchPage> page;

    // A new window and page, shown at the width the window gives the page, in the
    // Chinese locale.
    void openPage()
    {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        host = std::make_unique<Host>();
        page = std::make_unique<SearchPage>(*host, nullptr);
        page->resize(370, 800);
        page->show();
    }
    void closePage()
    {
        page.reset();
        host.reset();
    }
    template <typename W = QWidget>
    W* find(const char* name)
    {
        return Find<W>(page.get(), name);
    }
};

}  // namespace rockpile::testing
