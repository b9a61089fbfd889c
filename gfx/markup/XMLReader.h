#pragma once
// Parses a markup text into a document of nodes and walks it. Input is read
// only within the given text; a document that declares or refers to an
// external entity, or nests elements deeper than kMaxDepth, is refused like
// a malformed one.

#include <memory>
#include <string>

#include "gfx/markup/XMLNode.h"

namespace common::general::io {

struct XmlDomNode;

class XMLReader {
 public:
  static constexpr int kMaxDepth = 256;

  XMLReader();
  ~XMLReader();
  XMLReader(const XMLReader&) = delete;
  XMLReader& operator=(const XMLReader&) = delete;

  // Replaces the document with the parsed text; throws DefaultException
  // with the parser's report when the text is not a well-formed document.
  void LoadXML(const std::string& text);
  // The first child of the node, or of the document for an empty holder.
  bool GetFirstChild(const XMLNode& node, XMLNode& child) const;
  bool GetNextSibling(const XMLNode& node, XMLNode& sibling) const;
  // The report of the last failed load; empty when there is none.
  std::string GetParseErrorText() const;

 private:
  struct ParseError {
    std::string reason;
    long code = 0;
    long line = 0;
    long position = 0;
    std::string source;
  };

  std::shared_ptr<XmlDomNode> m_document;
  std::unique_ptr<ParseError> m_error;
};

}  // namespace common::general::io
