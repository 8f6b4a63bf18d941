// Verifies the runs in the database's queue, one at a time, on a thread of its own.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "options.h"

class Worker {
public:
    explicit Worker(const HallOptions& options);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // A run was just submitted here: look now rather than at the next round.
    void Wake();

private:
    void Loop();

    const HallOptions& m_options;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    bool m_stop = false;
    std::thread m_thread;
};
