// Skin files from anywhere through the control base's legacy reader: the
// input is the content of a skin ini file, and every kind of value is read
// from it (prefixed strings, rectangles, colours, numbers and fonts with
// their alternatives). Nothing may crash or write outside its buffers.

#include <cstddef>
#include <cstdint>

#include "foundation/ini/CRVIniFileReader.h"
#include "skin/core/controlbase/CRVLegacyIniFileSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  CRVIniFileReader ini;
  if (!ini.LoadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
  CRVLegacyIniFileSupport reader;
  reader.AttachIniReader(&ini);
  reader.SetIniFile("skin.ini", "Skin");
  char text[CRVLegacyIniFileSupport::kBufferSize];
  RECT rect;
  COLORREF colour;
  int number;
  LOGFONT font;
  for (const char* key : {"a", "b", "c"}) {
    reader.ReadPrefixedString(text, "prefix", "default", key, "", "", "Alt");
    reader.ReadRect(&rect, "1,2,3,4", key, "", "", "Alt");
    reader.ReadColor(&colour, "1 2 3", key, "", "", "Alt");
    reader.ReadInt(&number, 7, key, "", "", "Alt");
  }
  reader.ReadFont(&font, "Arial", "10 400", "face", "spec", "", "", "Alt");
  return 0;
}
