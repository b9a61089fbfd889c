#pragma once
// The picture element: a JPEG or BMP picture held in the element's record
// or in a file the record names, decoded once and fitted into the
// element's box by one of four modes (clip, scale, tile, zoom).

#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FrameSurface.h"

struct Player;

enum PictureKind : int {
  kPictureNone = 0,
  kPictureJpeg = 1,    // decoded pixels, owned by the state
  kPictureBitmap = 2,  // pixels inside the BMP's bytes
};

enum PictureFit : DWORD {
  kFitClip = 0x100,
  kFitScale = 0x200,
  kFitTile = 0x300,
  kFitZoom = 0x400,
};

struct PictureState : ElementClassData {
  int kind = kPictureNone;
  LONG width = 0;
  LONG height = 0;
  LONG stride = 0;
  WORD bitCount = 0;
  // A bitmap's rows and colour table lie at these offsets of its bytes
  // (the record's attribute 22 or fileBlock), which may move with the record.
  DWORD pixelOffset = 0;
  DWORD tableOffset = 0;
  DWORD tableEntries = 0;
  bool coreTable = false;  // 3-byte colour table entries
  DWORD flags = 0;
  int filter = 0;
  std::vector<BYTE> fileBlock;  // a picture read from a file
  std::vector<BYTE> pixels;     // a decoded JPEG
  std::vector<DWORD> colourTable;  // the table as the blit takes it
};
constexpr DWORD kPictureOwnsFile = 0x8;

// Builds the object's picture state; the result is the code of the warning
// shown (0 when none), though the element is constructed either way.
DWORD LoadPicture(ElementObject* object, Player* player, const BYTE* record);
void FreePicture(ElementObject* object, Player* player);
HRESULT DrawImageElement(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface,
                         const PixelRect* clip);

// The class operations the picture element's table takes.
HRESULT ImageConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource* source);
HRESULT ImageDestroy(ElementObject* object, Player* player, BYTE* record);
HRESULT ImageBeforeChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
HRESULT ImageAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
HRESULT ImageExtent(ElementObject* object, Player* player, PixelRect* extent);
HRESULT ImageReload(ElementObject* object, Player* player);
