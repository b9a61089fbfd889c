/*
 * Reads and edits attribute records in place. A record is a chain of mask words, each followed by
 * the values of the attributes whose bits it sets, so nothing can be found without walking from
 * the start: Locate does this walk for both readers and writers. Writers describe the record as a
 * Place, check it with Valid, then go through SetAt or RemoveAt, whose Insert and Delete keep the
 * length fields in step with the bytes. An edit can move the block, so pointers from GetAttr and
 * GetRecordAttr end with the next edit. The rest of the code builds on this: lists, merging,
 * geometry, reading from a file and event names.
 */
#include "platform/base/LittleEndian.h"
#include "programs/player/AttributeStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files/FileApi.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerFiles.h"

namespace {

using le::Load32;
using le::Store32;

// Internal answer of Locate: the index lies behind the last mask word. RemoveAt takes it as
// absent, and SetAt adds mask words until it goes away.
constexpr HRESULT kChainEnded = static_cast<HRESULT>(0x80070100u);
// Set in a mask word when another one follows its values.
constexpr DWORD kContinues = 0x80000000u;
constexpr DWORD kReadFailed = 30;

bool Read32(const BYTE* data, size_t end, size_t at, DWORD& value) { return le::Get(data, end, at, value); }

// Refuses 31, 63, 95 and 127, whose bits do not stand for attributes.
bool IsAttrIndex(int index) { return index >= 0 && index <= kMaxAttrIndex && (index & 31) != 31; }

// Bytes the value at `at` takes; false when it runs past `end` or its type
// is unknown.
bool ValueBytes(const BYTE* data, size_t end, size_t at, AttrType type, size_t& bytes) {
  switch (type) {
    case AttrType::Int:
      bytes = 4;
      return at <= end && end - at >= 4;
    // A flag has no bytes; its mask bit is the whole value.
    case AttrType::Flag:
      bytes = 0;
      return at <= end;
    case AttrType::Record:
    case AttrType::ElementList:
    case AttrType::RecordList:
    case AttrType::Blob: {
      DWORD count = 0;
      if (!Read32(data, end, at, count)) return false;
      // Subtracting from the space left avoids a sum that a huge count could wrap. With 10 bytes
      // left after the count field, a count of 20 is refused.
      if (end - at - 4 < count) return false;
      bytes = 4 + static_cast<size_t>(count);
      return true;
    }
    default:
      return false;
  }
}

// The result of a walk. The initial E_FAIL stands for a damaged chain and remains unless the walk
// reaches an answer.
struct Located {
  HRESULT status = E_FAIL;
  size_t offset = 0;     // the value (or, with kChainEnded, the end of the values)
  size_t maskAt = 0;     // the mask word of the wanted index's word (or the last word)
  // The word before maskAt; RemoveAt clears its continuation bit when the later word goes.
  size_t previousMaskAt = 0;
  bool present = false;
  // How many mask words were read, and so how many entries of `masks` count.
  int words = 0;
  DWORD masks[4] = {0, 0, 0, 0};
};

// Walks the chain from the mask word at `maskStart`; `wanted` -1 walks to
// the end of the values.
Located Locate(const BYTE* data, size_t maskStart, size_t end, const AttrTypeTable& types, int wanted) {
  // Adds up the sizes of the present values on the way. With a mask of 0x203 at offset 8 and Int
  // values, attributes 0, 1 and 9 lie at 12, 16 and 20. Asking for 10 gives offset 24 and present
  // false.
  Located r;
  DWORD mask = 0;
  if (!Read32(data, end, maskStart, mask)) return r;
  r.maskAt = r.previousMaskAt = maskStart;
  r.masks[0] = mask;
  r.words = 1;
  size_t offset = maskStart + 4;
  for (int i = 0;; ++i) {
    // Bit 31 is no attribute: here the chain ends or the next mask word is read from behind the
    // values. A `wanted` of -1 matches no index, so that walk ends here.
    if ((i & 31) == 31) {
      if ((mask & kContinues) == 0) {
        r.status = kChainEnded;
        r.offset = offset;
        return r;
      }
      // There is no fifth mask word, so a continuation bit in the fourth means damage.
      if (i >= kMaxAttrIndex || !Read32(data, end, offset, mask)) return r;
      r.previousMaskAt = r.maskAt;
      r.maskAt = offset;
      r.masks[r.words++] = mask;
      offset += 4;
      continue;
    }
    const bool present = (mask >> (i & 31)) & 1;
    size_t bytes = 0;
    // An absent attribute is also S_OK, and the offset then says where its value has to be
    // inserted to keep index order.
    if (i == wanted) {
      if (present && !ValueBytes(data, end, offset, types[static_cast<size_t>(i)], bytes)) return r;
      r.status = S_OK;
      r.offset = offset;
      r.present = present;
      return r;
    }
    if (present) {
      if (!ValueBytes(data, end, offset, types[static_cast<size_t>(i)], bytes)) return r;
      offset += bytes;
    }
  }
}

// Where a record sits in its block and how its length is counted.
struct Place {
  // The address of the owner's pointer, since an edit may replace the block.
  BYTE** block = nullptr;
  size_t start = 0;  // an element's tag, or an attribute record's length field
  bool element = true;
  const AttrTypeTable* types = nullptr;
  bool inList = false;  // the block is a list whose byte count covers the record

  // An element has a tag and a length before its first mask word, an attribute record just a
  // length.
  size_t MaskStart() const { return start + (element ? 8 : 4); }
  size_t LengthAt() const { return element ? start + 4 : start; }
  // The two lengths count differently: an element's covers its head, an attribute record's leaves
  // out its own four bytes. An empty attribute record of eight bytes therefore stores 4.
  size_t End() const {
    const DWORD length = Load32(*block + LengthAt());
    return element ? start + length : start + 4 + length;
  }
  Located Find(int index) const { return Locate(*block, MaskStart(), End(), *types, index); }
};

// A place is usable when its record lies inside its block.
bool Valid(const Place& p) {
  // Checked before each edit, because End and Find take the stored length at its word. A list item
  // that was not found arrives with null types and fails here.
  if (p.block == nullptr || *p.block == nullptr || p.types == nullptr) return false;
  const size_t size = static_cast<size_t>(BlockSize(*p.block));
  if (p.LengthAt() + 4 > size) return false;
  const DWORD length = Load32(*p.block + p.LengthAt());
  // The smallest record: its head with one mask word and no values.
  const size_t head = p.element ? kElementHeadBytes : 8;
  const size_t total = p.element ? length : 4 + static_cast<size_t>(length);
  return total >= head && p.start + total <= size;
}

// Called after the block has changed, so the data pointer is fetched anew. The length field itself
// has not moved, because edits happen behind it.
void AdjustLengths(const Place& p, LONG delta) {
  BYTE* data = *p.block;
  Store32(data + p.LengthAt(), static_cast<DWORD>(static_cast<LONG>(Load32(data + p.LengthAt())) + delta));
  // A list starts with its own byte count, which has to follow a change in any of its items.
  if (p.inList) Store32(data, static_cast<DWORD>(static_cast<LONG>(Load32(data)) + delta));
}

// After an edit the length follows the values actually present, so that a
// record read with its file length becomes exact.
void RecomputeLength(const Place& p);

// Keeps the block function's number as the status. Compare results with S_OK: FAILED looks at the
// sign alone and would miss a small positive code.
HRESULT FromBlockCode(DWORD code) { return code == 0 ? S_OK : static_cast<HRESULT>(code); }

// Inserting nothing is success, which is the normal case for a flag.
HRESULT Insert(const Place& p, size_t at, const void* bytes, size_t count) {
  if (count == 0) return S_OK;
  if (count > kMaxBlockSize) return static_cast<HRESULT>(kBlockBadArgument);
  const DWORD code = BlockInsert(p.block, static_cast<LONG>(at), bytes, static_cast<DWORD>(count));
  if (code != 0) return FromBlockCode(code);
  AdjustLengths(p, static_cast<LONG>(count));
  return S_OK;
}

// When `removed` is given it receives the cut bytes as a block that the caller must free.
HRESULT Delete(const Place& p, size_t at, size_t count, BYTE** removed) {
  const DWORD code = BlockRemove(p.block, static_cast<DWORD>(at), static_cast<DWORD>(count), removed);
  if (code != 0) return FromBlockCode(code);
  AdjustLengths(p, -static_cast<LONG>(count));
  return S_OK;
}

// Cuts the bytes between the last value and the stored end. A chain that can't be walked to its
// end is left as it is.
void RecomputeLength(const Place& p) {
  const Located walked = p.Find(-1);
  if (walked.status != kChainEnded) return;
  const size_t end = p.End();
  if (walked.offset < end && Delete(p, walked.offset, end - walked.offset, nullptr) != S_OK) return;
  // A list block holds other items behind this one, so it is not trimmed. A failed resize does no
  // harm here, as the lengths are already right.
  if (!p.inList && static_cast<size_t>(BlockSize(*p.block)) > p.End()) {
    if (BYTE* trimmed = BlockResize(*p.block, static_cast<DWORD>(p.End()))) *p.block = trimmed;
  }
}

// Removing an attribute that is absent succeeds and leaves `removed` null.
HRESULT RemoveAt(const Place& p, int index, BYTE** removed) {
  if (removed != nullptr) *removed = nullptr;
  if (!Valid(p)) return E_INVALIDARG;
  if (!IsAttrIndex(index)) return E_FAIL;
  const AttrType type = (*p.types)[static_cast<size_t>(index)];
  if (type == AttrType::Unknown) return E_FAIL;
  const Located at = p.Find(index);
  if (at.status == kChainEnded) return S_OK;
  if (at.status != S_OK) return at.status;
  if (!at.present) return S_OK;
  size_t bytes = 0;
  ValueBytes(*p.block, p.End(), at.offset, type, bytes);
  HRESULT status = Delete(p, at.offset, bytes, removed);
  if (status != S_OK) return status;
  // Delete may have moved the block. The mask offset still holds, because the mask lies before the
  // bytes that were cut.
  BYTE* data = *p.block;
  const DWORD mask = Load32(data + at.maskAt) & ~(1u << (index & 31));
  Store32(data + at.maskAt, mask);
  // An emptied later word is taken out and its predecessor's continuation bit cleared. The test
  // covers bit 31 too, so a word with a successor stays, and the first word stays always.
  if (at.maskAt != p.MaskStart() && mask == 0) {
    status = Delete(p, at.maskAt, 4, nullptr);
    if (status != S_OK) return status;
    data = *p.block;
    Store32(data + at.previousMaskAt, Load32(data + at.previousMaskAt) & ~kContinues);
  }
  RecomputeLength(p);
  return S_OK;
}

// Copies the new value, lengthens the chain if the index lies beyond it, takes out an old counted
// value, inserts the new one and then sets the bit.
HRESULT SetAt(const Place& p, int index, AttrValue value, BYTE** oldValue, ChangeMask* changes) {
  if (oldValue != nullptr) *oldValue = nullptr;
  if (!Valid(p)) return E_INVALIDARG;
  if (!IsAttrIndex(index)) return E_FAIL;
  const AttrType type = (*p.types)[static_cast<size_t>(index)];
  if (type == AttrType::Unknown) return E_FAIL;
  // The new value may lie inside this very block, which the edit moves.
  std::vector<BYTE> bytes;
  if (type == AttrType::Int) {
    bytes.resize(4);
    Store32(bytes.data(), static_cast<DWORD>(value.number));
  } else if (type != AttrType::Flag) {
    if (value.counted == nullptr) return E_INVALIDARG;
    const DWORD count = Load32(value.counted);
    // Leaves room for the four bytes of the count itself.
    if (count > kMaxBlockSize - 4) return E_INVALIDARG;
    bytes.assign(value.counted, value.counted + 4 + static_cast<size_t>(count));
  }
  Located at = p.Find(index);
  // Adds one empty mask word each round, up to the four a record can have. Setting attribute 70 in
  // a record with one word takes two rounds.
  for (int grown = 0; at.status == kChainEnded && grown < 3; ++grown) {
    const DWORD zero = 0;
    const size_t lastMask = at.maskAt;
    const HRESULT status = Insert(p, at.offset, &zero, 4);
    if (status != S_OK) return status;
    // The new word went in at the end of the values, behind lastMask, so that offset is still
    // right.
    Store32(*p.block + lastMask, Load32(*p.block + lastMask) | kContinues);
    at = p.Find(index);
  }
  if (at.status != S_OK) return at.status == kChainEnded ? E_FAIL : at.status;
  // An Int already there is overwritten in place: neither the length nor the block changes. Its
  // old value is handed out as four plain bytes without a count.
  if (at.present) {
    if (type == AttrType::Int) {
      if (oldValue != nullptr) *oldValue = BlockDuplicate(*p.block, static_cast<DWORD>(at.offset), 4);
      Store32(*p.block + at.offset, static_cast<DWORD>(value.number));
      return S_OK;
    }
    if (type == AttrType::Flag) return S_OK;
    size_t old = 0;
    ValueBytes(*p.block, p.End(), at.offset, type, old);
    const HRESULT status = Delete(p, at.offset, old, oldValue);
    if (status != S_OK) return status;
  } else if (changes != nullptr) {
    // Notes just the attributes that were absent before; a replaced value is reported through
    // oldValue instead.
    changes->Add(index);
  }
  const HRESULT status = Insert(p, at.offset, bytes.data(), bytes.size());
  if (status != S_OK) return status;
  // The bit goes in after the bytes. The mask word lies before the insertion point and has kept
  // its offset.
  Store32(*p.block + at.maskAt, Load32(*p.block + at.maskAt) | (1u << (index & 31)));
  RecomputeLength(p);
  return S_OK;
}

// An unknown tag or a block too short for a head leaves `types` null, which the callers turn into
// E_FAIL.
Place ElementPlace(BYTE** record) {
  Place p;
  p.block = record;
  if (record != nullptr && *record != nullptr && BlockSize(*record) >= static_cast<LONG>(kElementHeadBytes)) {
    p.types = ClassAttrTypes(RecordTag(*record));
  }
  return p;
}

Place AttrRecordPlace(BYTE** record, DWORD kind) {
  Place p;
  p.block = record;
  p.element = false;
  p.types = RecordKindTypes(kind);
  return p;
}

// The n-th attribute record of a list block, or a place that is not valid.
Place ListItemPlace(BYTE** list, DWORD item, DWORD kind) {
  Place p = AttrRecordPlace(list, kind);
  p.inList = true;
  if (list == nullptr || *list == nullptr || BlockSize(*list) < 4) {
    p.types = nullptr;
    return p;
  }
  // The list's byte count has to fit the block before the list is walked. Items start at 4, so an
  // offset of 0 can mean that there is no such item.
  const DWORD offset = Load32(*list) <= static_cast<DWORD>(BlockSize(*list)) - 4 ? RecordOffset(*list, item) : 0;
  if (offset == 0) p.types = nullptr;
  p.start = offset;
  return p;
}

// One body for const and writable records. The walk is bounded by the record's own length field
// alone, so the caller must hold that many bytes.
template <typename Byte>
Byte* FindInElement(Byte* record, int index) {
  if (record == nullptr || !IsAttrIndex(index)) return nullptr;
  const AttrTypeTable* types = ClassAttrTypes(RecordTag(record));
  if (types == nullptr) return nullptr;
  const DWORD length = RecordLength(record);
  if (length < kElementHeadBytes) return nullptr;
  const Located at = Locate(record, 8, length, *types, index);
  if (at.status != S_OK || !at.present) return nullptr;
  return record + at.offset;
}

template <typename Byte>
Byte* FindInAttrRecord(Byte* record, int index, DWORD kind) {
  if (record == nullptr || !IsAttrIndex(index)) return nullptr;
  const AttrTypeTable* types = RecordKindTypes(kind);
  if (types == nullptr) return nullptr;
  // The stored length leaves out its own field, hence the 4.
  const size_t end = 4 + static_cast<size_t>(Load32(record));
  const Located at = Locate(record, 4, end, *types, index);
  if (at.status != S_OK || !at.present) return nullptr;
  return record + at.offset;
}

// Walks the items of a list; `element` items carry tag and length, the
// others a u32 length before their bytes.
template <typename Visit>
DWORD WalkList(const BYTE* list, bool element, Visit visit) {
  if (list == nullptr) return 0;
  const size_t end = 4 + static_cast<size_t>(Load32(list));
  size_t at = 4;
  DWORD number = 0;
  while (at < end) {
    size_t bytes = 0;
    if (element) {
      DWORD length = 0;
      // A length below the head would stall the walk and one beyond the end would leave the list,
      // so either ends it. Items before the damage still count.
      if (!Read32(list, end, at + 4, length) || length < kElementHeadBytes || length > end - at) break;
      bytes = length;
    } else {
      DWORD length = 0;
      if (!Read32(list, end, at, length) || length < 4 || length > end - at - 4) break;
      bytes = 4 + static_cast<size_t>(length);
    }
    // The item at which the visitor stops is not counted.
    if (!visit(list + at, number, at)) break;
    ++number;
    at += bytes;
  }
  return number;
}

// Gives 0 for an item that does not exist, which can't be mistaken for a real offset because the
// first item is at 4.
DWORD ItemOffset(const BYTE* list, DWORD n, bool element) {
  DWORD found = 0;
  WalkList(list, element, [&](const BYTE*, DWORD number, size_t at) {
    if (number != n) return true;
    found = static_cast<DWORD>(at);
    return false;
  });
  return found;
}

// A callback that returns 0 ends the walk; the result counts the items answered with something
// else.
DWORD ForEachItem(const BYTE* list, bool element, ListItemCallback callback, void* user) {
  if (callback == nullptr) return 0;
  DWORD answered = 0;
  WalkList(list, element, [&](const BYTE* item, DWORD number, size_t) {
    if (callback(item, number, user) == 0) return false;
    ++answered;
    return true;
  });
  return answered;
}

// Reads an i32 field of a shape record; false when absent.
bool ShapeField(const BYTE* shape, int field, LONG& value) {
  const BYTE* at = GetRecordAttr(shape, field, kKindShape);
  if (at == nullptr) return false;
  value = static_cast<LONG>(Load32(at));
  return true;
}

// Multiplies by a 16.16 factor, where 0x10000 is one: 200 with 0x8000 gives 100. The shift rounds
// down, so -3 with 0x8000 gives -2.
LONG Scale(LONG value, LONG factor) {
  return static_cast<LONG>((static_cast<int64_t>(value) * factor) >> 16);
}

// These two classes can be neither moved nor scaled and have no centre to ask for.
bool RefusesGeometry(const BYTE* record) {
  const DWORD tag = RecordTag(record);
  return tag == kTagAPPL || tag == kTagSIDE;
}

// A null value is skipped, so an attribute the element lacks is not created by a move.
void AddToInt(BYTE* value, LONG delta) {
  if (value != nullptr) Store32(value, static_cast<DWORD>(static_cast<LONG>(Load32(value)) + delta));
}

// Visits the points of a shape's point list, x and y in place.
template <typename Visit>
void ForEachPoint(BYTE* shape, Visit visit) {
  BYTE* list = GetRecordAttr(shape, 4, kKindShape);
  if (list == nullptr) return;
  // A point is two i32 values. Leftover bytes that do not make a whole point are ignored.
  const DWORD points = Load32(list) / 8;
  for (DWORD i = 0; i < points; ++i) {
    BYTE* point = list + 4 + i * 8;
    LONG x = static_cast<LONG>(Load32(point));
    LONG y = static_cast<LONG>(Load32(point + 4));
    visit(x, y);
    Store32(point, static_cast<DWORD>(x));
    Store32(point + 4, static_cast<DWORD>(y));
  }
}

// Indexed by event id, so the order is fixed.
constexpr const char* kEventNames[kEventCount] = {
    "onConstruct", "onDestruct",  "onLeftDown",   "onLeftUp",      "onRightDown", "onRightUp",
    "onMiddleDown", "onMiddleUp", "onDoubleClick", "onMouseEnter", "onMouseExit", "onTimer",
    "onKeyUp",     "onKeyDown",   "onPlayEnd",    "onAudioStep",   "onInput"};

// Events 0 to 11 go to each class; the later ones depend on the tag. The ids come out in ascending
// order.
std::vector<int> ClassEvents(DWORD tag) {
  std::vector<int> events;
  for (int i = 0; i <= kOnTimer; ++i) events.push_back(i);
  if (tag == kTagSIDE) {
    events.insert(events.end(), {kOnKeyUp, kOnKeyDown});
  } else if (tag == kTagAPPL) {
    events.insert(events.end(), {kOnKeyUp, kOnKeyDown, kOnAudioStep});
  } else if (tag == MakeTag("MOVI") || tag == MakeTag("SCRO")) {
    events.push_back(kOnPlayEnd);
  } else if (tag == MakeTag("WOBJ") || tag == MakeTag("BTTN") || tag == MakeTag("CHCK") || tag == MakeTag("RADI") ||
             tag == MakeTag("CMBO") || tag == MakeTag("LBOX") || tag == MakeTag("EFLD")) {
    events.push_back(kOnInput);
  }
  return events;
}

}  // namespace

DWORD RecordTag(const BYTE* record) { return record == nullptr ? 0 : Load32(record); }
DWORD RecordLength(const BYTE* record) { return record == nullptr ? 0 : Load32(record + 4); }

// The pointer leads to the value, or to its count for counted types. For a set flag it is non-null
// although no byte belongs to it, so test it and do not read from it.
const BYTE* GetAttr(const BYTE* record, int index) { return FindInElement(record, index); }
BYTE* GetAttr(BYTE* record, int index) { return FindInElement(record, index); }

// The table's type is checked first, so the count of a blob is not mistaken for a number.
LONG GetAttrInt(const BYTE* record, int index, LONG defaultValue) {
  const AttrTypeTable* types = record == nullptr ? nullptr : ClassAttrTypes(RecordTag(record));
  if (types == nullptr || !IsAttrIndex(index) || (*types)[static_cast<size_t>(index)] != AttrType::Int) {
    return defaultValue;
  }
  const BYTE* value = GetAttr(record, index);
  return value == nullptr ? defaultValue : static_cast<LONG>(Load32(value));
}

const BYTE* GetRecordAttr(const BYTE* attrRecord, int index, DWORD kind) {
  return FindInAttrRecord(attrRecord, index, kind);
}
BYTE* GetRecordAttr(BYTE* attrRecord, int index, DWORD kind) { return FindInAttrRecord(attrRecord, index, kind); }

LONG GetRecordAttrInt(const BYTE* attrRecord, int index, DWORD kind, LONG defaultValue) {
  const AttrTypeTable* types = RecordKindTypes(kind);
  if (types == nullptr || !IsAttrIndex(index) || (*types)[static_cast<size_t>(index)] != AttrType::Int) {
    return defaultValue;
  }
  const BYTE* value = GetRecordAttr(attrRecord, index, kind);
  return value == nullptr ? defaultValue : static_cast<LONG>(Load32(value));
}

// On a null value `count` is left untouched, so callers initialise it.
const BYTE* CountedBytes(const BYTE* value, DWORD* count) {
  if (value == nullptr) return nullptr;
  if (count != nullptr) *count = Load32(value);
  return value + 4;
}

// `oldValue` is cleared before any test, so the caller can free it after a failure as well. It
// stays null for an attribute that was absent and for a flag.
HRESULT SetAttr(BYTE** record, int index, AttrValue value, BYTE** oldValue, ChangeMask* changes) {
  if (oldValue != nullptr) *oldValue = nullptr;
  if (record == nullptr || *record == nullptr) return E_INVALIDARG;
  const Place p = ElementPlace(record);
  if (p.types == nullptr) return E_FAIL;
  return SetAt(p, index, value, oldValue, changes);
}

HRESULT RemoveAttr(BYTE** record, int index, BYTE** removed) {
  if (removed != nullptr) *removed = nullptr;
  if (record == nullptr || *record == nullptr) return E_INVALIDARG;
  const Place p = ElementPlace(record);
  if (p.types == nullptr) return E_FAIL;
  return RemoveAt(p, index, removed);
}

// The attribute record must be a block of its own; one inside a list goes through SetListItemAttr,
// which also corrects the list's byte count.
HRESULT SetRecordAttr(BYTE** attrRecord, int index, AttrValue value, DWORD kind) {
  if (attrRecord == nullptr || *attrRecord == nullptr) return E_INVALIDARG;
  const Place p = AttrRecordPlace(attrRecord, kind);
  if (p.types == nullptr) return E_FAIL;
  return SetAt(p, index, value, nullptr, nullptr);
}

HRESULT RemoveRecordAttr(BYTE** attrRecord, int index, DWORD kind) {
  if (attrRecord == nullptr || *attrRecord == nullptr) return E_INVALIDARG;
  const Place p = AttrRecordPlace(attrRecord, kind);
  if (p.types == nullptr) return E_FAIL;
  return RemoveAt(p, index, nullptr);
}

HRESULT SetListItemAttr(BYTE** list, DWORD item, int index, AttrValue value, DWORD kind) {
  if (list == nullptr || *list == nullptr) return E_INVALIDARG;
  const Place p = ListItemPlace(list, item, kind);
  if (p.types == nullptr) return E_FAIL;
  return SetAt(p, index, value, nullptr, nullptr);
}

HRESULT RemoveListItemAttr(BYTE** list, DWORD item, int index, DWORD kind) {
  if (list == nullptr || *list == nullptr) return E_INVALIDARG;
  const Place p = ListItemPlace(list, item, kind);
  if (p.types == nullptr) return E_FAIL;
  return RemoveAt(p, index, nullptr);
}

// Writes each attribute of the source into the target. Replaced values are collected in `undo`,
// while `changes` names the ones that were absent, so taking a merge back needs both. The source
// must not lie in the target's block, which each write may move. A failure midway keeps what was
// already written and gives no undo record.
HRESULT MergeAttrs(BYTE** target, const BYTE* source, BYTE** undo, ChangeMask* changes) {
  if (undo != nullptr) *undo = nullptr;
  if (target == nullptr || *target == nullptr || source == nullptr) return E_INVALIDARG;
  const AttrTypeTable* types = ClassAttrTypes(RecordTag(source));
  ChangeMask present;
  HRESULT status = GetAttrMask(source, &present);
  if (status != S_OK || types == nullptr) return E_FAIL;
  BlockPtr undoRecord;
  if (undo != nullptr) {
    BYTE* made = nullptr;
    status = NewElement(RecordTag(source), &made);
    if (status != S_OK) return status;
    undoRecord.reset(made);
  }
  for (int i = 0; i <= kMaxAttrIndex; ++i) {
    if (!present.Has(i) || !IsAttrIndex(i)) continue;
    const BYTE* value = GetAttr(source, i);
    if (value == nullptr) return E_FAIL;
    const AttrType type = (*types)[static_cast<size_t>(i)];
    const AttrValue given = type == AttrType::Int    ? AttrValue::Int(static_cast<LONG>(Load32(value)))
                            : type == AttrType::Flag ? AttrValue::Flag()
                                                     : AttrValue::Counted(value);
    BYTE* old = nullptr;
    status = SetAttr(target, i, given, undo != nullptr ? &old : nullptr, changes);
    BlockPtr oldOwner(old);
    if (status != S_OK) return status;
    if (old != nullptr && undoRecord) {
      // SetAttr may replace the block, so the owner lets go first and takes back whatever pointer
      // comes out, also after a failure.
      BYTE* kept = undoRecord.release();
      const AttrValue previous =
          type == AttrType::Int ? AttrValue::Int(static_cast<LONG>(Load32(old))) : AttrValue::Counted(old);
      status = SetAttr(&kept, i, previous);
      undoRecord.reset(kept);
      if (status != S_OK) return status;
    }
  }
  if (undo != nullptr) *undo = undoRecord.release();
  return S_OK;
}

// Takes out the attributes named in the mask and, on request, gathers them in a new element of the
// same tag, which MergeAttrs can put back.
HRESULT StripAttrs(BYTE** record, const ChangeMask& mask, BYTE** removed) {
  if (removed != nullptr) *removed = nullptr;
  if (record == nullptr || *record == nullptr) return E_INVALIDARG;
  const AttrTypeTable* types = ClassAttrTypes(RecordTag(*record));
  if (types == nullptr) return E_FAIL;
  BlockPtr kept;
  if (removed != nullptr) {
    BYTE* made = nullptr;
    const HRESULT status = NewElement(RecordTag(*record), &made);
    if (status != S_OK) return status;
    kept.reset(made);
  }
  for (int i = 0; i <= kMaxAttrIndex; ++i) {
    // Attributes the record lacks are passed over, so the mask may name more than there is.
    if (!mask.Has(i) || !IsAttrIndex(i) || GetAttr(*record, i) == nullptr) continue;
    BYTE* bytes = nullptr;
    HRESULT status = RemoveAttr(record, i, kept ? &bytes : nullptr);
    BlockPtr owner(bytes);
    if (status != S_OK) return status;
    if (kept) {
      const AttrType type = (*types)[static_cast<size_t>(i)];
      const AttrValue value = type == AttrType::Int    ? AttrValue::Int(static_cast<LONG>(Load32(bytes)))
                              : type == AttrType::Flag ? AttrValue::Flag()
                                                       : AttrValue::Counted(bytes);
      BYTE* into = kept.release();
      status = SetAttr(&into, i, value);
      kept.reset(into);
      if (status != S_OK) return status;
    }
  }
  if (removed != nullptr) *removed = kept.release();
  return S_OK;
}

HRESULT NewElement(DWORD tag, BYTE** record) {
  if (record == nullptr) return E_INVALIDARG;
  *record = nullptr;
  if (tag == 0) return E_INVALIDARG;
  BYTE* made = BlockAlloc(kElementHeadBytes);
  if (made == nullptr) return static_cast<HRESULT>(14);
  Store32(made, tag);
  // An element's length includes its head, so an empty one already has the size of the head.
  Store32(made + 4, kElementHeadBytes);
  Store32(made + 8, 0);
  *record = made;
  return S_OK;
}

BYTE* NewAttrRecord() {
  BYTE* made = BlockAlloc(8);
  if (made == nullptr) return nullptr;
  // The length counts the mask word alone.
  Store32(made, 4);
  Store32(made + 4, 0);
  return made;
}

// Keeps attributes 0 to 10 under a new tag and drops the rest. The result is a new block that
// belongs to the caller.
BYTE* ConvertElement(const BYTE* record, DWORD newTag) {
  if (record == nullptr || newTag == 0) return nullptr;
  const AttrTypeTable* types = ClassAttrTypes(RecordTag(record));
  const DWORD length = RecordLength(record);
  if (types == nullptr || length < kElementHeadBytes) return nullptr;
  // The offset of attribute 11 is the end of what is kept, whether or not 11 is present.
  const Located at = Locate(record, 8, length, *types, 11);
  if (at.status != S_OK) return nullptr;
  BYTE* copy = BlockDuplicate(record, 0, static_cast<DWORD>(at.offset));
  if (copy == nullptr) return nullptr;
  Store32(copy, newTag);
  Store32(copy + 4, static_cast<DWORD>(at.offset));
  // 0x7FF is the bits 0 to 10. It also clears the continuation bit, since later words are not
  // copied.
  Store32(copy + 8, Load32(copy + 8) & 0x7FFu);
  return copy;
}

// Walks the whole chain, so a record with a damaged value fails here instead of giving a partial
// mask. Continuation bits are masked out of the result.
HRESULT GetAttrMask(const BYTE* record, ChangeMask* mask) {
  if (record == nullptr || mask == nullptr) return E_INVALIDARG;
  *mask = ChangeMask{};
  const AttrTypeTable* types = ClassAttrTypes(RecordTag(record));
  const DWORD length = RecordLength(record);
  if (types == nullptr || length < kElementHeadBytes) return E_FAIL;
  const Located walked = Locate(record, 8, length, *types, -1);
  if (walked.status != kChainEnded) return E_FAIL;
  for (int w = 0; w < walked.words; ++w) mask->words[w] = walked.masks[w] & ~kContinues;
  return S_OK;
}

// Tells how many bytes a change would add before it is made; a null value stands for removal.
LONG AttrSizeDelta(const BYTE* record, int index, const AttrValue* value) {
  const AttrTypeTable* types = record == nullptr ? nullptr : ClassAttrTypes(RecordTag(record));
  if (types == nullptr || !IsAttrIndex(index) || RecordLength(record) < kElementHeadBytes) return 0;
  const AttrType type = (*types)[static_cast<size_t>(index)];
  const Located at = Locate(record, 8, RecordLength(record), *types, index);
  if (at.status != S_OK && at.status != kChainEnded) return 0;
  LONG delta = 0;
  // Mask words that would have to be added: attribute 40 in a record with one word needs 4 * (40 /
  // 32 + 1 - 1) = 4 bytes, and an Int makes it 8 in all.
  if (at.status == kChainEnded && value != nullptr) delta += 4 * (index / 32 + 1 - at.words);
  if (at.present) {
    size_t bytes = 0;
    ValueBytes(record, RecordLength(record), at.offset, type, bytes);
    delta -= static_cast<LONG>(bytes);
  }
  if (value != nullptr) {
    if (type == AttrType::Int) {
      delta += 4;
    } else if (type != AttrType::Flag && value->counted != nullptr) {
      delta += 4 + static_cast<LONG>(Load32(value->counted));
    }
  }
  return delta;
}

DWORD ForEachRecord(const BYTE* list, ListItemCallback callback, void* user) {
  return ForEachItem(list, false, callback, user);
}
DWORD ForEachElement(const BYTE* list, ListItemCallback callback, void* user) {
  return ForEachItem(list, true, callback, user);
}
// Counts up to the first damaged item, as the walk stops there.
DWORD CountRecords(const BYTE* list) {
  return WalkList(list, false, [](const BYTE*, DWORD, size_t) { return true; });
}
DWORD CountElements(const BYTE* list) {
  return WalkList(list, true, [](const BYTE*, DWORD, size_t) { return true; });
}
DWORD RecordOffset(const BYTE* list, DWORD n) { return ItemOffset(list, n, false); }
DWORD ElementOffset(const BYTE* list, DWORD n) { return ItemOffset(list, n, true); }

// Reads one element from a file without loading the attributes in `skipMask`, so large blobs can
// stay on disk. `skipped` needs room for one entry for each skipped attribute that is present.
// Failures all give the same code, and `record` is then null.
DWORD ReadElementSkipping(HANDLE file, DWORD skipMask, ULONGLONG offset, ULONGLONG end, DWORD* skipped,
                          BYTE** record, DWORD* fileLength) {
  if (record == nullptr) return kReadFailed;
  *record = nullptr;
  if (fileLength != nullptr) *fileLength = 0;
  if (offset > end || end - offset < kElementHeadBytes) return kReadFailed;
  BYTE head[kElementHeadBytes];
  if (FileReadAt(file, offset, head, sizeof head) != 0) return kReadFailed;
  const AttrTypeTable* types = ClassAttrTypes(Load32(head));
  const DWORD length = Load32(head + 4);
  if (types == nullptr || length < kElementHeadBytes || length > end - offset) return kReadFailed;
  BlockPtr kept(BlockDuplicate(head, 0, sizeof head));
  if (!kept) return kReadFailed;
  const DWORD mask = Load32(head + 8);
  // Progress through the record in the file; the kept copy grows separately and falls behind once
  // something is skipped.
  DWORD position = kElementHeadBytes;
  int slot = 0;
  for (int i = 0; i < 31; ++i) {
    if (((mask >> i) & 1) == 0) continue;
    const AttrType type = (*types)[static_cast<size_t>(i)];
    if (type == AttrType::Unknown) return kReadFailed;
    if (type == AttrType::Flag) continue;
    BYTE count[4];
    if (length - position < 4 || FileReadAt(file, offset + position, count, 4) != 0) return kReadFailed;
    if (type == AttrType::Int) {
      BYTE* grown = kept.release();
      const DWORD code = BlockInsert(&grown, -1, count, 4);
      kept.reset(grown);
      if (code != 0) return kReadFailed;
      position += 4;
      continue;
    }
    const DWORD bytes = Load32(count);
    // Four bytes were checked above, so the subtraction can't wrap.
    if (bytes > length - position - 4) return kReadFailed;
    if ((skipMask >> i) & 1) {
      // The bit has to go, or a later walk would look for bytes that were not loaded.
      Store32(kept.get() + 8, Load32(kept.get() + 8) & ~(1u << i));
      // The offset of the count field, from the start of the record. With an Int as attribute 0
      // and a skipped attribute 6 it is 12 + 4 = 16.
      if (skipped != nullptr) skipped[slot++] = position;
    } else {
      const DWORD at = static_cast<DWORD>(BlockSize(kept.get()));
      BYTE* grown = BlockResize(kept.get(), at + 4 + bytes);
      // The old block still belongs to `kept` at this point and is freed on return; ownership
      // changes after the resize has succeeded.
      if (grown == nullptr) return kReadFailed;
      (void)kept.release();
      kept.reset(grown);
      Store32(grown + at, bytes);
      if (FileReadAt(file, offset + position + 4, grown + at + 4, bytes) != 0) return kReadFailed;
    }
    position += 4 + bytes;
  }
  // Only the first mask word is kept. The words behind it must still end
  // inside the record and name no attribute the class lacks, or the record
  // is damaged.
  for (DWORD more = mask & kContinues, word = 1; more != 0; ++word) {
    BYTE next[4];
    if (word > 3 || length - position < 4 || FileReadAt(file, offset + position, next, 4) != 0) return kReadFailed;
    const DWORD bits = Load32(next);
    for (int i = 0; i < 31; ++i) {
      if (((bits >> i) & 1) && (*types)[static_cast<size_t>(word * 32 + i)] == AttrType::Unknown) return kReadFailed;
    }
    more = bits & kContinues;
    position += 4;
  }
  Store32(kept.get() + 8, Load32(kept.get() + 8) & ~kContinues);
  // The copy's length is its own size. The length in the file goes to `fileLength`, because the
  // two differ after skipping.
  Store32(kept.get() + 4, static_cast<DWORD>(BlockSize(kept.get())));
  if (fileLength != nullptr) *fileLength = length;
  *record = kept.release();
  return 0;
}

// Changes numbers in place, so the block neither grows nor moves. An element without a shape moves
// by left and top, one with a shape by the shape alone.
HRESULT MoveElement(BYTE* record, LONG dx, LONG dy) {
  if (record == nullptr) return E_INVALIDARG;
  if (RefusesGeometry(record) || ClassAttrTypes(RecordTag(record)) == nullptr) return E_FAIL;
  BYTE* shape = GetAttr(record, 2);
  if (shape == nullptr) {
    AddToInt(GetAttr(record, 0), dx);
    AddToInt(GetAttr(record, 1), dy);
    return S_OK;
  }
  BYTE* cx = GetRecordAttr(shape, 0, kKindShape);
  BYTE* cy = GetRecordAttr(shape, 1, kKindShape);
  // A shape with a centre is moved by it, and its point list is not touched.
  if (cx != nullptr || cy != nullptr) {
    AddToInt(cx, dx);
    AddToInt(cy, dy);
    return S_OK;
  }
  ForEachPoint(shape, [&](LONG& x, LONG& y) {
    x += dx;
    y += dy;
  });
  return S_OK;
}

// Scales about the point (ox, oy) with 16.16 factors. Bits 1 and 2 mirror in x and y; bits 4 and 8
// choose the side to which a rectangle or centred shape is then shifted.
HRESULT ScaleElement(BYTE* record, LONG fx, LONG fy, LONG ox, LONG oy, DWORD flags) {
  if (record == nullptr) return E_INVALIDARG;
  if (RefusesGeometry(record) || ClassAttrTypes(RecordTag(record)) == nullptr) return E_FAIL;
  const bool mirrorX = flags & 1;
  const bool mirrorY = flags & 2;
  const LONG signX = (flags & 4) ? 1 : -1;
  const LONG signY = (flags & 8) ? 1 : -1;
  BYTE* shape = GetAttr(record, 2);
  if (shape == nullptr) {
    const LONG width = Scale(GetAttrInt(record, 9, 0), fx);
    const LONG height = Scale(GetAttrInt(record, 10, 0), fy);
    LONG left = ox + Scale(GetAttrInt(record, 0, 0) - ox, fx);
    LONG top = oy + Scale(GetAttrInt(record, 1, 0) - oy, fy);
    // Mirroring a rectangle shifts it by its new width. Left 100 and width 200 with a factor of
    // 0x8000 and ox 0 become 50 and 100; left is then -50, or 150 when bit 4 is set.
    if (mirrorX) left += signX * width;
    if (mirrorY) top += signY * height;
    if (BYTE* at = GetAttr(record, 9)) Store32(at, static_cast<DWORD>(width));
    if (BYTE* at = GetAttr(record, 10)) Store32(at, static_cast<DWORD>(height));
    if (BYTE* at = GetAttr(record, 0)) Store32(at, static_cast<DWORD>(left));
    if (BYTE* at = GetAttr(record, 1)) Store32(at, static_cast<DWORD>(top));
    return S_OK;
  }
  LONG cx = 0, cy = 0, a = 0, b = 0;
  // A centred shape needs all four fields; when one is absent the shape is treated as a list of
  // points.
  if (ShapeField(shape, 0, cx) && ShapeField(shape, 1, cy) && ShapeField(shape, 2, a) && ShapeField(shape, 3, b)) {
    a = Scale(a, fx);
    b = Scale(b, fy);
    cx = ox + Scale(cx - ox, fx);
    cy = oy + Scale(cy - oy, fy);
    // Twice the half width is one full width: a centre of 100 with a = 30 goes to 40, or to 160
    // with bit 4.
    if (mirrorX) cx += signX * 2 * a;
    if (mirrorY) cy += signY * 2 * b;
    Store32(GetRecordAttr(shape, 0, kKindShape), static_cast<DWORD>(cx));
    Store32(GetRecordAttr(shape, 1, kKindShape), static_cast<DWORD>(cy));
    Store32(GetRecordAttr(shape, 2, kKindShape), static_cast<DWORD>(a));
    Store32(GetRecordAttr(shape, 3, kKindShape), static_cast<DWORD>(b));
    return S_OK;
  }
  // Points are mirrored by a negative factor about the origin itself, so bits 4 and 8 have no
  // effect on them.
  const LONG px = mirrorX ? -fx : fx;
  const LONG py = mirrorY ? -fy : fy;
  ForEachPoint(shape, [&](LONG& x, LONG& y) {
    x = ox + Scale(x - ox, px);
    y = oy + Scale(y - oy, py);
  });
  return S_OK;
}

HRESULT GetElementCentre(const BYTE* record, LONG* x, LONG* y) {
  if (record == nullptr || x == nullptr || y == nullptr || RefusesGeometry(record)) return E_INVALIDARG;
  const BYTE* shape = GetAttr(record, 2);
  if (shape != nullptr) {
    LONG cx = 0, cy = 0;
    if (ShapeField(shape, 0, cx) && ShapeField(shape, 1, cy)) {
      *x = cx;
      *y = cy;
      return S_OK;
    }
    // A polygon's centre: the middle of its points' bounding box.
    DWORD count = 0;
    const BYTE* points = CountedBytes(GetRecordAttr(shape, 4, kKindShape), &count);
    if (points == nullptr || count < 8) return E_FAIL;
    // 64-bit limits keep the sum of two extreme coordinates from overflowing before it is halved.
    int64_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (DWORD i = 0; i + 8 <= count; i += 8) {
      const int64_t px = static_cast<LONG>(Load32(points + i));
      const int64_t py = static_cast<LONG>(Load32(points + i + 4));
      minX = std::min(minX, px), maxX = std::max(maxX, px);
      minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    *x = static_cast<LONG>((minX + maxX) / 2);
    *y = static_cast<LONG>((minY + maxY) / 2);
    return S_OK;
  }
  const BYTE* left = GetAttr(record, 0);
  const BYTE* top = GetAttr(record, 1);
  const BYTE* width = GetAttr(record, 9);
  const BYTE* height = GetAttr(record, 10);
  // All four are needed, since a default of 0 would give a wrong centre. Left 10 and width 75 give
  // 47, as the shift drops the half.
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_FAIL;
  *x = static_cast<LONG>(Load32(left)) + (static_cast<LONG>(Load32(width)) >> 1);
  *y = static_cast<LONG>(Load32(top)) + (static_cast<LONG>(Load32(height)) >> 1);
  return S_OK;
}

bool GetEventName(int id, char* buffer, DWORD bufferBytes, DWORD* length) {
  if (id < 0 || id >= kEventCount) return false;
  const size_t bytes = std::strlen(kEventNames[id]);
  // Set before the buffer is looked at, so a caller can ask for the length with a null buffer or
  // learn it after a refusal.
  if (length != nullptr) *length = static_cast<DWORD>(bytes);
  if (buffer != nullptr) {
    // The closing zero needs a byte too: "onTimer" has seven letters and takes a buffer of eight.
    if (bufferBytes <= bytes) return false;
    std::memcpy(buffer, kEventNames[id], bytes + 1);
  }
  return true;
}

// Returns a new block for the caller to free, or null for an unknown tag or mode.
BYTE* GetClassEvents(DWORD tag, int mode) {
  if (ClassAttrTypes(tag) == nullptr) return nullptr;
  const std::vector<int> events = ClassEvents(tag);
  std::vector<BYTE> bytes;
  if (mode == 1) {
    for (int id : events) bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&id), reinterpret_cast<const BYTE*>(&id) + 4);
    // Mode 1 is a plain row of i32 ids closed by -1. The SIDE class has 14 events, which makes 60
    // bytes.
    const LONG end = -1;
    bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&end), reinterpret_cast<const BYTE*>(&end) + 4);
  } else if (mode == 2) {
    // Mode 2 starts with a count, filled in at the end, that leaves out its own four bytes. The
    // names follow, each closed by a zero, with one more zero behind the last.
    bytes.resize(4);
    for (int id : events) {
      const char* name = kEventNames[id];
      bytes.insert(bytes.end(), name, name + std::strlen(name) + 1);
    }
    bytes.push_back(0);
    Store32(bytes.data(), static_cast<DWORD>(bytes.size() - 4));
  } else {
    return nullptr;
  }
  return BlockDuplicate(bytes.data(), 0, static_cast<DWORD>(bytes.size()));
}

// Takes the text up to the first zero, or all counted bytes when there is none, so a value without
// a closing zero is not read past its end. A null value gives an empty string.
std::string BlobText(const BYTE* value) {
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(value, &count);
  if (bytes == nullptr) return {};
  const void* zero = std::memchr(bytes, 0, count);
  const size_t length = zero != nullptr ? static_cast<const BYTE*>(zero) - bytes : count;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}
