#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <qcorotask.h>

class ManualClock;

// The event loop of a fuzz target, which drives asynchronous code one input at a time.
namespace FuzzEventLoop {

// Longer than any input may take: past it, the input hangs.
inline constexpr std::chrono::milliseconds kInputDeadline{2000};

// Offscreen, in a private runtime folder, logging only criticals: before the application object.
void prepareEnvironment();

// Makes the application object once; it lives to the end of the process.
template <typename Application>
void startApplication(int *argc, char ***argv)
{
    prepareEnvironment();
    new Application(*argc, *argv);
}

// Runs the event loop, deleting what was left for deletion on the way, until `done` holds;
// false when kInputDeadline passed first. Whenever nothing is left to do, `clock` (when given)
// jumps to its next timer: waits on it take no real time.
bool runUntil(const std::function<bool()> &done, ManualClock *clock = nullptr);

// Runs `task` to its end as above; false when it failed or did not end in time.
bool runUntil(QCoro::Task<> task, ManualClock *clock = nullptr);

} // namespace FuzzEventLoop

// The two libFuzzer entries of a target that drives one `Road` per process over the event loop of
// `Application`: the road is made once, after the application, and runs every input.
#define VARNHOLD_FUZZ_ROAD(Application, Road)                                                          \
    namespace {                                                                                        \
    Road *fuzzRoad = nullptr; /* kept to the end of the process, with the application */               \
    }                                                                                                  \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                       \
    {                                                                                                  \
        FuzzEventLoop::startApplication<Application>(argc, argv);                                     \
        fuzzRoad = new Road;                                                                           \
        return 0;                                                                                      \
    }                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                           \
    {                                                                                                  \
        fuzzRoad->run(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));             \
        return 0;                                                                                      \
    }
