#include "programs/player/PageDisplay.h"

#include <cstring>

#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/ElementObject.h"
#include "programs/player/FramePalette.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/Transitions.h"

namespace {

int NotifyPresented(ElementObject* object, void* data) {
  auto* player = static_cast<Player*>(data);
  if (!(object->flags & (kObjectHidden | kObjectSkipsAfterPresent)) && object->classOps->afterPresent != nullptr) {
    object->classOps->afterPresent(object, player);
  }
  return 1;
}

void RefreshCursor(Player* player) {
  const HWND window = player->surface ? player->surface->window : nullptr;
  if (window != nullptr) SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), HTCLIENT);
}

// After drawing: present at once, start the transition, or leave it to
// the caller (kind −1).
void Reveal(Player* player, TransitionRecord* record, int kind, const PixelRect& rect) {
  if (kind == kTransitionPrepareOnly) return;
  if (kind != kAnimNone) {
    StartTransition(player, record);
    return;
  }
  PresentRect(player, &rect);
  if (!PresentsNothing(player->mode)) NotifyAllPresented(player);
}

}  // namespace

bool PresentsNothing(int mode) { return mode == kModeEditing || mode == kModeNoScripts || mode == kModeOffscreen; }

void NotifyAllPresented(Player* player) { VisitObjects(player, NotifyPresented, player, 7); }

int ShowCurrentPage(Player* player, int kind, LONG speed) {
  if (player == nullptr || player->appObject == nullptr || !player->surface) return 0;
  if (!player->targetPageName.empty()) {
    ULONGLONG offset = 0;
    DWORD length = 0;
    if (LookUpPage(player->presentation, player->targetPageName.c_str(), &offset, &length) == kPageNotFound) {
      RefreshCursor(player);
      return 0;
    }
  }
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  FrameSurface* surface = player->surface.get();
  StopAllTransitions(player, surface);
  EraseObject(player, player->appObject, nullptr);
  ObjectList* children = ChildrenOf(player->appObject);
  if (children != nullptr && player->currentPage != nullptr) {
    ElementObject* old = player->currentPage;
    player->currentPage = nullptr;
    DestroyObject(player, old, children);
  }
  LoadedPage page;
  if (children != nullptr && LoadPage(player->presentation, player->targetPageName.c_str(), &page) == 0) {
    const PageSource source{page.elementsAt, page.end, page.elements.get()};
    ElementObject* created = nullptr;
    BYTE* record = page.record.release();
    CreateObject(player, record, children, &source, &created);
    if (created == nullptr) BlockFree(record);
    player->currentPage = created;
    BuildPagePalette(player);
  }
  if (surface->bitsPerPixel <= 8) kind = kAnimNone;
  TransitionRecord record;
  if (!SetUpTransition(surface, &record, kind, speed, surface->frameRect)) kind = kAnimNone;
  DrawObject(player, player->appObject, nullptr);
  Reveal(player, &record, kind, surface->frameRect);
  RefreshCursor(player);
  return 1;
}

int RedrawWithTransition(Player* player, int kind, LONG speed, const PixelRect& rect) {
  if (player == nullptr || player->appObject == nullptr || !player->surface || rect.width <= 0 || rect.height <= 0)
    return 0;
  FrameSurface* surface = player->surface.get();
  EraseObject(player, player->appObject, &rect);
  TransitionRecord record;
  if (!SetUpTransition(surface, &record, kind, speed, rect)) kind = kAnimNone;
  DrawObject(player, player->appObject, &rect);
  Reveal(player, &record, kind, rect);
  return 1;
}

int RedrawAll(Player* player) {
  if (player == nullptr || player->appObject == nullptr || !player->surface) return 0;
  const PixelRect whole = player->surface->frameRect;
  EraseObject(player, player->appObject, &whole);
  DrawObject(player, player->appObject, &whole);
  PresentFrame(player);
  if (!PresentsNothing(player->mode)) NotifyAllPresented(player);
  return 1;
}

LONG_PTR GetPlayerSetting(Player* player, int number) {
  if (player == nullptr || !player->surface) return 0;
  FrameSurface* surface = player->surface.get();
  switch (number) {
    case kSettingLanguage: return surface->languageIndex;
    case kSettingTransition: return surface->optionValue;
    case kSettingFontSize: return surface->defaultFontSize;
    case kSettingFontFace: return reinterpret_cast<LONG_PTR>(surface->defaultFontFace);
    default: return 0;
  }
}

int SetPlayerSetting(Player* player, int number, LONG_PTR value) {
  if (player == nullptr || !player->surface) return 0;
  FrameSurface* surface = player->surface.get();
  switch (number) {
    case kSettingLanguage:
      if (value < 0 || value >= kLanguageCount) return 0;
      surface->languageIndex = static_cast<int>(value);
      return 1;
    case kSettingTransition: surface->optionValue = static_cast<LONG>(value); return 1;
    case kSettingOptions: {
      constexpr DWORD kOptionBytes = 20;
      BlockFree(surface->optionRecord);
      surface->optionRecord = nullptr;
      if (value != 0) {
        surface->optionRecord = BlockDuplicate(reinterpret_cast<const void*>(value), 0, kOptionBytes);
        if (surface->optionRecord == nullptr) return 0;
      }
      return 1;
    }
    case kSettingFontSize: surface->defaultFontSize = static_cast<int>(value); return 1;
    case kSettingFontFace: {
      const char* face = reinterpret_cast<const char*>(value);
      if (face == nullptr) return 0;
      std::strncpy(surface->defaultFontFace, face, sizeof surface->defaultFontFace - 1);
      surface->defaultFontFace[sizeof surface->defaultFontFace - 1] = '\0';
      return 1;
    }
    default: return 0;
  }
}

ElementObject* BuildPageObjects(Player* player, const PageHolder& holder, ObjectList* list) {
  if (player == nullptr || list == nullptr || holder.record == nullptr) return nullptr;
  if (ElementObject* existing = FindObject(*list, holder.record)) return existing;
  ElementObject* page = nullptr;
  CreateObject(player, holder.record, list, nullptr, &page);
  if (page == nullptr || page->tag != kTagSIDE || holder.elements == nullptr) return page;
  ObjectList* children = ChildrenOf(page);
  const DWORD count = CountElements(holder.elements);
  for (DWORD i = 0; children != nullptr && i < count; ++i) {
    CreateObject(player, holder.elements + ElementOffset(holder.elements, i), children, nullptr, nullptr);
  }
  return page;
}

void RenderOnce(Player* player) {
  if (player == nullptr || player->appObject == nullptr) return;
  DrawObject(player, player->appObject, nullptr);
  EraseObject(player, player->appObject, nullptr);
}
