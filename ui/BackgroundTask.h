#pragma once
// One piece of long work off the user interface thread.
//
// The design search and the sort of a very long result list are pure functions of
// plain data, so they can run in a worker thread while the window stays responsive.
// The work receives a stop token and a progress function; it keeps its result in data
// that its caller owns and must not touch any widget. `progress` and `finished` are
// delivered on the thread that owns the task (the user interface thread).
//
// Work that throws (memory running out in the middle of a sort, for one) ends like any
// other: `finished` follows, and failure() tells why in Chinese; whatever the work had
// not yet handed over is dropped, and what the caller showed before stays.
//
// Destroying the task asks the work to stop and waits for it, so a window that closes
// during a search never leaves a thread behind.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

#include <QObject>
#include <QString>

namespace rockpile {

class BackgroundTask : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;
    using Work = std::function<void(std::stop_token stop, const Progress& progress)>;

    explicit BackgroundTask(Work work, QObject* parent = nullptr);
    ~BackgroundTask() override;

    // Starts the work once.
    void start();
    // Asks the work to stop at its next check; `finished` still follows.
    void requestStop();
    bool stopRequested() const { return stopRequested_; }
    // Waits for the work to end (at once after `finished`).
    void wait();
    // After `finished`: whether the work ended by an exception, and its cause in Chinese
    // ("内存不足", or for another exception "原因未能识别，系统提示：" and its text).
    bool failed() const { return failed_; }
    const QString& failure() const { return failure_; }

signals:
    void progress(quint64 done, quint64 total);
    // The work has returned; its result may be read.
    void finished();

private:
    Work work_;
    std::jthread thread_;
    bool stopRequested_ = false;
    bool failed_ = false;
    QString failure_;
};

}  // namespace rockpile
