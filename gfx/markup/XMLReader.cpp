/*
 * Turns markup text into a node tree and hands out holders for walking it. LoadXML repairs the
 * encoding and runs CSaxReader, whose events TreeBuilder turns into nodes below a fresh document.
 * GetFirstChild and GetNextSibling then follow the children, parent and index stored in the nodes.
 * A failed load leaves an empty document and a stored report, which is both thrown and available
 * afterwards.
 */
#include "gfx/markup/XMLReader.h"

#include "foundation/xml/CSaxReader.h"
#include "gfx/markup/DefaultException.h"
#include "gfx/markup/XmlDomNode.h"
#include "platform/base/CString.h"
#include "platform/base/Utf8.h"

namespace common::general::io {
namespace {

using Type = XmlDomNode::Type;

// Builds the node tree from the reader's events.
class TreeBuilder : public CSaxReader::Handler {
 public:
  // m_current is the innermost open node, at first the document; the builder does not own it, so
  // the document must outlive the parse.
  explicit TreeBuilder(XmlDomNode* document) : m_current(document) {}

  void StartElement(const char* name, const char* const* attributes) override {
    XmlDomNode* element = Append(Type::Element, name);
    // The array alternates names and values and ends with a null name.
    for (const char* const* a = attributes; a && a[0] && a[1]; a += 2) element->attributes.emplace_back(a[0], a[1]);
    m_current = element;
  }
  void EndElement(const char*) override { m_current = m_current->parent; }
  void Characters(const char* text, int length) override {
    if (m_inDoctype) return;
    XmlDomNode* node = nullptr;
    // The reader may deliver one text in several pieces, which are joined here. Inside CDATA the
    // last child is the node StartCData has just appended. Text after the section gets a node of
    // its own, so "x<![CDATA[y]]>z" gives three nodes.
    if (m_inCData || (!m_current->children.empty() && m_current->children.back()->type == Type::Text))
      node = m_current->children.back().get();
    else
      node = Append(Type::Text, "#text");
    node->value.append(text, static_cast<size_t>(length));
  }
  void StartCData() override {
    Append(Type::CData, "#cdata-section");
    m_inCData = true;
  }
  void EndCData() override { m_inCData = false; }
  void Comment(const char* text) override {
    if (!m_inDoctype) Append(Type::Comment, "#comment")->value = text;
  }
  void ProcessingInstruction(const char* target, const char* data) override {
    if (!m_inDoctype) Append(Type::ProcessingInstruction, target)->value = data;
  }
  void XmlDeclaration() override { Append(Type::ProcessingInstruction, "xml"); }
  void StartDoctype(const char* name) override {
    // The document type itself is kept by name; comments, instructions and text are dropped until
    // EndDoctype.
    Append(Type::DocumentType, name);
    m_inDoctype = true;
  }
  void EndDoctype() override { m_inDoctype = false; }

 private:
  XmlDomNode* Append(Type type, const char* name) {
    auto node = std::make_unique<XmlDomNode>();
    node->type = type;
    node->name = name;
    node->parent = m_current;
    // Taken before the push, so it equals the node's final place; GetNextSibling relies on that.
    // Nodes are held by pointer, so their addresses stay valid when the vector grows.
    node->index = m_current->children.size();
    m_current->children.push_back(std::move(node));
    return m_current->children.back().get();
  }

  XmlDomNode* m_current;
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
    // Guarantees progress: a length of 0 would keep the loop on the same byte forever.
    if (length == 0) length = 1;
    // Values in this range with length 1 mark a malformed byte; everything else is copied
    // unchanged.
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

}  // namespace

XMLReader::XMLReader() : m_document(std::make_shared<XmlDomNode>()) { m_document->name = "#document"; }

XMLReader::~XMLReader() = default;

void XMLReader::LoadXML(const std::string& text) {
  const std::string input = WellFormedUtf8(text);
  auto document = std::make_shared<XmlDomNode>();
  document->name = "#document";
  m_error.reset();

  TreeBuilder builder(document.get());
  CSaxReader reader(builder, kMaxDepth, "UTF-8");
  if (reader.Parse(input.data(), input.size(), true)) {
    // Holders from an earlier load keep their own document alive, so they remain usable after this
    // swap.
    m_document = std::move(document);
    return;
  }

  // As the platform's document after a failed load: empty.
  m_document = std::make_shared<XmlDomNode>();
  m_document->name = "#document";
  m_error = std::make_unique<ParseError>();
  m_error->code = reader.GetErrorCode();
  m_error->reason = reader.GetErrorReason();
  m_error->line = reader.GetErrorLine();
  m_error->position = reader.GetErrorColumn();
  // Taken from the converted input, because the reader's line number refers to that text. The
  // report must be complete before the throw, whose message is built from it.
  m_error->source = LineAt(input, m_error->line);
  throw DefaultException(
      "XMLReader::XMLReader () failed to load the given document.\n"
      "Please, verify that the document is well-formed!\n" +
      GetParseErrorText());
}

bool XMLReader::GetFirstChild(const XMLNode& node, XMLNode& child) const {
  const XmlDomNode* parent = node.IsEmpty() ? m_document.get() : node.node();
  if (!parent || parent->children.empty()) return false;
  // The new holder shares ownership of the document, which keeps the raw node pointer valid. When
  // there is no child, the output is left untouched.
  child = XMLNode(node.IsEmpty() ? m_document : node.document(), parent->children.front().get());
  return true;
}

bool XMLReader::GetNextSibling(const XMLNode& node, XMLNode& sibling) const {
  if (node.IsEmpty() || !node.node()->parent) return false;
  const XmlDomNode* parent = node.node()->parent;
  const size_t next = node.node()->index + 1;
  if (next >= parent->children.size()) return false;
  // The holder is built before it is assigned, so a caller may pass the same variable as node and
  // sibling to step along a list.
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
