#include "platform/base/LittleEndian.h"
#include "programs/player/Presentation.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/BlowfishCipher.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/PlayerFiles.h"

namespace {

using le::Load32;
using le::Store32;

void ReadPageKey(Presentation& presentation) {
  const BYTE* protection = GetAttr(presentation.root.get(), 28);
  DWORD count = 0;
  const BYTE* key = CountedBytes(GetRecordAttr(protection, 3, kKindProtection), &count);
  if (key == nullptr || count < kPageKeyBytes) return;
  if (key[0] == 0 && key[1] == 0 && key[2] == 0 && key[3] == 0) return;
  std::memcpy(presentation.pageKey, key, kPageKeyBytes);
  presentation.hasPageKey = true;
}

// A record of a known class whose values or mask chain do not fit its
// length; a tag outside the tables stays inert instead.
bool Damaged(const BYTE* record) {
  ChangeMask mask;
  return ClassAttrTypes(RecordTag(record)) != nullptr && GetAttrMask(record, &mask) != S_OK;
}

ULONGLONG End(const Presentation& presentation) { return presentation.base + presentation.length; }

}  // namespace

DWORD LoadPresentationHead(HANDLE file, ULONGLONG base, DWORD skipMask, Presentation* presentation) {
  if (presentation == nullptr) return kPresentationUnreadable;
  *presentation = Presentation{};
  ULONGLONG size = 0;
  if (FileGetSize(file, &size) != 0 || base > size) return kPresentationUnreadable;
  DWORD skipped[31] = {};
  BYTE* record = nullptr;
  DWORD length = 0;
  if (ReadElementSkipping(file, skipMask, base, size, skipped, &record, &length) != 0) {
    return kPresentationUnreadable;
  }
  BlockPtr root(record);
  if (RecordTag(record) != kTagAPPL) return kPresentationUnreadable;
  // The skipped slots come in ascending index order of the skip mask's
  // bits that were present in the file.
  DWORD fileMask = 0;
  BYTE head[12];
  if (FileReadAt(file, base, head, sizeof head) != 0) return kPresentationUnreadable;
  fileMask = Load32(head + 8);
  int slot = 0;
  for (int i = 0; i < 31; ++i) {
    if (((fileMask & skipMask) >> i) & 1) presentation->leftOutAt[i] = skipped[slot++];
  }
  presentation->file = file;
  presentation->base = base;
  presentation->length = length;
  presentation->root = std::move(root);
  ReadPageKey(*presentation);
  return 0;
}

bool FindResourceInFile(HANDLE file, WORD type, const char* name, WORD language, ULONGLONG* offset, DWORD* size) {
  if (offset == nullptr || size == nullptr || name == nullptr) return false;
  if (type != kResourceRcData || std::strcmp(name, "PRESENTATION") != 0 || language != 0) return false;
  ULONGLONG fileSize = 0;
  if (FileGetSize(file, &fileSize) != 0 || fileSize < kPresentationTrailerBytes) return false;
  BYTE trailer[kPresentationTrailerBytes];
  if (FileReadAt(file, fileSize - kPresentationTrailerBytes, trailer, sizeof trailer) != 0) return false;
  if (std::memcmp(trailer, kPresentationTrailerMagic, 8) != 0) return false;
  ULONGLONG at = 0;
  std::memcpy(&at, trailer + 8, 8);
  const DWORD length = Load32(trailer + 16);
  const ULONGLONG limit = fileSize - kPresentationTrailerBytes;
  if (at > limit || length > limit - at) return false;
  *offset = at;
  *size = length;
  return true;
}

DWORD LookUpPage(const Presentation& presentation, const char* pageName, ULONGLONG* offset, DWORD* length) {
  if (pageName == nullptr || offset == nullptr || length == nullptr) return kPageNotFound;
  const BYTE* directory = GetAttr(presentation.root.get(), 16);
  if (directory == nullptr) return kPageNotFound;
  struct Search {
    const char* name;
    const Presentation* presentation;
    ULONGLONG offset = 0;
    DWORD length = 0;
    bool found = false;
  } search{pageName, &presentation};
  ForEachRecord(
      directory,
      [](const BYTE* entry, DWORD, void* user) {
        auto& s = *static_cast<Search*>(user);
        if (BlobText(GetRecordAttr(entry, 1, kKindPageEntry)) != s.name) return 1;
        const DWORD at = static_cast<DWORD>(GetRecordAttrInt(entry, 0, kKindPageEntry, 0));
        const DWORD bytes = static_cast<DWORD>(GetRecordAttrInt(entry, 5, kKindPageEntry, 0));
        s.found = true;
        // A directory entry that points outside the presentation names no
        // page that can be read.
        if (at <= s.presentation->length && bytes <= s.presentation->length - at) {
          s.offset = s.presentation->base + at;
          s.length = bytes;
        } else {
          s.length = 0;
        }
        return 0;
      },
      &search);
  if (!search.found) return kPageNotFound;
  if (search.length < kElementHeadBytes) return kPageUnreadable;
  *offset = search.offset;
  *length = search.length;
  return 0;
}

DWORD LoadPage(const Presentation& presentation, const char* pageName, LoadedPage* page) {
  if (page == nullptr) return kPageUnreadable;
  *page = LoadedPage{};
  ULONGLONG offset = 0;
  DWORD length = 0;
  const DWORD found = LookUpPage(presentation, pageName, &offset, &length);
  if (found != 0) return found;
  if (!presentation.hasPageKey) {
    DWORD skipped[31] = {};
    BYTE* record = nullptr;
    DWORD fileLength = 0;
    if (ReadElementSkipping(presentation.file, kPageSkipMask, offset, End(presentation), skipped, &record,
                            &fileLength) != 0) {
      return kPageUnreadable;
    }
    page->record.reset(record);
    if (RecordTag(record) != kTagSIDE) return kPageUnreadable;
    BYTE head[12];
    if (FileReadAt(presentation.file, offset, head, sizeof head) != 0) return kPageUnreadable;
    if (Load32(head + 8) & kPageSkipMask) page->elementsAt = offset + skipped[0];
    page->end = offset + fileLength;
    return 0;
  }
  BlockPtr bytes(BlockAlloc(length));
  if (!bytes || FileReadAt(presentation.file, offset, bytes.get(), length) != 0) return kPageUnreadable;
  platform::BlowfishEcbLittleEndian(presentation.pageKey, kPageKeyBytes, bytes.get(), length, false);
  const DWORD recordLength = RecordLength(bytes.get());
  ChangeMask mask;
  if (RecordTag(bytes.get()) != kTagSIDE || recordLength < kElementHeadBytes || recordLength > length ||
      GetAttrMask(bytes.get(), &mask) != S_OK) {
    return kPageUnreadable;
  }
  BYTE* whole = bytes.release();
  BYTE* record = BlockResize(whole, recordLength);
  if (record == nullptr) {
    BlockFree(whole);
    return kPageUnreadable;
  }
  BYTE* elements = nullptr;
  if (mask.Has(12) && RemoveAttr(&record, 12, &elements) != S_OK) {
    BlockFree(record);
    return kPageUnreadable;
  }
  page->record.reset(record);
  page->elements.reset(elements);
  page->end = offset + length;
  return 0;
}

DWORD LoadPageElements(const Presentation& presentation, const LoadedPage& page, std::vector<BlockPtr>* elements) {
  if (elements == nullptr) return kPageUnreadable;
  elements->clear();
  if (page.elements) {
    struct Copy {
      std::vector<BlockPtr>* elements;
      bool failed = false;
    } copy{elements};
    ForEachElement(
        page.elements.get(),
        [](const BYTE* item, DWORD, void* user) {
          auto& c = *static_cast<Copy*>(user);
          BlockPtr record(BlockDuplicate(item, 0, RecordLength(item)));
          if (!record || Damaged(record.get())) {
            c.failed = true;
            return 0;
          }
          c.elements->push_back(std::move(record));
          return 1;
        },
        &copy);
    return copy.failed ? kPageUnreadable : 0;
  }
  if (page.elementsAt == 0) return 0;
  const ULONGLONG end = std::min(page.end, End(presentation));
  BYTE countBytes[4];
  if (page.elementsAt > end || end - page.elementsAt < 4 ||
      FileReadAt(presentation.file, page.elementsAt, countBytes, 4) != 0) {
    return kPageUnreadable;
  }
  const DWORD count = Load32(countBytes);
  if (count > end - page.elementsAt - 4) return kPageUnreadable;
  ULONGLONG at = page.elementsAt + 4;
  const ULONGLONG listEnd = at + count;
  while (at < listEnd) {
    BYTE head[kElementHeadBytes];
    if (listEnd - at < kElementHeadBytes || FileReadAt(presentation.file, at, head, sizeof head) != 0) {
      return kPageUnreadable;
    }
    const DWORD length = Load32(head + 4);
    if (length < kElementHeadBytes || length > listEnd - at) return kPageUnreadable;
    BlockPtr record(BlockAlloc(length));
    if (!record) return kPageUnreadable;
    std::memcpy(record.get(), head, sizeof head);
    if (FileReadAt(presentation.file, at + kElementHeadBytes, record.get() + kElementHeadBytes,
                   length - static_cast<DWORD>(kElementHeadBytes)) != 0 ||
        Damaged(record.get())) {
      return kPageUnreadable;
    }
    elements->push_back(std::move(record));
    at += length;
  }
  return 0;
}

DWORD RegisterEmbeddedFonts(const Presentation& presentation, DWORD fontsAt, const EmbeddedFontSink& registerFont) {
  if (fontsAt == 0) return 0;
  const ULONGLONG end = End(presentation);
  const ULONGLONG listAt = presentation.base + fontsAt;
  BYTE word[4];
  if (listAt > end || end - listAt < 4 || FileReadAt(presentation.file, listAt, word, 4) != 0) {
    return kPresentationUnreadable;
  }
  const DWORD count = Load32(word);
  if (count > end - listAt - 4) return kPresentationUnreadable;
  DWORD used = 0;
  while (used < count) {
    const ULONGLONG itemAt = listAt + 4 + used;
    if (count - used < 4 || FileReadAt(presentation.file, itemAt, word, 4) != 0) return kPresentationUnreadable;
    const DWORD bytes = Load32(word);
    if (bytes > count - used - 4) return kPresentationUnreadable;
    BlockPtr item(BlockAlloc(bytes + 4));
    if (!item) return kPresentationUnreadable;
    std::memcpy(item.get(), word, 4);
    if (FileReadAt(presentation.file, itemAt + 4, item.get() + 4, bytes) != 0) return kPresentationUnreadable;
    const BYTE* face = GetRecordAttr(item.get(), 1, kKindFont);
    const BYTE* font = GetRecordAttr(item.get(), 7, kKindFont);
    if (face == nullptr || font == nullptr) return static_cast<DWORD>(E_FAIL);
    if (registerFont) {
      registerFont(BlobText(face).c_str(), itemAt + static_cast<ULONGLONG>(font - item.get()) + 4, Load32(font));
    }
    used += bytes + 4;
  }
  return 0;
}
