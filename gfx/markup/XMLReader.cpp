#include "gfx/markup/XMLReader.h"

#include <expat.h>

#include "gfx/markup/DefaultException.h"
#include "gfx/markup/XmlDomNode.h"
#include "platform/base/CString.h"
#include "platform/base/Utf8.h"

namespace common::general::io {
namespace {

using Type = XmlDomNode::Type;

// Builds the node tree from the parser's events. Expat is C: nothing here
// throws through it; a refusal stops the parser and records its reason.
class TreeBuilder {
 public:
  TreeBuilder(XML_Parser parser, XmlDomNode* document) : m_parser(parser), m_current(document) {}

  std::string refusal;

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* self = static_cast<TreeBuilder*>(data);
    if (++self->m_depth > XMLReader::kMaxDepth)
      return self->Refuse("Elements are nested deeper than the markup reader accepts.");
    XmlDomNode* element = self->Append(Type::Element, name);
    for (const XML_Char** a = attributes; a && a[0] && a[1]; a += 2) element->attributes.emplace_back(a[0], a[1]);
    self->m_current = element;
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto* self = static_cast<TreeBuilder*>(data);
    --self->m_depth;
    self->m_current = self->m_current->parent;
  }

  static void XMLCALL OnCharacters(void* data, const XML_Char* text, int length) {
    auto* self = static_cast<TreeBuilder*>(data);
    if (self->m_inDoctype) return;
    XmlDomNode* node = nullptr;
    if (self->m_inCData) {
      node = self->m_current->children.back().get();
    } else if (!self->m_current->children.empty() && self->m_current->children.back()->type == Type::Text) {
      node = self->m_current->children.back().get();
    } else {
      node = self->Append(Type::Text, "#text");
    }
    node->value.append(text, static_cast<size_t>(length));
  }

  static void XMLCALL OnCDataStart(void* data) {
    auto* self = static_cast<TreeBuilder*>(data);
    self->Append(Type::CData, "#cdata-section");
    self->m_inCData = true;
  }

  static void XMLCALL OnCDataEnd(void* data) { static_cast<TreeBuilder*>(data)->m_inCData = false; }

  static void XMLCALL OnComment(void* data, const XML_Char* text) {
    auto* self = static_cast<TreeBuilder*>(data);
    if (!self->m_inDoctype) self->Append(Type::Comment, "#comment")->value = text;
  }

  static void XMLCALL OnProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text) {
    auto* self = static_cast<TreeBuilder*>(data);
    if (!self->m_inDoctype) self->Append(Type::ProcessingInstruction, target)->value = text;
  }

  static void XMLCALL OnDeclaration(void* data, const XML_Char*, const XML_Char*, int) {
    static_cast<TreeBuilder*>(data)->Append(Type::ProcessingInstruction, "xml");
  }

  static void XMLCALL OnDoctypeStart(void* data, const XML_Char* name, const XML_Char* systemId, const XML_Char*,
                                     int) {
    auto* self = static_cast<TreeBuilder*>(data);
    if (systemId) return self->Refuse("The document type refers to an external entity.");
    self->Append(Type::DocumentType, name);
    self->m_inDoctype = true;
  }

  static void XMLCALL OnDoctypeEnd(void* data) { static_cast<TreeBuilder*>(data)->m_inDoctype = false; }

  static void XMLCALL OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                          const XML_Char* systemId, const XML_Char*, const XML_Char*) {
    if (systemId) static_cast<TreeBuilder*>(data)->Refuse("The document declares an external entity.");
  }

  static int XMLCALL OnExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                      const XML_Char*) {
    return XML_STATUS_ERROR;
  }

 private:
  XmlDomNode* Append(Type type, const char* name) {
    auto node = std::make_unique<XmlDomNode>();
    node->type = type;
    node->name = name;
    node->parent = m_current;
    node->index = m_current->children.size();
    m_current->children.push_back(std::move(node));
    return m_current->children.back().get();
  }

  void Refuse(const char* reason) {
    if (refusal.empty()) refusal = reason;
    XML_StopParser(m_parser, XML_FALSE);
  }

  XML_Parser m_parser;
  XmlDomNode* m_current;
  int m_depth = 0;
  bool m_inCData = false;
  bool m_inDoctype = false;
};

// The text as the platform's code-page conversion would hand it over: a
// byte that does not start a well-formed UTF-8 sequence becomes U+FFFD
// instead of failing the whole document.
std::string WellFormedUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    size_t length = 0;
    const char32_t c = utf8::Decode(p, end, &length);
    if (length == 0) length = 1;
    if (c >= 0xDC80 && c <= 0xDCFF && length == 1) utf8::Append(out, 0xFFFD);
    else out.append(p, length);
    p += length;
  }
  return out;
}

std::string LineAt(const std::string& text, long line) {
  size_t start = 0;
  for (long i = 1; i < line && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start > text.size()) return {};
  return text.substr(start, text.find('\n', start) - start);
}

class Parser {
 public:
  Parser() : m_parser(XML_ParserCreate("UTF-8")) {}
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

XMLReader::XMLReader() : m_document(std::make_shared<XmlDomNode>()) { m_document->name = "#document"; }

XMLReader::~XMLReader() = default;

void XMLReader::LoadXML(const std::string& text) {
  const std::string input = WellFormedUtf8(text);
  auto document = std::make_shared<XmlDomNode>();
  document->name = "#document";
  m_error.reset();

  Parser parser;
  if (!parser.get()) throw DefaultException("XMLReader::XMLReader () Could not instantiate the XML-Parser.\n");
  XML_Parser p = parser.get();
  TreeBuilder builder(p, document.get());
  XML_SetUserData(p, &builder);
  XML_SetElementHandler(p, TreeBuilder::OnStart, TreeBuilder::OnEnd);
  XML_SetCharacterDataHandler(p, TreeBuilder::OnCharacters);
  XML_SetCdataSectionHandler(p, TreeBuilder::OnCDataStart, TreeBuilder::OnCDataEnd);
  XML_SetCommentHandler(p, TreeBuilder::OnComment);
  XML_SetProcessingInstructionHandler(p, TreeBuilder::OnProcessingInstruction);
  XML_SetXmlDeclHandler(p, TreeBuilder::OnDeclaration);
  XML_SetDoctypeDeclHandler(p, TreeBuilder::OnDoctypeStart, TreeBuilder::OnDoctypeEnd);
  XML_SetEntityDeclHandler(p, TreeBuilder::OnEntityDeclaration);
  XML_SetExternalEntityRefHandler(p, TreeBuilder::OnExternalEntity);
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);

  const bool parsed = input.size() <= 0x7FFFFFFF &&
                      XML_Parse(p, input.data(), static_cast<int>(input.size()), XML_TRUE) == XML_STATUS_OK;
  if (parsed && builder.refusal.empty()) {
    m_document = std::move(document);
    return;
  }

  // As the platform's document after a failed load: empty.
  m_document = std::make_shared<XmlDomNode>();
  m_document->name = "#document";
  m_error = std::make_unique<ParseError>();
  m_error->code = static_cast<long>(XML_GetErrorCode(p));
  m_error->reason = builder.refusal.empty() ? XML_ErrorString(XML_GetErrorCode(p)) : builder.refusal;
  m_error->line = static_cast<long>(XML_GetCurrentLineNumber(p));
  m_error->position = static_cast<long>(XML_GetCurrentColumnNumber(p)) + 1;
  m_error->source = LineAt(input, m_error->line);
  throw DefaultException(
      "XMLReader::XMLReader () failed to load the given document.\n"
      "Please, verify that the document is well-formed!\n" +
      GetParseErrorText());
}

bool XMLReader::GetFirstChild(const XMLNode& node, XMLNode& child) const {
  const XmlDomNode* parent = node.IsEmpty() ? m_document.get() : node.node();
  if (!parent || parent->children.empty()) return false;
  child = XMLNode(node.IsEmpty() ? m_document : node.document(), parent->children.front().get());
  return true;
}

bool XMLReader::GetNextSibling(const XMLNode& node, XMLNode& sibling) const {
  if (node.IsEmpty() || !node.node()->parent) return false;
  const XmlDomNode* parent = node.node()->parent;
  const size_t next = node.node()->index + 1;
  if (next >= parent->children.size()) return false;
  sibling = XMLNode(node.document(), parent->children[next].get());
  return true;
}

std::string XMLReader::GetParseErrorText() const {
  if (!m_error) return {};
  CString text;
  text.Format("%s\n\tCode = 0x%x\n\tSource = Line : %ld; Char : %ld\nText: \n%s", m_error->reason.c_str(),
              static_cast<unsigned>(m_error->code), m_error->line, m_error->position, m_error->source.c_str());
  return text.str();
}

}  // namespace common::general::io
