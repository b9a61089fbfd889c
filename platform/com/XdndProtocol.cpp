/*
 * Converts between the protocol's words, atoms and bytes and the drop effects, key bits and paths
 * used by the rest of the program. The functions keep no state and can be called in any order. For
 * actions, EffectOfAction is the basic table; ActionOfEffect uses it to test a preference, and
 * ActionForKeys ends in ActionOfEffect to name its choice.
 */
#include "platform/com/XdndProtocol.h"

#include <algorithm>
#include <cstdint>

#include "platform/com/Ole.h"
#include "platform/files/FileUri.h"
#include "platform/files/PathConversion.h"
#include "platform/user/DropFiles.h"
#include "platform/user/UserTypes.h"

namespace lumira::com::xdnd {

namespace {

// X's modifier and button bits (X.h), kept here so that the protocol's
// arithmetic stays free of Xlib.
constexpr unsigned int kShiftMask = 1u << 0;
constexpr unsigned int kControlMask = 1u << 2;
constexpr unsigned int kButton1Mask = 1u << 8;
constexpr unsigned int kButton2Mask = 1u << 9;
constexpr unsigned int kButton3Mask = 1u << 10;

}  // namespace

// The second word holds the version in its top byte and the list flag in bit 0: 0x05000001 gives
// version 5 with a type list. The version is only reported here, not checked.
EnterMessage ReadEnter(const long words[5]) {
  EnterMessage enter;
  enter.source = static_cast<unsigned long>(words[0]);
  const auto flags = static_cast<unsigned long>(words[1]);
  enter.version = static_cast<int>((flags >> 24) & 0xFF);
  enter.typeListFollows = (flags & 1) != 0;
  for (int i = 2; i < 5; ++i)
    if (words[i]) enter.inlineTypes.push_back(static_cast<unsigned long>(words[i]));
  return enter;
}

std::vector<unsigned long> OfferedTypes(const EnterMessage& enter, const unsigned long* listed, size_t listedCount) {
  std::vector<unsigned long> types;
  // Also falls back to the inline types when a list was promised but the caller has none to pass.
  if (!enter.typeListFollows || !listed) return enter.inlineTypes;
  for (size_t i = 0; i < listedCount && types.size() < kMaxOfferedTypes; ++i)
    if (listed[i]) types.push_back(listed[i]);
  return types;
}

// For example, 0xFFF60014 gives x = -10 and y = 20.
POINT PointOfPosition(long packed) {
  const auto bits = static_cast<unsigned long>(packed);
  // Both halves are signed 16-bit: a screen left of or above the root's
  // origin gives negative coordinates.
  return POINT{static_cast<int16_t>((bits >> 16) & 0xFFFF), static_cast<int16_t>(bits & 0xFFFF)};
}

// The masks keep a negative y from spilling into x. Coordinates outside -32768 to 32767 do not
// survive the round trip.
long PackPosition(POINT point) {
  return static_cast<long>(((static_cast<unsigned long>(point.x) & 0xFFFF) << 16) |
                           (static_cast<unsigned long>(point.y) & 0xFFFF));
}

bool DroppedFiles(std::string_view uriList, std::vector<std::string>& paths) {
  paths.clear();
  if (uriList.size() > kMaxDropBytes) return false;
  // Asks for one entry more than is allowed, so that a list that is too long can be told from one
  // that is exactly full.
  const std::vector<std::string> uris = platform::SplitUriList(uriList, user::kMaxDropFileNames + 1);
  if (uris.size() > user::kMaxDropFileNames) return false;
  for (const std::string& uri : uris) {
    std::string linuxPath;
    // Entries that are not usable file URIs are skipped, so the result can be true with no paths.
    if (platform::FileUriToPath(uri, linuxPath)) paths.push_back(platform::ToDrivePath(linuxPath));
  }
  return true;
}

bool DroppedText(std::string_view bytes, std::string& text) {
  text.clear();
  if (bytes.size() > kMaxDropBytes) return false;
  // Without a zero, find gives npos and substr takes everything.
  text.assign(bytes.substr(0, bytes.find('\0')));
  return true;
}

DWORD KeyStateOfModifiers(unsigned int mask) {
  DWORD keys = 0;
  if (mask & kShiftMask) keys |= MK_SHIFT;
  if (mask & kControlMask) keys |= MK_CONTROL;
  if (mask & kButton1Mask) keys |= MK_LBUTTON;
  // X numbers the middle button 2 and the right one 3.
  if (mask & kButton2Mask) keys |= MK_MBUTTON;
  if (mask & kButton3Mask) keys |= MK_RBUTTON;
  return keys;
}

DWORD EffectOfAction(Action action) {
  switch (action) {
    case Action::Copy:
      return DROPEFFECT_COPY;
    case Action::Move:
      return DROPEFFECT_MOVE;
    case Action::Link:
      return DROPEFFECT_LINK;
    case Action::Ask:
      return DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    case Action::Private:
      return DROPEFFECT_COPY;  // the source's own meaning; taking the data is all a copy does
    case Action::Nothing:
      break;
  }
  return DROPEFFECT_NONE;
}

Action ActionOfEffect(DWORD effect, Action preferred) {
  // Drops other bits such as DROPEFFECT_SCROLL, which alone counts as no effect.
  effect &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  if (effect == DROPEFFECT_NONE) return Action::Nothing;
  const DWORD wanted = EffectOfAction(preferred);
  // Ask covers all three effects and would match anything, so it falls to the fixed order: copy
  // and move together give Move when Move is preferred, but Copy for Ask.
  if (preferred != Action::Ask && preferred != Action::Private && (effect & wanted)) return preferred;
  if (effect & DROPEFFECT_COPY) return Action::Copy;
  if (effect & DROPEFFECT_MOVE) return Action::Move;
  return Action::Link;
}

Action ActionForKeys(DWORD keyState, DWORD allowed) {
  const bool control = (keyState & MK_CONTROL) != 0, shift = (keyState & MK_SHIFT) != 0;
  DWORD wanted = DROPEFFECT_NONE;
  if (control && shift)
    wanted = DROPEFFECT_LINK;
  else if (control)
    wanted = DROPEFFECT_COPY;
  else if (shift)
    wanted = DROPEFFECT_MOVE;
  // `wanted` is a single effect here, so it maps to its own action. Shift with only copy allowed
  // gives Nothing; no keys with move and link allowed gives Move.
  if (wanted && (allowed & wanted)) return ActionOfEffect(wanted, Action::Nothing);
  if (wanted) return Action::Nothing;  // the keys ask for what the source does not allow
  return ActionOfEffect(allowed, Action::Nothing);
}

}  // namespace lumira::com::xdnd
