#include "tests/player/PlayerTestFiles.h"

#include <fstream>
#include <iterator>

#include "platform/files/PathConversion.h"
#include "player/PlayerFiles.h"
#include "tests/support/RunProgram.h"

namespace player_test {

bool WriteFixture(const std::string& linuxPath, const std::string& keyHex) {
  std::vector<std::string> arguments{"python3", GVP_SCRIPT, "write", linuxPath};
  if (!keyHex.empty()) arguments.insert(arguments.end(), {"--key", keyHex});
  int exitCode = -1;
  lumira::test::RunProgram(arguments, &exitCode);
  return exitCode == 0;
}

std::string ScriptListing(const std::string& linuxPath) {
  return lumira::test::RunProgram({"python3", GVP_SCRIPT, "list", linuxPath});
}

HANDLE OpenForReading(const std::string& linuxPath) {
  HANDLE file = nullptr;
  if (FileOpen(platform::ToDrivePath(linuxPath).c_str(), kFileRead, &file) != 0) return nullptr;
  return file;
}

std::vector<unsigned char> ReadBytes(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& linuxPath, const std::vector<unsigned char>& bytes) {
  std::ofstream out(linuxPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace player_test
