#pragma once
// The presentation (`APPL`) and its pages (`SIDE`) as running objects:
// presentation start and stop, the overlay pages drawn below and above the
// current page, and the files a presentation refers to.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/ElementClass.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FrameSurface.h"

struct Player;

struct DesignSize {
  LONG width = 640;
  LONG height = 480;
  LONG style = 0;
  LONG windowValue = -1;  // background colour 0x00RRGGBB, -1 none
};

constexpr DWORD kLinkedFileUnreadable = 20260;

HRESULT StartPresentation(Player* player, const char* pageName);
void StopPresentation(Player* player);
// Stops the presentation and frees the player.
void ClosePlayer(Player* player);
BOOL GetDesignSize(Player* player, DesignSize* size);
// The path a presentation's file name stands for: names with a drive or
// a UNC start, and Linux absolute names, stand as they are; others are
// taken from the presentation's folder. "/" and "\" both separate.
std::string ResolveFileName(const Player* player, const char* name);
// The whole file in `bytes`; kLinkedFileUnreadable on any failure.
DWORD LoadReferencedFile(Player* player, const char* name, std::vector<BYTE>* bytes);
// Creates the objects of a page's elements in `list`; kPageUnreadable when
// the page's element list cannot be read.
DWORD LoadPageElements(Player* player, const PageSource* source, ObjectList* list);

// The presentation's and the page's class operations.
HRESULT ApplConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource* source);
HRESULT ApplDestroy(ElementObject* object, Player* player, BYTE* record);
HRESULT ApplDraw(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface, const PixelRect* clip);
HRESULT ApplErase(ElementObject* object, Player* player, const PixelRect* clip);
HRESULT SideConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource* source);
HRESULT SideDestroy(ElementObject* object, Player* player, BYTE* record);
HRESULT SideDraw(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface, const PixelRect* clip);
HRESULT SideErase(ElementObject* object, Player* player, const PixelRect* clip);

HRESULT ApplBeforeChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
HRESULT ApplAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
HRESULT SideBeforeChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
HRESULT SideAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
// `language`, `count` and `style` of the presentation; `count` of a page.
HRESULT ApplProperties(ElementObject* object, PropertyTable* table);
HRESULT SideProperties(ElementObject* object, PropertyTable* table);
constexpr HRESULT kUnknownLanguage = 21304;
// The language's name at the player's language number; empty without a list.
std::string CurrentLanguageName(Player* player);
HRESULT SetLanguageByName(Player* player, const char* name);
// A page drawn above (or below) every page, once over all lists; E_FAIL
// when it cannot be loaded. Removing a page not shown is no error.
HRESULT AddGlobalOverlayPage(Player* player, const char* name, bool foreground);
HRESULT RemoveGlobalOverlayPage(Player* player, const char* name, bool foreground);
// 0 in modes 4 and 7 or without a name; with a buffer 1 after copying the
// name, else its length + 1.
int GetPresentationName(Player* player, char* buffer, DWORD size);

// The child list a presentation or page object keeps.
struct ChildList : ElementClassData {
  ObjectList objects;
};
ObjectList* ChildrenOf(ElementObject* object);
