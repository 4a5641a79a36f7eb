/*
 * Builds test archives whose entries are runs of zeros, deflated a chunk at a time so the whole
 * run is never held in memory. DeflatedZeros drives Deflate once or twice on one raw deflate
 * stream, switching to stored blocks for the tail when asked, and returns the bytes with their CRC
 * and size. WriteZeroArchive then puts each entry's declared size in place of the real one and
 * hands the bytes to libzip through host::NewDeflatedSource.
 */
#include "tests/host/ziptool/ZeroArchive.h"

#include "host/ziptool/DeflatedSource.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Deflates count zeros into out, which takes all of it: one chunk after the other, the last with flush.
void Deflate(z_stream& stream, std::uint64_t count, int flush, host::TDeflated& out) {
    // One shared megabyte of zeros is fed again and again, so count is covered in chunks of at
    // most its size: 2.5 MiB goes in as 1, 1 and 0.5 MiB.
    static const std::string zeros(1 << 20, '\0');
    char buffer[65536];
    for (std::uint64_t left = count;;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
        left -= chunk;
        out.crc =
            static_cast<std::uint32_t>(crc32(out.crc, reinterpret_cast<const Bytef*>(zeros.data()), chunk));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(chunk);
        int rc;
        // Output is drained in 64 KiB pieces until deflate leaves room in the buffer, which shows
        // it had nothing more to give for this input.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            rc = deflate(&stream, left == 0 ? flush : Z_NO_FLUSH);
            out.data.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        // Under Z_FINISH deflate may need more calls after the input is spent; until it answers
        // Z_STREAM_END the loop goes round again with a chunk of zero bytes.
        if (left == 0 && (flush != Z_FINISH || rc == Z_STREAM_END))
            break;
    }
}

host::TDeflated DeflatedZeros(std::uint64_t count, std::uint64_t stored) {
    host::TDeflated result;
    z_stream stream{};
    // Runs of one byte are what a bomb is made of; this strategy deflates them fastest.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE);
    if (stored > 0) {
        // stored must not exceed count, since count - stored is unsigned; Z_BLOCK ends the
        // deflated part on a block boundary before the level changes.
        Deflate(stream, count - stored, Z_BLOCK, result);
        char buffer[65536];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        // Level 0 sends the remaining zeros out as stored blocks, so the entry's ratio follows
        // from how many are stored; output that deflateParams flushes lands in buffer.
        if (deflateParams(&stream, 0, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("cannot switch to stored blocks");
        result.data.append(buffer, sizeof buffer - stream.avail_out);
    }
    Deflate(stream, stored > 0 ? stored : count, Z_FINISH, result);
    deflateEnd(&stream);
    // The number of zeros really deflated; WriteZeroArchive overwrites it with the declared size.
    result.size = count;
    return result;
}

} // namespace

void WriteZeroArchive(const std::string& path, const std::vector<ZeroEntry>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops whatever archive already stood at path.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("zip_open failed");
    std::string failure;
    for (const ZeroEntry& entry : entries) {
        host::TDeflated deflated = DeflatedZeros(entry.actualSize, entry.storedSize);
        // The declared size replaces the real one, so an entry can claim more or less than it
        // inflates to.
        deflated.size = entry.declaredSize;
        // The lambda holds its own copy of deflated, so it stays valid after this iteration ends;
        // failure appears in the message if zip_close fails.
        zip_source_t* source = host::NewDeflatedSource(
            archive, [deflated] { return deflated; }, 0, failure);
        if (source == nullptr || zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + entry.name);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close failed: " + failure);
}

