#pragma once
// Reads of small Linux files held whole in memory: the kernel's process and
// machine files, resources, short media files. A file can fail half-way (a
// /proc entry whose process ends, a directory, a card that drops out), and
// the stream iterators of the standard library throw there; these reads
// report it as a result instead.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// At most `limit` bytes from the start of the file; false when it cannot be
// opened or a read fails. `whole` tells whether the end was reached.
bool ReadSmallFile(const std::string& linuxPath, std::string& text, size_t limit, bool* whole = nullptr);
bool ReadSmallFile(const std::string& linuxPath, std::vector<unsigned char>& bytes, size_t limit,
                   bool* whole = nullptr);

}  // namespace platform
