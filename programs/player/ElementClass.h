#pragma once
// The operations table of an element class, in slot order, and the fixed
// registries that map tags to tables. `UNIV` supplies the defaults and
// serves every tag without a table of its own.

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct ElementObject;
struct PageSource;
struct Player;

// A method or property of a class as scripts see it.
struct ObjectMethod {
  const char* name;
  HRESULT (*call)(ElementObject* object, Player* player, const LONG* arguments, int count);
};
struct ObjectProperty {
  const char* name;
  LONG (*get)(const ElementObject* object);
  HRESULT (*set)(ElementObject* object, Player* player, LONG value);  // null: read-only
};
struct MethodTable {
  const ObjectMethod* entries;
  int count;
};
struct PropertyTable {
  const ObjectProperty* entries;
  int count;
};

struct ElementClass {
  HRESULT (*getInterface)(ElementObject* object, int number, void** out);  // slot 0
  void* reserved1;
  void* reserved2;
  HRESULT (*construct)(ElementObject* object, Player* player, BYTE* record, const PageSource* source);  // 3
  HRESULT (*destroy)(ElementObject* object, Player* player, BYTE* record);
  HRESULT (*draw)(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface, const PixelRect* clip);
  HRESULT (*erase)(ElementObject* object, Player* player, const PixelRect* clip);
  void* reserved7;
  LRESULT (*windowHook)(Player* player, ElementObject* object, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT* result);  // 8: no class fills it
  HRESULT (*afterPresent)(ElementObject* object, Player* player);
  HRESULT (*frameResized)(ElementObject* object, Player* player, LONG width, LONG height);
  HRESULT (*beforeChange)(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
  HRESULT (*afterChange)(ElementObject* object, Player* player, DWORD changes0, DWORD changes1);
  HRESULT (*paletteRequest)(ElementObject* object, Player* player, BOOL* flag);
  HRESULT (*methodTable)(ElementObject* object, MethodTable* table);
  HRESULT (*propertyTable)(ElementObject* object, PropertyTable* table);
  HRESULT (*periodicTick)(ElementObject* object, Player* player);
  HRESULT (*naturalExtent)(ElementObject* object, Player* player, PixelRect* extent);
  HRESULT (*secondExtent)(ElementObject* object, Player* player, PixelRect* extent);
  HRESULT (*getTextFormat)(ElementObject* object, Player* player, void* charFormat, void* reserved);  // 19
};

// Hooks of the presentation object: slot 3 show, 4 hide, 5 enable, 6
// disable the presentation window; 7 and 8 are empty.
struct AppHooks {
  void (*slots[9])(ElementObject* object, Player* player);
};

// The operations of a tag: its own table, or `UNIV`'s for any other tag.
const ElementClass* ClassOpsForTag(DWORD tag);
const ElementClass* UnivClassOps();
const AppHooks* ApplHooks();

// Once before the first player and once after the last one.
void RunClassStartHooks();
void RunClassStopHooks();

// The background every object paints in its bounds before its class
// draws: the presentation fills the frame (white by default), a shape its
// rectangle, ellipse or polygon.
void PaintBackground(Player* player, ElementObject* object, FrameSurface* surface, const PixelRect* clip);
// The bevelled border of a rectangular element, after its class drew.
void PaintBorder(Player* player, ElementObject* object, FrameSurface* surface, const PixelRect* clip);

// The common script methods and accessors.
HRESULT ElementShow(ElementObject* object, Player* player);
HRESULT ElementHide(ElementObject* object, Player* player);
HRESULT ElementInvert(ElementObject* object, Player* player);
HRESULT ElementEnable(ElementObject* object, Player* player);
HRESULT ElementDisable(ElementObject* object, Player* player);
HRESULT ElementSetTimer(ElementObject* object, Player* player, LONG interval, LONG repeat);
HRESULT ElementKillTimer(ElementObject* object, Player* player);
// Redraws the object's bounds (the whole frame without bounds) with a page
// transition; the speed as RepaintSpeed gives it.
HRESULT ElementRepaint(ElementObject* object, Player* player, LONG kind, LONG speed);
// Runs the element's script for the event now.
HRESULT ElementEvent(ElementObject* object, Player* player, LONG event);
HRESULT ElementEnableBackground(ElementObject* object, Player* player);
HRESULT ElementDisableBackground(ElementObject* object, Player* player);
// The speed a repaint animates with: below 1 or above 25 becomes 5.
LONG RepaintSpeed(LONG speed);
constexpr HRESULT kPropertyReadOnly = 21305;
