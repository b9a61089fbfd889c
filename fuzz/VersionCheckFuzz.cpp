// The update check's answer: a version file from the address the user set,
// read whole. Any bytes may name no version; none may crash the reader,
// and a version it finds is four numbers that print and parse back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/update/VersionCheck.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto file = fuzz::ScratchFolder("lumira-fuzz-version-check") / "version.txt";
  static const std::string path = platform::ToDrivePath(file.string());
  const std::string text(reinterpret_cast<const char*>(data), size);
  ProgramVersion version;
  if (ProgramVersion::Parse(text, version)) {
    ProgramVersion again;
    if (!ProgramVersion::Parse(version.ToString(), again) || version < again || again < version) std::abort();
  }
  fuzz::WriteBytes(file, data, size);
  const VersionCheckResult result = CheckVersionFile(path, "5.1.0.12");
  DescribeVersionCheck(result, "5.1.0.12", path);
  return 0;
}
