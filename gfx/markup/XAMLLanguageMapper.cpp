/*
 * Maps markup nodes to drawable entities and to changes of a running FontFormat. Creation ignores
 * ASCII letter case, while formatting, link attributes and alignment compare node names exactly
 * with the lower-case constants. ApplyAttributes runs ApplyFormatting first and then fills in a
 * hyperlink, so the link receives the finished format.
 */
#include "gfx/markup/XAMLLanguageMapper.h"

#include <climits>
#include <cstdlib>

#include "gfx/markup/FontFormat.h"
#include "gfx/markup/HyperLink.h"
#include "gfx/markup/SpecialCharacter.h"
#include "gfx/markup/XMLNode.h"

namespace {

const std::string kTextBlock = "textblock";
const std::string kLineBreak = "linebreak";
const std::string kHyperLink = "hyperlink";
const std::string kBold = "bold";
const std::string kItalic = "italic";
const std::string kFontWeight = "fontweight";
const std::string kFontFamily = "fontfamily";
const std::string kFontSize = "fontsize";
const std::string kForeground = "foreground";
const std::string kTextAlignment = "textalignment";
// Attribute lookup is case-sensitive, so these two must keep their capitals.
const std::string kNavigateURL = "NavigateURL";
const std::string kContent = "Content";

// Only ASCII letters: the vocabulary is ASCII, and a name that differs from
// it in any other character must not match.
std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

int XAMLLanguageMapper::ParseInteger(const std::string& text, int base) {
  // Parsed in the wider type and then clamped, so "99999999999" gives INT_MAX instead of a wrapped
  // number.
  const long long value = std::strtoll(text.c_str(), nullptr, base);
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

void XAMLLanguageMapper::ParseColour(const std::string& text, BYTE colour[3]) {
  if (text.size() == 7 && text.find('#') != std::string::npos) {
    // The pairs are read at the fixed offsets 1, 3 and 5: "#FF8000" gives 255, 128, 0. A pair
    // without hexadecimal digits gives 0, and the mask brings a signed pair into byte range, "-1"
    // becoming 255.
    for (int i = 0; i < 3; ++i) colour[i] = static_cast<BYTE>(ParseInteger(text.substr(1 + 2 * i, 2), 16) & 0xFF);
    return;
  }
  const std::string lower = AsciiLower(text);
  colour[0] = lower == "red" ? 255 : 0;
  colour[1] = lower == "green" ? 255 : 0;
  colour[2] = lower == "blue" ? 255 : 0;
}

// Null for any other name, including bold and italic, which affect only the format.
std::shared_ptr<IGraphicalEntity> XAMLLanguageMapper::CreateEntityByName(const std::string& name) {
  const std::string lower = AsciiLower(name);
  if (lower == kTextBlock) return std::make_shared<SimpleString>();
  if (lower == kLineBreak) return std::make_shared<SpecialCharacter>(SpecialCharacter::kLineBreak);
  if (lower == kHyperLink) return std::make_shared<HyperLink>();
  return nullptr;
}

std::shared_ptr<IGraphicalEntity> XAMLLanguageMapper::CreateEntity(const common::general::io::XMLNode& node) {
  return CreateEntityByName(node.GetNodeName());
}

// The format comes in with the values collected so far; only what the node states is overwritten,
// so a missing attribute keeps the earlier value. A fontsize of "12pt" gives 12, one without
// leading digits 0.
bool XAMLLanguageMapper::ApplyFormatting(const common::general::io::XMLNode& node, FontFormat& format) {
  const std::string name = node.GetNodeName();
  if (name == kTextBlock) {
    if (node.GetAttribute(kFontWeight) == "bold") format.weight = 700;
    const std::string family = node.GetAttribute(kFontFamily);
    if (!family.empty()) format.faceName = family;
    const std::string size = node.GetAttribute(kFontSize);
    if (!size.empty()) format.height = ParseInteger(size, 10);
    const std::string foreground = node.GetAttribute(kForeground);
    if (!foreground.empty()) ParseColour(foreground, format.color);
  } else if (name == kHyperLink) {
    format.underline = 1;
  } else if (name == kItalic) {
    format.italic = 1;
  } else if (name == kBold) {
    format.weight = 700;
  }
  return true;
}

bool XAMLLanguageMapper::ApplyAttributes(std::shared_ptr<IGraphicalEntity> entity,
                                         const common::general::io::XMLNode& node, FontFormat& format) {
  ApplyFormatting(node, format);
  if (!entity || node.GetNodeName() != kHyperLink) return true;
  auto* link = dynamic_cast<HyperLink*>(entity.get());
  if (!link) return true;
  link->SetNavigateURL(node.GetAttribute(kNavigateURL));
  link->SetText(node.GetAttribute(kContent));
  // Set after ApplyFormatting and before SetFormat, so the link gets underline and blue together.
  // The caller's format keeps both changes as well.
  format.SetColor(0, 0, 255);
  link->SetFormat(format);
  return true;
}

// The numbers are those of SimpleFormatter's kLeft, kCenter and kRight. A missing or different
// value leaves horizontal as it was, and the vertical alignment is never written.
void XAMLLanguageMapper::ReadAlignment(const common::general::io::XMLNode& node, int& horizontal, int&) {
  if (node.GetNodeName() != kTextBlock) return;
  const std::string alignment = node.GetAttribute(kTextAlignment);
  if (alignment == "center") horizontal = 1;
  else if (alignment == "right") horizontal = 2;
  else if (alignment == "left") horizontal = 0;
}

std::shared_ptr<ILanguageMapper> CreateXAMLLanguageMapper() { return std::make_shared<XAMLLanguageMapper>(); }
