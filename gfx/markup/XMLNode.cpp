#include "gfx/markup/XMLNode.h"

#include "gfx/markup/XmlDomNode.h"

namespace common::general::io {

XMLNode::XMLNode(std::shared_ptr<const XmlDomNode> document, const XmlDomNode* node)
    : m_document(std::move(document)), m_node(node) {}

bool XMLNode::HasChildNodes() const { return m_node && !m_node->children.empty(); }

std::string XMLNode::GetNodeName() const { return m_node ? m_node->name : std::string(); }

std::string XMLNode::GetTypedText() const {
  return m_node && m_node->type == XmlDomNode::Type::Text ? m_node->value : std::string();
}

// The platform parser retried a failed lookup with a lower-case name; a
// missing attribute is not a failed lookup, so names match exactly.
std::string XMLNode::GetAttribute(const std::string& name) const {
  if (!m_node) return {};
  for (const auto& [attributeName, value] : m_node->attributes)
    if (attributeName == name) return value;
  return {};
}

}  // namespace common::general::io
