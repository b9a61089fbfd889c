#pragma once
// Drops arriving from the desktop. The display turns what another program
// drags over a window into a data object (files as drive-form paths, text as
// UTF-8) and runs the window's registered drop target through it; the
// headless display has no other programs, so tests inject drops here.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Ole.h"
#include "platform/user/ClipboardBackend.h"

namespace lumira::com {

// What every data object of the layer shares: it answers IUnknown and
// IDataObject and goes with its last reference (one at birth).
class CDataObjectBase : public IDataObject {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return ++m_references; }
  ULONG Release() override;

 protected:
  virtual ~CDataObjectBase() = default;

 private:
  std::atomic<ULONG> m_references{1};
};

// A data object offering `files` as a file list (CF_HDROP) when there are
// any, and `text` as CF_TEXT (UTF-8) and CF_UNICODETEXT when it is not
// empty: what a drop from the desktop brings. One reference for the caller.
IDataObject* MakeDropDataObject(const std::vector<std::string>& files, const std::string& text);

// A data object offering these blocks by format, as a data source
// caches them. One reference for the caller.
IDataObject* MakeBlockDataObject(std::vector<user::ClipboardBlock> blocks);

// The same from what the desktop drops: file URIs (other schemes are left
// out) turned into drive-form paths at this border, and UTF-8 text.
IDataObject* MakeDesktopDropDataObject(const std::vector<std::string>& fileUris, const std::string& text);

// The drop target registered for `window` or its nearest ancestor; null
// when none is. With one reference for the caller.
IDropTarget* FindDropTarget(HWND window);

// Runs a whole drag over `window` and a drop at `screen`: DragEnter,
// DragOver, then Drop when the target accepted, else DragLeave. The effect
// the target finally reported; DROPEFFECT_NONE when no target is registered.
DWORD InjectDrop(HWND window, IDataObject* data, POINT screen, DWORD keyState, DWORD allowed);

// True when another program's window is on top at `screen`, over any
// window of the program's that lies beneath: rows let go there leave the
// program (a drag that ends as a drop on a list beneath would put files
// where the user did not drop them). False without a desktop of windows.
bool OtherProgramAt(POINT screen);

}  // namespace lumira::com
