#include "platform/rtl/KeptPermissions.h"

#include "platform/rtl/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

namespace {

// Closes the descriptor however the caller leaves.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool KeepPermissions(std::string_view replaced, std::string_view replacement) {
    struct stat old {};
    if (::lstat(ToNativePath(replaced).c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return true;
    // Set on the file itself, never through its name: whoever may write the folder could have put a
    // link there, whose target would get the permissions.
    const OpenFile file(
        ::open(ToNativePath(replacement).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat own {};
    if (file.Fd() < 0 || ::fstat(file.Fd(), &own) != 0 || !S_ISREG(own.st_mode))
        return false;
    // Only a privileged process may give a file to another owner; any process may give its own file
    // to a group it belongs to, or leave it in the group it has. Where neither is allowed the file
    // stays this process's own.
    const bool groupKept = ::fchown(file.Fd(), old.st_uid, old.st_gid) == 0 ||
                           ::fchown(file.Fd(), static_cast<uid_t>(-1), old.st_gid) == 0;
    // Set after the owner, which clears these bits; new content does not run with the old file's
    // privileges, so the set-user and set-group bits are not carried over.
    mode_t mode = old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX);
    // The old group's rights are not the process's group's to take.
    if (!groupKept)
        mode &= ~static_cast<mode_t>(S_IRWXG);
    return ::fchmod(file.Fd(), mode) == 0;
}

} // namespace rtl
