// What the presentation tools take from the user's disk into a
// presentation they make: a picture file the packaged slideshow's runtime
// reads into an image element (its kind told by its first bytes), a number
// typed as text, and the viewer's start page, whose download link comes
// from the user's glimview.ini (the bytes are that file). Any picture must
// become a Blob of exactly its bytes or be refused; the link goes into the
// page only when it cannot change what the page's script or text says,
// and the page made must read back as a presentation.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/base/NoCase.h"
#include "platform/files/PathConversion.h"
#include "programs/glimview/StartPresentation.h"
#include "programs/packshow/AuthoringRuntime.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/Presentation.h"

namespace {

namespace fs = std::filesystem;

// Pictures of a slideshow are large, but their first bytes decide all.
constexpr size_t kMostBytes = 1 << 16;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path made = fuzz::ScratchFolder("lumira-fuzz-presentation-parts");
    // The viewer's settings lie in the scratch folder.
    setenv("HOME", made.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    fs::create_directories(made / "config" / "lumira");
    return made;
  }();
  return folder;
}

void ReadPicture(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "picture";
  fuzz::WriteBytes(file, data, size);
  const std::string path = platform::ToDrivePath(file.string());
  const DWORD kind = GetGvpFileType(path.c_str());
  if (kind > 2) std::abort();
  BYTE* blob = GetFileGvpAlloc(path.c_str());
  if (!blob) return;
  BYTE* image = nullptr;
  if (CreateGvpObject(kTagIMAG, &image) == 0) {
    InsertTagParam(&image, 14, AttrValue::Int(static_cast<LONG>(kind)));
    InsertTagParam(&image, 22, AttrValue::Counted(blob));
    DWORD count = 0;
    const BYTE* bytes = CountedBytes(QueryTagParamExists(image, 22), &count);
    if (!bytes || count != size || (size > 0 && std::memcmp(bytes, data, size) != 0)) std::abort();
    BlockFree(image);
  }
  BlockFree(blob);
}

void ReadNumber(const uint8_t* data, size_t size) {
  const std::string digits(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  DWORD value = 0;
  if (!StringToBinary(digits.c_str(), &value)) return;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
      std::strtoull(digits.c_str(), nullptr, 10) != value)
    std::abort();
}

void MakeStartPage(const uint8_t* data, size_t size) {
  fuzz::WriteBytes(Folder() / "config" / "lumira" / "glimview.ini", data, size);
  const std::string address = MakerAddress();
  // Only a web page may be named, its scheme in any case.
  if (!ascii::StartsWithNoCase(address, "http://") && !ascii::StartsWithNoCase(address, "https://")) std::abort();
  if (address.find_first_of("\"\\{}") != std::string::npos) std::abort();
  const std::vector<BYTE> page = MakeStartPresentation();
  if (page.empty()) std::abort();
  const fs::path file = Folder() / "start.gvp";
  fuzz::WriteBytes(file, page.data(), page.size());
  HANDLE handle = nullptr;
  if (FileOpen(platform::ToDrivePath(file.string()).c_str(), kFileRead, &handle) != 0) std::abort();
  Presentation presentation;
  const DWORD read = LoadPresentationHead(handle, 0, 0, &presentation);
  FileClose(&handle);
  if (read != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  ReadPicture(data, size);
  ReadNumber(data, size);
  MakeStartPage(data, size);
  return 0;
}
