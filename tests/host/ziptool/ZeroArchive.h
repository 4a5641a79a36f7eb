#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An entry made of zeros, deflated without ever holding them whole: declaredSize says how large
// it claims to be, actualSize how large it inflates. The last storedSize of them go into stored
// blocks, as they are, which sets the entry's ratio (and lets the archive itself deflate well).
struct ZeroEntry {
    std::string name;
    std::uint64_t declaredSize;
    std::uint64_t actualSize;
    std::uint64_t storedSize = 0;
};
void WriteZeroArchive(const std::string& path, const std::vector<ZeroEntry>& entries);
