#pragma once
// A pipe between a test and the processes it forks, for one to tell another how far it got.
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace tests {

class ProcessPipe {
public:
    ProcessPipe() {
        if (::pipe(m_fds) != 0)
            throw std::runtime_error("no pipe");
    }
    ~ProcessPipe() {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    ProcessPipe(const ProcessPipe&) = delete;
    ProcessPipe& operator=(const ProcessPipe&) = delete;

    // A child that cannot say what it must cannot go on, and ends.
    void Say(const std::string& text) const {
        if (::write(m_fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            ::_exit(5);
    }
    // What was said within the time, or "".
    std::string Hear(int milliseconds = 30000) const {
        pollfd wait{m_fds[0], POLLIN, 0};
        if (::poll(&wait, 1, milliseconds) != 1)
            return "";
        char text[512];
        const ssize_t n = ::read(m_fds[0], text, sizeof text);
        return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
    }

private:
    int m_fds[2] = {-1, -1};
};

} // namespace tests
