#include "foundation/xml/CMsXmlManager.h"

#include <expat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "foundation/xml/CMsXmlException.h"
#include "foundation/xml/CXmlAttributes.h"
#include "foundation/xml/CXmlWriter.h"
#include "foundation/xml/IMsXmlElement.h"
#include "platform/base/Utf8.h"
#include "platform/files/PathConversion.h"

namespace {

struct ParseState {
  CMsXmlManager* manager;
  XML_Parser parser;
  bool failed = false;
};

void Fail(ParseState* state) {
  state->failed = true;
  XML_StopParser(state->parser, XML_FALSE);
}

// Exceptions never cross the parser's C frames: they end the parse here.
void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* state = static_cast<ParseState*>(data);
  try {
    if (!state->manager->StartElement(name, CXmlAttributes(attributes))) Fail(state);
  } catch (const std::exception&) {
    Fail(state);
  }
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  auto* state = static_cast<ParseState*>(data);
  try {
    if (!state->manager->EndElement(name)) Fail(state);
  } catch (const std::exception&) {
    Fail(state);
  }
}

void XMLCALL OnCharacters(void* data, const XML_Char* text, int length) {
  auto* state = static_cast<ParseState*>(data);
  try {
    state->manager->Characters(text, length);
  } catch (const std::exception&) {
    Fail(state);
  }
}

// Element files never refer to other files: a declared external entity
// (parsed or not) is refused before anything could fetch it.
void XMLCALL OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char* systemId, const XML_Char*, const XML_Char*) {
  if (systemId) Fail(static_cast<ParseState*>(data));
}

int XMLCALL OnExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
  return XML_STATUS_ERROR;
}

bool IsBlank(const CString& text) {
  for (char c : text.str())
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

class Parser {
 public:
  Parser() : m_parser(XML_ParserCreate(nullptr)) {}
  ~Parser() {
    if (m_parser) XML_ParserFree(m_parser);
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  XML_Parser get() const { return m_parser; }

 private:
  XML_Parser m_parser;
};

}  // namespace

bool CMsXmlManager::ReadFile(const CString& path, IMsXmlElement* root) {
  if (!root) return false;
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path.str(), linuxPath)) return false;
  std::ifstream in(linuxPath, std::ios::binary);
  if (!in) return false;

  Parser parser;
  if (!parser.get()) return false;
  ParseState state{this, parser.get()};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnCharacters);
  XML_SetEntityDeclHandler(parser.get(), OnEntityDeclaration);
  XML_SetExternalEntityRefHandler(parser.get(), OnExternalEntity);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

  m_stack.assign(10, nullptr);
  m_hadChild.assign(10, false);
  m_depth = -1;
  m_root = root;
  m_error = false;
  m_text.Empty();

  char chunk[65536];
  bool ok = true;
  while (ok) {
    in.read(chunk, sizeof chunk);
    const std::streamsize got = in.gcount();
    const bool last = got < static_cast<std::streamsize>(sizeof chunk);
    if (in.bad()) ok = false;
    else if (XML_Parse(parser.get(), chunk, static_cast<int>(got), last) != XML_STATUS_OK) ok = false;
    if (last) break;
  }
  m_root = nullptr;
  return ok && !state.failed && !m_error;
}

bool CMsXmlManager::StartElement(const CString& tagName, const CXmlAttributes& attributes) {
  if (m_error) return false;
  m_text.Empty();
  if (m_depth < 0) {
    m_depth = 0;
    m_stack[0] = m_root;
    m_hadChild[0] = false;
    m_root->OnStartElement(tagName, attributes);
    return true;
  }
  if (m_depth + 1 >= kMaxDepth) {
    m_error = true;
    return false;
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
  return true;
}

void CMsXmlManager::Characters(const char* text, int length) { m_text += CString(text, length); }

bool CMsXmlManager::EndElement(const CString& tagName) {
  if (m_depth < 0) return false;
  if (IMsXmlElement* element = m_stack[m_depth]) {
    // The indentation between child elements is layout, not text; text of
    // an element without children is kept whole, line ends and tabs included.
    element->SetText(m_hadChild[m_depth] && IsBlank(m_text) ? CString() : m_text);
    element->OnEndElement(tagName);
  }
  // An element's text is what follows its last child, never its children's.
  m_text.Empty();
  --m_depth;
  return true;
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

  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path.str(), linuxPath)) return false;
  std::random_device random;
  const std::string temporary = linuxPath + "." + std::to_string(random()) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, linuxPath, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}
