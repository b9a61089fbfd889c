/*
 * Builds one presentation block from a root record and its page records. Each page adds an entry
 * to a directory and its bytes, enciphered if the root holds a usable key, to a page list. Both
 * lists then go into a copy of the root, and only after that are the page offsets filled in,
 * because they depend on where the list finally stands.
 */
#include "platform/base/LittleEndian.h"
#include "programs/player/PresentationWriter.h"

#include <cstring>

#include "platform/base/BlowfishCipher.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Presentation.h"

namespace {

using le::Load32;
using le::Store32;

// A length-prefixed value holding `bytes`.
BlockPtr Counted(const void* bytes, DWORD count) {
  BlockPtr value(BlockAlloc(4 + count));
  if (!value) return value;
  Store32(value.get(), count);
  if (count > 0) std::memcpy(value.get() + 4, bytes, count);
  return value;
}

// Appends `bytes` to a list block, growing its byte count.
HRESULT Append(BlockPtr& list, const void* bytes, DWORD count) {
  // BlockInsert may move the block, so ownership is given up for the call and taken back at once,
  // even on failure, which keeps the list owned on each path.
  BYTE* grown = list.release();
  const DWORD code = BlockInsert(&grown, -1, bytes, count);
  list.reset(grown);
  if (code != 0) return static_cast<HRESULT>(code);
  Store32(list.get(), Load32(list.get()) + count);
  return S_OK;
}

// False means the pages stay plain: no protection record, fewer bytes than a key needs, or four
// leading zero bytes.
bool PageKeyOf(const BYTE* root, BYTE key[kPageKeyBytes]) {
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(GetRecordAttr(GetAttr(root, 28), 3, kKindProtection), &count);
  if (bytes == nullptr || count < kPageKeyBytes) return false;
  if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) return false;
  std::memcpy(key, bytes, kPageKeyBytes);
  return true;
}

HRESULT DirectoryEntry(const BYTE* page, BlockPtr& directory) {
  BYTE* entry = NewAttrRecord();
  if (entry == nullptr) return static_cast<HRESULT>(14);
  BlockPtr owner(entry);
  const BYTE* name = GetAttr(page, 6);
  BlockPtr emptyName = Counted("", 1);
  // Field 0 is a placeholder for the page's offset, which BuildPresentation overwrites in place.
  HRESULT status = SetRecordAttr(&entry, 0, AttrValue::Int(0), kKindPageEntry);
  if (status == S_OK) {
    status = SetRecordAttr(&entry, 1, AttrValue::Counted(name != nullptr ? name : emptyName.get()), kKindPageEntry);
  }
  if (status == S_OK) status = SetRecordAttr(&entry, 4, AttrValue::Int(GetAttrInt(page, 14, 0)), kKindPageEntry);
  if (status == S_OK) {
    status = SetRecordAttr(&entry, 5, AttrValue::Int(static_cast<LONG>(RecordLength(page))), kKindPageEntry);
  }
  (void)owner.release();
  // The old pointer is released first because the SetRecordAttr calls may have replaced the
  // record; reset would otherwise free a stale block.
  owner.reset(entry);
  if (status != S_OK) return status;
  return Append(directory, entry, static_cast<DWORD>(BlockSize(entry)));
}

}  // namespace

HRESULT BuildPresentation(const BYTE* root, const std::vector<const BYTE*>& pages, BYTE** presentation) {
  if (presentation == nullptr) return E_INVALIDARG;
  *presentation = nullptr;
  if (root == nullptr || RecordTag(root) != kTagAPPL) return E_INVALIDARG;
  BYTE key[kPageKeyBytes];
  const bool enciphered = PageKeyOf(root, key);
  BlockPtr list = Counted(nullptr, 0);
  BlockPtr directory = Counted(nullptr, 0);
  if (!list || !directory) return static_cast<HRESULT>(14);
  for (const BYTE* page : pages) {
    if (page == nullptr || RecordTag(page) != kTagSIDE) return E_INVALIDARG;
    HRESULT status = DirectoryEntry(page, directory);
    if (status != S_OK) return status;
    const DWORD length = RecordLength(page);
    BlockPtr bytes(BlockDuplicate(page, 0, length));
    if (!bytes) return static_cast<HRESULT>(14);
    if (enciphered) {
      // Works on the duplicate, so the caller's page stays readable; its plain length is needed
      // again for the offsets.
      platform::BlowfishEcbLittleEndian(key, kPageKeyBytes, bytes.get(), length, true);
      BlockHeaderOf(bytes.get())->mark |= 1;
    }
    status = Append(list, bytes.get(), length);
    if (status != S_OK) return status;
  }
  BYTE* made = BlockDuplicate(root, 0, RecordLength(root));
  if (made == nullptr) return static_cast<HRESULT>(14);
  BlockPtr owner(made);
  HRESULT status = SetAttr(&made, 15, AttrValue::Counted(list.get()));
  if (status == S_OK) status = SetAttr(&made, 16, AttrValue::Counted(directory.get()));
  (void)owner.release();
  owner.reset(made);
  if (status != S_OK) return status;
  // The directory's fields are fixed-size, so the page offsets can be
  // written once both lists stand in the record.
  const BYTE* pagesAt = GetAttr(made, 15);
  BYTE* entries = GetAttr(made, 16);
  // Offsets count from the start of the record, and the 4 skips the list's byte count. With the
  // list at 100 and pages of 300 and 200 bytes, they are 104 and 404.
  DWORD offset = static_cast<DWORD>(pagesAt - made) + 4;
  for (DWORD i = 0; i < static_cast<DWORD>(pages.size()); ++i) {
    BYTE* field = GetRecordAttr(entries + RecordOffset(entries, i), 0, kKindPageEntry);
    if (field == nullptr) return E_FAIL;
    Store32(field, offset);
    offset += RecordLength(pages[i]);
  }
  *presentation = owner.release();
  return S_OK;
}
