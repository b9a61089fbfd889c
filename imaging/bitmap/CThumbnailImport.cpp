/*
 * Lets a finished thumbnail take its pixel block from the working image. The constructor installs
 * an allocator whose wrappers can give up their block, and HandOver passes the request on to the
 * current wrapper.
 */
#include "imaging/bitmap/CThumbnailImportAllocator.h"
#include "imaging/bitmap/CThumbnailImportBitmap.h"
#include "imaging/bitmap/CThumbnailImportWrapper.h"
#include "thumbs/thumbnail/CThumbnailAllocFunc.h"

int CThumbnailImportWrapper::HandOver(BITMAPINFOHEADER** block, unsigned* size) {
  AddRef();
  // Release returns the remaining count, so the pair reads it without changing it.
  const LONG refs = Release();
  if (refs != 1 || !GetHeader()) return 0;
  DetachBlock(block, size);
  return 1;
}

IPackedBitmapAbstraction* CThumbnailImportAllocator::CreateWrapper(IRCAllocatorAbstraction* func) {
  return new CThumbnailImportWrapper(func);
}

CThumbnailImportBitmap::CThumbnailImportBitmap() {
  auto* func = new CThumbnailAllocFunc;
  func->AddRef();
  ReplaceAllocator(new CThumbnailImportAllocator(func));
  func->Release();
}

BOOL CThumbnailImportBitmap::HandOver(BITMAPINFOHEADER** block, unsigned* size) {
  // A null image or another wrapper type gives null here, and the call answers FALSE.
  auto* wrapper = dynamic_cast<CThumbnailImportWrapper*>(*GetImage());
  return wrapper && wrapper->HandOver(block, size) ? TRUE : FALSE;
}
