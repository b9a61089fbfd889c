/*
 * Makes an empty 24-bit CThumbnail whose single reference passes to the caller; when the pixels
 * cannot be allocated, Release drops that reference again.
 */
#include "thumbs/thumbnail/CThumbnailAllocator.h"

#include "thumbs/thumbnail/CThumbnail.h"

BOOL CThumbnailAllocator::Allocate(IBitmapAbstraction** out, const SIZE* size) {
  if (!out) return FALSE;
  *out = nullptr;
  if (!size) return FALSE;
  auto* thumbnail = new CThumbnail;
  thumbnail->AddRef();
  if (!thumbnail->Allocate(size->cx, size->cy, 24)) {
    thumbnail->Release();
    return FALSE;
  }
  *out = thumbnail;
  return TRUE;
}
