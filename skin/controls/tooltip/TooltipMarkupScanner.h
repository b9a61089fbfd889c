#pragma once
// Turns a tip's mark-up into its stored text: plain characters and line
// breaks stay, "&...;" escapes lose their "&" and ";", inline tags
// ("</TT_STYLE INI=...>", "</TT_STATIC INI=...>") and link pairs
// ("<TL INI=...>label</TL>", "<GL ...>") are handed to the hooks, and a
// link the hook accepts leaves one placeholder character (1 graphic, 2 text).
// The scanner only reads within the text it was given: a cut multi-byte
// character, an unclosed tag or a stray ">" stay plain text.

#include <cstddef>
#include <string>

class TooltipMarkupScanner {
 public:
  static constexpr char kGraphicLinkMark = '\x01';
  static constexpr char kTextLinkMark = '\x02';
  // Longest INI attribute value that a tag may carry.
  static constexpr size_t kMaxSectionLength = 62;

  TooltipMarkupScanner() = default;
  virtual ~TooltipMarkupScanner() = default;
  TooltipMarkupScanner(const TooltipMarkupScanner&) = delete;
  TooltipMarkupScanner& operator=(const TooltipMarkupScanner&) = delete;

  // The stored text of `text` (length `length`).
  std::string Parse(const char* text, size_t length);

 protected:
  virtual void OnStyleTag(const std::string& section) { (void)section; }
  virtual void OnStaticTag(const std::string& section) { (void)section; }
  // True when a link was added for the section (its placeholder is written).
  virtual bool OnTextLink(const std::string& section, const std::string& label) {
    (void)section;
    (void)label;
    return false;
  }
  virtual bool OnGraphicLink(const std::string& section, const std::string& label) {
    (void)section;
    (void)label;
    return false;
  }

 private:
  void DecodeText(std::string& out, size_t first, size_t end) const;
  bool FindIniAttribute(size_t open, size_t close, std::string& section) const;
  void ApplyInlineTag(size_t open, size_t close);
  void ApplyLinkTag(std::string& out, size_t open, size_t openClose, size_t labelEnd, size_t close);

  const char* m_text = nullptr;
  size_t m_length = 0;
};
