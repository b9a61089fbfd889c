/*
 * Loads the escaped markup into a reader kept between calls and walks its nodes depth first. The
 * font format travels by value, so an element's changes reach its descendants but not its
 * siblings. For each node other than text, the mapper either supplies an entity or only changes
 * the format. Words, spaces and entities are all added to the one root, so nesting survives only
 * in their formats.
 */
#include "gfx/markup/EntityBuilder.h"

#include "gfx/markup/DefaultException.h"
#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/ILanguageMapper.h"
#include "gfx/markup/SimpleFormatter.h"
#include "gfx/markup/SpecialCharacter.h"
#include "gfx/markup/XMLNode.h"
#include "gfx/markup/XMLReader.h"

namespace {

// Every ampersand of a markup text stands for itself, unless the builder
// reads the five predefined references (a text made by escaping its
// content).
std::string EscapeAmpersands(const std::string& markup, bool keepReferences) {
  // Numeric references are not in this list, so their ampersand is escaped even when references
  // are kept.
  static const char* const kReferences[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
  std::string out;
  out.reserve(markup.size());
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    bool reference = false;
    if (c == '&' && keepReferences)
      for (const char* name : kReferences)
        if (markup.compare(i, std::char_traits<char>::length(name), name) == 0) reference = true;
    if (c == '&' && !reference) out += "&amp;";
    else out += c;
  }
  return out;
}

// Strips line feeds, whereas AddText turns them into blanks when the text has no blank of its own.
std::shared_ptr<SimpleString> MakeWord(const std::string& piece, const FontFormat& format) {
  auto word = std::make_shared<SimpleString>(piece);
  word->SetFormat(format);
  word->StripLineFeeds();
  word->StripTabs();
  return word;
}

}  // namespace

EntityBuilder::EntityBuilder(std::shared_ptr<ILanguageMapper> mapper, BYTE charSet, bool readReferences)
    : m_state(std::make_shared<State>()) {
  m_state->readReferences = readReferences;
  // Refused here, so the later calls can use the mapper without testing it.
  if (!mapper) throw DefaultException("EntityBuilder::EntityBuilder(): ILanguageMapper not instantiated.\n");
  m_state->mapper = std::move(mapper);
  m_state->baseFormat.charSet = charSet;
}

EntityBuilder::~EntityBuilder() = default;

std::shared_ptr<IGraphicalEntity> EntityBuilder::generateEntities(const std::string& markup) {
  using common::general::io::XMLNode;
  using common::general::io::XMLReader;
  if (!m_state->reader) m_state->reader = std::make_shared<XMLReader>();
  XMLReader& reader = *m_state->reader;
  try {
    reader.LoadXML(EscapeAmpersands(markup, m_state->readReferences));
  } catch (const DefaultException& e) {
    throw DefaultException("EntityBuilder::generateEntities()\n" + e.GetMessage());
  }

  auto formatter = std::make_shared<SimpleFormatter>();
  auto root = std::make_shared<FormattingEntity>(formatter);
  XMLNode first;
  // The empty node stands for the document itself. Without a first child the result is a root with
  // no children, and the base format is left as it was.
  if (!reader.GetFirstChild(XMLNode(), first)) return root;
  m_state->mapper->ApplyFormatting(first, m_state->baseFormat);
  int horizontal = 0;
  int vertical = 0;
  m_state->mapper->ReadAlignment(first, horizontal, vertical);
  formatter->SetHorizontalAlignment(horizontal);
  formatter->SetVerticalAlignment(vertical);
  BuildChildren(root.get(), first, m_state->baseFormat);
  return root;
}

// Recursion is bounded by the reader's nesting limit.
void EntityBuilder::BuildChildren(IGraphicalEntity* parent, const common::general::io::XMLNode& node,
                                  FontFormat format) {
  using common::general::io::XMLNode;
  if (!m_state->reader || !parent || !node.HasChildNodes()) return;
  XMLNode child;
  for (bool more = m_state->reader->GetFirstChild(node, child); more;
       more = m_state->reader->GetNextSibling(child, child)) {
    FontFormat f = format;
    if (child.GetNodeName() == "#text") {
      AddText(*parent, child.GetTypedText(), f);
    } else if (std::shared_ptr<IGraphicalEntity> entity = m_state->mapper->CreateEntity(child)) {
      // Changes the copy as well as the entity, so the nodes below inherit the entity's
      // attributes.
      m_state->mapper->ApplyAttributes(entity, child, f);
      parent->AddChild(entity);
    } else {
      m_state->mapper->ApplyFormatting(child, f);
    }
    // The parent stays the same even after an entity was made: what lies inside its element is
    // added behind it as a sibling, not into it.
    BuildChildren(parent, child, f);
  }
}

void EntityBuilder::AddText(IGraphicalEntity& parent, const std::string& text, const FontFormat& format) {
  if (text.find(' ') == std::string::npos) {
    // A text without blanks is one word; its line ends become blanks that
    // do not split it.
    auto word = std::make_shared<SimpleString>(text);
    word->SetFormat(format);
    word->ReplaceAll("\n", " ");
    word->StripTabs();
    word->StripLineFeeds();
    parent.AddChild(word);
    return;
  }
  size_t start = 0;
  // Each blank closes a word and adds a space, so two blanks in a row leave an empty word between
  // them: "a", space, "", space, "b". Keeping each blank as an entity of its own preserves the
  // spacing.
  for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', start)) {
    parent.AddChild(MakeWord(text.substr(start, blank - start), format));
    auto space = std::make_shared<SpecialCharacter>();
    space->SetFormat(format);
    parent.AddChild(space);
    start = blank + 1;
  }
  // A text that ends with a blank has nothing left here and gets no empty last word.
  if (start < text.size()) parent.AddChild(MakeWord(text.substr(start), format));
}
