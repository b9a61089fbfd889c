#include "programs/player/ElementClass.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ProgramFile.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FontRegistry.h"
#include "programs/player/ImageElement.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/TextElement.h"

namespace {

constexpr BYTE kElementTimerTag = 0;

HRESULT Succeed3(ElementObject*, Player*, BYTE*, const PageSource*) { return S_OK; }
HRESULT Succeed(ElementObject*, Player*, BYTE*) { return S_OK; }
HRESULT DrawNothing(ElementObject*, Player*, BYTE*, FrameSurface*, const PixelRect*) { return S_OK; }
HRESULT EraseNothing(ElementObject*, Player*, const PixelRect*) { return S_OK; }
HRESULT NoNotice(ElementObject*, Player*) { return S_OK; }
HRESULT NoResize(ElementObject*, Player*, LONG, LONG) { return S_OK; }
HRESULT NoChange(ElementObject*, Player*, DWORD, DWORD) { return S_OK; }
HRESULT NoPalette(ElementObject*, Player*, BOOL*) { return E_NOTIMPL; }
HRESULT NoMethods(ElementObject*, MethodTable*) { return E_NOTIMPL; }
HRESULT NoProperties(ElementObject*, PropertyTable*) { return E_NOTIMPL; }
HRESULT NoExtent(ElementObject*, Player*, PixelRect*) { return E_NOTIMPL; }

HRESULT BoxExtent(ElementObject*, Player*, PixelRect* extent) {
  if (extent != nullptr) *extent = PixelRect{0, 0, 128, 128};
  return S_OK;
}

HRESULT EmptyExtent(ElementObject*, Player*, PixelRect* extent) {
  if (extent != nullptr) *extent = PixelRect{};
  return S_OK;
}

HRESULT Call(HRESULT (*method)(ElementObject*, Player*), ElementObject* object, Player* player) {
  return method(object, player);
}

constexpr ObjectMethod kUnivMethods[] = {
    {"show", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementShow, o, p); }},
    {"hide", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementHide, o, p); }},
    {"invert", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementInvert, o, p); }},
    {"enable", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementEnable, o, p); }},
    {"disable", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementDisable, o, p); }},
    {"repaint",
     [](ElementObject* o, Player* p, const LONG* a, int n) {
       return ElementRepaint(o, p, n > 0 ? a[0] : 0, n > 1 ? a[1] : 5);
     }},
    {"settimer",
     [](ElementObject* o, Player* p, const LONG* a, int n) {
       return ElementSetTimer(o, p, n > 0 ? a[0] : 0, n > 1 ? a[1] : 0);
     }},
    {"killtimer", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementKillTimer, o, p); }},
    {"event", [](ElementObject* o, Player* p, const LONG* a, int n) { return ElementEvent(o, p, n > 0 ? a[0] : -3); }},
    {"enablebg", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementEnableBackground, o, p); }},
    {"disablebg", [](ElementObject* o, Player* p, const LONG*, int) { return Call(ElementDisableBackground, o, p); }},
};

constexpr ObjectProperty kUnivProperties[] = {
    {"isvisible", [](const ElementObject* o) -> LONG { return (o->flags & kObjectHidden) ? 0 : 1; },
     [](ElementObject* o, Player* p, LONG v) { return v != 0 ? ElementShow(o, p) : ElementHide(o, p); }},
    {"isenabled", [](const ElementObject* o) -> LONG { return (o->flags & kObjectDisabled) ? 0 : 1; },
     [](ElementObject* o, Player* p, LONG v) { return v != 0 ? ElementEnable(o, p) : ElementDisable(o, p); }},
    {"type", [](const ElementObject* o) -> LONG { return static_cast<LONG>(o->tag); },
     [](ElementObject*, Player*, LONG) { return kPropertyReadOnly; }},
};

HRESULT UnivMethods(ElementObject*, MethodTable* table) {
  if (table != nullptr) *table = MethodTable{kUnivMethods, static_cast<int>(std::size(kUnivMethods))};
  return S_OK;
}

HRESULT UnivProperties(ElementObject*, PropertyTable* table) {
  if (table != nullptr) *table = PropertyTable{kUnivProperties, static_cast<int>(std::size(kUnivProperties))};
  return S_OK;
}

constexpr ElementClass Defaults() {
  ElementClass ops{};
  ops.construct = Succeed3;
  ops.destroy = Succeed;
  ops.draw = DrawNothing;
  ops.erase = EraseNothing;
  ops.afterPresent = NoNotice;
  ops.frameResized = NoResize;
  ops.beforeChange = NoChange;
  ops.afterChange = NoChange;
  ops.paletteRequest = NoPalette;
  ops.methodTable = UnivMethods;
  ops.propertyTable = UnivProperties;
  ops.naturalExtent = BoxExtent;
  ops.secondExtent = EmptyExtent;
  return ops;
}

// The presentation and its pages have no methods of their own and no
// natural size.
constexpr ElementClass Container() {
  ElementClass ops = Defaults();
  ops.methodTable = NoMethods;
  ops.propertyTable = NoProperties;
  ops.naturalExtent = NoExtent;
  return ops;
}

constexpr ElementClass TextDefaults() {
  ElementClass ops = Defaults();
  ops.methodTable = NoMethods;
  ops.propertyTable = TextProperties;
  ops.naturalExtent = EmptyExtent;
  ops.construct = TextConstruct;
  ops.destroy = TextDestroy;
  ops.draw = DrawTextElement;
  ops.erase = TextErase;
  ops.beforeChange = TextBeforeChange;
  ops.afterChange = TextAfterChange;
  return ops;
}

// The fonts folder among the program's data is read once; the cached fonts go
// with the last player.
void StartTextClass() { PlayerFonts().ScanFontFolder(platform::ToDrivePath(platform::ProgramDataLinuxFolder() + "/Fonts")); }
void StopTextClass() { PlayerFonts().UnloadAll(); }

constexpr ElementClass PictureDefaults() {
  ElementClass ops = Defaults();
  ops.propertyTable = NoProperties;
  ops.naturalExtent = EmptyExtent;
  return ops;
}

// The picture's methods: the common ones and `reload`.
constexpr ObjectMethod kImagMethods[] = {
    kUnivMethods[0], kUnivMethods[1], kUnivMethods[2], kUnivMethods[3], kUnivMethods[4],  kUnivMethods[5],
    kUnivMethods[6], kUnivMethods[7], kUnivMethods[8], kUnivMethods[9], kUnivMethods[10],
    {"reload", [](ElementObject* o, Player* p, const LONG*, int) { return ImageReload(o, p); }},
};
static_assert(std::size(kUnivMethods) == 11, "the picture's table repeats every common method");

HRESULT ImagMethods(ElementObject*, MethodTable* table) {
  if (table != nullptr) *table = MethodTable{kImagMethods, static_cast<int>(std::size(kImagMethods))};
  return S_OK;
}

constexpr ElementClass Presentation() {
  ElementClass ops = Container();
  ops.construct = ApplConstruct;
  ops.destroy = ApplDestroy;
  ops.draw = ApplDraw;
  ops.erase = ApplErase;
  ops.beforeChange = ApplBeforeChange;
  ops.afterChange = ApplAfterChange;
  ops.propertyTable = ApplProperties;
  return ops;
}

constexpr ElementClass Page() {
  ElementClass ops = Container();
  ops.construct = SideConstruct;
  ops.destroy = SideDestroy;
  ops.draw = SideDraw;
  ops.erase = SideErase;
  ops.beforeChange = SideBeforeChange;
  ops.afterChange = SideAfterChange;
  ops.propertyTable = SideProperties;
  return ops;
}

constexpr ElementClass Picture() {
  ElementClass ops = PictureDefaults();
  ops.construct = ImageConstruct;
  ops.destroy = ImageDestroy;
  ops.draw = DrawImageElement;
  ops.beforeChange = ImageBeforeChange;
  ops.afterChange = ImageAfterChange;
  ops.naturalExtent = ImageExtent;
  ops.methodTable = ImagMethods;
  return ops;
}

constexpr ElementClass kUniv = Defaults();
constexpr ElementClass kAppl = Presentation();
constexpr ElementClass kSide = Page();
constexpr ElementClass kText = TextDefaults();
constexpr ElementClass kImag = Picture();

struct ElementClassEntry {
  DWORD tag;
  const ElementClass* ops;
};

constexpr ElementClassEntry kClassOps[] = {
    {MakeTag("UNIV"), &kUniv}, {MakeTag("APPL"), &kAppl}, {MakeTag("SIDE"), &kSide},
    {MakeTag("TEXT"), &kText}, {MakeTag("IMAG"), &kImag},
};

struct SetupEntry {
  DWORD tag;
  void (*start)();
  void (*stop)();
};

// Only the text and picture classes keep process-wide state; their hooks
// come with them.
constexpr SetupEntry kClassSetup[] = {
    {MakeTag("APPL"), nullptr, nullptr}, {MakeTag("SIDE"), nullptr, nullptr}, {MakeTag("UNIV"), nullptr, nullptr},
    {MakeTag("TEXT"), StartTextClass, StopTextClass}, {MakeTag("IMAG"), nullptr, nullptr},
};

HWND WindowOf(Player* player) { return player != nullptr && player->surface ? player->surface->window : nullptr; }

constexpr AppHooks kApplHooks = {{
    nullptr,
    nullptr,
    nullptr,
    [](ElementObject*, Player* p) { ShowWindow(WindowOf(p), SW_SHOW); },
    [](ElementObject*, Player* p) { ShowWindow(WindowOf(p), SW_HIDE); },
    [](ElementObject*, Player* p) { EnableWindow(WindowOf(p), TRUE); },
    [](ElementObject*, Player* p) { EnableWindow(WindowOf(p), FALSE); },
    nullptr,
    nullptr,
}};

void RunHook(ElementObject* object, Player* player, int slot) {
  if (object->appHooks != nullptr && object->appHooks->slots[slot] != nullptr) {
    object->appHooks->slots[slot](object, player);
  }
}

}  // namespace

const ElementClass* ClassOpsForTag(DWORD tag) {
  for (const ElementClassEntry& entry : kClassOps) {
    if (entry.tag == tag) return entry.ops;
  }
  return kClassOps[0].ops;
}

const ElementClass* UnivClassOps() { return &kUniv; }
const AppHooks* ApplHooks() { return &kApplHooks; }

void RunClassStartHooks() {
  for (const SetupEntry& entry : kClassSetup) {
    if (entry.start != nullptr) entry.start();
  }
}

void RunClassStopHooks() {
  for (const SetupEntry& entry : kClassSetup) {
    if (entry.stop != nullptr) entry.stop();
  }
}

void PaintBackground(Player*, ElementObject* object, FrameSurface* surface, const PixelRect* clip) {
  if (object == nullptr || surface == nullptr || (object->flags & kObjectNoBackground)) return;
  const BYTE* record = object->record;
  const bool whiteByDefault = object->tag == kTagAPPL || object->tag == MakeTag("SCRO");
  if (!whiteByDefault && GetAttr(record, 5) == nullptr) return;
  const DWORD colour = static_cast<DWORD>(GetAttrInt(record, 5, 0xFFFFFF));
  const LONG W = surface->frameRect.width;
  const LONG H = surface->frameRect.height;
  if (object->tag == kTagAPPL) {
    FillRectangle(surface, colour & 0x00FFFFFFu, PixelRect{0, 0, W << 8, H << 8}, clip);
    return;
  }
  switch (object->boundsKind) {
    case kBoundsRectangle: {
      const int64_t left = GetAttrInt(record, 0, 0);
      const int64_t top = GetAttrInt(record, 1, 0);
      const int64_t width = GetAttrInt(record, 9, 0);
      const int64_t height = GetAttrInt(record, 10, 0);
      if (width == 0 || height == 0) return;
      // Edges in 24.8 pixels: left and top rounded down, right and bottom up.
      const int64_t x0 = left * W >> 8;
      const int64_t y0 = top * H >> 8;
      const int64_t x1 = ((left + width) * W + 0xFFFF) >> 8;
      const int64_t y1 = ((top + height) * H + 0xFFFF) >> 8;
      FillRectangle(surface, colour,
                    PixelRect{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1 - x0),
                              static_cast<LONG>(y1 - y0)},
                    clip);
      return;
    }
    case kBoundsEllipse: FillEllipse(surface, colour, object->bounds, clip); return;
    case kBoundsPolygon: {
      PixelRect area = object->bounds;
      area.width += 1;
      area.height += 1;
      if (clip != nullptr && !IntersectRect(&area, area, *clip)) return;
      FillPolygonSpans(surface, colour, ShapePoints(object), &area);
      return;
    }
    default: return;
  }
}

void PaintBorder(Player*, ElementObject* object, FrameSurface* surface, const PixelRect* clip) {
  if (object == nullptr || surface == nullptr || object->boundsKind != kBoundsRectangle) return;
  const BYTE* border = GetAttr(object->record, 4);
  if (border == nullptr) return;
  const DWORD type = static_cast<DWORD>(GetRecordAttrInt(border, 0, kKindBorder, 0x100));
  const DWORD inner = static_cast<DWORD>(GetRecordAttrInt(border, 1, kKindBorder, 0xC0C0C0));
  const DWORD outer = static_cast<DWORD>(GetRecordAttrInt(border, 2, kKindBorder, 0x404040));
  const BYTE* widthValue = GetRecordAttr(border, 3, kKindBorder);
  const int width = widthValue != nullptr
                        ? static_cast<int>((int64_t{GetRecordAttrInt(border, 3, kKindBorder, 0)} *
                                                surface->frameRect.width + 0x8000) >> 16)
                        : 3;
  for (int side = kBorderTop; side <= kBorderLeft; ++side) {
    DrawBorder(object->bounds, surface, side, width, type, outer, inner, clip);
  }
}

HRESULT ElementShow(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags &= ~kObjectHidden;
  RunHook(object, player, 3);
  return S_OK;
}

HRESULT ElementHide(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags |= kObjectHidden;
  RunHook(object, player, 4);
  return S_OK;
}

HRESULT ElementInvert(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags ^= kObjectHidden;
  RunHook(object, player, 8);
  return S_OK;
}

HRESULT ElementEnable(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags &= ~kObjectDisabled;
  RunHook(object, player, 5);
  return S_OK;
}

HRESULT ElementDisable(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags |= kObjectDisabled;
  RunHook(object, player, 6);
  return S_OK;
}

HRESULT ElementSetTimer(ElementObject* object, Player* player, LONG interval, LONG repeat) {
  if (object == nullptr) return E_INVALIDARG;
  if ((object->flags & kObjectTimerRuns) || interval <= 0) return S_OK;
  if (repeat != 0) object->flags |= kObjectTimerRepeats;
  UINT_PTR id = 0;
  if (StartWindowTimer(player, static_cast<UINT>(interval), kElementTimerTag, nullptr, &id) != 0) return S_OK;
  object->timerId = id;
  object->flags |= kObjectTimerRuns;
  return S_OK;
}

HRESULT ElementRepaint(ElementObject* object, Player* player, LONG kind, LONG speed) {
  if (object == nullptr || player == nullptr || !player->surface) return E_INVALIDARG;
  PixelRect rect = player->surface->frameRect;
  if (object->boundsKind != kBoundsNone) {
    ComputeBounds(player, object, player->surface->frameRect.width, player->surface->frameRect.height);
    rect = object->bounds;
  }
  RedrawWithTransition(player, kind, RepaintSpeed(speed), rect);
  RunHook(object, player, 7);
  return S_OK;
}

HRESULT ElementEvent(ElementObject* object, Player* player, LONG event) {
  if (object == nullptr || player == nullptr) return E_INVALIDARG;
  if (event >= 0 && player->eventSink != nullptr) player->eventSink(player, object, static_cast<int>(event));
  return S_OK;
}

HRESULT ElementKillTimer(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  if (object->flags & kObjectTimerRuns) {
    if (player != nullptr && player->surface) KillTimer(player->surface->window, object->timerId);
    object->timerId = 0;
    object->flags &= ~kObjectTimerRuns;
  }
  return S_OK;
}

HRESULT ElementEnableBackground(ElementObject* object, Player*) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags &= ~kObjectNoBackground;
  return S_OK;
}

HRESULT ElementDisableBackground(ElementObject* object, Player*) {
  if (object == nullptr) return E_INVALIDARG;
  object->flags |= kObjectNoBackground;
  return S_OK;
}

LONG RepaintSpeed(LONG speed) { return speed < 1 || speed > 25 ? 5 : speed; }
