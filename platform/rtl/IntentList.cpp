#include "platform/rtl/IntentList.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace rtl {

namespace {

constexpr std::string_view kListExtension = ".list";
constexpr std::size_t kRandomBytes = 8;
constexpr int kCreateAttempts = 10;
constexpr char kHex[] = "0123456789abcdef";
// A list is emptied whenever nothing it records is left, so it holds a few lines: one this large was
// not written by a process of this system, and is not read.
constexpr off_t kMaxListSize = 16 * 1024 * 1024;

// Names may hold any byte but the separator; these would break a line or a field.
bool NeedsEscape(char c) {
    return c == '%' || c == '\t' || c == '\n' || c == '\r';
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool Unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        const char* const end = text.data() + std::min(i + 3, text.size());
        const auto [parsed, error] = std::from_chars(text.data() + i + 1, end, value, 16);
        if (error != std::errc() || parsed != end || end != text.data() + i + 3)
            return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

bool IsDotName(std::string_view name) {
    return name == "." || name == "..";
}

// A name below the installation's folder, reached without going up.
bool IsInnerPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = path.find('/', begin);
        const std::string_view part = path.substr(begin, end == std::string_view::npos ? end : end - begin);
        if (part.empty() || IsDotName(part))
            return false;
        if (end == std::string_view::npos)
            return true;
        begin = end + 1;
    }
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && IsInnerPath(name);
}

bool ParseIntent(std::string_view line, TIntent& intent) {
    if (line.size() < 3 || line[1] != '\t')
        return false;
    const std::string_view fields = line.substr(2);
    const std::size_t tab = fields.find('\t');
    switch (line[0]) {
    case 'T':
    case 'W':
        if (tab != std::string_view::npos || !Unescaped(fields, intent.path) || !IsInnerPath(intent.path))
            return false;
        intent.kind = line[0] == 'T' ? TIntent::TKind::Temporary : TIntent::TKind::Withdrawn;
        intent.mark.clear();
        return true;
    case 'P':
        if (tab == std::string_view::npos || !Unescaped(fields.substr(0, tab), intent.path) ||
            !Unescaped(fields.substr(tab + 1), intent.mark) || !IsInnerPath(intent.path) ||
            !IsPlainName(intent.mark))
            return false;
        intent.kind = TIntent::TKind::Placed;
        return true;
    default:
        return false;
    }
}

std::string NewListName() {
    unsigned char random[kRandomBytes] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        throw EInOutError(std::string("no random name for an intent list: ") + std::strerror(errno));
    std::string name = std::to_string(::getpid()) + "-";
    for (const unsigned char byte : random) {
        name += kHex[byte >> 4];
        name += kHex[byte & 15];
    }
    return name + std::string(kListExtension);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool LockWaiting(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

bool ReadWhole(int fd, std::string& text) {
    text.clear();
    char buffer[65536];
    for (;;) {
        // The list's process has ended, but its file may still grow by another's hand.
        if (text.size() > static_cast<std::size_t>(kMaxListSize))
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The process id in a list's name as NewListName makes it ("<pid>-<16 hex digits>.list"); 0 when the
// name is no list's.
pid_t ProcessOfListName(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos ||
        name.size() != dash + 1 + 2 * kRandomBytes + kListExtension.size() ||
        name.substr(name.size() - kListExtension.size()) != kListExtension)
        return 0;
    const std::string_view random = name.substr(dash + 1, 2 * kRandomBytes);
    if (random.find_first_not_of(kHex) != std::string_view::npos)
        return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    return error == std::errc() && end == name.data() + dash && pid > 0 ? pid : 0;
}

// The list named name in the folder open as dir, locked when its process has ended; -1 otherwise.
int TakeEndedList(int dir, const char* name) {
    const int fd = ::openat(dir, name, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat opened {}, named {};
    // A list another sweep removed after this one opened it is gone, whatever its lock says.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > kMaxListSize ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(opened, named)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string IntentLine(const TIntent& intent) {
    std::string line(1, static_cast<char>(intent.kind));
    line += '\t';
    line += Escaped(intent.path);
    if (intent.kind == TIntent::TKind::Placed) {
        line += '\t';
        line += Escaped(intent.mark);
    }
    line += '\n';
    return line;
}

std::vector<TIntent> ParseIntentLines(const std::string& text) {
    std::vector<TIntent> intents;
    std::size_t begin = 0;
    // The text after the last line break is a line cut short.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        TIntent intent;
        if (ParseIntent(std::string_view(text).substr(begin, end - begin), intent))
            intents.push_back(std::move(intent));
        begin = end + 1;
    }
    return intents;
}

TIntentList::TIntentList(const std::string& folder) {
    const std::string native = ExcludeTrailingPathDelimiter(ToNativePath(folder));
    ForceDirectories(native);
    // Never through a link: the lists stay in the installation's own folder.
    const int dir = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (dir < 0)
        throw EInOutError("the folder of the intent lists \"" + native + "\" cannot be made: " +
                          std::strerror(errno));
    for (int attempt = 0; attempt < kCreateAttempts && m_fd < 0; ++attempt) {
        const std::string name = NewListName();
        const int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            const int error = errno;
            ::close(dir);
            throw EInOutError("the intent list \"" + native + "/" + name + "\" cannot be made: " +
                              std::strerror(error));
        }
        // A sweep may take a list between its creation and its lock, and remove it as an ended
        // process's empty list: only a list still in its place is this process's.
        struct stat opened {}, named {};
        if (LockWaiting(fd) && ::fstat(fd, &opened) == 0 &&
            ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named)) {
            m_fd = fd;
            m_path = native + "/" + name;
        } else {
            ::close(fd);
        }
    }
    ::close(dir);
    if (m_fd < 0)
        throw EInOutError("no intent list can be made in \"" + native + "\"");
}

TIntentList::~TIntentList() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void TIntentList::Append(const TIntent& intent) {
    const std::string line = IntentLine(intent);
    const ssize_t written = ::pwrite(m_fd, line.data(), line.size(), static_cast<off_t>(m_size));
    if (written == static_cast<ssize_t>(line.size())) {
        m_size += line.size();
        return;
    }
    const int error = written < 0 ? errno : ENOSPC;
    // What was written of the line goes again. Should that fail, the next line is written over it,
    // and what stays of it after the last line holds no line break, so it is never read.
    [[maybe_unused]] const int truncated = ::ftruncate(m_fd, static_cast<off_t>(m_size));
    throw EInOutError("the intent list \"" + m_path + "\" cannot be written: " + std::strerror(error));
}

void TIntentList::Clear() {
    if (m_size != 0 && ::ftruncate(m_fd, 0) == 0)
        m_size = 0;
}

void TIntentList::Remove() {
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

void TIntentList::Disown() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void VisitEndedIntentLists(const std::string& folder,
                           const std::function<bool(pid_t process, const std::vector<TIntent>& intents)>& visit) {
    const std::string native = ExcludeTrailingPathDelimiter(ToNativePath(folder));
    const int dir = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (dir < 0)
        return;
    std::vector<std::pair<std::string, pid_t>> lists;
    if (DIR* listing = ::fdopendir(::dup(dir))) {
        while (const dirent* entry = ::readdir(listing))
            if (const pid_t process = ProcessOfListName(entry->d_name))
                lists.emplace_back(entry->d_name, process);
        ::closedir(listing);
    }
    for (const auto& [name, process] : lists) {
        const int fd = TakeEndedList(dir, name.c_str());
        if (fd < 0)
            continue;
        std::string text;
        if (ReadWhole(fd, text) && visit(process, ParseIntentLines(text)))
            ::unlinkat(dir, name.c_str(), 0);
        ::close(fd);
    }
    ::close(dir);
}

} // namespace rtl
