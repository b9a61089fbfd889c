/*
 * Helpers for the player's tests, which prepare input outside the player's code and hand it over
 * as files or bytes. Presentation files are written and listed by a Python script, while
 * OpenForReading goes through the player's own file calls, so the two sides check each other.
 * Element and Counted build attribute records in memory, the second joining what the first makes.
 * WritePpm draws a picture that MakeJpeg can turn into a JPEG with cjpeg.
 */
#include "tests/player/PlayerTestFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files/PathConversion.h"
#include "player/AttributeStore.h"
#include "player/PlayerFiles.h"
#include "tests/support/RunProgram.h"

namespace player_test {

bool WriteFixture(const std::string& linuxPath, const std::string& keyHex) {
  std::vector<std::string> arguments{"python3", GVP_SCRIPT, "write", linuxPath};
  if (!keyHex.empty()) arguments.insert(arguments.end(), {"--key", keyHex});
  // Starting at -1 makes the result false unless the script reports 0.
  int exitCode = -1;
  lumira::test::RunProgram(arguments, &exitCode);
  return exitCode == 0;
}

std::string ScriptListing(const std::string& linuxPath) {
  return lumira::test::RunProgram({"python3", GVP_SCRIPT, "list", linuxPath});
}

HANDLE OpenForReading(const std::string& linuxPath) {
  HANDLE file = nullptr;
  // A failed open gives nullptr. An open handle is passed on to the caller, who has to close it.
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

unsigned char* Element(unsigned int tag, const std::vector<std::pair<int, long>>& ints, int blobIndex,
                       const std::string& blob, bool withZero) {
  BYTE* record = nullptr;
  // SetAttr takes the address of the pointer and may change it, so the record is used only through
  // this variable and returned after the last call.
  NewElement(tag, &record);
  for (const auto& [index, value] : ints) SetAttr(&record, index, AttrValue::Int(static_cast<LONG>(value)));
  if (blobIndex >= 0) {
    // The blob is preceded by its four-byte length, which includes the closing zero if there is
    // one: "ab" with a zero gives a count of 3 and 7 bytes in all. A negative index leaves the
    // blob out.
    const DWORD n = static_cast<DWORD>(blob.size() + (withZero ? 1 : 0));
    std::vector<BYTE> counted(4);
    std::memcpy(counted.data(), &n, 4);
    counted.insert(counted.end(), blob.begin(), blob.end());
    if (withZero) counted.push_back(0);
    SetAttr(&record, blobIndex, AttrValue::Counted(counted.data()));
  }
  return record;
}

std::vector<unsigned char> Counted(const std::vector<unsigned char*>& records) {
  // The first four bytes are kept free for the length, which is known only at the end and doesn't
  // count itself. Records of 10 and 20 bytes give 34 bytes with a count of 30; no records give
  // four zero bytes. The records are copied and not released.
  std::vector<BYTE> list(4);
  for (BYTE* r : records) list.insert(list.end(), r, r + RecordLength(r));
  const DWORD n = static_cast<DWORD>(list.size() - 4);
  std::memcpy(list.data(), &n, 4);
  return list;
}

std::string WritePpm(const std::string& folder, int w, int h) {
  std::string data = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Width and height must be at least 2, because the gradients divide by w - 1 and h - 1. Red
      // rises to the right and green downwards, both from 0 to 255, so a shifted or mirrored
      // picture can be told apart.
      data += static_cast<char>(x * 255 / (w - 1));
      data += static_cast<char>(y * 255 / (h - 1));
      data += static_cast<char>((x + y) * 127 / (w + h));
    }
  }
  const std::string path = folder + "/in" + std::to_string(w) + "x" + std::to_string(h) + ".ppm";
  WriteBytes(path, std::vector<unsigned char>(data.begin(), data.end()));
  return path;
}

std::vector<unsigned char> MakeJpeg(const std::string& folder, const std::string& ppm,
                                    const std::vector<std::string>& options, const std::string& name) {
  const std::string out = folder + "/" + name;
  std::vector<std::string> arguments = {"cjpeg", "-outfile", out};
  // The options go before the picture, which cjpeg expects as its last argument. An empty result
  // means that the conversion failed.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(ppm);
  int exitCode = -1;
  lumira::test::RunProgram(arguments, &exitCode);
  return exitCode == 0 ? ReadBytes(out) : std::vector<unsigned char>{};
}

}  // namespace player_test
