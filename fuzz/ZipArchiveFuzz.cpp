// Feeds arbitrary bytes to the archive reader as a ZIP file (a backup or a
// usage store from outside), opens it and extracts every entry, encrypted
// ones with a password. A hostile archive must never crash, hang, write
// without bound or write anywhere but the target folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/zip/CZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path scratch = fuzz::ScratchFolder("lumira-fuzz-zip");
  const std::filesystem::path archive = scratch / "input.zip";
  const std::filesystem::path target = scratch / "target";
  std::error_code ignored;
  std::filesystem::remove_all(target, ignored);
  fuzz::WriteBytes(archive, data, size);
  static const std::string archivePath = platform::ToDrivePath(archive.string());
  static const std::string targetPath = platform::ToDrivePath(target.string());

  CZipArchive zip;
  try {
    zip.Open(archivePath.c_str(), CZipArchive::zipOpenReadOnly);
  } catch (CZipException* e) {
    e->Delete();
    return 0;
  }
  zip.SetPassword("pw");
  for (int i = 0; i < zip.GetCount() && i < 64; ++i) {
    try {
      zip.ExtractFile(i, targetPath.c_str());
    } catch (CZipException* e) {
      e->Delete();
    }
  }
  zip.Close();
  return 0;
}
