/*
 * Keeps the registered drop targets, builds data objects for drops and starts drags that leave the
 * program. Registration fills a map from window to target behind one mutex; FindDropTarget
 * searches it from a window up through its parents, and InjectDrop plays a whole drop on the
 * target found. Outgoing drags need the desktop link, which is opened on first use and then
 * shared. The data objects made here hold bytes by format and copy them into a new global block
 * for each request.
 */
#include "platform/com/DragDrop.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/Utf8.h"
#include "platform/com/XdndLink.h"
#include "platform/com/XdndSource.h"
#include "platform/com/XdndTarget.h"
#include "platform/display/Display.h"
#include "platform/files/FileUri.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"

// These values are the standard COM identifiers; QueryInterface compares against them, so they
// must stay exact.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

struct Registry {
  std::mutex mutex;
  // The reference is added by RegisterDragDrop and given back by RevokeDragDrop.
  std::map<HWND, IDropTarget*> targets;  // one reference each
};
Registry& TheRegistry() {
  static Registry* registry = new Registry();  // lives as long as the windows that use it
  return *registry;
}

// The program's link to the desktop's drag and drop, made on the GUI thread
// when the first drop target is registered on an X11 display; it lives as
// long as the process, like the connection the display keeps.
struct Desktop {
  // Remembers a failed attempt too, so the link is not opened anew at each call.
  bool tried = false;
  std::unique_ptr<lumira::com::XdndLink> link;
  std::shared_ptr<lumira::com::XdndTarget> target;
};

// Null when there is no X11 display or the link could not be opened. The display test comes before
// `tried` is set, so a call made too early does not use up the one attempt.
lumira::com::XdndLink* DesktopLink() {
  if (!lumira::display::ShowsWindowsOnX11()) return nullptr;
  static Desktop* desktop = new Desktop();
  if (!desktop->tried) {
    desktop->tried = true;
    desktop->link = lumira::com::XdndLink::Open(nullptr);
    if (desktop->link) {
      // The target is built on a reference to the link, so the link must exist first and outlast
      // it.
      desktop->target = std::make_shared<lumira::com::XdndTarget>(*desktop->link);
      // Joins the queue of the calling thread, so the first successful call decides which thread
      // serves incoming drags.
      platform::MessageQueue::ForCurrentThread()->AddSource(desktop->target);
    }
  }
  if (!desktop->link) return nullptr;
  // A display started again (or a window made before) learns the proxy now.
  if (lumira::display::XdndProxy() != desktop->link->OwnWindow())
    lumira::display::SetXdndProxy(desktop->link->OwnWindow());
  return desktop->link.get();
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  // At least one byte is requested, so empty content still gets a real block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  if (!block) return nullptr;
  if (BYTE* p = static_cast<BYTE*>(GlobalLock(block))) {
    std::copy(bytes.begin(), bytes.end(), p);
    GlobalUnlock(block);
  }
  return block;
}

// Blocks by format, each handed out as a copy.
class CBlockDataObject final : public lumira::com::CDataObjectBase {
 public:
  // Find returns the first match, so a later block of the same format would stay hidden behind it.
  void Add(UINT format, std::vector<BYTE> bytes) { m_blocks.emplace_back(format, std::move(bytes)); }

  HRESULT QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return Find(format->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    const HRESULT available = QueryGetData(format);
    if (available != S_OK) return available;
    // Find cannot return null here, because QueryGetData has just found the same format.
    HGLOBAL block = BlockOf(*Find(format->cfFormat));
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }

 private:
  ~CBlockDataObject() override = default;
  const std::vector<BYTE>* Find(UINT format) const {
    for (const auto& [f, bytes] : m_blocks)
      if (f == format) return &bytes;
    return nullptr;
  }
  std::vector<std::pair<UINT, std::vector<BYTE>>> m_blocks;
};

}  // namespace

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (!medium) return;
  // A medium with an owner object is only released through it; freeing the block as well would
  // free it twice. The reset that follows leaves a repeated call nothing to do.
  if (medium->pUnkForRelease) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal) {
    GlobalFree(medium->hGlobal);
  }
  *medium = STGMEDIUM{};
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  if (!window || !IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A second registration is refused, not swapped in; the window must be revoked first.
    if (registry.targets.count(window)) return DRAGDROP_E_ALREADYREGISTERED;
    target->AddRef();
    registry.targets[window] = target;
  }
  DesktopLink();  // other programs' drags reach the window from now on
  return S_OK;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect) {
  if (!data || !source || !effect) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  // The effect is already cleared at this point, so a caller that ignores the error still reads
  // that nothing was dropped.
  lumira::com::XdndLink* link = DesktopLink();
  if (!link) return E_UNEXPECTED;
  return lumira::com::XdndSource(*link).Run(data, source, okEffects, effect);
}

bool lumira::com::OtherProgramAt(POINT screen) {
  lumira::com::XdndLink* link = DesktopLink();
  // Without a link the answer is false.
  return link && link->OtherProgramAt(screen.x, screen.y);
}

// Gives back the reference taken at registration. A drop in progress holds another one from
// FindDropTarget, so the target survives until that ends.
HRESULT RevokeDragDrop(HWND window) {
  IDropTarget* target = nullptr;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.targets.find(window);
    if (it == registry.targets.end()) return DRAGDROP_E_NOTREGISTERED;
    target = it->second;
    registry.targets.erase(it);
  }
  target->Release();  // may delete the target: outside the lock
  return S_OK;
}

namespace lumira::com {

HRESULT CDataObjectBase::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_INVALIDARG;
  if (iid == IID_IUnknown || iid == IID_IDataObject) {
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CDataObjectBase::Release() {
  // Kept in a local because the member is gone after `delete this`.
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

// Offers a format only for content that is present. Text goes in twice: its UTF-8 bytes with one
// zero as CF_TEXT, and UTF-16 as CF_UNICODETEXT. The caller receives the new object and has to
// release it.
IDataObject* MakeDropDataObject(const std::vector<std::string>& files, const std::string& text) {
  auto* data = new CBlockDataObject();
  if (!files.empty()) data->Add(CF_HDROP, user::MakeDropFilesBlock(files, POINT{0, 0}, false));
  if (!text.empty()) {
    std::vector<BYTE> narrow(text.begin(), text.end());
    narrow.push_back(0);
    data->Add(CF_TEXT, std::move(narrow));
    std::vector<BYTE> wide;
    for (char16_t c : utf8::ToUtf16(text.c_str(), text.size())) {
      // Low byte first, the order Windows text uses: U+20AC becomes AC 20.
      wide.push_back(static_cast<BYTE>(c & 0xFF));
      wide.push_back(static_cast<BYTE>(c >> 8));
    }
    // Two zero bytes make one 16-bit terminator.
    wide.insert(wide.end(), 2, 0);
    data->Add(CF_UNICODETEXT, std::move(wide));
  }
  return data;
}

IDataObject* MakeBlockDataObject(std::vector<user::ClipboardBlock> blocks) {
  auto* data = new CBlockDataObject();
  for (auto& [format, bytes] : blocks) data->Add(format, std::move(bytes));
  return data;
}

IDataObject* MakeDesktopDropDataObject(const std::vector<std::string>& fileUris, const std::string& text) {
  std::vector<std::string> files;
  for (const std::string& uri : fileUris) {
    std::string linuxPath;
    // URIs that do not convert to a path are left out. If none converts and the text is empty, the
    // object offers no format at all.
    if (platform::FileUriToPath(uri, linuxPath)) files.push_back(platform::ToDrivePath(linuxPath));
  }
  return MakeDropDataObject(files, text);
}

// The nearest registered window wins, starting with `window` itself. The caller must release the
// target returned.
IDropTarget* FindDropTarget(HWND window) {
  Registry& registry = TheRegistry();
  for (HWND w = window; w; w = GetParent(w)) {
    // Taken anew at each step, so GetParent runs without the lock held.
    std::lock_guard lock(registry.mutex);
    auto it = registry.targets.find(w);
    if (it != registry.targets.end()) {
      // Done under the lock, or a revoke on another thread could release the last reference before
      // the caller has its own.
      it->second->AddRef();
      return it->second;
    }
  }
  return nullptr;
}

// Plays the calls of a real drag in order: DragEnter, DragOver, then either Drop or DragLeave. The
// result is the effect taken, limited to `allowed`.
DWORD InjectDrop(HWND window, IDataObject* data, POINT screen, DWORD keyState, DWORD allowed) {
  IDropTarget* target = FindDropTarget(window);
  if (!target) return DROPEFFECT_NONE;
  const POINTL point{screen.x, screen.y};
  DWORD effect = allowed;
  HRESULT result = target->DragEnter(data, keyState, point, &effect);
  if (result >= 0) {
    // Each call overwrites `effect` with its answer, so it is set back to the full offer before
    // the next one.
    effect = allowed;
    result = target->DragOver(keyState, point, &effect);
  }
  // An answer outside the offer counts as refusal: with only copy (1) allowed, a target that
  // answers move (2) gives 2 & 1 = 0 and gets DragLeave.
  if (result >= 0 && (effect & allowed) != DROPEFFECT_NONE) {
    effect = allowed;
    target->Drop(data, keyState, point, &effect);
  } else {
    target->DragLeave();
    effect = DROPEFFECT_NONE;
  }
  // Held until now because a target may revoke its own window during these calls.
  target->Release();
  return effect & allowed;
}

}  // namespace lumira::com
