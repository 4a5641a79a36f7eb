#pragma once
// Work done in a child process that is killed in the middle of it, the way a crash or a kill ends a
// process that works, so that what it leaves is what such a process leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace tests {

[[noreturn]] inline void KillThisProcess() {
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

// Runs work in a child process that work ends with KillThisProcess() (or a thread of it does);
// answers the child's id. A child whose work returns or raises fails the test.
template <class Work> pid_t RunKilled(Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(2);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "status " << status << " (2: the work ended unkilled; 3: it raised)";
    return child;
}

// In the child: a pipe at path that a thread of the process feeds with bytes and then holds open, so
// that a copy from it stops halfway and waits.
inline void FeedHalfway(const std::string& path, const std::string& bytes) {
    ::mkfifo(path.c_str(), 0600);
    std::thread([path, bytes] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ::_exit(4);
        for (;;)
            ::pause();
    }).detach();
}

// In the child: ends the process once a name beginning with prefix stands in folder, that is in the
// middle of the work that made it.
inline void KillOnceNameAppears(const std::string& folder, const std::string& prefix) {
    std::thread([folder, prefix] {
        for (;;) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().filename().string().rfind(prefix, 0) == 0)
                    KillThisProcess();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }).detach();
}

} // namespace tests
