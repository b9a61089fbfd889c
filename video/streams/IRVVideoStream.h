#pragma once
// The component interface through which video files that are not AVI files
// are read, and the description a component gives of itself. The layout is
// shared with import modules built apart from the program, so both stay
// COM-style: reference counted, HRESULT results, identifiers as constants.

#include "platform/base/WinTypes.h"
#include "platform/com/Ole.h"
#include "platform/gdi/GdiTypes.h"

// {C128C7C3-FFD2-4E82-9837-5E8E6C4F67C2}
constexpr IID IID_IRVVideoStream = {0xC128C7C3, 0xFFD2, 0x4E82, {0x98, 0x37, 0x5E, 0x8E, 0x6C, 0x4F, 0x67, 0xC2}};
// {ABE74954-06A8-4516-B27F-2C942A0DCE1E}
constexpr IID IID_IRVVideoImportPlugIn = {
    0xABE74954, 0x06A8, 0x4516, {0xB2, 0x7F, 0x2C, 0x94, 0x2A, 0x0D, 0xCE, 0x1E}};
// The media subtype RGB24 {E436EB7D-524F-11CE-9F53-0020AF0BA770}.
constexpr GUID MEDIASUBTYPE_RGB24 = {0xE436EB7D, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

// Time units of GetFrame and GetLength: only milliseconds are served.
constexpr int kVideoUnitsMs = 2;
// Before a successful Start, and for time units other than milliseconds.
constexpr HRESULT VIDEO_E_NOTSTARTED = static_cast<HRESULT>(0x80040001u);
constexpr HRESULT VIDEO_E_UNITS = static_cast<HRESULT>(0x80040003u);

// The facts a stream gives of itself, in the layout the import modules
// fill (608 bytes); fields a stream does not know stay 0.
struct RVVideoStreamInfo {
  static constexpr DWORD kSize = 608;
  DWORD size = kSize;
  DWORD fieldMask = 0;
  DWORD kind = 0;
  DWORD flags = 0;
  DWORD reserved1[2] = {};
  // The size of the pictures the stream delivers.
  LONG width = 0;
  LONG height = 0;
  DWORD reserved2[2] = {};
  // The size the pictures are decoded at, before any reduction.
  LONG decodedWidth = 0;
  LONG decodedHeight = 0;
  double frameRate = 0;
  double pixelAspect = 0;
  // 0 progressive or unknown, 1 top field first, 2 bottom field first.
  DWORD fieldOrder = 0;
  BYTE rest[kSize - 68] = {};
};
static_assert(sizeof(RVVideoStreamInfo) == RVVideoStreamInfo::kSize);

struct IRVVideoStream : IUnknown {
  // The JPEG stream sets the two out values to 0 and -2.
  virtual HRESULT Open(LPCSTR path, LONG* reserved1, LONG* reserved2) = 0;
  virtual HRESULT OpenWithFormat(LPCSTR path, REFGUID subtype, DWORD flags) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT GetStreamInfo(RVVideoStreamInfo* info) = 0;
  virtual HRESULT Start(DWORD value, void* reserved1, void* reserved2) = 0;
  virtual HRESULT Stop() = 0;
  // A packed 24-bit DIB owned by the stream, valid until its next call.
  virtual HRESULT GetFrame(int units, LONGLONG* position, void* reserved, BITMAPINFOHEADER** frame) = 0;
  virtual HRESULT Reserved() = 0;
  // which 2: the length; which 1: 0.
  virtual HRESULT GetLength(int which, int units, LONGLONG* value) = 0;

 protected:
  virtual ~IRVVideoStream() = default;
};

// The module record of a component. The three texts are the caller's, freed
// with FreeVideoModuleInfo.
struct RVVideoModuleInfo {
  DWORD size = sizeof(RVVideoModuleInfo);
  CLSID classId = {};
  DWORD flags = 0;
  char* description = nullptr;
  // File extensions separated by "|".
  char* extensions = nullptr;
  char* name = nullptr;
};

void FreeVideoModuleInfo(RVVideoModuleInfo& info);
// A copy of `text` for a module record; null when memory runs out.
char* CopyVideoModuleText(const char* text);

struct IRVVideoImportPlugIn : IUnknown {
  virtual HRESULT GetInfo(RVVideoModuleInfo* info) = 0;

 protected:
  ~IRVVideoImportPlugIn() = default;
};
