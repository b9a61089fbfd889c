#include "programs/player/PresentationClasses.h"

#include <algorithm>
#include <cstring>

#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "programs/player/AnimationClock.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/Transitions.h"

namespace {

constexpr UINT kStyleMessage = 1131;
constexpr DWORD kOverlayPage = 0x3;  // page flags: overlay pages, never shown as a page

bool IsOverlay(const BYTE* pageRecord) {
  return pageRecord != nullptr && (GetAttrInt(pageRecord, 14, 0) & kOverlayPage) != 0;
}

bool PageShown(Player* player, const char* name) {
  for (ObjectList* list : {&player->backgroundList, &player->foregroundList, &player->pageBackgroundList,
                           &player->pageForegroundList}) {
    for (const auto& object : *list) {
      if (object && BlobText(GetAttr(object->record, 6)) == name) return true;
    }
  }
  return false;
}

// Adds the named page's object to an overlay list once over all lists;
// false when the page cannot be loaded.
bool AddOverlayPage(Player* player, const char* name, ObjectList* list) {
  if (name[0] == '\0' || PageShown(player, name)) return true;
  LoadedPage page;
  if (LoadPage(player->presentation, name, &page) != 0) return false;
  const PageSource source{page.elementsAt, page.end, page.elements.get()};
  CreateObject(player, page.record.release(), list, &source, nullptr);
  return true;
}

// Each zero-terminated name of a Blob of names.
template <typename Visit>
void ForEachName(const BYTE* value, Visit visit) {
  DWORD count = 0;
  const BYTE* bytes = CountedBytes(value, &count);
  if (bytes == nullptr) return;
  DWORD at = 0;
  while (at < count) {
    const BYTE* zero = static_cast<const BYTE*>(std::memchr(bytes + at, 0, count - at));
    const DWORD length = zero != nullptr ? static_cast<DWORD>(zero - (bytes + at)) : count - at;
    if (length > 0) visit(std::string(reinterpret_cast<const char*>(bytes + at), length));
    at += length + 1;
  }
}

// The position of `wanted` among a Blob's names (exact case); -1 when absent.
int NamePosition(const BYTE* names, const std::string& wanted) {
  int position = 0;
  bool found = false;
  ForEachName(names, [&](const std::string& name) {
    if (!found && name == wanted) found = true;
    else if (!found) ++position;
  });
  return found ? position : -1;
}

void AddOverlayPages(Player* player, const BYTE* record, int index, ObjectList* list) {
  ForEachName(GetAttr(record, index), [&](const std::string& name) { AddOverlayPage(player, name.c_str(), list); });
}

void RemoveOverlayPage(Player* player, const std::string& name, ObjectList* list) {
  for (auto& object : *list) {
    if (object && BlobText(GetAttr(object->record, 6)) == name) {
      EraseObject(player, object.get(), nullptr);
      DestroyObject(player, object.get(), list);
      return;
    }
  }
}

void RemoveOverlayPages(Player* player, const BYTE* record, int index, ObjectList* list) {
  ForEachName(GetAttr(record, index), [&](const std::string& name) { RemoveOverlayPage(player, name, list); });
}

void DestroyAll(Player* player, ObjectList* list) {
  while (!list->empty()) {
    ElementObject* object = list->back().get();
    EraseObject(player, object, nullptr);
    DestroyObject(player, object, list);
    // An object that could not be destroyed (no surface) is dropped.
    if (!list->empty() && list->back().get() == object) list->pop_back();
  }
}

void DrawList(Player* player, ObjectList& list, const PixelRect* clip) {
  for (auto& object : list) DrawObject(player, object.get(), clip);
}

void EraseList(Player* player, ObjectList& list, const PixelRect* clip) {
  for (auto& object : list) EraseObject(player, object.get(), clip);
}

// The directory entry's name, when its flags mark a normal page.
std::string StartPageName(const Player* player) {
  const BYTE* directory = player->pageDirectory();
  const std::string wanted = BlobText(GetAttr(player->rootRecord(), 14));
  std::string first;
  bool ended = false;
  bool wantedFound = false;
  const DWORD count = CountRecords(directory);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* entry = directory + RecordOffset(directory, i);
    const BYTE* name = GetRecordAttr(entry, 1, kKindPageEntry);
    if (!wanted.empty() && name != nullptr && BlobText(name) == wanted) wantedFound = true;
    if (ended || !first.empty()) continue;
    if (name == nullptr) {
      ended = true;
      continue;
    }
    if ((GetRecordAttrInt(entry, 4, kKindPageEntry, 0) & kOverlayPage) == 0) first = BlobText(name);
  }
  return wantedFound ? wanted : first;
}

int DirectoryIndex(const Player* player, const std::string& name) {
  const BYTE* directory = player->pageDirectory();
  const DWORD count = CountRecords(directory);
  for (DWORD i = 0; i < count; ++i) {
    if (BlobText(GetRecordAttr(directory + RecordOffset(directory, i), 1, kKindPageEntry)) == name)
      return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

ObjectList* ChildrenOf(ElementObject* object) {
  auto* children = object != nullptr ? dynamic_cast<ChildList*>(object->classData.get()) : nullptr;
  return children != nullptr ? &children->objects : nullptr;
}

HRESULT ApplConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource*) {
  object->classData = std::make_unique<ChildList>();
  const BYTE* directory = GetAttr(record, 16);
  const DWORD entries = CountRecords(directory);
  player->lastPageIndex = entries > 0 ? static_cast<int>(entries) - 1 : 0;
  if (GetAttr(record, 11) != nullptr && player->surface && player->surface->window != nullptr) {
    SendMessage(player->surface->window, kStyleMessage, 0, GetAttrInt(record, 11, 0));
  }
  if (const BYTE* font = GetAttr(record, 25); font != nullptr && player->surface) {
    const LONG size = GetRecordAttrInt(font, 0, kKindFont, 0);
    if (size > 0) player->surface->defaultFontSize = size;
    const std::string face = BlobText(GetRecordAttr(font, 1, kKindFont));
    if (!face.empty()) {
      std::strncpy(player->surface->defaultFontFace, face.c_str(), sizeof player->surface->defaultFontFace - 1);
    }
  }
  AddOverlayPages(player, record, 26, &player->foregroundList);
  AddOverlayPages(player, record, 27, &player->backgroundList);
  // The start language by its name in the language list (exact case).
  if (GetAttr(record, 29) != nullptr && GetAttr(record, 19) != nullptr) {
    const int position = NamePosition(GetAttr(record, 19), BlobText(GetAttr(record, 29)));
    if (position >= 0) SetPlayerSetting(player, kSettingLanguage, position);
  }
  player->currentPageIndex = 0;
  if (directory == nullptr) return S_OK;
  const std::string start = StartPageName(player);
  if (!start.empty()) {
    player->targetPageName = start;
    player->currentPageIndex = DirectoryIndex(player, start);
  }
  return S_OK;
}

HRESULT ApplDestroy(ElementObject* object, Player* player, BYTE*) {
  if (ObjectList* children = ChildrenOf(object)) DestroyAll(player, children);
  player->currentPage = nullptr;
  DestroyAll(player, &player->backgroundList);
  DestroyAll(player, &player->foregroundList);
  return S_OK;
}

HRESULT ApplDraw(ElementObject*, Player* player, BYTE*, FrameSurface*, const PixelRect* clip) {
  const bool overlay = player->currentPage != nullptr && IsOverlay(player->currentPage->record);
  if (!overlay) {
    DrawList(player, player->backgroundList, clip);
    DrawList(player, player->pageBackgroundList, clip);
  }
  if (player->currentPage != nullptr) DrawObject(player, player->currentPage, clip);
  if (overlay) return S_OK;
  DrawList(player, player->pageForegroundList, clip);
  DrawList(player, player->foregroundList, clip);
  return S_OK;
}

HRESULT ApplErase(ElementObject*, Player* player, const PixelRect* clip) {
  const bool overlay = player->currentPage != nullptr && IsOverlay(player->currentPage->record);
  if (!overlay) {
    EraseList(player, player->backgroundList, clip);
    EraseList(player, player->pageBackgroundList, clip);
  }
  if (player->currentPage != nullptr) EraseObject(player, player->currentPage, clip);
  if (overlay) return S_OK;
  EraseList(player, player->pageForegroundList, clip);
  EraseList(player, player->foregroundList, clip);
  return S_OK;
}

HRESULT SideConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource* source) {
  AddOverlayPages(player, record, 15, &player->pageForegroundList);
  AddOverlayPages(player, record, 16, &player->pageBackgroundList);
  auto children = std::make_unique<ChildList>();
  ObjectList* list = &children->objects;
  object->classData = std::move(children);
  // A page whose elements cannot all be read shows those that could.
  if (source != nullptr) {
    LoadPageElements(player, source, list);
    return S_OK;
  }
  const BYTE* elements = GetAttr(record, 12);
  const DWORD count = CountElements(elements);
  // Each element gets a block of its own, which it may grow and which
  // is freed with its object.
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* element = elements + ElementOffset(elements, i);
    BYTE* copy = BlockDuplicate(element, 0, RecordLength(element));
    if (copy == nullptr) continue;
    ElementObject* created = nullptr;
    CreateObject(player, copy, list, nullptr, &created);
    if (created == nullptr) BlockFree(copy);
  }
  return S_OK;
}

HRESULT SideDestroy(ElementObject* object, Player* player, BYTE* record) {
  RemoveOverlayPages(player, record, 15, &player->pageForegroundList);
  RemoveOverlayPages(player, record, 16, &player->pageBackgroundList);
  if (ObjectList* children = ChildrenOf(object)) {
    while (!children->empty()) {
      ElementObject* child = children->back().get();
      DestroyObject(player, child, children);
      if (!children->empty() && children->back().get() == child) children->pop_back();
    }
  }
  return S_OK;
}

HRESULT SideDraw(ElementObject* object, Player* player, BYTE*, FrameSurface*, const PixelRect* clip) {
  if (ObjectList* children = ChildrenOf(object)) DrawList(player, *children, clip);
  return S_OK;
}

HRESULT SideErase(ElementObject* object, Player* player, const PixelRect* clip) {
  if (ObjectList* children = ChildrenOf(object)) EraseList(player, *children, clip);
  return S_OK;
}

HRESULT ApplBeforeChange(ElementObject*, Player* player, DWORD changes0, DWORD) {
  if (changes0 & (1u << 27)) DestroyAll(player, &player->backgroundList);
  if (changes0 & (1u << 26)) DestroyAll(player, &player->foregroundList);
  return S_OK;
}

HRESULT ApplAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD) {
  if (changes0 & (1u << 26)) AddOverlayPages(player, object->record, 26, &player->foregroundList);
  if (changes0 & (1u << 27)) AddOverlayPages(player, object->record, 27, &player->backgroundList);
  return S_OK;
}

HRESULT SideBeforeChange(ElementObject*, Player* player, DWORD changes0, DWORD) {
  if (changes0 & ((1u << 15) | (1u << 16))) {
    DestroyAll(player, &player->pageBackgroundList);
    DestroyAll(player, &player->pageForegroundList);
  }
  return S_OK;
}

HRESULT SideAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD) {
  if (changes0 & (1u << 15)) AddOverlayPages(player, object->record, 15, &player->pageForegroundList);
  if (changes0 & (1u << 16)) AddOverlayPages(player, object->record, 16, &player->pageBackgroundList);
  return S_OK;
}

std::string CurrentLanguageName(Player* player) {
  if (player == nullptr || !player->surface) return {};
  const LONG_PTR wanted = GetPlayerSetting(player, kSettingLanguage);
  std::string found;
  LONG_PTR position = 0;
  ForEachName(GetAttr(player->rootRecord(), 19), [&](const std::string& name) {
    if (position++ == wanted) found = name;
  });
  return found;
}

HRESULT SetLanguageByName(Player* player, const char* name) {
  if (player == nullptr || name == nullptr) return kUnknownLanguage;
  const int position = NamePosition(GetAttr(player->rootRecord(), 19), name);
  if (position < 0 || !SetPlayerSetting(player, kSettingLanguage, position)) return kUnknownLanguage;
  if (!PresentsNothing(player->mode)) RedrawAll(player);
  return S_OK;
}

HRESULT AddGlobalOverlayPage(Player* player, const char* name, bool foreground) {
  if (player == nullptr || name == nullptr || name[0] == '\0') return E_INVALIDARG;
  if (!AddOverlayPage(player, name, foreground ? &player->foregroundList : &player->backgroundList)) return E_FAIL;
  if (!PresentsNothing(player->mode)) RedrawAll(player);
  return S_OK;
}

HRESULT RemoveGlobalOverlayPage(Player* player, const char* name, bool foreground) {
  if (player == nullptr || name == nullptr || name[0] == '\0') return E_INVALIDARG;
  RemoveOverlayPage(player, name, foreground ? &player->foregroundList : &player->backgroundList);
  if (!PresentsNothing(player->mode)) RedrawAll(player);
  return S_OK;
}

int GetPresentationName(Player* player, char* buffer, DWORD size) {
  if (player == nullptr || player->mode == kModeEditing || player->mode == kModeOffscreen) return 0;
  if (GetAttr(player->rootRecord(), 6) == nullptr) return 0;
  const std::string name = BlobText(GetAttr(player->rootRecord(), 6));
  if (buffer == nullptr) return static_cast<int>(name.size() + 1);
  if (size == 0) return 0;
  const size_t count = std::min<size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), count);
  buffer[count] = '\0';
  return 1;
}

HRESULT ApplProperties(ElementObject*, PropertyTable* table) {
  // `language` needs the player, which a property's reader is not given:
  // scripts reach it through CurrentLanguageName and SetLanguageByName.
  static const ObjectProperty kProperties[] = {
      {"count",
       [](const ElementObject* o) -> LONG {
         const BYTE* directory = GetAttr(o->record, 16);
         const DWORD count = CountRecords(directory);
         return directory != nullptr && count > 0 ? static_cast<LONG>(count) : 1;
       },
       [](ElementObject*, Player*, LONG) { return kPropertyReadOnly; }},
      {"style", [](const ElementObject*) -> LONG { return 0; },
       [](ElementObject*, Player* p, LONG v) {
         if (p != nullptr && p->surface && p->surface->window != nullptr)
           SendMessage(p->surface->window, kStyleMessage, 0, v);
         return S_OK;
       }},
  };
  if (table != nullptr) *table = PropertyTable{kProperties, static_cast<int>(std::size(kProperties))};
  return S_OK;
}

HRESULT SideProperties(ElementObject*, PropertyTable* table) {
  static const ObjectProperty kProperties[] = {
      {"count",
       [](const ElementObject* o) -> LONG {
         ObjectList* children = ChildrenOf(const_cast<ElementObject*>(o));
         return children != nullptr ? static_cast<LONG>(children->size()) : 0;
       },
       [](ElementObject*, Player*, LONG) { return kPropertyReadOnly; }},
  };
  if (table != nullptr) *table = PropertyTable{kProperties, static_cast<int>(std::size(kProperties))};
  return S_OK;
}

DWORD LoadPageElements(Player* player, const PageSource* source, ObjectList* list) {
  if (player == nullptr || source == nullptr || list == nullptr) return kPageUnreadable;
  LoadedPage page;
  page.elementsAt = source->elementsAt;
  page.end = source->end;
  if (source->elements != nullptr) {
    DWORD count = 0;
    std::memcpy(&count, source->elements, 4);
    page.elements.reset(BlockDuplicate(source->elements, 0, count + 4));
    if (!page.elements) return kPageUnreadable;
  }
  std::vector<BlockPtr> elements;
  const DWORD code = LoadPageElements(player->presentation, page, &elements);
  for (BlockPtr& element : elements) {
    ElementObject* created = nullptr;
    BYTE* record = element.release();
    CreateObject(player, record, list, nullptr, &created);
    if (created == nullptr) BlockFree(record);
  }
  return code;
}

HRESULT StartPresentation(Player* player, const char* pageName) {
  if (player == nullptr) return E_INVALIDARG;
  BYTE* root = player->presentation.root.get();
  if (root == nullptr) return E_FAIL;
  if (!PresentsNothing(player->mode)) StartClock(player);
  CreateObject(player, root, &player->appObjectList, nullptr, &player->appObject);
  if (player->appObject == nullptr || !(player->appObject->flags & kObjectConstructed)) return E_FAIL;
  if (pageName != nullptr) {
    SetTargetPage(player, pageName);
    player->currentPageIndex = DirectoryIndex(player, pageName);
  }
  if (PresentsNothing(player->mode)) return S_OK;
  if (!player->targetPageName.empty()) ShowCurrentPage(player, 0, 0);
  else RedrawAll(player);
  return S_OK;
}

void StopPresentation(Player* player) {
  if (player == nullptr || player->appObject == nullptr) return;
  if (player->surface) StopAllTransitions(player, player->surface.get());
  EraseObject(player, player->appObject, nullptr);
  DestroyObject(player, player->appObject, &player->appObjectList);
  player->appObject = nullptr;
  player->currentPage = nullptr;
}

void ClosePlayer(Player* player) {
  if (player == nullptr) return;
  StopPresentation(player);
  StopClock(player);
  DestroyPlayer(player);
}

BOOL GetDesignSize(Player* player, DesignSize* size) {
  if (player == nullptr || size == nullptr) return FALSE;
  const BYTE* root = player->rootRecord();
  size->width = GetAttrInt(root, 9, 640);
  size->height = GetAttrInt(root, 10, 480);
  size->style = GetAttrInt(root, 11, 0);
  size->windowValue = GetAttrInt(root, 20, -1);
  return TRUE;
}

std::string ResolveFileName(const Player* player, const char* name) {
  if (name == nullptr) return {};
  std::string text = name;
  if (text.rfind("\\\\", 0) == 0 || text.find(':') != std::string::npos) return text;
  if (!text.empty() && text[0] == '/') return platform::ToDrivePath(text);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::string folder = player != nullptr ? player->sourcePath : std::string();
  const size_t cut = folder.find_last_of('\\');
  folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
  return folder + text;
}

DWORD LoadReferencedFile(Player* player, const char* name, std::vector<BYTE>* bytes) {
  if (bytes == nullptr) return kLinkedFileUnreadable;
  bytes->clear();
  const std::string path = ResolveFileName(player, name);
  if (path.empty()) return kLinkedFileUnreadable;
  BYTE* block = nullptr;
  DWORD size = 0;
  if (ReadWholeFile(path.c_str(), &block, &size) != 0) return kLinkedFileUnreadable;
  bytes->assign(block, block + size);
  BlockFree(block);
  return 0;
}
