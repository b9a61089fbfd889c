#include "foundation/xml/CMsXmlManager.h"

#include <string>

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CXmlAttributes.h"
#include "foundation/xml/CXmlWriter.h"
#include "foundation/xml/IMsXmlElement.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"

namespace {

bool MsXmlManagerIsBlank(const CString& text) {
  for (char c : text.str())
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

}  // namespace

bool CMsXmlManager::ReadFile(const CString& path, IMsXmlElement* root) {
  if (!root) return false;
  std::string document;
  // Element files may carry binary blocks and grow far beyond a settings
  // file; the bound only keeps a device or a runaway file from filling memory.
  constexpr size_t kMaxDocumentBytes = 256u << 20;
  if (CRVIniFileIO::ReadFile(path.GetString(), document, kMaxDocumentBytes) != ERROR_SUCCESS) return false;

  m_stack.assign(10, nullptr);
  m_hadChild.assign(10, false);
  m_depth = -1;
  m_root = root;
  m_error = false;
  m_text.Empty();
  CSaxReader reader(*this, kMaxDepth);
  const bool ok = reader.Parse(document.data(), document.size(), true);
  m_root = nullptr;
  return ok && !m_error;
}

void CMsXmlManager::StartElement(const char* name, const char* const* attributeList) {
  if (m_error) throw CMsXmlException("an element was refused");
  const CString tagName(name);
  const CXmlAttributes attributes(attributeList);
  m_text.Empty();
  if (m_depth < 0) {
    m_depth = 0;
    m_stack[0] = m_root;
    m_hadChild[0] = false;
    m_root->OnStartElement(tagName, attributes);
    return;
  }
  IMsXmlElement* parent = m_stack[m_depth];
  m_hadChild[m_depth] = true;
  IMsXmlElement* child = parent ? parent->OnChildElement(tagName, attributes) : nullptr;
  ++m_depth;
  if (m_depth >= static_cast<int>(m_stack.size())) {
    m_stack.resize(m_stack.size() + 5, nullptr);
    m_hadChild.resize(m_stack.size(), false);
  }
  m_stack[m_depth] = child;
  m_hadChild[m_depth] = false;
  if (child) child->OnStartElement(tagName, attributes);
  else if (parent) m_error = true;
}

void CMsXmlManager::Characters(const char* text, int length) { m_text += CString(text, length); }

void CMsXmlManager::EndElement(const char* name) {
  if (m_depth < 0) return;
  if (IMsXmlElement* element = m_stack[m_depth]) {
    // The indentation between child elements is layout, not text; text of
    // an element without children is kept whole, line ends and tabs included.
    element->SetText(m_hadChild[m_depth] && MsXmlManagerIsBlank(m_text) ? CString() : m_text);
    element->OnEndElement(name);
  }
  // An element's text is what follows its last child, never its children's.
  m_text.Empty();
  --m_depth;
}

bool CMsXmlManager::WriteFile(const CString& path, IMsXmlElement* root) {
  if (!root) return false;
  std::string bytes;
  try {
    CXmlWriter writer;
    writer.StartDocument();
    if (!root->Write(&writer)) return false;
    writer.EndDocument();
    const std::u16string wide = utf8::ToUtf16(writer.GetOutput().c_str());
    bytes.reserve(2 + 2 * wide.size());
    bytes += '\xFF';
    bytes += '\xFE';
    for (char16_t unit : wide) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
  } catch (const std::exception&) {
    return false;
  }

  return CRVIniFileIO::WriteFileAtomically(path.GetString(), bytes, nullptr) == ERROR_SUCCESS;
}
