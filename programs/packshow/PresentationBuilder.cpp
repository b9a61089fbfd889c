/*
 * Gathers copies of the root, pages and elements, then builds one nested record from them. Adding
 * only stores records; the nesting happens in AssemblePresentation, which lets FinalPage fold each
 * page's elements into a copy of the page, joins those copies into one list and writes a directory
 * of their offsets. Elements need a page to go to, so a page must be added before them. Assembly
 * leaves the stored pages as they were.
 */
#include "programs/packshow/PresentationBuilder.h"

#include <cstring>

#include "platform/base/LittleEndian.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"

namespace {

// Positive, so the SUCCEEDED macro would take it for success; compare results with S_OK.
constexpr HRESULT kNoMemory = 14;
constexpr int kPages = 15;
constexpr int kDirectory = 16;
constexpr int kFormatVersion = 24;
constexpr int kPageElements = 12;
constexpr int kPageName = 6;
constexpr int kPageFlags = 14;

BlockPtr Copy(const BYTE* record) { return BlockPtr(BlockDuplicate(record, 0, RecordLength(record))); }

// A length-prefixed list of the records back to back.
template <typename Records>
BlockPtr CountedList(const Records& records) {
  DWORD total = 0;
  for (const auto& record : records) total += RecordLength(record.get());
  BlockPtr list(BlockAlloc(4 + total));
  if (!list) return list;
  // The prefix counts the records only, not its own four bytes: records of 100 and 60 bytes give
  // 160 in a block of 164.
  le::Store32(list.get(), total);
  BYTE* at = list.get() + 4;
  for (const auto& record : records) {
    const DWORD length = RecordLength(record.get());
    std::memcpy(at, record.get(), length);
    at += length;
  }
  return list;
}

// A null value counts as success and leaves the attribute out, so optional page attributes need no
// test at the call.
bool SetCounted(BYTE** record, int index, DWORD kind, const BYTE* value) {
  return value == nullptr || SetRecordAttr(record, index, AttrValue::Counted(value), kind) == S_OK;
}

}  // namespace

// For a page, `first` is its position and `second` is ignored; for an element they are the page
// index and the position in that page. Any tag other than the root's and the page's is stored as
// an element.
int PresentationBuilder::AddRecord(const BYTE* record, LONG first, LONG second) {
  if (record == nullptr) return 0;
  switch (RecordTag(record)) {
    case kTagAPPL: return SetRoot(record) == S_OK ? 1 : 0;
    case kTagSIDE: return AddPage(record, first) == S_OK ? 2 : 0;
    default: return AddElement(record, first, second) == S_OK ? 3 : 0;
  }
}

HRESULT PresentationBuilder::SetRoot(const BYTE* root) {
  if (root == nullptr) return E_INVALIDARG;
  BlockPtr copy = Copy(root);
  if (!copy) return kNoMemory;
  // Removing an attribute may replace the block, so the raw pointer is handed over by address and
  // owned again afterwards.
  BYTE* record = copy.release();
  RemoveAttr(&record, kDirectory);
  root_.reset(record);
  return S_OK;
}

HRESULT PresentationBuilder::AddPage(const BYTE* page, LONG position) {
  if (page == nullptr) return E_INVALIDARG;
  // A position equal to the count is allowed and appends: with 3 pages, 3 is valid and 4 fails.
  if (position > static_cast<LONG>(pages_.size())) return E_FAIL;
  Page added{Copy(page), {}};
  if (!added.record) return kNoMemory;
  const auto at = position < 0 ? pages_.end() : pages_.begin() + position;
  pages_.insert(at, std::move(added));
  return S_OK;
}

HRESULT PresentationBuilder::AddElement(const BYTE* element, LONG pageIndex, LONG position) {
  if (element == nullptr) return E_INVALIDARG;
  if (pages_.empty() || pageIndex >= static_cast<LONG>(pages_.size())) return E_FAIL;
  Page& page = pageIndex < 0 ? pages_.back() : pages_[static_cast<size_t>(pageIndex)];
  if (position > static_cast<LONG>(page.elements.size())) return E_FAIL;
  BlockPtr copy = Copy(element);
  if (!copy) return kNoMemory;
  const auto at = position < 0 ? page.elements.end() : page.elements.begin() + position;
  page.elements.insert(at, std::move(copy));
  return S_OK;
}

// Null means failure. A page without added elements is copied as it stands, with any element list
// it already carries.
BlockPtr PresentationBuilder::FinalPage(const Page& page) const {
  BlockPtr copy = Copy(page.record.get());
  if (!copy || page.elements.empty()) return copy;
  BlockPtr list = CountedList(page.elements);
  if (!list) return nullptr;
  BYTE* record = copy.release();
  const HRESULT status = SetAttr(&record, kPageElements, AttrValue::Counted(list.get()));
  // Ownership is taken back before the status is looked at, so the block is freed on failure too.
  copy.reset(record);
  return status == S_OK ? std::move(copy) : nullptr;
}

BYTE* PresentationBuilder::AssemblePresentation(DWORD formatVersion, BYTE* root) const {
  if (root == nullptr || RecordTag(root) != kTagAPPL) return root;
  SetAttr(&root, kFormatVersion, AttrValue::Int(static_cast<LONG>(formatVersion)));
  if (pages_.empty()) return root;
  std::vector<BlockPtr> finals;
  for (const Page& page : pages_) {
    // One page that cannot be built stops the assembly, so no presentation comes out with pages
    // missing.
    finals.push_back(FinalPage(page));
    if (!finals.back()) return root;
  }
  BlockPtr pageList = CountedList(finals);
  if (!pageList) return root;
  // The work is done on a duplicate, so the caller's root is still whole at each early return.
  BYTE* made = BlockDuplicate(root, 0, RecordLength(root));
  if (made == nullptr) return root;
  // Any failure from here gives back the root as it came.
  struct Discard {
    // Holds the address of the pointer, not its value, because SetAttr may move the block.
    BYTE** made;
    ~Discard() { BlockFree(*made); }
  } discard{&made};
  if (SetAttr(&made, kPages, AttrValue::Counted(pageList.get())) != S_OK) return root;
  // The page list stands before the directory, so the offsets are known
  // before the directory is inserted behind it.
  DWORD offset = static_cast<DWORD>(GetAttr(made, kPages) - made) + 4;
  BlockPtr directory(BlockAlloc(4));
  if (!directory) return root;
  le::Store32(directory.get(), 0);
  // Offsets count from the start of the whole record to each page's own record. If the first page
  // is 100 bytes long and starts at 40, the second entry says 140. They must use the sizes of the
  // finished pages, which include the elements.
  for (size_t i = 0; i < pages_.size(); ++i) {
    const BYTE* page = pages_[i].record.get();
    const DWORD size = RecordLength(finals[i].get());
    BYTE* entry = NewAttrRecord();
    bool ok = entry != nullptr && SetRecordAttr(&entry, 0, AttrValue::Int(static_cast<LONG>(offset)), kKindPageEntry) == S_OK &&
              SetCounted(&entry, 1, kKindPageEntry, GetAttr(page, kPageName)) &&
              SetCounted(&entry, 2, kKindPageEntry, GetAttr(page, 22)) &&
              SetCounted(&entry, 3, kKindPageEntry, GetAttr(page, 21));
    if (ok && GetAttr(page, kPageFlags) != nullptr) {
      ok = SetRecordAttr(&entry, 4, AttrValue::Int(GetAttrInt(page, kPageFlags, 0)), kKindPageEntry) == S_OK;
    }
    ok = ok && SetRecordAttr(&entry, 5, AttrValue::Int(static_cast<LONG>(size)), kKindPageEntry) == S_OK &&
         SetRecordAttr(&entry, 6, AttrValue::Int(static_cast<LONG>(pages_[i].elements.size())), kKindPageEntry) == S_OK;
    BlockPtr owner(entry);
    if (!ok) return root;
    // BlockInsert may move the list, so it is released for the call and owned again before the
    // result is tested.
    BYTE* list = directory.release();
    const DWORD bytes = static_cast<DWORD>(BlockSize(entry));
    const bool added = BlockInsert(&list, -1, entry, bytes) == 0;
    directory.reset(list);
    if (!added) return root;
    le::Store32(directory.get(), le::Load32(directory.get()) + bytes);
    offset += size;
  }
  if (SetAttr(&made, kDirectory, AttrValue::Counted(directory.get())) != S_OK) return root;
  BlockFree(root);
  BYTE* whole = made;
  // Clearing the pointer keeps Discard from freeing the record that is being returned.
  made = nullptr;
  return whole;
}
