/*
 * Turns a kind into the one-character text that the base class measures and draws.
 */
#include "gfx/markup/SpecialCharacter.h"

namespace {

const char* TextOf(int kind) {
  switch (kind) {
    case SpecialCharacter::kTab: return "\t";
    case SpecialCharacter::kLineBreak: return "\n";
    default: return " ";
  }
}

}  // namespace

SpecialCharacter::SpecialCharacter() { InitText(" "); }

// The base version is named explicitly because this class's own SetText ignores its argument.
SpecialCharacter::SpecialCharacter(int kind) : m_kind(kind) { SimpleString::SetText(TextOf(kind)); }

bool SpecialCharacter::IsLineBreak() { return m_kind == kLineBreak; }

void SpecialCharacter::SetText(const std::string&) {}
