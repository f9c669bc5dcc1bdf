#pragma once
// The processor time of the benchmark programs that time a window's work on the event
// loop, where Google Benchmark's own counters do not reach.

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace rockpile {

// Processor time of the whole process so far (all threads, user and system), in ms;
// 0 where the system does not tell it this way.
inline double ProcessorMs()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3 +
           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
#else
    return 0;
#endif
}

}  // namespace rockpile
