#include "programs/player/ElementObject.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "programs/player/AnimationClock.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Player.h"

namespace {

// Serial numbers of objects count over the whole process.
int g_nextSerial = 0;
HCURSOR g_handCursor = nullptr;

bool QuietMode(int mode) {
  return mode == kModeEditing || mode == kModeOwnResourceToo || mode == kModeNoScripts || mode == kModeOffscreen;
}

bool ElementObjectOwnsRecords(int mode) { return mode != kModeEditing && mode != kModeOffscreen; }

void ElementObjectSendEvent(Player* player, ElementObject* object, int event) {
  if (player->eventSink != nullptr) player->eventSink(player, object, event);
}

LONG RoundScaled(LONG value, LONG frame) {
  return static_cast<LONG>((static_cast<int64_t>(value) * frame + 0x8000) >> 16);
}

LONG ShapeInt(const BYTE* shape, int field, bool* present) {
  const BYTE* at = GetRecordAttr(shape, field, kKindShape);
  if (at == nullptr) {
    *present = false;
    return 0;
  }
  DWORD value = 0;
  std::memcpy(&value, at, 4);
  return static_cast<LONG>(value);
}

// The tooltip text of the object in the current language.
std::string TooltipText(Player* player, const ElementObject* object) {
  const BYTE* tooltip = GetAttr(object->record, 8);
  if (tooltip == nullptr || !player->surface) return {};
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(GetRecordAttr(tooltip, player->surface->languageIndex, kKindLanguageText), &count);
  if (bytes == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), count));
}

}  // namespace

ElementObject* FindObject(const ObjectList& list, const BYTE* record) {
  for (const auto& object : list) {
    if (object && object->record == record) return object.get();
  }
  return nullptr;
}

HRESULT CreateObject(Player* player, BYTE* record, ObjectList* list, const PageSource* pageSource,
                     ElementObject** out) {
  if (out != nullptr) *out = nullptr;
  if (record == nullptr || player == nullptr || list == nullptr) return S_OK;
  if (FindObject(*list, record) != nullptr) return S_OK;
  auto object = std::make_unique<ElementObject>();
  const BYTE* scripts = GetAttr(record, 3);
  DWORD scriptMask = 0;
  DWORD scriptBytes = 0;
  const BYTE* scriptBody = CountedBytes(scripts, &scriptBytes);
  if (scriptBody != nullptr && scriptBytes >= 4) std::memcpy(&scriptMask, scriptBody, 4);
  if (GetAttr(record, 7) != nullptr || (scripts != nullptr && (scriptMask & ((1u << kOnLeftDown) | (1u << kOnLeftUp))))) {
    object->flags |= kObjectHandCursor;
  }
  object->record = record;
  object->tag = RecordTag(record);
  object->serial = g_nextSerial++;
  object->baseOps = UnivClassOps();
  object->classOps = ClassOpsForTag(object->tag);
  if (object->tag == kTagAPPL) object->appHooks = ApplHooks();
  if (GetAttr(record, 32) != nullptr) {
    object->flags |= kObjectMotionPath;
    PrepareMotion(player, object.get());
    object->motionStart = CurrentAnimationTime(player->clock);
  }
  ElementObject* placed = object.get();
  list->push_back(std::move(object));
  if (out != nullptr) *out = placed;
  const PageSource* source = placed->tag == kTagSIDE ? pageSource : nullptr;
  if (placed->classOps->construct(placed, player, placed->record, source) != S_OK) return S_OK;
  placed->flags |= kObjectConstructed;
  if (player->surface) ElementObjectSendEvent(player, placed, kOnConstruct);
  return S_OK;
}

void DestroyObject(Player* player, ElementObject* object, ObjectList* list) {
  if (player == nullptr || object == nullptr || !player->surface) return;
  ElementObjectSendEvent(player, object, kOnDestruct);
  if (object->flags & kObjectTimerRuns) KillTimer(player->surface->window, object->timerId);
  if (object->secondTimerId != 0) KillTimer(player->surface->window, object->secondTimerId);
  object->secondTimerId = 0;
  object->waitingScript.reset();
  object->classOps->destroy(object, player, object->record);
  object->classData.reset();
  // The presentation object's record is the root record, which the
  // presentation itself owns.
  if (ElementObjectOwnsRecords(player->mode) && object->record != player->presentation.root.get()) BlockFree(object->record);
  object->record = nullptr;
  if (list != nullptr) {
    list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == object; }),
                list->end());
  }
}

void ComputeBounds(Player*, ElementObject* object, LONG W, LONG H) {
  if (object == nullptr) return;
  object->boundsKind = kBoundsNone;
  object->bounds = PixelRect{};
  if (object->tag == kTagSIDE || object->tag == kTagAPPL) {
    object->bounds = PixelRect{0, 0, W, H};
    object->boundsKind = kBoundsRectangle;
    return;
  }
  const BYTE* record = object->record;
  const BYTE* shape = GetAttr(record, 2);
  if (shape != nullptr) {
    bool all = true;
    const LONG cx = ShapeInt(shape, 0, &all);
    const LONG cy = ShapeInt(shape, 1, &all);
    const LONG a = ShapeInt(shape, 2, &all);
    const LONG b = ShapeInt(shape, 3, &all);
    if (all) {
      const LONG x = RoundScaled(cx, W), y = RoundScaled(cy, H);
      const LONG ra = RoundScaled(a, W), rb = RoundScaled(b, H);
      if (ra == 0 || rb == 0) return;
      object->bounds = PixelRect{x - ra, y - rb, 2 * ra, 2 * rb};
      object->boundsKind = kBoundsEllipse;
      return;
    }
    DWORD count = 0;
    const BYTE* points = CountedBytes(GetRecordAttr(shape, 4, kKindShape), &count);
    if (points == nullptr || count / 8 < 3) return;
    LONG minX = 0x7FFFFFFF, minY = 0x7FFFFFFF, maxX = 0, maxY = 0;
    for (DWORD i = 0; i + 8 <= count; i += 8) {
      DWORD px = 0, py = 0;
      std::memcpy(&px, points + i, 4);
      std::memcpy(&py, points + i + 4, 4);
      const LONG x = RoundScaled(static_cast<LONG>(px), W), y = RoundScaled(static_cast<LONG>(py), H);
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    object->bounds = PixelRect{minX, minY, maxX - minX, maxY - minY};
    object->boundsKind = kBoundsPolygon;
    return;
  }
  // 32-bit products, as the format's writers computed them; the wrap is
  // taken in unsigned arithmetic so that any stored value stays defined.
  auto product = [](LONG frame, DWORD value) { return static_cast<DWORD>(frame) * value; };
  const DWORD left = static_cast<DWORD>(GetAttrInt(record, 0, 0));
  const DWORD top = static_cast<DWORD>(GetAttrInt(record, 1, 0));
  const DWORD width = static_cast<DWORD>(GetAttrInt(record, 9, 0));
  const DWORD height = static_cast<DWORD>(GetAttrInt(record, 10, 0));
  const LONG x = static_cast<LONG>(product(W, left)) >> 16;
  const LONG y = static_cast<LONG>(product(H, top)) >> 16;
  const LONG right = static_cast<LONG>(product(W, left + width) + 0xFFFFu) >> 16;
  const LONG bottom = static_cast<LONG>(product(H, top + height) + 0xFFFFu) >> 16;
  const LONG w = right - x + 1;
  const LONG h = bottom - y + 1;
  if (w == 0 || h == 0) return;
  object->bounds = PixelRect{x, y, w, h};
  object->boundsKind = kBoundsRectangle;
}

HRESULT DrawObject(Player* player, ElementObject* object, const PixelRect* clip) {
  if (player == nullptr || object == nullptr || !player->surface) return kNoFrameSurface;
  if ((object->flags & kObjectConstructed) == 0) return S_OK;
  FrameSurface* surface = player->surface.get();
  const PixelRect area = clip != nullptr ? *clip : surface->frameRect;
  ComputeBounds(player, object, surface->frameRect.width, surface->frameRect.height);
  if (object->boundsKind == kBoundsNone) return S_OK;
  object->flags |= kObjectDrawn;
  if ((object->flags & kObjectHidden) && player->mode != kModeOffscreen) return S_OK;
  PaintBackground(player, object, surface, &area);
  const HRESULT drawn = object->classOps->draw(object, player, object->record, surface, &area);
  if (drawn == S_OK) PaintBorder(player, object, surface, &area);
  if (drawn == S_OK && !QuietMode(player->mode)) AddTooltip(player, surface->window, object);
  return drawn;
}

HRESULT EraseObject(Player* player, ElementObject* object, const PixelRect* clip) {
  if (object == nullptr) return E_INVALIDARG;
  if ((object->flags & kObjectDrawn) == 0 || player == nullptr) return S_OK;
  object->flags &= ~kObjectDrawn;
  if ((object->flags & kObjectConstructed) && !(object->flags & kObjectHidden)) {
    const PixelRect area = clip != nullptr ? *clip : (player->surface ? player->surface->frameRect : PixelRect{});
    object->classOps->erase(object, player, &area);
    if (object->toolId != 0 && !QuietMode(player->mode) && player->surface) {
      RemoveTooltip(player, player->surface->window, object);
    }
  }
  return S_OK;
}

ElementObject* InsertObjectAt(Player* player, BYTE* record, ObjectList* list, int position) {
  if (player == nullptr || record == nullptr || list == nullptr || FindObject(*list, record) != nullptr) return nullptr;
  auto object = std::make_unique<ElementObject>();
  object->record = record;
  object->tag = RecordTag(record);
  object->baseOps = UnivClassOps();
  object->classOps = ClassOpsForTag(object->tag);
  if (object->tag == kTagAPPL) object->appHooks = ApplHooks();
  ElementObject* placed = object.get();
  const size_t at = position < 0 || static_cast<size_t>(position) > list->size() ? list->size()
                                                                                   : static_cast<size_t>(position);
  list->insert(list->begin() + static_cast<long>(at), std::move(object));
  if (placed->classOps->construct(placed, player, record, nullptr) == S_OK) placed->flags |= kObjectConstructed;
  return placed;
}

HRESULT UpdateObject(Player* player, BYTE* record, ObjectOperation operation, void* argument, DWORD changes0,
                     DWORD changes1, DWORD flags) {
  if (player == nullptr || operation == nullptr) return E_INVALIDARG;
  ElementObject* object = nullptr;
  for (ObjectList* list : {&player->appObjectList, &player->pageBackgroundList, &player->pageForegroundList,
                           &player->backgroundList, &player->foregroundList}) {
    if ((object = FindObject(*list, record)) != nullptr) break;
  }
  const bool quiet = flags & 1;
  if (object != nullptr && !quiet) {
    EraseObject(player, object, nullptr);
    object->classOps->beforeChange(object, player, changes0, changes1);
  }
  const HRESULT status = operation(record, object, argument);
  if (object != nullptr && !quiet) {
    object->classOps->afterChange(object, player, changes0, changes1);
    DrawObject(player, object, nullptr);
  }
  return status;
}

void CreateTooltipWindow(Player* player, HWND window) {
  if (player == nullptr) return;
  player->tooltipWindow = CreateWindowEx(WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, nullptr,
                                         nullptr);
  // Not shown here: the control shows itself, sized to its text, when a
  // tool's tip pops up; shown empty it covered the top left of the screen.
}

void DestroyTooltipWindow(Player* player) {
  if (player == nullptr || player->tooltipWindow == nullptr) return;
  DestroyWindow(player->tooltipWindow);
  player->tooltipWindow = nullptr;
}

void AddTooltip(Player* player, HWND window, ElementObject* object) {
  if (player == nullptr || object == nullptr || object->toolId != 0 || player->tooltipWindow == nullptr) return;
  std::string text = TooltipText(player, object);
  if (text.empty()) return;
  TOOLINFO info{};
  // The control checks the size of this platform's record.
  info.cbSize = sizeof(TOOLINFO);
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = window;
  info.uId = static_cast<UINT_PTR>(player->nextToolId);
  info.rect = RECT{object->bounds.x, object->bounds.y, object->bounds.x + object->bounds.width,
                   object->bounds.y + object->bounds.height};
  info.lpszText = text.data();
  if (!SendMessage(player->tooltipWindow, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info))) return;
  object->toolId = player->nextToolId;
  if (++player->nextToolId == 0) player->nextToolId = 1;
}

void RemoveTooltip(Player* player, HWND window, ElementObject* object) {
  if (player == nullptr || object == nullptr || object->toolId == 0) return;
  TOOLINFO info{};
  info.cbSize = sizeof(TOOLINFO);
  info.hwnd = window;
  info.uId = static_cast<UINT_PTR>(object->toolId);
  if (player->tooltipWindow != nullptr) SendMessage(player->tooltipWindow, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
  object->toolId = 0;
}

void InitPlayerUi() {
  LoadCursor(nullptr, IDC_ARROW);
  LoadCursor(nullptr, IDC_WAIT);
  // Made once and kept for the process: the display keeps what it made of
  // each cursor handle it was shown.
  static const HCURSOR hand = LoadOwnCursor(nullptr, kOwnHandCursor);
  g_handCursor = hand;
}

void DoneUi() { g_handCursor = nullptr; }

HCURSOR PlayerHandCursor() { return g_handCursor != nullptr ? g_handCursor : LoadCursor(nullptr, IDC_HAND); }
