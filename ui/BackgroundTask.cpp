#include "ui/BackgroundTask.h"

#include <exception>
#include <new>
#include <utility>

#include "files/ResultFile.h"

namespace rockpile {

BackgroundTask::BackgroundTask(Work work, QObject* parent) : QObject(parent), work_(std::move(work)) {}

BackgroundTask::~BackgroundTask()
{
    // Signals still queued for this object are dropped with it.
    requestStop();
    wait();
}

void BackgroundTask::start()
{
    if (thread_.joinable()) return;
    // The signals are emitted from the worker; Qt queues them to this object's thread.
    thread_ = std::jthread([this](std::stop_token stop) {
        const Progress report = [this](std::uint64_t done, std::uint64_t total) {
            emit progress(quint64(done), quint64(total));
        };
        // The causes are made before the work runs, while there is memory for them.
        QString outOfMemory = SaveFailureCauseText(SaveFailure::OutOfMemory);
        try {
            work_(stop, report);
        } catch (const std::bad_alloc&) {
            failure_ = std::move(outOfMemory);
            failed_ = true;
        } catch (const std::exception& exception) {
            failed_ = true;
            try {
                failure_ = SaveFailureReason(SaveFailure::Other, QString::fromLocal8Bit(exception.what()));
            } catch (...) {
                failure_ = std::move(outOfMemory);
            }
        } catch (...) {
            failed_ = true;
            failure_ = SaveFailureReason(SaveFailure::Other, QString());
        }
        emit finished();
    });
}

void BackgroundTask::requestStop()
{
    stopRequested_ = true;
    if (thread_.joinable()) thread_.request_stop();
}

void BackgroundTask::wait()
{
    if (thread_.joinable()) thread_.join();
}

}  // namespace rockpile
