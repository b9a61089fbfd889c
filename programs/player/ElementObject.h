#pragma once
// The live object of an element while its page is shown: it ties the
// element's record to its class operations, its pixel bounds in the frame,
// its timers and its tooltip.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct ElementClass;
struct ElementObject;
struct Player;

enum ElementObjectFlag : DWORD {
  kObjectConstructed = 0x1,
  kObjectDrawn = 0x2,
  kObjectTimerRuns = 0x4,
  kObjectTimerRepeats = 0x8,
  kObjectHandCursor = 0x20,
  kObjectHidden = 0x40,
  kObjectDisabled = 0x80,
  kObjectScriptPaused = 0x100,
  kObjectCapture = 0x200,
  kObjectMotionPath = 0x400,
  kObjectNoBackground = 0x800,
  kObjectSkipsAfterPresent = 0x1000,
  kObjectTicks = 0x2000,
};

enum BoundsKind : int {
  kBoundsNone = 0,
  kBoundsRectangle = 1,
  kBoundsEllipse = 2,
  kBoundsPolygon = 3,
};

// Runtime data a class keeps with an object, freed with it.
struct ElementClassData {
  virtual ~ElementClassData() = default;
};

// A class's own reactions to the pointer, before the element's script
// hears of the event (the hooks never take an event away from it). Points
// are in client pixels.
// Hooks that answer an int give 0 when they took the event, which then
// goes no further.
struct ElementInputHooks {
  int (*mouseDown)(Player* player, ElementObject* object, LONG x, LONG y);
  int (*mouseUp)(Player* player, ElementObject* object, LONG x, LONG y);
  void (*mouseMove)(Player* player, ElementObject* object, LONG x, LONG y);
  void (*mouseExit)(Player* player, ElementObject* object);
  // A window timer of kind kClassTimerKind that may be the object's own.
  void (*timer)(Player* player, ElementObject* object, UINT_PTR id);
  // The key or character is the player's lastKey.
  int (*keyDown)(Player* player, ElementObject* object);
  int (*keyUp)(Player* player, ElementObject* object);
  int (*character)(Player* player, ElementObject* object);
  // A button went down outside the object.
  void (*pressElsewhere)(Player* player, ElementObject* object);
};
constexpr BYTE kClassTimerKind = 103;

// Where a page's element list is: on disk or, for an enciphered page, in
// memory.
struct PageSource {
  ULONGLONG elementsAt = 0;
  ULONGLONG end = 0;
  const BYTE* elements = nullptr;
};

struct ElementObject {
  const ElementClass* classOps = nullptr;
  const ElementClass* baseOps = nullptr;
  DWORD flags = 0;
  int boundsKind = kBoundsNone;
  DWORD tag = 0;
  BYTE* record = nullptr;
  PixelRect bounds;
  UINT_PTR timerId = 0;
  UINT_PTR secondTimerId = 0;
  int toolId = 0;
  int serial = 0;
  // A script run held by a pause until its timer fires.
  std::unique_ptr<ElementClassData> waitingScript;
  std::unique_ptr<ElementClassData> classData;
  LONG motionStart = 0;
  LONG tickPeriod = 0;
  LONG nextTick = 0;
  const ElementInputHooks* inputHooks = nullptr;
  const struct AppHooks* appHooks = nullptr;
};

// Objects keep their place while the list grows.
using ObjectList = std::vector<std::unique_ptr<ElementObject>>;

HRESULT CreateObject(Player* player, BYTE* record, ObjectList* list, const PageSource* pageSource,
                     ElementObject** object);
void DestroyObject(Player* player, ElementObject* object, ObjectList* list);
// 20100 without a frame surface or object.
HRESULT DrawObject(Player* player, ElementObject* object, const PixelRect* clip);
HRESULT EraseObject(Player* player, ElementObject* object, const PixelRect* clip);
void ComputeBounds(Player* player, ElementObject* object, LONG frameWidth, LONG frameHeight);
ElementObject* InsertObjectAt(Player* player, BYTE* record, ObjectList* list, int position);
// Finds the record's object, and unless `flags` bit 0 is set erases it,
// tells its class before and after `operation` and draws it again.
using ObjectOperation = HRESULT (*)(BYTE* record, ElementObject* object, void* argument);
HRESULT UpdateObject(Player* player, BYTE* record, ObjectOperation operation, void* argument, DWORD changes0,
                     DWORD changes1, DWORD flags);
ElementObject* FindObject(const ObjectList& list, const BYTE* record);

void CreateTooltipWindow(Player* player, HWND window);
void DestroyTooltipWindow(Player* player);
void AddTooltip(Player* player, HWND window, ElementObject* object);
void RemoveTooltip(Player* player, HWND window, ElementObject* object);
void InitPlayerUi();
void DoneUi();
// The hand shown over clickable elements: the player's own, or the
// system's before the interface is started.
HCURSOR PlayerHandCursor();

constexpr HRESULT kNoFrameSurface = 20100;
