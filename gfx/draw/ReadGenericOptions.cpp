/*
 * Reads the keys of one prefix in a skin section into drawing options. KeyReader builds each full
 * key, rejects empty values and remembers whether one was found, which becomes the result. Flag
 * words go through the symbolic-name table, rectangles and colours through ParseRect. A field is
 * written only when its key has a value, so defaults must be in the options beforehand.
 */
#include "gfx/draw/ReadGenericOptions.h"

#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/SkinValueParsing.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"

namespace {

class KeyReader {
 public:
  KeyReader(CRVIniFileReader& reader, const char* section, const char* prefix)
      : m_reader(reader), m_section(section), m_prefix(prefix) {}

  bool Get(const char* suffix, std::string& value) {
    const std::string key = m_prefix + "." + suffix;
    // An empty value is no value: "x.ROP=" must not become raster operation 0.
    if (!m_reader.GetValue(m_section.c_str(), key.c_str(), value) || value.empty()) return false;
    m_any = true;
    return true;
  }
  bool Any() const { return m_any; }

 private:
  CRVIniFileReader& m_reader;
  std::string m_section;
  std::string m_prefix;
  bool m_any = false;
};

RECT ToRect(const std::string& text) {
  int v[4];
  ParseRect(text.c_str(), v);
  return RECT{v[0], v[1], v[2], v[3]};
}

// Takes red, green and blue in decimal: "255,128,0" gives RGB(255, 128, 0). A fourth number is
// ignored, and RGB keeps only the low byte of each part, so 256 becomes 0.
COLORREF ToColour(const std::string& text) {
  int v[4];
  ParseRect(text.c_str(), v);
  return RGB(v[0], v[1], v[2]);
}

}  // namespace

bool ReadGenericOptions(const CRVStringAndIntTable* table, tagsRVGUIGenericOptions* options, CRVIniFileReader* reader,
                        const char* section, const char* prefix) {
  // Must come before KeyReader, which builds strings from section and prefix and cannot take null
  // pointers.
  if (!table || !options || !reader || !section || !prefix) return false;
  KeyReader keys(*reader, section, prefix);
  std::string v;
  auto flags = [&](const std::string& text) { return ParseFlags(table, text.c_str(), 0); };
  if (keys.Get("type", v)) options->type = static_cast<WORD>(flags(v));
  if (keys.Get("flags", v)) options->flags = static_cast<DWORD>(flags(v));
  if (keys.Get("source", v)) options->source = ToRect(v);
  if (keys.Get("inner", v)) options->inner = ToRect(v);
  if (keys.Get("borders", v)) options->borders = ToRect(v);
  if (keys.Get("center", v)) options->center = static_cast<WORD>(flags(v));
  if (keys.Get("left", v)) options->left = static_cast<DWORD>(flags(v));
  if (keys.Get("top", v)) options->top = static_cast<DWORD>(flags(v));
  if (keys.Get("right", v)) options->right = static_cast<DWORD>(flags(v));
  if (keys.Get("bottom", v)) options->bottom = static_cast<DWORD>(flags(v));
  // Get only tells that the key has a value; GetInt then does the conversion, with the present
  // quality as the fallback.
  if (keys.Get("quality", v)) {
    const std::string key = std::string(prefix) + ".quality";
    options->quality = static_cast<SHORT>(reader->GetInt(section, key.c_str(), options->quality));
  }
  if (keys.Get("ROP", v)) options->ROP = flags(v);
  if (keys.Get("transparency", v)) options->transparency = ToColour(v);
  if (keys.Get("centerColor", v)) options->centerColor = ToColour(v);
  return keys.Any();
}
