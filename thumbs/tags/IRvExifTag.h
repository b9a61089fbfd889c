#pragma once
// One Exif tag of a loaded photo: its id, type, count and value, read in the
// photo's byte order and changed within the room its segment leaves. The
// operation order is fixed; setters no tag class supports answer
// kExifTypeMismatch.

#include <string>

#include "platform/base/WinTypes.h"

namespace RvExif {

class IRvExifTag {
 public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual int GetKnownTagCount() = 0;
  virtual DWORD GetType() = 0;
  virtual DWORD GetName(std::string& out) = 0;
  virtual DWORD FormatValue(std::string& out) = 0;
  virtual DWORD GetShort(WORD* out) = 0;
  virtual DWORD GetLong(DWORD* out) = 0;
  virtual DWORD GetSLong(LONG* out) = 0;
  virtual DWORD GetString(std::string& out) = 0;
  virtual DWORD GetRational(DWORD* numerator, DWORD* denominator) = 0;
  virtual DWORD SetValueA(DWORD value) = 0;
  virtual DWORD SetValuesA(const DWORD* values, DWORD count) = 0;
  virtual DWORD SetString(const char* text) = 0;
  virtual DWORD SetShort(WORD value) = 0;
  virtual DWORD SetShorts(const WORD* values, DWORD count) = 0;
  virtual DWORD SetLong(DWORD value) = 0;
  virtual DWORD SetLongs(const DWORD* values, DWORD count) = 0;
  virtual DWORD SetPairA(DWORD first, DWORD second) = 0;
  virtual DWORD SetPairB(DWORD first, DWORD second) = 0;
  virtual DWORD SetValueB(DWORD value) = 0;
  virtual DWORD SetValuesB(const DWORD* values, DWORD count) = 0;
  virtual DWORD SetPairC(DWORD first, DWORD second) = 0;
  virtual DWORD GetSRational(LONG* numerator, LONG* denominator) = 0;

 protected:
  virtual ~IRvExifTag() = default;
};

}  // namespace RvExif
