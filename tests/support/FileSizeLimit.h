#pragma once
// Limits the size of any file this process writes, as a full disk would; the signal
// that the limit raises is ignored so that the write fails with an error instead.
//
// File-size limits are POSIX: elsewhere a test that needs one starts with
// NEEDS_FILE_SIZE_LIMIT(), which skips it, and the class does nothing.
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

#define NEEDS_FILE_SIZE_LIMIT() \
    do {                        \
    } while (false)

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
#else
#define NEEDS_FILE_SIZE_LIMIT() QSKIP("needs a file-size limit (POSIX)")

class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long) {}
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};
#endif
