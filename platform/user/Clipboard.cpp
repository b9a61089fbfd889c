// The clipboard of the process: blocks of global memory by format, the
// standard formats and the private ones that RegisterClipboardFormat
// numbers. One thread at a time has it open; the clipboard owns what is set
// on it and frees it when it is emptied or replaced. With a desktop back end,
// what is set is offered to other programs when the clipboard is closed, and
// while another program holds the clipboard its content is read on request.

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/ThreadObject.h"
#include "platform/kernel/Threads.h"
#include "platform/user/ClipboardBackend.h"
#include "platform/user/User.h"

namespace {

struct Clipboard {
  std::mutex mutex;
  DWORD openThread = 0;  // 0: closed
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  std::vector<std::pair<UINT, HANDLE>> data;  // in the order they were set
  std::map<std::string, UINT> formatsByName;  // by upper-case name
  std::map<UINT, std::string> namesByFormat;
  UINT nextFormat = 0xC000;
  std::shared_ptr<lumira::user::ClipboardBackend> backend;
  bool changed = false;  // emptied or set since it was opened
  bool foreign = false;  // another program's content, read on request
  std::vector<UINT> foreignFormats;
};
Clipboard& TheClipboard() {
  static Clipboard* clipboard = new Clipboard();  // lives as long as the threads that use it
  return *clipboard;
}

std::string ClipboardUpper(const char* text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// With the lock held: whether the calling thread has the clipboard open.
bool OpenHere(const Clipboard& clipboard) {
  if (clipboard.openThread == GetCurrentThreadId()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

void FreeData(HANDLE data) {
  if (data) GlobalFree(data);
}

std::shared_ptr<lumira::user::ClipboardBackend> BackendOf(Clipboard& clipboard) {
  std::lock_guard lock(clipboard.mutex);
  return clipboard.backend;
}

// Whether another program holds the desktop's clipboard, asked without the
// lock held (the back end may wait for the other program).
bool AskForeign(Clipboard& clipboard, std::vector<UINT>& formats) {
  auto backend = BackendOf(clipboard);
  return backend && backend->ForeignFormats(formats);
}

std::vector<BYTE> CopyOf(HANDLE data) {
  std::vector<BYTE> bytes;
  if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(data))) {
    bytes.assign(p, p + GlobalSize(data));
    GlobalUnlock(data);
  }
  return bytes;
}

HANDLE BlockOf(const std::vector<BYTE>& bytes) {
  HANDLE block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  if (!block) return nullptr;
  if (BYTE* p = static_cast<BYTE*>(GlobalLock(block))) {
    std::copy(bytes.begin(), bytes.end(), p);
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

namespace lumira::user {

void SetClipboardBackend(std::shared_ptr<ClipboardBackend> backend) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  clipboard.backend = std::move(backend);
  clipboard.foreign = false;
  clipboard.foreignFormats.clear();
}

UINT FindClipboardFormat(const char* name) {
  if (!name || !*name) return 0;
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  auto it = clipboard.formatsByName.find(ClipboardUpper(name));
  return it == clipboard.formatsByName.end() ? 0 : it->second;
}

}  // namespace lumira::user

UINT RegisterClipboardFormat(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  const std::string key = ClipboardUpper(name);
  auto it = clipboard.formatsByName.find(key);
  if (it != clipboard.formatsByName.end()) return it->second;
  if (clipboard.nextFormat == 0) {  // the range 0xC000..0xFFFF is used up
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  const UINT format = clipboard.nextFormat;
  clipboard.nextFormat = format == 0xFFFF ? 0 : format + 1;
  clipboard.formatsByName[key] = format;
  clipboard.namesByFormat[format] = name;
  return format;
}

int GetClipboardFormatName(UINT format, LPSTR name, int size) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  auto it = clipboard.namesByFormat.find(format);
  if (it == clipboard.namesByFormat.end() || !name || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int copied = std::min(static_cast<int>(it->second.size()), size - 1);
  std::copy_n(it->second.data(), copied, name);
  name[copied] = '\0';
  return copied;
}

BOOL OpenClipboard(HWND window) {
  // The opener's record tells the others whether it still lives.
  const DWORD opener = platform::ThreadObject::Current()->Id();
  Clipboard& clipboard = TheClipboard();
  std::vector<UINT> foreignFormats;
  const bool foreign = AskForeign(clipboard, foreignFormats);
  std::vector<std::pair<UINT, HANDLE>> stale;
  {
    std::lock_guard lock(clipboard.mutex);
    // A thread that ended with the clipboard open leaves it to the others.
    if (clipboard.openThread && clipboard.openThread != opener && platform::ThreadObject::Find(clipboard.openThread)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    clipboard.openThread = opener;
    clipboard.openWindow = window;
    clipboard.changed = false;
    if (foreign) {
      // Another program took the clipboard: what the process held is gone.
      stale.swap(clipboard.data);
      clipboard.owner = nullptr;
      clipboard.foreignFormats = std::move(foreignFormats);
    }
    clipboard.foreign = foreign;
  }
  for (auto& [format, data] : stale) FreeData(data);
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& clipboard = TheClipboard();
  std::shared_ptr<lumira::user::ClipboardBackend> publishTo;
  std::vector<lumira::user::ClipboardBlock> blocks;
  {
    std::lock_guard lock(clipboard.mutex);
    if (!OpenHere(clipboard)) return FALSE;
    clipboard.openThread = 0;
    clipboard.openWindow = nullptr;
    if (clipboard.changed && clipboard.backend) {
      publishTo = clipboard.backend;
      for (const auto& [format, data] : clipboard.data) blocks.emplace_back(format, CopyOf(data));
    }
    clipboard.changed = false;
  }
  if (publishTo) publishTo->Publish(std::move(blocks));
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& clipboard = TheClipboard();
  HWND previous = nullptr;
  HWND owner = nullptr;
  std::vector<std::pair<UINT, HANDLE>> freed;
  {
    std::lock_guard lock(clipboard.mutex);
    if (!OpenHere(clipboard)) return FALSE;
    previous = clipboard.owner;
    owner = clipboard.owner = clipboard.openWindow;
    freed.swap(clipboard.data);
    clipboard.changed = true;
    clipboard.foreign = false;
    clipboard.foreignFormats.clear();
  }
  if (previous && previous != owner && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
  for (auto& [format, data] : freed) FreeData(data);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  // Rendering on request (a null block) is not offered: every block is set whole.
  if (!format || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Clipboard& clipboard = TheClipboard();
  HANDLE replaced = nullptr;
  {
    std::lock_guard lock(clipboard.mutex);
    if (!OpenHere(clipboard)) return nullptr;
    clipboard.changed = true;
    auto it = std::find_if(clipboard.data.begin(), clipboard.data.end(),
                           [format](const auto& entry) { return entry.first == format; });
    if (it != clipboard.data.end()) {
      if (it->second != data) replaced = it->second;
      it->second = data;
    } else {
      clipboard.data.emplace_back(format, data);
    }
  }
  FreeData(replaced);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& clipboard = TheClipboard();
  std::shared_ptr<lumira::user::ClipboardBackend> backend;
  {
    std::lock_guard lock(clipboard.mutex);
    if (!OpenHere(clipboard)) return nullptr;
    for (const auto& [f, data] : clipboard.data)
      if (f == format) return data;
    const auto& offered = clipboard.foreignFormats;
    if (!clipboard.foreign || std::find(offered.begin(), offered.end(), format) == offered.end()) {
      SetLastError(ERROR_NOT_FOUND);
      return nullptr;
    }
    backend = clipboard.backend;
  }
  // Another program's content, fetched once per opening and kept with the
  // clipboard's blocks so that the handle stays valid like a local one.
  std::vector<BYTE> bytes;
  HANDLE block = backend && backend->Fetch(format, bytes) ? BlockOf(bytes) : nullptr;
  if (!block) {
    SetLastError(ERROR_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard lock(clipboard.mutex);
  if (!OpenHere(clipboard) || !clipboard.foreign) {
    FreeData(block);
    return nullptr;
  }
  clipboard.data.emplace_back(format, block);
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& clipboard = TheClipboard();
  std::vector<UINT> foreign;
  if (AskForeign(clipboard, foreign)) return std::find(foreign.begin(), foreign.end(), format) != foreign.end();
  std::lock_guard lock(clipboard.mutex);
  return std::any_of(clipboard.data.begin(), clipboard.data.end(),
                     [format](const auto& entry) { return entry.first == format; });
}

int CountClipboardFormats() {
  Clipboard& clipboard = TheClipboard();
  std::vector<UINT> foreign;
  if (AskForeign(clipboard, foreign)) return static_cast<int>(foreign.size());
  std::lock_guard lock(clipboard.mutex);
  return static_cast<int>(clipboard.data.size());
}

UINT EnumClipboardFormats(UINT format) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  if (!OpenHere(clipboard)) return 0;
  SetLastError(NO_ERROR);
  std::vector<UINT> formats;
  if (clipboard.foreign) {
    formats = clipboard.foreignFormats;
  } else {
    for (const auto& entry : clipboard.data) formats.push_back(entry.first);
  }
  auto it = formats.begin();
  if (format) {
    it = std::find(formats.begin(), formats.end(), format);
    if (it != formats.end()) ++it;
  }
  return it == formats.end() ? 0 : *it;
}

HWND GetClipboardOwner() {
  Clipboard& clipboard = TheClipboard();
  HWND owner = nullptr;
  {
    std::lock_guard lock(clipboard.mutex);
    owner = clipboard.owner;
  }
  return owner && IsWindow(owner) ? owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  return clipboard.openWindow;
}
