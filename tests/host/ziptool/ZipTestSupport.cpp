/*
 * Builds, reads and compares archives and folder trees for the archive tool's tests, calling
 * libzip directly. WriteEntries serves both WriteRawArchive and AddRawEntries, which differ only
 * in whether the archive is made afresh. ArchiveNames and TreeOf give sets of names so an archive
 * can be compared with what was extracted, and the byte helpers make contents that deflate well,
 * not at all, or hold every byte value.
 */
#include "tests/host/ziptool/ZipTestSupport.h"

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

namespace {

void WriteEntries(const std::string& path, int flags, const std::vector<RawEntry>& entries) {
    int error = 0;
    // With flags 0 the archive must already exist; with ZIP_CREATE | ZIP_TRUNCATE any existing one
    // is replaced.
    zip_t* archive = zip_open(path.c_str(), flags, &error);
    if (archive == nullptr)
        throw std::runtime_error("zip_open failed");
    for (const RawEntry& entry : entries) {
        zip_int64_t index;
        if (entry.folder) {
            // ZIP_FL_ENC_RAW keeps the name's bytes exactly as given, for folders and files alike.
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // With freep 0 libzip does not own the buffer; it points into entries, which stay
            // alive until zip_close below has written the archive.
            zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        }
        if (index < 0)
            throw std::runtime_error("cannot add " + entry.name + ": " + zip_strerror(archive));
        if (entry.stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // The upper 16 bits of the external attributes hold the Unix mode; S_IFLNK with 0777 marks
        // the entry as a symbolic link.
        if (entry.symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close failed");
}

} // namespace

void WriteRawArchive(const std::string& path, const std::vector<RawEntry>& entries) {
    WriteEntries(path, ZIP_CREATE | ZIP_TRUNCATE, entries);
}

void AddRawEntries(const std::string& path, const std::vector<RawEntry>& entries) {
    WriteEntries(path, 0, entries);
}

std::set<std::string> ArchiveNames(const std::string& path) {
    int error = 0;
    // ZIP_CHECKCONS makes an inconsistent archive fail to open, which is reported here as not an
    // archive.
    zip_t* archive = zip_open(rtl::ToNativePath(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr)
        throw std::runtime_error("not an archive: " + path);
    std::set<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    // Opened read-only, so the archive is let go without writing anything.
    zip_discard(archive);
    return names;
}

std::set<std::string> TreeOf(const std::string& root) {
    std::set<std::string> tree;
    // A missing root gives an empty set rather than an error.
    if (!std::filesystem::exists(root))
        return tree;
    const std::string prefix = std::filesystem::path(root).lexically_normal().string();
    // Characters cut from each path: the root plus its separator, e.g. "/t/out" skips 7, turning
    // "/t/out/a/b" into "a/b".
    const std::size_t skip = prefix.size() + (prefix.back() == '/' ? 0 : 1);
    // The iterator does not follow links to folders, so a linked folder shows as one entry without
    // its contents.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
        // Cut as text: resolving each path would cost a lookup per level of a deep tree.
        std::string relative = entry.path().string().substr(skip);
        // is_directory follows links, so without the link check a link to a folder would get a
        // trailing slash like a real folder.
        tree.insert(entry.is_directory() && !entry.is_symlink() ? relative + "/" : relative);
    }
    return tree;
}

std::string SparseBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // Each 600th byte, starting at 0, is nonzero: (k * 7919) % 251 + 1 lies in 1..251, e.g. 1 for
    // k 0 and 139 for k 1.
    for (std::size_t i = 0, k = 0; i < size; i += 600, ++k)
        bytes[i] = static_cast<char>((k * 7919) % 251 + 1);
    return bytes;
}

std::string NoiseBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // The fixed seed makes the bytes the same in every run; each byte is the top byte of the state
    // after one xorshift step.
    std::uint64_t state = 88172645463325252ull;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state >> 56);
    }
    return bytes;
}

std::string AllByteValues() {
    std::string bytes;
    // 256 bytes, each value from 0 to 255 once, in order.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

void PutFile(const std::string& path, const std::string& bytes) {
    // Folders come first, since the file can only be written once its folder exists.
    rtl::ForceDirectories(rtl::ExtractFileDir(path));
    rtl::WriteFileBytes(path, bytes);
}
