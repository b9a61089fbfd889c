#include "app/shortcuts/CKeyText.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/base/CRT.h"
#include "platform/user/User.h"

namespace {

struct NamedKey {
  const char* name;
  DWORD code;
  const char* display;  // null: the name is shown
};

constexpr DWORD Rc(DWORD number) { return number * CKeyText::RemoteUnit; }

// Searched in this order, so that longer names that contain shorter ones
// ("F10" and "F1", "NUM_ENTER" and "ENTER") are found first.
constexpr NamedKey kNamedKeys[] = {
    {"LeftArrow", 0xCB, "Left"},
    {"RightArrow", 0xCD, "Right"},
    {"UpArrow", 0xC8, "Up"},
    {"DownArrow", 0xD0, "Down"},
    {"Space", 0x39, "Space bar"},
    {"F2", 0x3C, nullptr},
    {"F3", 0x3D, nullptr},
    {"F4", 0x3E, nullptr},
    {"F5", 0x3F, nullptr},
    {"F6", 0x40, nullptr},
    {"F7", 0x41, nullptr},
    {"F8", 0x42, nullptr},
    {"F9", 0x43, nullptr},
    {"F10", 0x44, nullptr},
    {"F11", 0x57, nullptr},
    {"F12", 0x58, nullptr},
    {"F1", 0x3B, nullptr},
    {"PageUp", 0xC9, "Page up"},
    {"PageDown", 0xD1, "Page down"},
    {"NUM0", 0x52, "Number block '0'"},
    {"NUM1", 0x4F, "Number block '1'"},
    {"NUM2", 0x50, "Number block '2'"},
    {"NUM3", 0x51, "Number block '3'"},
    {"NUM4", 0x4B, "Number block '4'"},
    {"NUM5", 0x4C, "Number block '5'"},
    {"NUM6", 0x4D, "Number block '6'"},
    {"NUM7", 0x47, "Number block '7'"},
    {"NUM8", 0x48, "Number block '8'"},
    {"NUM9", 0x49, "Number block '9'"},
    {"NUM+", 0x4E, "Number block '+'"},
    {"NUM-", 0x4A, "Number block '-'"},
    {"NUMDIV", 0xB5, "Number block '/'"},
    {"NUMULT", 0x37, "Number block '*'"},
    {"NUM_POINT", 0x53, "Number block ','"},
    {"NUMLOCK", 0xC5, "Num lock"},
    {"NUM_ENTER", 0x9C, "Number block Enter"},
    {"HOME", 0xC7, "Home"},
    {"END", 0xCF, "End"},
    {"PAUSE", 0x45, "Pause"},
    {"TAB", 0x0F, "Tab"},
    {"BACKSPACE", 0x0E, "Backspace"},
    {"OPEN_MENU", 0xDD, "Context menu"},
    {"PRINT", 0xB7, "Print"},
    {"ENTER", 0x1C, "Enter"},
    {"INS", 0xD2, "Insert"},
    {"DEL", 0xD3, "Delete"},
    {"ROLL", 0x46, "Scroll lock"},
    {"ESC", 0x01, "Esc"},
    {"RC_Play", Rc(39), "Remote control: Play"},
    {"RC_Stop", Rc(43), "Remote control: Stop"},
    {"RC_Rewind", Rc(40), "Remote control: Rewind"},
    {"RC_Forward", Rc(41), "Remote control: Forward"},
    {"RC_Pause", Rc(42), "Remote control: Pause"},
    {"RC_Record", Rc(44), "Remote control: Record"},
    {"RC_LButton", Rc(3), "Remote control: Left button"},
    {"RC_RButton", Rc(4), "Remote control: Right button"},
    {"RC_ChannelUp", Rc(16), "Remote control: Channel up"},
    {"RC_ChannelDown", Rc(17), "Remote control: Channel down"},
    {"RC_VolumeUp", Rc(14), "Remote control: Volume up"},
    {"RC_VolumeDown", Rc(15), "Remote control: Volume down"},
    {"RC_Display", Rc(37), "Remote control: Display"},
    {"RC_Mute", Rc(18), "Remote control: Mute"},
    {"RC_Power", Rc(1), "Remote control: Power"},
    {"RC_FilledHand", Rc(5), "Remote control: Hand"},
    {"RC_MouseRightUp", Rc(7), nullptr},
    {"RC_MouseRightDown", Rc(8), nullptr},
    {"RC_MouseRight", Rc(6), "Remote control: Mouse right"},
    {"RC_MouseLeftUp", Rc(10), nullptr},
    {"RC_MouseLeftDown", Rc(11), nullptr},
    {"RC_MouseLeft", Rc(9), "Remote control: Mouse left"},
    {"RC_MouseUp", Rc(12), nullptr},
    {"RC_MouseDown", Rc(13), nullptr},
    {"RC_Enter", Rc(29), "Remote control: Enter"},
    {"RC_ABSwitch", Rc(30), "Remote control: A-B"},
    {"RC_Menu", Rc(31), "Remote control: Menu"},
    {"RC_Exit", Rc(32), "Remote control: Exit"},
    {"RC_Return", Rc(38), "Remote control: Return"},
    {"RC_CursorLeft", Rc(33), "Remote control: Left"},
    {"RC_CursorRight", Rc(34), "Remote control: Right"},
    {"RC_CursorUp", Rc(35), "Remote control: Up"},
    {"RC_CursorDown", Rc(36), "Remote control: Down"},
    {"RC_Zero", Rc(19), "Remote control: 0"},
    {"RC_One", Rc(20), "Remote control: 1"},
    {"RC_Two", Rc(21), "Remote control: 2"},
    {"RC_Three", Rc(22), "Remote control: 3"},
    {"RC_Four", Rc(23), "Remote control: 4"},
    {"RC_Five", Rc(24), "Remote control: 5"},
    {"RC_Six", Rc(25), "Remote control: 6"},
    {"RC_Seven", Rc(26), "Remote control: 7"},
    {"RC_Eight", Rc(27), "Remote control: 8"},
    {"RC_Nine", Rc(28), "Remote control: 9"},
};
static_assert(std::size(kNamedKeys) == 91);

struct ModifierWord {
  const char* word;
  DWORD bits;
};
constexpr ModifierWord kSpecificModifiers[] = {
    {"LCtrl", CKeyText::LeftCtrl},    {"RCtrl", CKeyText::RightCtrl}, {"LShift", CKeyText::LeftShift},
    {"RShift", CKeyText::RightShift}, {"LAlt", CKeyText::LeftAlt},    {"RAlt", CKeyText::RightAlt},
};
constexpr ModifierWord kGenericModifiers[] = {
    {"Ctrl", CKeyText::LeftCtrl | CKeyText::RightCtrl},
    {"Shift", CKeyText::LeftShift | CKeyText::RightShift},
    {"Alt", CKeyText::LeftAlt | CKeyText::RightAlt},
};

constexpr DWORD kModifierBits = 0xFF00;
constexpr DWORD kCtrlBits = CKeyText::LeftCtrl | CKeyText::RightCtrl;
constexpr DWORD kShiftBits = CKeyText::LeftShift | CKeyText::RightShift;
constexpr DWORD kAltBits = CKeyText::LeftAlt | CKeyText::RightAlt;
constexpr size_t kMaxCommandEntries = 20;

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

DWORD ScanCodeOfCharacter(char character) {
  const SHORT keyScan = VkKeyScanA(character);
  if (keyScan == -1) return 0;
  return MapVirtualKeyA(static_cast<UINT>(keyScan & 0xFF), MAPVK_VK_TO_VSC);
}

std::string ModifierPart(DWORD code, DWORD left, DWORD right, const char* word, const char* rightOnly) {
  const bool hasLeft = (code & left) != 0;
  const bool hasRight = (code & right) != 0;
  if (hasLeft && hasRight) return word;
  if (hasLeft) return std::string("L") + word;
  if (hasRight) return rightOnly ? std::string(rightOnly) : std::string("R") + word;
  return {};
}

}  // namespace

std::vector<DWORD> CKeyText::ReadList(const char* text) {
  if (!text || !*text) return {};
  const std::string list(text);
  if (_stricmp(list.c_str(), "NoShortcut") == 0) return {};
  // Values of any length are read; the keys after a comma come first, so
  // the rightmost key's codes lead the list. A comma that starts the text
  // belongs to its key.
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start == 0 ? 1 : start);
    if (comma == std::string::npos) break;
    items.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  items.push_back(list.substr(start));
  std::vector<DWORD> codes;
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (item->empty()) continue;
    const std::vector<DWORD> read = ReadKey(*item);
    codes.insert(codes.end(), read.begin(), read.end());
  }
  return codes;
}

std::vector<DWORD> CKeyText::ReadKey(const std::string& text) {
  DWORD code = 0;
  if (Contains(text, "0x")) {
    // Only a number at the very start counts; anything else reads as 0.
    if (text.compare(0, 2, "0x") == 0) code = static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 16));
  } else {
    bool named = false;
    for (const NamedKey& key : kNamedKeys) {
      if (Contains(text, key.name)) {
        code = key.code;
        named = true;
        break;
      }
    }
    if (!named && !text.empty()) code = ScanCodeOfCharacter(text.back());
  }
  for (const ModifierWord& modifier : kSpecificModifiers)
    if (Contains(text, modifier.word)) code |= modifier.bits;
  if (code & kModifierBits) return {code};
  DWORD generic = 0;
  for (const ModifierWord& modifier : kGenericModifiers)
    if (Contains(text, modifier.word)) generic |= modifier.bits;
  if (!generic) return {code};
  std::vector<DWORD> codes;
  for (DWORD subset = 1; subset <= generic; ++subset)
    if ((subset & ~generic) == 0 && (subset & kModifierBits) == subset) codes.push_back(code | subset);
  return codes;
}

std::string CKeyText::ToText(DWORD code, bool remoteAvailable) {
  std::string text;
  text += ModifierPart(code, LeftCtrl, RightCtrl, "Ctrl+", nullptr);
  text += ModifierPart(code, LeftShift, RightShift, "Shift+", nullptr);
  text += ModifierPart(code, LeftAlt, RightAlt, "Alt+", "Alt Gr+");
  for (const NamedKey& key : kNamedKeys) {
    if (key.code != code && key.code != (code & 0xFF)) continue;
    const bool remote = std::strncmp(key.name, "RC_", 3) == 0;
    if (remote && !remoteAvailable) return text;
    return text + (key.display ? key.display : key.name);
  }
  const UINT virtualKey = MapVirtualKeyA(code & 0xFF, MAPVK_VSC_TO_VK);
  const UINT character = virtualKey ? MapVirtualKeyA(virtualKey, MAPVK_VK_TO_CHAR) : 0;
  if (character) text += static_cast<char>(character);
  return text;
}

std::string CKeyText::ListToText(const std::vector<DWORD>& codes, bool remoteAvailable) {
  std::vector<DWORD> entries;
  for (DWORD code : codes) {
    bool merged = false;
    if (code > 0xFF) {
      for (DWORD& entry : entries) {
        const DWORD difference = entry ^ code;
        if ((difference & ~kCtrlBits) == 0 || (difference & ~kShiftBits) == 0 || (difference & ~kAltBits) == 0) {
          entry |= code;
          merged = true;
          break;
        }
      }
    }
    if (!merged && entries.size() < kMaxCommandEntries) entries.push_back(code);
  }
  std::string text;
  for (DWORD entry : entries) {
    // Remote keys have no text while no remote control is there.
    const std::string entryText = ToText(entry, remoteAvailable);
    if (entryText.empty()) continue;
    if (!text.empty()) text += ", ";
    text += entryText;
  }
  return text;
}
