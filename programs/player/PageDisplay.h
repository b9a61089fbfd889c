#pragma once
// Turns the player's state into pixels: showing the current page (with or
// without a transition), redrawing a rectangle or the whole frame.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct ElementObject;
struct Player;

// 1 when the page was replaced, 0 when the target names no page.
int ShowCurrentPage(Player* player, int kind, LONG speed);
int RedrawWithTransition(Player* player, int kind, LONG speed, const PixelRect& rect);
int RedrawAll(Player* player);
// A page held in memory, as the editor keeps it: its record and, apart
// from it, its element list (u32 byte count, then element records).
struct PageHolder {
  BYTE* record = nullptr;
  BYTE* elements = nullptr;
};
// The object of the holder's record in `list`, made with the objects of
// its in-memory elements unless the list holds it already.
ElementObject* BuildPageObjects(Player* player, const PageHolder& holder, std::vector<std::unique_ptr<ElementObject>>* list);
// Draws the presentation into the frame and erases it again.
void RenderOnce(Player* player);
// Tells every shown object that the frame reached the window.
void NotifyAllPresented(Player* player);

enum PlayerSettingNumber : int {
  kSettingLanguage = 1,
  kSettingTransition = 2,
  kSettingOptions = 3,   // a 20-byte record, copied
  kSettingFontSize = 4,
  kSettingFontFace = 5,  // the address of the face name
};
constexpr int kLanguageCount = 31;
// The frame surface's setting; 0 for another number or without surface.
LONG_PTR GetPlayerSetting(Player* player, int number);
// 1, or 0 for an unknown number, a refused value or no surface.
int SetPlayerSetting(Player* player, int number, LONG_PTR value);

// Player modes that never present or run scripts.
bool PresentsNothing(int mode);
