#pragma once
// A holder of one node of a parsed markup document. Copies share the node,
// and the node's document lives as long as any holder of one of its nodes.
// A holder may be empty: its queries then give an empty text or false.

#include <memory>
#include <string>

namespace common::general::io {

struct XmlDomNode;

class XMLNode {
 public:
  XMLNode() = default;
  XMLNode(std::shared_ptr<const XmlDomNode> document, const XmlDomNode* node);

  bool IsEmpty() const { return m_node == nullptr; }
  bool HasChildNodes() const;
  // "#text" for text nodes.
  std::string GetNodeName() const;
  // The text of a text node; empty for every other node.
  std::string GetTypedText() const;
  // The value of the attribute of exactly this name; empty when it is missing.
  std::string GetAttribute(const std::string& name) const;

  const XmlDomNode* node() const { return m_node; }
  const std::shared_ptr<const XmlDomNode>& document() const { return m_document; }

 private:
  std::shared_ptr<const XmlDomNode> m_document;
  const XmlDomNode* m_node = nullptr;
};

}  // namespace common::general::io
