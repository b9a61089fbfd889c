#include "platform/user/User.h"

#include <cstring>

namespace {

struct KeyPosition {
  int virtualKey;
  UINT scanCode;  // set 1, without the extended flag
};

// Set-1 scan codes of the US layout. Extended keys (arrows, navigation block,
// numeric-pad divide) share their scan code with a numeric-pad key; Windows
// reports the plain code and flags the extension in the key message.
constexpr KeyPosition kPositions[] = {
    {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
    {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},
    {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
    {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B},
    {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {VK_LCONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20},
    {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27},
    {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29}, {VK_SHIFT, 0x2A}, {VK_LSHIFT, 0x2A}, {VK_OEM_5, 0x2B},
    {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32},
    {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35}, {VK_RSHIFT, 0x36}, {VK_MULTIPLY, 0x37},
    {VK_MENU, 0x38}, {VK_LMENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {VK_F2, 0x3C},
    {VK_F3, 0x3D}, {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F5 + 1, 0x40}, {VK_F5 + 2, 0x41}, {VK_F5 + 3, 0x42},
    {VK_F5 + 4, 0x43}, {VK_F10, 0x44}, {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46}, {VK_NUMPAD0 + 7, 0x47},
    {VK_NUMPAD0 + 8, 0x48}, {VK_NUMPAD0 + 9, 0x49}, {VK_SUBTRACT, 0x4A}, {VK_NUMPAD0 + 4, 0x4B},
    {VK_NUMPAD0 + 5, 0x4C}, {VK_NUMPAD0 + 6, 0x4D}, {VK_ADD, 0x4E}, {VK_NUMPAD0 + 1, 0x4F},
    {VK_NUMPAD0 + 2, 0x50}, {VK_NUMPAD0 + 3, 0x51}, {VK_NUMPAD0, 0x52}, {VK_DECIMAL, 0x53},
    {VK_F10 + 1, 0x57}, {VK_F12, 0x58},
    // Extended keys: the same scan code as a numeric-pad key.
    {VK_HOME, 0x47}, {VK_UP, 0x48}, {VK_PRIOR, 0x49}, {VK_LEFT, 0x4B}, {VK_RIGHT, 0x4D}, {VK_END, 0x4F},
    {VK_DOWN, 0x50}, {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_DIVIDE, 0x35},
    {VK_RCONTROL, 0x1D}, {VK_RMENU, 0x38}, {VK_SNAPSHOT, 0x37}, {VK_PAUSE, 0x45}, {VK_LWIN, 0x5B},
    {VK_RWIN, 0x5C}, {VK_APPS, 0x5D},
};

// Characters typed with Shift on the US layout, and the unshifted key that types them.
constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"~<>?";
constexpr char kUnshifted[] = "1234567890-=[]\\;'`,./";

int PunctuationKey(char character) {
  switch (character) {
    case '-': return VK_OEM_MINUS;
    case '=': return VK_OEM_PLUS;
    case '[': return VK_OEM_4;
    case ']': return VK_OEM_6;
    case '\\': return VK_OEM_5;
    case ';': return VK_OEM_1;
    case '\'': return VK_OEM_7;
    case '`': return VK_OEM_3;
    case ',': return VK_OEM_COMMA;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case ' ': return VK_SPACE;
    case '\t': return VK_TAB;
    case '\r': return VK_RETURN;
    case '\b': return VK_BACK;
    case 0x1B: return VK_ESCAPE;
    default: return 0;
  }
}

}  // namespace

UINT MapVirtualKeyA(UINT code, UINT mapType) {
  if (mapType == MAPVK_VK_TO_VSC) {
    for (const KeyPosition& position : kPositions)
      if (static_cast<UINT>(position.virtualKey) == code) return position.scanCode;
    return 0;
  }
  if (mapType == MAPVK_VSC_TO_VK) {
    // The first entry wins, so a numeric-pad code maps to its numeric-pad key.
    for (const KeyPosition& position : kPositions)
      if (position.scanCode == code) return static_cast<UINT>(position.virtualKey);
    return 0;
  }
  if (mapType == MAPVK_VK_TO_CHAR) {
    // The unshifted character; letters in capitals, as Windows gives them.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
    for (const char* c = kUnshifted; *c; ++c)
      if (PunctuationKey(*c) == static_cast<int>(code)) return static_cast<UINT>(static_cast<unsigned char>(*c));
    if (code == static_cast<UINT>(VK_SPACE)) return ' ';
    return 0;
  }
  return 0;
}

SHORT VkKeyScanA(char character) {
  if (character >= 'a' && character <= 'z') return static_cast<SHORT>(character - 'a' + 'A');
  if (character >= 'A' && character <= 'Z') return static_cast<SHORT>(0x100 | character);
  if (character >= '0' && character <= '9') return static_cast<SHORT>(character);
  if (const int key = PunctuationKey(character)) return static_cast<SHORT>(key);
  if (character != '\0') {
    if (const char* shifted = std::strchr(kShifted, character)) {
      const char base = kUnshifted[shifted - kShifted];
      const int key = base >= '0' && base <= '9' ? base : PunctuationKey(base);
      return static_cast<SHORT>(0x100 | key);
    }
  }
  return -1;
}
