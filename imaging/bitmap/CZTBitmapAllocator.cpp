/*
 * Creates packed bitmaps whose memory comes from one shared memory function. The allocator holds a
 * reference to that function from construction to destruction, and deletes itself when its own
 * count returns to zero.
 */
#include "imaging/bitmap/CZTBitmapAllocator.h"

#include "imaging/bitmap/CZTBitmapWrapper.h"
#include "platform/kernel/Synch.h"
#include "thumbs/thumbnail/IRCAllocatorAbstraction.h"

CZTBitmapAllocator::CZTBitmapAllocator(IRCAllocatorAbstraction* func) : m_func(func) {
  if (m_func) m_func->AddRef();
}

CZTBitmapAllocator::~CZTBitmapAllocator() {
  if (m_func) m_func->Release();
}

BOOL CZTBitmapAllocator::Allocate(IBitmapAbstraction** out, const SIZE* size) {
  *out = nullptr;
  IPackedBitmapAbstraction* bitmap = CreateWrapper(m_func);
  if (!bitmap) return FALSE;
  // On success this reference passes to the caller; a missing size or a failed block gives it
  // back.
  bitmap->AddRef();
  if (!size || !bitmap->AllocateDib(size->cx, size->cy)) {
    bitmap->Release();
    return FALSE;
  }
  *out = bitmap;
  return TRUE;
}

LONG CZTBitmapAllocator::AddRef() { return InterlockedIncrement(&m_refs); }

LONG CZTBitmapAllocator::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}

IPackedBitmapAbstraction* CZTBitmapAllocator::CreateWrapper(IRCAllocatorAbstraction* func) {
  return new CZTBitmapWrapper(func);
}
