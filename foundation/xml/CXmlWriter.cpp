/*
 * Builds the document in one string and checks it while it grows. Calls must run StartDocument,
 * properly nested StartElement and EndElement pairs, then EndDocument. A start tag is left without
 * its '>' until the next call shows whether the element has content. An exception leaves partial
 * output behind, which the caller must discard, as CMsXmlManager::WriteFile does.
 */
#include "foundation/xml/CXmlWriter.h"

#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CXmlAttributes.h"
#include "platform/base/Utf8.h"

namespace {

bool IsNameStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0xC0;
}

bool IsNameChar(char32_t c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7; }

// Characters XML 1.0 allows in a document; a malformed byte of the input
// decodes to a lone surrogate and is refused with them.
bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void CheckName(const CString& name) {
  const std::string& s = name.str();
  const char* p = s.data();
  const char* end = p + s.size();
  bool first = true;
  if (p == end) throw CMsXmlException("empty XML name");
  while (p < end) {
    size_t length = 0;
    const char32_t c = utf8::Decode(p, end, &length);
    // Digits, '-' and '.' are accepted only after the first character: "a1" passes, "1a" throws.
    if (!(first ? IsNameStart(c) : IsNameChar(c))) throw CMsXmlException("not an XML name: " + s);
    first = false;
    // Moves at least one byte, so the loop ends even when Decode reports a length of 0.
    p += length ? length : 1;
  }
}

// Escapes a double-quoted attribute value. Tabs and line ends are written as
// references, because a parser turns literal ones into blanks.
void AppendEscaped(std::string& out, const CString& text) {
  const std::string& s = text.str();
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    size_t length = 0;
    const char32_t c = utf8::Decode(p, end, &length);
    if (!length) length = 1;
    if (!IsXmlChar(c)) throw CMsXmlException("character that XML cannot hold");
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      // Copies the character's own bytes, so multi-byte UTF-8 passes through unchanged.
      default: out.append(p, length);
    }
    p += length;
  }
}

}  // namespace

void CXmlWriter::StartDocument() {
  // Assigns instead of appending, so a writer can be used again for another document.
  m_output = "<?xml version=\"1.0\" standalone=\"yes\"?>";
  m_open.clear();
  m_startTagOpen = false;
}

void CXmlWriter::CloseStartTag() {
  if (m_startTagOpen) m_output += '>';
  m_startTagOpen = false;
}

// Starting a, starting b, ending b and ending a gives <a><b/></a>: the second start closes the tag
// of a, while b, still open at its end, becomes an empty element.
void CXmlWriter::StartElement(const CString& qualifiedName, const CXmlAttributes& attributes) {
  CheckName(qualifiedName);
  CloseStartTag();
  m_output += '<';
  m_output += qualifiedName.str();
  for (int i = 0; i < attributes.GetLength(); ++i) {
    CheckName(attributes.GetName(i));
    // XML forbids repeated attribute names, and CXmlAttributes would let them through.
    for (int j = 0; j < i; ++j)
      if (attributes.GetName(j) == attributes.GetName(i))
        throw CMsXmlException("attribute written twice: " + attributes.GetName(i).str());
    m_output += ' ';
    m_output += attributes.GetName(i).str();
    m_output += "=\"";
    AppendEscaped(m_output, attributes.GetValue(i));
    m_output += '"';
  }
  m_startTagOpen = true;
  m_open.push_back(qualifiedName);
}

void CXmlWriter::EndElement(const CString& qualifiedName) {
  // Also catches an end without any open element; back() must not be called on an empty list.
  if (m_open.empty() || !(m_open.back() == qualifiedName)) throw CMsXmlException("end tag does not match");
  m_open.pop_back();
  if (m_startTagOpen) {
    m_output += "/>";
    m_startTagOpen = false;
    return;
  }
  m_output += "</";
  m_output += qualifiedName.str();
  m_output += '>';
}

void CXmlWriter::EndDocument() {
  if (!m_open.empty()) throw CMsXmlException("document ended inside an element");
}
