// Feeds arbitrary bytes to the skin ini reader with its includes expanded:
// the bytes are cut at lines "--file--" into the main file "main.ini" of a
// skin folder and the files "a.ini", "sub/b.ini" and "../up.ini" that it may
// include (the last lies outside the folder and must never be read). The
// content is then looked up, changed and saved. A skin from a download must
// never crash, hang or grow memory without bound.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/PathConversion.h"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    auto path = std::filesystem::temp_directory_path() / "lumira-fuzz-skin-ini";
    std::filesystem::create_directories(path / "skin" / "sub");
    return path;
  }();
  return root;
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  static const std::string kCut = "\n--file--\n";
  for (size_t begin = 0;;) {
    const size_t cut = input.find(kCut, begin);
    parts.push_back(input.substr(begin, cut == std::string::npos ? std::string::npos : cut - begin));
    if (cut == std::string::npos || parts.size() == 4) break;
    begin = cut + kCut.size();
  }
  parts.resize(4);
  const std::filesystem::path skin = Root() / "skin";
  Write(skin / "main.ini", parts[0]);
  Write(skin / "a.ini", parts[1]);
  Write(skin / "sub" / "b.ini", parts[2]);
  Write(Root() / "up.ini", "[outside]\nreached=1\n" + parts[3]);

  static const std::string mainPath = platform::ToDrivePath((skin / "main.ini").string());
  CRVIniFileReader reader;
  if (!reader.Load(mainPath.c_str())) return 0;
  if (reader.HasSection("outside")) __builtin_trap();  // an include left the skin's folder

  std::vector<std::string> names = reader.SectionNamesInFileOrder();
  if (names.size() > 64) names.resize(64);
  char buffer[CRVIniFileReader::kLineBufferSize];
  char key[CRVIniFileReader::kLineBufferSize];
  char value[CRVIniFileReader::kLineBufferSize];
  reader.GetSectionNames(buffer, 512);
  for (const auto& name : names) {
    reader.GetSection(name.c_str(), buffer, sizeof buffer);
    int keys = 0;
    for (bool ok = reader.GetFirstKey(name.c_str(), key, value); ok && keys < 64;
         ok = reader.GetNextKey(name.c_str(), key, value), ++keys) {
      reader.GetString(name.c_str(), key, "", buffer, 16);
      reader.GetInt(name.c_str(), key, 0);
    }
  }
  if (!names.empty()) {
    reader.WriteString(names.front().c_str(), "fuzz", "1");
    reader.WriteString(names.back().c_str(), nullptr, nullptr);
  }
  reader.WriteString("added", "k", "v");
  reader.Save(nullptr);
  return 0;
}
