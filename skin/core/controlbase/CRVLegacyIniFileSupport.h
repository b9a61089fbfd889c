#pragma once
// The old-style skin reader of the control base: values looked up by key in
// a section or, failing that, an alternative section of a skin file, through
// an attached ini reader or else the platform's profile functions. Every
// destination is a buffer of kBufferSize characters; nothing is written
// past it.

#include "platform/gdi/GdiTypes.h"

class CRVIniFileReader;

class CRVLegacyIniFileSupport {
 public:
  static constexpr int kBufferSize = 260;

  CRVLegacyIniFileSupport();
  virtual ~CRVLegacyIniFileSupport();

  // Keeps at most 259 characters; the kept length plus one.
  virtual int SetAuxiliaryText(const char* text);
  virtual int GetAuxiliaryText(char* destination);
  // The file and section used when a lookup names none; the section's
  // length plus one.
  virtual int SetIniFile(const char* file, const char* section);
  // The prefix followed by the value (or the default); the lookup result.
  virtual int ReadPrefixedString(char* destination, const char* prefix, const char* defaultValue, const char* key,
                                 const char* file, const char* section, const char* alternativeSection);
  // Four integers separated by commas or blanks; 1 only when the value was
  // found and all four were read (missing ones stay 0).
  virtual int ReadRect(RECT* rect, const char* defaultValue, const char* key, const char* file, const char* section,
                       const char* alternativeSection);
  // A face name and a font description "height weight italic underline
  // plain-edges charset quality"; see the source for the rules.
  virtual int ReadFont(LOGFONT* font, const char* defaultName, const char* defaultSpecification,
                       const char* nameKey, const char* specificationKey, const char* file, const char* section,
                       const char* alternativeSection);
  // "red green blue" (commas or blanks); 1 only when found and all three read.
  virtual int ReadColor(COLORREF* colour, const char* defaultValue, const char* key, const char* file,
                        const char* section, const char* alternativeSection);
  // The value as a decimal number (0 when it is none); the lookup result.
  virtual int ReadInt(int* value, int defaultValue, const char* key, const char* file, const char* section,
                      const char* alternativeSection);

  // Lookups go through this reader while it is set (not owned).
  void AttachIniReader(CRVIniFileReader* reader) { m_reader = reader; }
  CRVIniFileReader* GetIniReader() const { return m_reader; }

 protected:
  // The lookup rule itself: 1 with the value in `destination`, else 0 with
  // the default there (nothing written when an argument is null).
  int LookUp(char* destination, const char* defaultValue, const char* key, const char* file, const char* section,
             const char* alternativeSection) const;

 private:
  int ReadFontOnce(LOGFONT* font, const char* defaultName, const char* defaultSpecification, const char* nameKey,
                   const char* specificationKey, const char* file, const char* section,
                   const char* alternativeSection) const;
  bool ReadKey(const char* file, const char* section, const char* key, char* destination) const;

  char m_file[kBufferSize] = {};
  char m_section[kBufferSize] = {};
  char m_auxiliary[kBufferSize] = {};
  CRVIniFileReader* m_reader = nullptr;
};
