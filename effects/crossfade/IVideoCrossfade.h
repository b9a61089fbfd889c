#pragma once
// A kind of picture change of a slideshow. `Mix` blends `other` into
// `target` in place at a progress of 0-255: 255 leaves the target as it is,
// 0 gives the other picture. Both are packed 24-bit DIBs (a 40-byte header,
// then bottom-up rows padded to 4 bytes); pictures of different sizes are
// left unchanged. The kinds are made by the definitions file's reader,
// which hands each its element's attributes.

#include <string>

#include "platform/gdi/GdiTypes.h"

class IVideoCrossfade {
 public:
  virtual ~IVideoCrossfade() = default;
  virtual void Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) = 0;
  virtual int GetID() const { return ID; }
  virtual const std::string& GetName() const { return Name; }
  // Alternating names and values, ended by a null name or value. Names are
  // compared without regard to case; unknown ones are ignored; values are
  // the program's UTF-8 text.
  virtual void ParseAttributes(const char* const* attributes);

 protected:
  // One attribute; true when the kind knew it.
  virtual bool ParseAttribute(const char* name, const char* value);

  int ID = 0;
  std::string Name;
};

namespace crossfade {

// The pixel bytes of a picture (rows with padding), and their count; 0 for
// a header that does not describe a 24-bit picture.
size_t PixelBytes(const BITMAPINFOHEADER* picture);
bool SameSize(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b);
inline BYTE* Pixels(BITMAPINFOHEADER* picture) { return reinterpret_cast<BYTE*>(picture) + 40; }
inline const BYTE* Pixels(const BITMAPINFOHEADER* picture) { return reinterpret_cast<const BYTE*>(picture) + 40; }
// A decimal attribute value; `fallback` for one that is not a number.
int ParseInt(const char* value, int fallback);

}  // namespace crossfade
