#include "skin/core/templates/CRVTemplateKeys.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/GenericBlit.h"
#include "gfx/draw/ReadGenericOptions.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/controlbase/tagsRVIconAnimation.h"
#include "skin/core/templates/IsFontUsable.h"
#include "skin/render/CRVMultipleTextFormat.h"
#include "skin/render/CRVTextFormat.h"
#include "skin/render/SkinServices.h"
#include "skin/render/SkinValues.h"

namespace {

constexpr BYTE kCleartypeQuality = 5;
constexpr BYTE kAntialiasedQuality = 4;

const char* const kGenericSuffixes[] = {".type",  ".flags", ".source",  ".inner", ".borders",      ".center",
                                        ".left",  ".top",   ".right",   ".bottom", ".ROP", ".transparency",
                                        ".centerColor"};

struct State {
  const char* name;
  int slot;
};
constexpr State kStates[] = {{"default", 0}, {"highlighted", 1}, {"pressed", 2}, {"disabled", 3}};

}  // namespace

CRVTemplateKeys::CRVTemplateKeys(CRVIniFileReader* reader, const char* section)
    : m_reader(reader), m_section(section ? section : "") {}

bool CRVTemplateKeys::Has(const std::string& key) const {
  std::string value;
  return m_reader && m_reader->GetValue(m_section.c_str(), key.c_str(), value) && !value.empty();
}

std::string CRVTemplateKeys::Text(const std::string& key, size_t maxLength) const {
  std::string value;
  if (!m_reader || !m_reader->GetValue(m_section.c_str(), key.c_str(), value)) return std::string();
  if (value.size() > maxLength) value.resize(maxLength);
  return value;
}

DWORD CRVTemplateKeys::Flags(const std::string& key, DWORD current) const {
  return static_cast<DWORD>(
      ReadIniSymbolicInt(m_reader, m_section.c_str(), key.c_str(), static_cast<int>(current)));
}

DWORD CRVTemplateKeys::Options(DWORD current) const {
  return static_cast<DWORD>(ReadIniFlags(m_reader, m_section.c_str(), "options", "optionsToAdd", "optionsToRemove",
                                         static_cast<int>(current)));
}

int CRVTemplateKeys::Int(const std::string& key, int current) const {
  return ReadIniInt(m_reader, m_section.c_str(), key.c_str(), current);
}

COLORREF CRVTemplateKeys::Colour(const std::string& key, COLORREF current) const {
  return ReadIniColor(m_reader, m_section.c_str(), key.c_str(), current);
}

DWORD CRVTemplateKeys::Rgba(const std::string& key, DWORD current) const {
  int v[4];
  if (!ReadIniRect(m_reader, m_section.c_str(), key.c_str(), v, nullptr)) return current;
  return static_cast<DWORD>(v[0] & 0xFF) | static_cast<DWORD>(v[1] & 0xFF) << 8 |
         static_cast<DWORD>(v[2] & 0xFF) << 16 | static_cast<DWORD>(v[3] & 0xFF) << 24;
}

bool CRVTemplateKeys::Rect(const std::string& key, RECT& out) const {
  int v[4];
  if (!ReadIniRect(m_reader, m_section.c_str(), key.c_str(), v, nullptr)) return false;
  out = RECT{v[0], v[1], v[2], v[3]};
  return true;
}

RECT CRVTemplateKeys::RectOrZero(const std::string& key) const {
  RECT r{0, 0, 0, 0};
  Rect(key, r);
  return r;
}

bool CRVTemplateKeys::Point(const std::string& key, POINT& out) const {
  int v[2];
  if (!ReadIniPoint(m_reader, m_section.c_str(), key.c_str(), v, nullptr)) return false;
  out = POINT{v[0], v[1]};
  return true;
}

bool CRVTemplateKeys::Size(const std::string& key, SIZE& out) const {
  POINT p{0, 0};
  if (!Point(key, p)) return false;
  out = SIZE{p.x, p.y};
  return true;
}

bool CRVTemplateKeys::LogFont(const std::string& prefix, LOGFONTA& font) const {
  if (!Has(prefix + ".name")) return false;
  const std::string name = Text(prefix + ".name", LF_FACESIZE - 1);
  std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
  std::memcpy(font.lfFaceName, name.data(), name.size());
  font.lfHeight = Int(prefix + ".height", font.lfHeight);
  font.lfWeight = Int(prefix + ".weight", font.lfWeight);
  font.lfWidth = Int(prefix + ".width", font.lfWidth);
  font.lfEscapement = Int(prefix + ".escapement", font.lfEscapement);
  font.lfOrientation = Int(prefix + ".orientation", font.lfOrientation);
  font.lfCharSet = static_cast<BYTE>(Int(prefix + ".charset", font.lfCharSet));
  if (font.lfCharSet == 0) font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = static_cast<BYTE>(Int(prefix + ".precision", font.lfOutPrecision));
  font.lfClipPrecision = static_cast<BYTE>(Int(prefix + ".clip", font.lfClipPrecision));
  font.lfQuality = static_cast<BYTE>(Flags(prefix + ".quality", font.lfQuality));
  if (font.lfQuality == kCleartypeQuality && IsWindows2000()) font.lfQuality = kAntialiasedQuality;
  font.lfPitchAndFamily = static_cast<BYTE>(Flags(prefix + ".family", font.lfPitchAndFamily));
  font.lfUnderline = static_cast<BYTE>(Int(prefix + ".underline", font.lfUnderline));
  font.lfStrikeOut = static_cast<BYTE>(Int(prefix + ".strikeout", font.lfStrikeOut));
  font.lfItalic = static_cast<BYTE>(Int(prefix + ".italic", font.lfItalic));
  return true;
}

bool CRVTemplateKeys::Font(const std::string& prefix, LOGFONTA& font) const {
  LOGFONTA first = font;
  if (!LogFont(prefix, first)) return false;
  if (IsFontUsable(first.lfFaceName)) {
    font = first;
    return true;
  }
  LOGFONTA alternative = font;
  if (LogFont(prefix + ".alternative", alternative)) {
    font = alternative;
    return true;
  }
  font = first;
  return false;
}

bool CRVTemplateKeys::Generic(const std::string& prefix, tagsRVGUIGenericOptions& options) const {
  if (!m_reader) return false;
  ReadGenericOptions(g_pRVStringAndIntTable, &options, m_reader, m_section.c_str(), prefix.c_str());
  for (const char* suffix : kGenericSuffixes)
    if (Has(prefix + suffix)) return true;
  return false;
}

void CRVTemplateKeys::TextFormat(const std::string& prefix, CRVTextFormat& format) const {
  LOGFONTA font{};
  font.lfCharSet = DEFAULT_CHARSET;
  if (Font(prefix + ".font", font)) format.SetLogFont(font);
  format.SetColor(Colour(prefix + ".color", format.GetColor()));
  RECT offset{0, 0, 0, 0};
  if (Rect(prefix + ".offset", offset)) format.SetOffset(offset);
  format.SetFormat(Flags(prefix + ".format", format.GetFormat()));
}

void CRVTemplateKeys::MultiFormat(const std::string& key, CRVMultipleTextFormat& formats) const {
  for (const State& state : kStates) {
    CRVTextFormat stateFormat;
    for (int n = 1; n <= 7; ++n) {
      char number[8];
      std::snprintf(number, sizeof(number), "%02d", n);
      const std::string prefix = key + number + "." + state.name;
      const int index = Int(prefix + ".index", 0);
      if (index == 0) continue;
      TextFormat(prefix, stateFormat);
      formats.SetFormat(static_cast<unsigned>(index), state.slot, stateFormat.Clone());
    }
  }
}

void CRVTemplateKeys::IconAnimation(tagsRVIconAnimation& animation) const {
  int v[4];
  if (ReadIniRect(m_reader, m_section.c_str(), "iconAnimation", v, nullptr))
    for (int i = 0; i < 4; ++i) animation.values[i] = v[i];
  animation.cycles = Int("iconAnimation.cycles", animation.cycles);
}
