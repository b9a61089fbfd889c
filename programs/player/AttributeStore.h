#pragma once
// Operations on element records and attribute records, kept in memory in
// exactly their file layout and edited in place. Every walk is bounded by
// the record's own length field (and a list's byte count), so a damaged
// record fails the lookup instead of reading past its bytes.

#include <string>

#include "platform/base/WinTypes.h"
#include "programs/player/AttrTypes.h"

// One bit per attribute index, four mask words' worth.
struct ChangeMask {
  DWORD words[4] = {0, 0, 0, 0};
  bool Has(int index) const { return index >= 0 && index <= kMaxAttrIndex && (words[index / 32] >> (index % 32)) & 1; }
  void Add(int index) { words[index / 32] |= 1u << (index % 32); }
};

// The value handed to a setter: the number itself for an Int, a pointer to
// the u32 byte count of a length-prefixed value, nothing for a Flag.
struct AttrValue {
  LONG number = 0;
  const BYTE* counted = nullptr;
  static AttrValue Int(LONG value) { return AttrValue{value, nullptr}; }
  static AttrValue Counted(const BYTE* value) { return AttrValue{0, value}; }
  static AttrValue Flag() { return AttrValue{}; }
};

constexpr size_t kElementHeadBytes = 12;

DWORD RecordTag(const BYTE* record);
DWORD RecordLength(const BYTE* record);

// Value pointer inside the record: the 4 value bytes of an Int, the byte
// count of a length-prefixed value, the place a Flag would have. Null when
// the class is unknown, the attribute absent or the record damaged.
const BYTE* GetAttr(const BYTE* record, int index);
BYTE* GetAttr(BYTE* record, int index);
LONG GetAttrInt(const BYTE* record, int index, LONG defaultValue);
// Inside an attribute record (its u32 length first).
const BYTE* GetRecordAttr(const BYTE* attrRecord, int index, DWORD kind);
BYTE* GetRecordAttr(BYTE* attrRecord, int index, DWORD kind);
LONG GetRecordAttrInt(const BYTE* attrRecord, int index, DWORD kind, LONG defaultValue);
// The bytes of a length-prefixed value and their count; null when absent.
const BYTE* CountedBytes(const BYTE* value, DWORD* count);
// The text of a Blob up to its first zero, never past its byte count.
std::string BlobText(const BYTE* value);

HRESULT SetAttr(BYTE** record, int index, AttrValue value, BYTE** oldValue = nullptr, ChangeMask* changes = nullptr);
HRESULT RemoveAttr(BYTE** record, int index, BYTE** removed = nullptr);
HRESULT SetRecordAttr(BYTE** attrRecord, int index, AttrValue value, DWORD kind);
HRESULT RemoveRecordAttr(BYTE** attrRecord, int index, DWORD kind);
// On the n-th attribute record of a RecordList block (its byte count first).
HRESULT SetListItemAttr(BYTE** list, DWORD item, int index, AttrValue value, DWORD kind);
HRESULT RemoveListItemAttr(BYTE** list, DWORD item, int index, DWORD kind);

HRESULT MergeAttrs(BYTE** target, const BYTE* source, BYTE** undo = nullptr, ChangeMask* changes = nullptr);
HRESULT StripAttrs(BYTE** record, const ChangeMask& mask, BYTE** removed = nullptr);
HRESULT NewElement(DWORD tag, BYTE** record);
BYTE* NewAttrRecord();
BYTE* ConvertElement(const BYTE* record, DWORD newTag);
HRESULT GetAttrMask(const BYTE* record, ChangeMask* mask);
// Bytes the record would grow by (negative: shrink) if the attribute were
// set to `value`, or removed when `value` is null.
LONG AttrSizeDelta(const BYTE* record, int index, const AttrValue* value);

// Lists point at their u32 byte count. A callback answering 0 stops the
// walk; the result counts the items it answered non-zero for. A damaged
// item ends the walk.
using ListItemCallback = int (*)(const BYTE* item, DWORD number, void* user);
DWORD ForEachRecord(const BYTE* list, ListItemCallback callback, void* user);
DWORD ForEachElement(const BYTE* list, ListItemCallback callback, void* user);
DWORD CountRecords(const BYTE* list);
DWORD CountElements(const BYTE* list);
// Offset of the n-th item from the start of the list (the first at 4); 0
// when the list is shorter.
DWORD RecordOffset(const BYTE* list, DWORD n);
DWORD ElementOffset(const BYTE* list, DWORD n);

// Reads one element record at `offset` of a file whose readable part ends
// at `end`; length-prefixed attributes of mask word 0 whose bits are in
// `skipMask` stay on disk: their bit is cleared and the offset of their byte
// count (from the record start) goes into the next slot of `skipped` (31
// slots). The kept record's length field gives its own bytes; `fileLength`
// receives the length the file gave. Status 30 on any read failure or
// damaged record.
DWORD ReadElementSkipping(HANDLE file, DWORD skipMask, ULONGLONG offset, ULONGLONG end, DWORD* skipped,
                          BYTE** record, DWORD* fileLength = nullptr);

HRESULT MoveElement(BYTE* record, LONG dx, LONG dy);
// Factors in 16.16; flags 1 and 2 mirror x and y, 4 and 8 mirror towards
// the other side.
HRESULT ScaleElement(BYTE* record, LONG fx, LONG fy, LONG ox, LONG oy, DWORD flags);
HRESULT GetElementCentre(const BYTE* record, LONG* x, LONG* y);

// Copies the name (with its zero) when a buffer of enough bytes is given;
// `length` receives the name's length without the zero.
bool GetEventName(int id, char* buffer, DWORD bufferBytes, DWORD* length);
// Mode 1: LONG event numbers ended by -1; mode 2: u32 byte count, then the
// names NUL-separated and ended by an empty name. Null for an unknown tag.
BYTE* GetClassEvents(DWORD tag, int mode);
