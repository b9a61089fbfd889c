/*
 * Holds at most one DIB block and passes it on without copying pixels. Attach checks a block
 * before it frees the old one, and HandOver lets go only after the target has accepted. Pointer
 * and size are cleared together, so freeing twice does nothing.
 */
#include "thumbs/thumbnail/CPackedDIB.h"

#include "app/memory/TypedAlloc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/Synch.h"

namespace {
constexpr int kMemoryType = 30;
}  // namespace

CPackedDIB::~CPackedDIB() { FreeBlock(); }

void CPackedDIB::FreeBlock() {
  // Virtual calls do not reach a subclass from a destructor; a subclass with
  // its own FreeMemory frees in its own destructor, before this one runs.
  if (m_block) CPackedDIB::FreeMemory(m_block, m_size);
  m_block = nullptr;
  m_size = 0;
}

// A 24-bit block has no colour table, so the pixels start right behind the header.
BYTE* CPackedDIB::GetBits() { return m_block ? reinterpret_cast<BYTE*>(m_block) + sizeof(BITMAPINFOHEADER) : nullptr; }

const BYTE* CPackedDIB::GetBits() const {
  return m_block ? reinterpret_cast<const BYTE*>(m_block) + sizeof(BITMAPINFOHEADER) : nullptr;
}

SIZE* CPackedDIB::GetSize(SIZE* out) const {
  out->cx = GetWidth();
  out->cy = GetHeight();
  return out;
}

// The count starts at 0: a new object needs an AddRef before its first Release, which would
// otherwise take the count to -1 and delete nothing.
LONG CPackedDIB::AddRef() { return InterlockedIncrement(&m_refs); }

LONG CPackedDIB::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}

BOOL CPackedDIB::Attach(BITMAPINFOHEADER* block, unsigned size) {
  if (!block || block->biBitCount != 24) return FALSE;
  // This is the virtual Free, so a subclass also resets what it keeps about the old block.
  Free();
  m_block = block;
  m_size = size;
  return TRUE;
}

int CPackedDIB::HandOver(CPackedDIB* target) {
  if (target && m_block && target->Attach(m_block, m_size)) {
    m_block = nullptr;
    m_size = 0;
  }
  return 0;
}

void CPackedDIB::Free() {
  if (!m_block) return;
  FreeMemory(m_block, m_size);
  m_block = nullptr;
  m_size = 0;
}

void* CPackedDIB::AllocMemory(unsigned size) { return TypedAlloc(static_cast<int>(size), kMemoryType); }

void CPackedDIB::FreeMemory(void* block, unsigned size) { TypedFree(block, static_cast<int>(size), kMemoryType); }

int CPackedDIB::GetWidth() const { return m_block ? m_block->biWidth : 0; }

int CPackedDIB::GetHeight() const { return m_block ? m_block->biHeight : 0; }
