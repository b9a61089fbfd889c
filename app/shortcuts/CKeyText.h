#pragma once
// Key codes and key texts of the shortcut tables and the shortcut file.
//
// A key code is a set-1 scan code (0x80 added for extended keys) in bits 0-7,
// the left/right Ctrl, Shift and Alt states in bits 8-13, or a remote-control
// key n stored as n * 0x4000. Key texts are what shortcut tables and
// "shortcuts.ini" hold: "0x2f-Shift", "PAUSE-LCtrl", "Ctrl-X", "ENTER,NUM_ENTER".
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CKeyText {
 public:
  static constexpr DWORD LeftCtrl = 0x100;
  static constexpr DWORD RightCtrl = 0x200;
  static constexpr DWORD LeftShift = 0x400;
  static constexpr DWORD RightShift = 0x800;
  static constexpr DWORD LeftAlt = 0x1000;
  static constexpr DWORD RightAlt = 0x2000;
  static constexpr DWORD RemoteUnit = 0x4000;

  // The codes of a key list, the rightmost key's codes first; empty for a null
  // or empty text and for "NoShortcut".
  static std::vector<DWORD> ReadList(const char* text);
  // The codes of one key text (a generic modifier word gives several).
  static std::vector<DWORD> ReadKey(const std::string& text);

  // The readable form of one code ("Ctrl+Shift+Page up"). Remote-control keys
  // have no text while no remote control is there.
  static std::string ToText(DWORD code, bool remoteAvailable);
  // The readable form of the codes of one command, in the order given: codes
  // that differ only in the side of one modifier read as one entry.
  static std::string ListToText(const std::vector<DWORD>& codes, bool remoteAvailable);

  // The code of a remote-control key number (1 to 44).
  static DWORD RemoteCode(int keyNumber) { return static_cast<DWORD>(keyNumber) * RemoteUnit; }
};
