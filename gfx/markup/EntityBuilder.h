#pragma once
// Turns a markup text into one root container whose children are its words,
// spaces, line breaks and links in document order, each with the format it
// inherits from the elements around it. Errors are thrown as DefaultException.

#include <memory>
#include <string>

#include "gfx/markup/FontFormat.h"
#include "platform/base/WinTypes.h"

class IGraphicalEntity;
class ILanguageMapper;
namespace common::general::io {
class XMLNode;
class XMLReader;
}  // namespace common::general::io

class EntityBuilder {
 public:
  // With `readReferences` the five predefined references (&amp; &lt; &gt;
  // &quot; &apos;) stand for their characters; otherwise every ampersand
  // stands for itself.
  EntityBuilder(std::shared_ptr<ILanguageMapper> mapper, BYTE charSet, bool readReferences = false);
  virtual ~EntityBuilder();

  // The root, a FormattingEntity whose formatter carries the alignment of
  // the markup's root element. The root element's attributes change this
  // builder's base format for later calls as well.
  std::shared_ptr<IGraphicalEntity> generateEntities(const std::string& markup);

 private:
  void BuildChildren(IGraphicalEntity* parent, const common::general::io::XMLNode& node, FontFormat format);
  void AddText(IGraphicalEntity& parent, const std::string& text, const FontFormat& format);

  struct State {
    FontFormat baseFormat;
    std::shared_ptr<common::general::io::XMLReader> reader;
    std::shared_ptr<ILanguageMapper> mapper;
    bool readReferences = false;
  };
  std::shared_ptr<State> m_state;
};
