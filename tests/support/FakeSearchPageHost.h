#pragma once
// The window as the design search page sees it, for the tests of the page alone: the
// input page's inputs and load as the test sets them, a fixed clock, and a record of
// what the page asked for (inputs read, preparations, computations, candidates and
// sockets taken back).

#include <functional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "core/PileInput.h"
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

}  // namespace rockpile::testing
