#pragma once
// The keys of one template section and the value families that control
// templates share: flag values, option triples, integers, colours,
// rectangles, points, fonts, text formats, multiple text formats, generic
// drawing descriptions and icon animations. A key counts as present only when
// its value is not empty; an absent key keeps the value it is read over.

#include <string>

#include "platform/gdi/GdiTypes.h"

class CRVIniFileReader;
class CRVMultipleTextFormat;
class CRVTextFormat;
struct tagsRVGUIGenericOptions;
struct tagsRVIconAnimation;

class CRVTemplateKeys {
 public:
  CRVTemplateKeys(CRVIniFileReader* reader, const char* section);

  CRVIniFileReader* Reader() const { return m_reader; }
  const std::string& Section() const { return m_section; }

  bool Has(const std::string& key) const;
  // The value cut to `maxLength` characters; empty when absent.
  std::string Text(const std::string& key, size_t maxLength) const;
  DWORD Flags(const std::string& key, DWORD current) const;
  // "options" replaces, "optionsToAdd" adds, "optionsToRemove" clears.
  DWORD Options(DWORD current) const;
  int Int(const std::string& key, int current) const;
  COLORREF Colour(const std::string& key, COLORREF current) const;
  // Four numbers red, green, blue, alpha: red in the low byte.
  DWORD Rgba(const std::string& key, DWORD current) const;
  bool Rect(const std::string& key, RECT& out) const;
  // Reads absent keys as 0, 0, 0, 0.
  RECT RectOrZero(const std::string& key) const;
  bool Point(const std::string& key, POINT& out) const;
  bool Size(const std::string& key, SIZE& out) const;

  // The font family of `prefix` with its alternative prefix + ".alternative".
  bool Font(const std::string& prefix, LOGFONTA& font) const;
  // True when a key other than ".quality" was present.
  bool Generic(const std::string& prefix, tagsRVGUIGenericOptions& options) const;
  void TextFormat(const std::string& prefix, CRVTextFormat& format) const;
  void MultiFormat(const std::string& key, CRVMultipleTextFormat& formats) const;
  void IconAnimation(tagsRVIconAnimation& animation) const;

 private:
  // The LOGFONT sub-keys; false, and `font` untouched, without ".name".
  bool LogFont(const std::string& prefix, LOGFONTA& font) const;

  CRVIniFileReader* m_reader;
  std::string m_section;
};
