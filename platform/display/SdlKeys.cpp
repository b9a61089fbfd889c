/*
 * Two independent lookups turn what SDL reports for a key into numbers the window system
 * understands, one from the layout-dependent key code, the other from the physical scan code. Both
 * read only constant tables and keep no state between calls. A result of 0 means no match, so
 * callers must test for it before using the value.
 */
#include "platform/display/SdlKeys.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include "platform/user/UserTypes.h"

namespace lumira::display {

int VirtualKeyOfSdlKey(int sdlKeycode) {
  const SDL_Keycode key = sdlKeycode;
  // Virtual-key codes of letters are the upper-case ASCII codes, while SDL's are the lower-case
  // ones: SDLK_c lies 2 past SDLK_a and gives 'A' + 2, which is 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  // SDL numbers F13 and up in a separate run, so they match nothing here and end as 0.
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // SDL puts keypad 0 after keypad 9, so the run starts at 1 and the table handles 0. SDLK_KP_3
  // gives VK_NUMPAD0 + 1 + 2.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
  // Both Enter keys give VK_RETURN, so the result alone can't tell them apart.
  static const struct {
    SDL_Keycode sdl;
    int vk;
  } table[] = {
      {SDLK_RETURN, VK_RETURN},     {SDLK_KP_ENTER, VK_RETURN},    {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_TAB, VK_TAB},           {SDLK_BACKSPACE, VK_BACK},     {SDLK_SPACE, VK_SPACE},
      {SDLK_LEFT, VK_LEFT},         {SDLK_RIGHT, VK_RIGHT},        {SDLK_UP, VK_UP},
      {SDLK_DOWN, VK_DOWN},         {SDLK_HOME, VK_HOME},          {SDLK_END, VK_END},
      {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},      {SDLK_INSERT, VK_INSERT},
      {SDLK_DELETE, VK_DELETE},     {SDLK_LSHIFT, VK_LSHIFT},      {SDLK_RSHIFT, VK_RSHIFT},
      {SDLK_LCTRL, VK_LCONTROL},    {SDLK_RCTRL, VK_RCONTROL},     {SDLK_LALT, VK_LMENU},
      {SDLK_RALT, VK_RMENU},        {SDLK_LGUI, VK_LWIN},          {SDLK_RGUI, VK_RWIN},
      {SDLK_APPLICATION, VK_APPS},  {SDLK_CAPSLOCK, VK_CAPITAL},   {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
      {SDLK_SCROLLLOCK, VK_SCROLL}, {SDLK_PAUSE, VK_PAUSE},        {SDLK_PRINTSCREEN, VK_SNAPSHOT},
      {SDLK_KP_0, VK_NUMPAD0},      {SDLK_KP_PLUS, VK_ADD},        {SDLK_KP_MINUS, VK_SUBTRACT},
      {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_KP_PERIOD, VK_DECIMAL},
      {SDLK_SEMICOLON, VK_OEM_1},   {SDLK_EQUALS, VK_OEM_PLUS},    {SDLK_COMMA, VK_OEM_COMMA},
      {SDLK_MINUS, VK_OEM_MINUS},   {SDLK_PERIOD, VK_OEM_PERIOD},  {SDLK_SLASH, VK_OEM_2},
      {SDLK_BACKQUOTE, VK_OEM_3},   {SDLK_LEFTBRACKET, VK_OEM_4},  {SDLK_BACKSLASH, VK_OEM_5},
      {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},
  };
  for (const auto& entry : table)
    if (entry.sdl == key) return entry.vk;
  // Characters a layout adds beyond these, such as accented letters, also end here.
  return 0;
}

int AppCommandOfSdlScancode(int sdlScancode) {
  static const struct {
    SDL_Scancode sdl;
    int appCommand;
  } table[] = {
      {SDL_SCANCODE_VOLUMEDOWN, 9},      {SDL_SCANCODE_VOLUMEUP, 10},        {SDL_SCANCODE_AUDIONEXT, 11},
      {SDL_SCANCODE_AUDIOPREV, 12},      {SDL_SCANCODE_AUDIOSTOP, 13},       {SDL_SCANCODE_AUDIOPLAY, 14},
      {SDL_SCANCODE_AUDIOMUTE, 8},       {SDL_SCANCODE_AUDIOFASTFORWARD, 49}, {SDL_SCANCODE_AUDIOREWIND, 50},
  };
  // No entry has command 0, so 0 stays unambiguous as the answer for other keys.
  for (const auto& entry : table)
    if (entry.sdl == sdlScancode) return entry.appCommand;
  return 0;
}

}  // namespace lumira::display
