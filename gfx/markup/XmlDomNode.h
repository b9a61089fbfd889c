#pragma once
// One node of a parsed markup document, as the reader keeps it: the element,
// text, CDATA, comment, processing-instruction and document-type nodes in
// document order, adjacent text merged into one node.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace common::general::io {

struct XmlDomNode {
  enum class Type { Document, Element, Text, CData, Comment, ProcessingInstruction, DocumentType };

  Type type = Type::Document;
  // Element name, processing-instruction target, or the fixed "#text",
  // "#cdata-section", "#comment" and "#document" names.
  std::string name;
  std::string value;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<XmlDomNode>> children;
  XmlDomNode* parent = nullptr;
  size_t index = 0;  // place among the parent's children
};

}  // namespace common::general::io
