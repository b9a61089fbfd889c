// Feeds arbitrary bytes to the presentation reader as a ".gvp" file: the
// root head, every page the directory names (plain and enciphered), their
// element lists and the embedded fonts. Whatever loads must stay inside
// the bytes it came from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/Presentation.h"

namespace {

// A record whose mask cannot be read is passed over; for one that can, every attribute the mask
// claims must also be found by GetAttr, or the run aborts.
void Walk(const BYTE* record) {
  ChangeMask mask;
  if (GetAttrMask(record, &mask) != S_OK) return;
  for (int i = 0; i <= kMaxAttrIndex; ++i) {
    if (mask.Has(i) && GetAttr(record, i) == nullptr) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-gvp");
  static const auto path = folder / "input.gvp";
  static const std::string drivePath = platform::ToDrivePath(path.string());
  fuzz::WriteBytes(path, data, size);
  HANDLE file = nullptr;
  if (FileOpen(drivePath.c_str(), kFileRead, &file) != 0) return 0;
  // Each input is loaded twice, with the skip mask and with none; a refusal moves on to the next
  // pass instead of returning, so both are tried and the file still gets closed.
  for (const DWORD skip : {kRootSkipMask, 0u}) {
    Presentation presentation;
    if (LoadPresentationHead(file, 0, skip, &presentation) != 0) continue;
    if (presentation.length > size) std::abort();
    Walk(presentation.root.get());
    RegisterEmbeddedFonts(presentation, presentation.leftOutAt[30], [&](const char*, ULONGLONG at, DWORD bytes) {
      // Subtracting instead of adding keeps a huge offset from wrapping round, and the first test
      // keeps size - at from going below zero: with size 100, at 90 and bytes 20, 20 > 10 aborts.
      if (at > size || bytes > size - at) std::abort();
    });
    const BYTE* directory = GetAttr(presentation.root.get(), 16);
    const DWORD pages = CountRecords(directory);
    // The page count comes from the input, so the cap of 64 bounds the work for one input.
    for (DWORD n = 0; n < pages && n < 64; ++n) {
      DWORD count = 0;
      // The name comes with a length, so the string is built from both.
      const BYTE* name = CountedBytes(GetRecordAttr(directory + RecordOffset(directory, n), 1, kKindPageEntry), &count);
      if (name == nullptr) continue;
      const std::string text(reinterpret_cast<const char*>(name), count);
      LoadedPage page;
      if (LoadPage(presentation, text.c_str(), &page) != 0) continue;
      Walk(page.record.get());
      std::vector<BlockPtr> elements;
      if (LoadPageElements(presentation, page, &elements) != 0) continue;
      for (const BlockPtr& element : elements) Walk(element.get());
    }
  }
  FileClose(&file);
  return 0;
}
