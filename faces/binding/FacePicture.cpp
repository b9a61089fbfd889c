#include "faces/binding/FacePicture.h"

#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/save/CPictureSaveParams.h"

FreedDib<BITMAPINFOHEADER> LoadFacePicture(const char* path, bool edits, int side) {
  CPictureSaveParams request;
  request.SetSourcePath(path);
  request.reencode = 1;
  request.applyEdits = edits ? 1 : 0;
  // Nothing is copied anywhere: the edits go into the pixels, so that a
  // face's region is found and stored on the picture the user sees.
  request.copySideFile = 0;
  request.resize = side > 0 ? 1 : 0;
  if (side > 0) {
    request.targetWidth = side;
    request.targetHeight = side;
  }
  CZTBitmap bitmap;
  BITMAPINFOHEADER* dib = nullptr;
  if (!bitmap.LoadWithRequest(request, &dib) || !dib) return nullptr;
  return FreedDib<BITMAPINFOHEADER>(ConvertTo24Bit(dib));
}
