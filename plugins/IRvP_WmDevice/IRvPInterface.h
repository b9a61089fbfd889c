#pragma once
// The base of the device plug-in interfaces, shared by the program and by
// every plug-in: the same declarations are compiled on both sides, and
// objects cross the boundary only as pointers to these interfaces. Results
// are the family's small integers (RvPResult); only QueryInterface answers
// in the COM style.

#include "platform/base/WinTypes.h"

// A 16-byte identifier laid out like a COM GUID, compared as four words.
struct RvPInterfaceId {
  DWORD words[4];
};

inline bool SameInterfaceId(const RvPInterfaceId& a, const RvPInterfaceId& b) {
  return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2] &&
         a.words[3] == b.words[3];
}

// {C0C710E6-3B96-4F0F-A98D-3241D64CDA19}, in GUID byte order.
inline constexpr RvPInterfaceId IID_IRvPLocalPath = {{0xC0C710E6u, 0x4F0F3B96u, 0x41328DA9u, 0x19DA4CD6u}};

inline constexpr HRESULT kRvPNoInterface = static_cast<HRESULT>(0x80004002u);

enum RvPResult : int32_t {
  RVP_FAILED = 0,
  RVP_OK = 1,
  RVP_NOT_SUPPORTED = 2,
  RVP_NOT_READABLE = 3,
  RVP_NO_SUCH_ENTRY = 4,
  RVP_REFUSED_TO_CREATE = 5,
  RVP_MISSING_ARGUMENT = 6,
  RVP_VERSION_REFUSED = 7,
  RVP_UNKNOWN_VALUE = 8,
  RVP_OK_WITH_DEFAULTS = 9,
  RVP_CAPABILITY = 10,
  RVP_COMPONENT_REVOKED = 11,
  RVP_APPLICATION_REVOKED = 12,
  RVP_LICENCE_REFUSED = 13,
};

// Media type codes of IRvPFileInfo; 1 to 35 are the program's own codes.
enum RvPMediaType : int32_t {
  RVP_MEDIA_UNKNOWN = 0,
  RVP_MEDIA_AUDIO_CD_TRACK = 2,
  RVP_MEDIA_WAVE = 3,
  RVP_MEDIA_MP3 = 4,
  RVP_MEDIA_OTHER_AUDIO = 5,
  RVP_MEDIA_PLAYLIST = 8,
  RVP_MEDIA_FOLDER = 25,
  RVP_MEDIA_WMA = 26,
  RVP_MEDIA_PICTURE = 27,
  RVP_MEDIA_PROTECTED_WMA = 32,
  RVP_MEDIA_FLAC = 36,
  RVP_MEDIA_EXECUTABLE = 37,
  RVP_MEDIA_AIFF = 40,
  RVP_MEDIA_ASF = 41,
  RVP_MEDIA_JPEG = 42,
  RVP_MEDIA_TIFF = 43,
  RVP_MEDIA_FLASHPIX = 44,
  RVP_MEDIA_BMP = 45,
  RVP_MEDIA_CIFF = 46,
  RVP_MEDIA_GIF = 47,
  RVP_MEDIA_JFIF = 48,
  RVP_MEDIA_PHOTO_CD = 49,
  RVP_MEDIA_PICT = 50,
  RVP_MEDIA_PNG = 51,
  RVP_MEDIA_WM_PHOTO = 52,
  RVP_MEDIA_MP2_DEVICE = 53,
  RVP_MEDIA_PICTURE_ALBUM = 54,
  RVP_MEDIA_PLS = 61,
  RVP_MEDIA_XML = 62,
};

class IRvPInterface {
 public:
  virtual LONG AddRef() = 0;
  // The object deletes itself when the count reaches 0.
  virtual LONG Release() = 0;
  // 0 with one reference added, or kRvPNoInterface with `out` untouched.
  virtual HRESULT QueryInterface(const RvPInterfaceId* id, void** out) = 0;

 protected:
  ~IRvPInterface() = default;
};
