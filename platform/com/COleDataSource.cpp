#include "platform/com/COleDataSource.h"

#include <atomic>

#include "platform/com/DragDrop.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"

namespace {

// The class library's standard drop source: the buttons held when the drag
// starts carry it; letting them go drops, Escape gives up.
class CStandardDropSource final : public IDropSource {
 public:
  explicit CStandardDropSource(DWORD buttons) : m_buttons(buttons) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
      *object = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the caller's stack for the one drag.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & m_buttons) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  DWORD m_buttons;
};

}  // namespace

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description) {
  (void)description;  // every block is content, index -1, global memory
  for (auto& [f, cached] : m_cache) {
    if (f != format) continue;
    if (cached != block) GlobalFree(cached);
    cached = block;
    return;
  }
  m_cache.emplace_back(format, block);
}

void COleDataSource::Empty() {
  for (auto& [format, block] : m_cache) GlobalFree(block);
  m_cache.clear();
}

HGLOBAL COleDataSource::GetCachedData(CLIPFORMAT format) const {
  for (const auto& [f, block] : m_cache)
    if (f == format) return block;
  return nullptr;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT startRect) {
  (void)startRect;
  std::vector<lumira::user::ClipboardBlock> blocks;
  for (const auto& [format, block] : m_cache) {
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (!bytes) continue;
    blocks.emplace_back(format, std::vector<BYTE>(bytes, bytes + GlobalSize(block)));
    GlobalUnlock(block);
  }
  IDataObject* data = lumira::com::MakeBlockDataObject(std::move(blocks));
  DWORD buttons = 0;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) buttons |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) < 0) buttons |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) buttons |= MK_MBUTTON;
  CStandardDropSource source(buttons ? buttons : MK_LBUTTON);
  DWORD effect = DROPEFFECT_NONE;
  ::DoDragDrop(data, &source, effects, &effect);
  data->Release();
  return effect;
}
