#pragma once
// Scratch files of the fuzz targets whose parsers read files: one folder per
// target under the temporary folder, rewritten for every input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fuzz {

inline std::filesystem::path ScratchFolder(const char* name) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path);
  return path;
}

inline void WriteBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
