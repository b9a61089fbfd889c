#pragma once
// The markup vocabulary of tooltips, captions and the news page: textblock,
// bold, italic, linebreak and hyperlink, in the manner of XAML.

#include <memory>
#include <string>

#include "gfx/markup/ILanguageMapper.h"
#include "platform/base/WinTypes.h"

class XAMLLanguageMapper : public ILanguageMapper {
 public:
  std::shared_ptr<IGraphicalEntity> CreateEntityByName(const std::string& name) override;
  std::shared_ptr<IGraphicalEntity> CreateEntity(const common::general::io::XMLNode& node) override;
  bool ApplyAttributes(std::shared_ptr<IGraphicalEntity> entity, const common::general::io::XMLNode& node,
                       FontFormat& format) override;
  bool ApplyFormatting(const common::general::io::XMLNode& node, FontFormat& format) override;
  void ReadAlignment(const common::general::io::XMLNode& node, int& horizontal, int& vertical) override;

  // A signed number in base 10 or 16: leading blanks and a sign accepted,
  // reading stops at the first unusable character, no digits give 0.
  static int ParseInteger(const std::string& text, int base);
  // "#RRGGBB" (seven characters holding a "#"), or red, green or blue in any
  // letter case; anything else is black. Writes red, green, blue.
  static void ParseColour(const std::string& text, BYTE colour[3]);
};

std::shared_ptr<ILanguageMapper> CreateXAMLLanguageMapper();
