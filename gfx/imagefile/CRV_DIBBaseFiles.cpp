// The picture's file, stream and bitmap-handle members.
#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/DIBData.h"
#include "gfx/imagefile/CRV_DIBLoaderFromBMP.h"
#include "gfx/imagefile/CRV_DIBLoaderFromBitmap.h"
#include "gfx/imagefile/CRV_DIBLoaderFromGDIPlus.h"
#include "gfx/imagefile/CRV_DIBLoaderFromJPG.h"
#include "gfx/imagefile/CRV_DIBLoaderFromStream.h"
#include "gfx/imagefile/CRV_DIBWriterToBitmap.h"
#include "gfx/imagefile/CRV_DIBWriterToJPG.h"
#include "gfx/imagefile/CRV_DIBWriterToStream.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

// The handle stays the caller's: it is not deleted here, and LoadFromResource, which loads a
// bitmap of its own, deletes it after this returns. The loader lives on the stack for this one
// call, as in the other loading members.
bool CRV_DIBBase::LoadFromBitmapHandle(HBITMAP bitmap) {
  rvlibs::graphics::CRV_DIBLoaderFromBitmap loader(bitmap);
  return Load(loader);
}

bool CRV_DIBBase::LoadFromResource(UINT id) {
  // MAKEINTRESOURCE carries a 16-bit id in a pointer value; the mask drops higher bits, so 0x10065
  // asks for 0x65.
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(id & 0xFFFF));
  if (!bitmap) return false;
  // The result is kept so that the bitmap is deleted after a failed load as well; returning
  // directly would leak a GDI object.
  const bool ok = LoadFromBitmapHandle(bitmap);
  DeleteObject(bitmap);
  return ok;
}

// Writing mirrors loading: a short-lived writer built around the destination goes to Write, whose
// result is passed on as it is.
bool CRV_DIBBase::WriteToBitmapHandle(HBITMAP& bitmap, int width, int height, COLORREF background) const {
  rvlibs::graphics::CRV_DIBWriterToBitmap writer(bitmap, width, height, background);
  return Write(writer);
}

bool CRV_DIBBase::LoadBMP(const char* path) {
  rvlibs::graphics::CRV_DIBLoaderFromBMP loader(path);
  return Load(loader);
}

bool CRV_DIBBase::LoadJPG(const char* path) {
  CRV_DIBLoaderFromJPG loader(path);
  return Load(loader);
}

bool CRV_DIBBase::LoadViaGdiPlus(const char* path, int pixelFormat) {
  rvlibs::graphics::CRV_DIBLoaderFromGDIPlus loader(path, pixelFormat);
  return Load(loader);
}

bool CRV_DIBBase::LoadFromStream(IRVInputStream& stream) {
  rvlibs::graphics::CRV_DIBLoaderFromStream loader(stream);
  return Load(loader);
}

bool CRV_DIBBase::SaveJPG(const char* path, float quality) const {
  CRV_DIBWriterToJPG writer(path, quality);
  return Write(writer);
}

bool CRV_DIBBase::SaveToStream(IRVOutputStream& stream) const {
  rvlibs::graphics::CRV_DIBWriterToStream writer(stream);
  return Write(writer);
}
