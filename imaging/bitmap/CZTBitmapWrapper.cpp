/*
 * Keeps a 24-bit bitmap in a single block, header first and pixel rows behind it, and returns that
 * block to the allocator it came from. AllocateDib replaces the current block, and while none is
 * held the pointers are null and the sizes zero. The reference count starts at zero, so a creator
 * calls AddRef first, and the Release that brings it back to zero deletes the object.
 */
#include "imaging/bitmap/CZTBitmapWrapper.h"

#include <cstdint>

#include "gfx/dib/DibPixelFunctions.h"
#include "platform/base/DibTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/Synch.h"
#include "thumbs/thumbnail/IRCAllocatorAbstraction.h"

namespace {

constexpr LONG kPixelsPerMetre = 180;
constexpr uint64_t kLargestBlock = 0x7FFFFF00;

void InitDibHeader(BITMAPINFOHEADER* header, int width, int height, DWORD imageSize) {
  *header = DibHeader(width, height, 24);
  header->biSizeImage = imageSize;
  header->biXPelsPerMeter = kPixelsPerMetre;
  header->biYPelsPerMeter = kPixelsPerMetre;
  header->biClrUsed = 0;
  header->biClrImportant = 0;
}

}  // namespace

CZTBitmapWrapper::CZTBitmapWrapper(IRCAllocatorAbstraction* func) : m_func(func) {
  if (m_func) m_func->AddRef();
}

CZTBitmapWrapper::~CZTBitmapWrapper() {
  FreeDib();
  if (m_func) m_func->Release();
}

BYTE* CZTBitmapWrapper::GetBits() { return m_block ? m_block + sizeof(BITMAPINFOHEADER) : nullptr; }

const BYTE* CZTBitmapWrapper::GetBits() const { return m_block ? m_block + sizeof(BITMAPINFOHEADER) : nullptr; }

SIZE* CZTBitmapWrapper::GetSize(SIZE* out) const {
  out->cx = m_width;
  out->cy = m_height;
  return out;
}

LONG CZTBitmapWrapper::AddRef() { return InterlockedIncrement(&m_refs); }

LONG CZTBitmapWrapper::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return count;
}

BITMAPINFOHEADER* CZTBitmapWrapper::GetHeader() { return reinterpret_cast<BITMAPINFOHEADER*>(m_block); }

const BITMAPINFOHEADER* CZTBitmapWrapper::GetHeader() const {
  return reinterpret_cast<const BITMAPINFOHEADER*>(m_block);
}

DWORD CZTBitmapWrapper::GetBlockSize() const { return m_blockSize; }

DWORD CZTBitmapWrapper::GetImageSize() const {
  return m_block ? m_blockSize - static_cast<DWORD>(sizeof(BITMAPINFOHEADER)) : 0;
}

int CZTBitmapWrapper::AllocateDib(int width, int height) {
  if (!m_func || width <= 0 || height <= 0) return 0;
  const uint64_t stride = static_cast<uint64_t>(DibStride(width, 24));
  const uint64_t size = stride * static_cast<uint64_t>(height) + sizeof(BITMAPINFOHEADER);
  // The size is computed in 64 bits so that it cannot wrap: 30000 by 30000 needs about 2.7 billion
  // bytes and is refused.
  if (stride == 0 || size > kLargestBlock) return 0;
  // The refusals above leave the old block untouched, but a failed Alloc below leaves the wrapper
  // empty.
  FreeDib();
  auto* block = static_cast<BYTE*>(m_func->Alloc(static_cast<unsigned>(size)));
  if (!block) return 0;
  m_block = block;
  m_blockSize = static_cast<DWORD>(size);
  InitDibHeader(GetHeader(), width, height, static_cast<DWORD>(size - sizeof(BITMAPINFOHEADER)));
  m_width = width;
  m_height = height;
  return 1;
}

void CZTBitmapWrapper::FreeDib() {
  if (m_block && m_blockSize > 0) m_func->Free(m_block, m_blockSize);
  m_block = nullptr;
  m_blockSize = 0;
  m_width = 0;
  m_height = 0;
}

void CZTBitmapWrapper::DetachBlock(BITMAPINFOHEADER** block, unsigned* size) {
  *block = reinterpret_cast<BITMAPINFOHEADER*>(m_block);
  *size = m_blockSize;
  // The memory is not freed here; the receiver now owns it and needs the size to give it back.
  m_block = nullptr;
  m_blockSize = 0;
  m_width = 0;
  m_height = 0;
}
