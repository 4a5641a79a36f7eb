#include "platform/rtl/KeptPermissions.h"

#include "platform/rtl/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

bool KeepPermissions(std::string_view replaced, std::string_view replacement) {
    struct stat old {};
    if (::lstat(ToNativePath(replaced).c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return true;
    const std::string native = ToNativePath(replacement);
    // Only a privileged process may give a file to another owner; any process may give its own file
    // to a group it belongs to. Where neither is allowed the file stays this process's own.
    if (::chown(native.c_str(), old.st_uid, old.st_gid) != 0 &&
        ::chown(native.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
    }
    // Set after the owner, which clears these bits; new content does not run with the old file's
    // privileges, so the set-user and set-group bits are not carried over.
    const mode_t mode = old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX);
    return ::chmod(native.c_str(), mode) == 0;
}

} // namespace rtl
