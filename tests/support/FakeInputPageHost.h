#pragma once
// The window as the input page sees it, for the tests of the page alone: a report step
// that records what it is given (or refuses), a fixed clock that counts its readings, a
// documents folder and file dialogs that answer as the test sets them, and a record of
// the suggestions the dialogs were given and the messages shown.

#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTime>

#include "tests/support/WidgetTestSupport.h"
#include "ui/InputPage.h"

namespace rockpile::testing {

struct FakeInputPageHost : InputPageHost {
    struct Entry {
        ReportSnapshot snapshot;
        PileResult result;
        std::string timeStamp;
    };
    bool reportsAccept = true;
    QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
    QString folder;
    QString openChoice;
    QString saveChoice;

    std::vector<Entry> entries;
    mutable int clockReads = 0;
    QStringList suggestedToOpen;
    QStringList suggestedToSave;
    QStringList messages;

    bool EnterReports(const ReportSnapshot& snapshot, const PileResult& result, const std::string& timeStamp) override
    {
        if (!reportsAccept) return false;
        entries.push_back({snapshot, result, timeStamp});
        return true;
    }
    QDateTime Now() const override
    {
        ++clockReads;
        return now;
    }
    QString DocumentsFolder() const override { return folder; }
    QString ChooseInputFileToOpen(const QString& suggested) override
    {
        suggestedToOpen << suggested;
        return openChoice;
    }
    QString ChooseInputFileToSave(const QString& suggested) override
    {
        suggestedToSave << suggested;
        return saveChoice;
    }
    void ShowMessage(const QString& text) override { messages << text; }
};

// The input page alone in front of the fake window: a test class derives from this
// beside QObject, opens the page in its init() (with a window of its own made first, or
// a new one) and closes it in cleanup().
struct InputPageAlone {
    std::unique_ptr<FakeInputPageHost> host;
    std::unique_ptr<InputPage> page;

    // The page shown at the width the window gives it, in the Chinese locale; whether
    // it came on screen.
    bool openPage()
    {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        if (!host) host = std::make_unique<FakeInputPageHost>();
        page = std::make_unique<InputPage>(*host, nullptr);
        page->resize(370, 800);
        page->show();
        return QTest::qWaitForWindowExposed(page.get());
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
