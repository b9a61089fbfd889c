#include "plugins/RVWIA/CRVWIA.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <new>

#include "plugins/RVWIA/CRVWIAHandlerList.h"
#include "platform/devices/MediaHandlers.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/user/User.h"

namespace rvwia {

namespace {

constexpr size_t kLongestId = 1023;
constexpr size_t kLongestItemName = 255;
constexpr size_t kLongestPath = 259;
// A transfer reads a camera's file in parts of this size, telling its
// progress after each; no file larger than the bound is taken.
constexpr size_t kTransferPart = size_t{1} << 20;
constexpr size_t kLargestTransfer = size_t{4} << 30;

bool Bounded(const char* text, size_t longest, std::string& out) {
  if (!text) return false;
  const size_t length = strnlen(text, longest + 1);
  if (length > longest) return false;
  out.assign(text, length);
  return true;
}

// A device's name and id into the record; a text that does not fit fails
// the whole record rather than being cut.
BOOL FillRecord(const std::string& model, const std::string& port, TRVWIADeviceInfo* info) {
  info->type = RVWIA_TYPE_CAMERA;
  const std::string id = MakeDeviceId(model, port);
  if (model.size() >= sizeof info->name || id.size() >= sizeof info->id) return FALSE;
  std::memcpy(info->name, model.c_str(), model.size() + 1);
  std::memcpy(info->id, id.c_str(), id.size() + 1);
  info->picturesTaken = -1;
  info->picturesRemaining = -1;
  return TRUE;
}

}  // namespace

bool ParseDeviceId(const std::string& id, std::string& model, std::string& port) {
  constexpr std::string_view kPrefix = "gphoto2:";
  if (id.rfind(kPrefix, 0) != 0) return false;
  const size_t at = id.rfind('@');
  if (at == std::string::npos || at < kPrefix.size() + 1 || at + 1 >= id.size()) return false;
  model = id.substr(kPrefix.size(), at - kPrefix.size());
  port = id.substr(at + 1);
  return true;
}

std::string MakeDeviceId(const std::string& model, const std::string& port) { return "gphoto2:" + model + "@" + port; }

void SplitItemPath(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = "/";
    name = path;
    return;
  }
  folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  name = path.substr(slash + 1);
}

std::string JoinItemPath(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

CRVWIA::CRVWIA(DeviceLister lister, bool watchUsb) : m_lister(lister), m_watchUsb(watchUsb) {}

CRVWIA::~CRVWIA() {
  if (m_references.load() != 0) OutputDebugString("Someone DELETES CRVWIA-Object with NONZERO reference counter!!!!\n");
}

void CRVWIA::Shutdown() {
  m_usb.Stop();
  SetNotifyWindow(nullptr, 0);
  m_sink = nullptr;
}

int CRVWIA::CheckDevices() {
  if (!m_lister) return 0;
  std::lock_guard<std::mutex> guard(m_checkLock);
  std::vector<platform::GphotoPort> now = m_lister();
  const auto contains = [](const std::vector<platform::GphotoPort>& list, const platform::GphotoPort& port) {
    return std::any_of(list.begin(), list.end(), [&](const platform::GphotoPort& one) {
      return one.model == port.model && one.port == port.port;
    });
  };
  int raised = 0;
  if (m_checked) {
    ULONG eventType = 0;
    for (const platform::GphotoPort& port : now) {
      if (contains(m_attached, port)) continue;
      const std::string id = MakeDeviceId(port.model, port.port);
      ImageEventCallback(&RVWIA_EVENT_DEVICE_CONNECTED, "Device connected", id.c_str(), port.model.c_str(),
                         RVWIA_TYPE_CAMERA, nullptr, &eventType, 0);
      ++raised;
    }
    for (const platform::GphotoPort& port : m_attached) {
      if (contains(now, port)) continue;
      const std::string id = MakeDeviceId(port.model, port.port);
      ImageEventCallback(&RVWIA_EVENT_DEVICE_DISCONNECTED, "Device disconnected", id.c_str(), port.model.c_str(),
                         RVWIA_TYPE_CAMERA, nullptr, &eventType, 0);
      ++raised;
    }
  }
  m_attached = std::move(now);
  m_checked = true;
  return raised;
}

LONG CRVWIA::GetDeviceCount() { return m_lister ? static_cast<LONG>(m_lister().size()) : 0; }

LONG CRVWIA::CountDevicesOfType(LONG type) {
  if (!m_lister) return 0;
  // One listing for all: each listing probes every port.
  LONG matching = 0;
  for (const platform::GphotoPort& port : m_lister()) {
    TRVWIADeviceInfo info{};
    if ((FillRecord(port.model, port.port, &info) ? info.type : RVWIA_TYPE_OTHER) == type) ++matching;
  }
  return matching;
}

LONG CRVWIA::GetDeviceType(LONG index) {
  TRVWIADeviceInfo info{};
  return GetDeviceInfo(index, &info) ? info.type : RVWIA_TYPE_OTHER;
}

BOOL CRVWIA::GetDeviceInfo(LONG index, TRVWIADeviceInfo* info) {
  if (!info || index < 0 || !m_lister) return FALSE;
  const std::vector<platform::GphotoPort> ports = m_lister();
  if (static_cast<size_t>(index) >= ports.size()) return FALSE;
  return FillRecord(ports[static_cast<size_t>(index)].model, ports[static_cast<size_t>(index)].port, info);
}

BOOL CRVWIA::GetDeviceInfoById(const char* id, TRVWIADeviceInfo* info) {
  std::string text;
  std::string model;
  std::string port;
  if (!info || !Bounded(id, kLongestId, text) || !ParseDeviceId(text, model, port)) return FALSE;
  const std::unique_ptr<platform::GphotoCamera> camera = platform::GphotoCamera::Open(model, port);
  if (!camera || !FillRecord(model, port, info)) return FALSE;
  // Only a connected camera tells what it holds; the listing does not.
  info->picturesRemaining = camera->PicturesRemaining();
  return TRUE;
}

BOOL CRVWIA::SelectDevice(const char* id) {
  std::string text;
  std::string model;
  std::string port;
  if (!Bounded(id, kLongestId, text) || !ParseDeviceId(text, model, port)) return FALSE;
  auto session = std::make_shared<CameraSession>();
  session->camera = platform::GphotoCamera::Open(model, port);
  if (!session->camera) return FALSE;
  m_session = std::move(session);
  m_currentPath = "/";
  m_currentType = ItemType::Root;
  m_children.clear();
  m_nextChild = 0;
  return TRUE;
}

std::unique_ptr<CRVWIAItem> CRVWIA::NextChild() {
  if (m_nextChild >= m_children.size()) return nullptr;
  const Child& child = m_children[m_nextChild++];
  return std::make_unique<CRVWIAItem>(m_session, child.path, child.type);
}

IRVWIAItem* CRVWIA::GetFirstItem() {
  m_children.clear();
  m_nextChild = 0;
  if (!m_session || m_currentType == ItemType::File) return nullptr;
  std::vector<std::string> folders;
  std::vector<std::string> files;
  {
    std::lock_guard<std::mutex> guard(m_session->lock);
    m_session->camera->ListFolders(m_currentPath, folders);
    m_session->camera->ListFiles(m_currentPath, files);
  }
  for (const std::string& name : folders) m_children.push_back({JoinItemPath(m_currentPath, name), ItemType::Folder});
  for (const std::string& name : files) m_children.push_back({JoinItemPath(m_currentPath, name), ItemType::File});
  return NextChild().release();
}

IRVWIAItem* CRVWIA::GetNextItem() { return m_session ? NextChild().release() : nullptr; }

void CRVWIA::SetCurrentItem(IRVWIAItem* item) {
  auto* wrapper = static_cast<CRVWIAItem*>(item);
  if (!wrapper || wrapper->Session() != m_session) {
    m_currentPath = "/";
    m_currentType = ItemType::Root;
    return;
  }
  m_currentPath = wrapper->Path();
  m_currentType = wrapper->Type();
}

BOOL CRVWIA::IsAtRoot() { return m_currentType == ItemType::Root; }

std::unique_ptr<CRVWIAItem> CRVWIA::MakeItem(const std::string& path) {
  if (!m_session) return nullptr;
  if (path == "/") return std::make_unique<CRVWIAItem>(m_session, path, ItemType::Root);
  if (path.empty() || path.front() != '/' || path.back() == '/') return nullptr;
  std::string folder;
  std::string name;
  SplitItemPath(path, folder, name);
  std::vector<std::string> names;
  std::lock_guard<std::mutex> guard(m_session->lock);
  if (m_session->camera->ListFiles(folder, names))
    for (const std::string& one : names)
      if (one == name) return std::make_unique<CRVWIAItem>(m_session, path, ItemType::File);
  names.clear();
  if (m_session->camera->ListFolders(folder, names))
    for (const std::string& one : names)
      if (one == name) return std::make_unique<CRVWIAItem>(m_session, path, ItemType::Folder);
  return nullptr;
}

IRVWIAItem* CRVWIA::FindItem(const char* fullName) {
  std::string name;
  if (!Bounded(fullName, kLongestItemName, name)) return nullptr;
  return MakeItem(name).release();
}

BOOL CRVWIA::TransferItem(const char* fullName, const char* targetPath) {
  std::string name;
  std::string target;
  if (!Bounded(fullName, kLongestItemName, name) || !Bounded(targetPath, kLongestPath, target) || name.empty() ||
      target.empty())
    return FALSE;
  const std::unique_ptr<CRVWIAItem> item = MakeItem(name);
  if (!item || item->Type() != ItemType::File) return FALSE;
  // The target is checked before the camera is read, so a name that is
  // taken costs no transfer; the move below still refuses to replace.
  if (GetFileAttributes(target.c_str()) != INVALID_FILE_ATTRIBUTES) return FALSE;
  std::string folder;
  std::string file;
  SplitItemPath(name, folder, file);
  Notify(RVWIA_NOTIFY_PROGRESS, 0);
  // The file goes to a temporary name beside the target as it comes, part
  // by part, and takes its name only once whole: a film of gigabytes is
  // never held in memory.
  const size_t slash = target.find_last_of("\\/");
  const std::string targetFolder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  char temporary[MAX_PATH] = {};
  if (GetTempFileName(targetFolder.c_str(), "rvw", 0, temporary) == 0) return FALSE;
  if (!ReadIntoFile(folder, file, temporary) || !MoveFile(temporary, target.c_str())) {
    DeleteFile(temporary);
    return FALSE;
  }
  Notify(RVWIA_NOTIFY_PROGRESS, 100);
  return TRUE;
}

BOOL CRVWIA::DeleteItem(const char* fullName) {
  std::string name;
  if (!Bounded(fullName, kLongestItemName, name)) return FALSE;
  const std::unique_ptr<CRVWIAItem> item = MakeItem(name);
  if (!item || item->Type() != ItemType::File) return FALSE;
  std::string folder;
  std::string file;
  SplitItemPath(name, folder, file);
  std::lock_guard<std::mutex> guard(m_session->lock);
  platform::GphotoFileInfo info;
  // A protected picture stays: the camera's protection is the user's choice.
  if (!m_session->camera->FileInfo(folder, file, info) || !info.deletable) return FALSE;
  return m_session->camera->DeleteFile(folder, file) ? TRUE : FALSE;
}

HRESULT CRVWIA::TestImageDialog(HWND parent) { return parent ? E_NOTIMPL : E_POINTER; }

bool CRVWIA::ReadIntoFile(const std::string& folder, const std::string& file, const std::string& temporary) {
  uint64_t expected = 0;
  {
    std::lock_guard<std::mutex> guard(m_session->lock);
    platform::GphotoFileInfo info;
    if (m_session->camera->FileInfo(folder, file, info)) expected = info.size;
  }
  HANDLE out = CreateFile(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  uint64_t done = 0;
  LPARAM told = 0;
  std::vector<uint8_t> part;
  for (;;) {
    // The lock is let go between parts so that pictures for the list can
    // be read meanwhile.
    std::unique_lock<std::mutex> guard(m_session->lock);
    if (!m_session->camera->ReadFileRange(folder, file, done, kTransferPart, part)) {
      const bool closed = CloseHandle(out) != FALSE;
      // Some cameras refuse a read at the very end; any other refusal gets
      // the file downloaded whole, straight into the temporary file.
      if (expected > 0 && done >= expected) return closed;
      LPARAM last = -1;
      return closed && m_session->camera->DownloadFile(folder, file, temporary, [&](int percent) {
        // Told afresh when the camera's download proper begins.
        if (percent == last) return;
        last = percent;
        Notify(RVWIA_NOTIFY_PROGRESS, percent);
      });
    }
    guard.unlock();
    DWORD wrote = 0;
    if (done + part.size() > kLargestTransfer ||
        (!part.empty() && (!WriteFile(out, part.data(), static_cast<DWORD>(part.size()), &wrote, nullptr) ||
                           wrote != part.size()))) {
      CloseHandle(out);
      return false;
    }
    done += part.size();
    if (part.size() < kTransferPart) return CloseHandle(out) != FALSE;
    // A camera may have told a size too small; the last part says 100.
    const LPARAM percent = expected > done ? static_cast<LPARAM>(done * 100 / expected) : static_cast<LPARAM>(99);
    if (percent > told) {
      told = percent;
      Notify(RVWIA_NOTIFY_PROGRESS, percent);
    }
  }
}

HWND CRVWIA::SetNotifyWindow(HWND window, UINT message) {
  std::lock_guard<std::mutex> guard(m_notifyLock);
  HWND previous = m_notifyWindow;
  m_notifyWindow = window;
  m_notifyMessage = message;
  return previous;
}

void CRVWIA::SetProgressSink(IRVWiaProgressSink* sink) {
  std::lock_guard<std::mutex> guard(m_notifyLock);
  m_progressSink = sink;
}

void CRVWIA::Notify(WPARAM what, LPARAM value) {
  HWND window = nullptr;
  UINT message = 0;
  {
    std::lock_guard<std::mutex> guard(m_notifyLock);
    window = m_notifyWindow;
    message = m_notifyMessage;
    // Under the lock: a host withdrawing its sink waits for this call.
    if (what == RVWIA_NOTIFY_PROGRESS && m_progressSink) m_progressSink->OnTransferProgress(static_cast<LONG>(value));
  }
  if (!window || !message) return;
  // A transfer runs on a worker while the window's thread may be waiting
  // for it: progress from another thread is posted, never sent, so the two
  // cannot wait for each other.
  if (what == RVWIA_NOTIFY_PROGRESS && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
    PostMessage(window, message, what, value);
  else
    SendMessage(window, message, what, value);
}

// The desktop's handlers are registered by their desktop entries (the
// program writes its own), never through the module: these answer as
// without a device manager.
HRESULT CRVWIA::RegisterEventClsid(const GUID* classId, const char* name, const char* description, const char* icon,
                                   BOOL) {
  if (!classId || !name || !description || !icon) return E_POINTER;
  return E_FAIL;
}

HRESULT CRVWIA::RegisterEventProgram(const char* commandLine, const char* name, const char* description,
                                     const char* icon, BOOL) {
  if (!commandLine || !name || !description || !icon) return E_POINTER;
  return E_FAIL;
}

IRVWIAHandlerList* CRVWIA::GetEventHandlerList(const char* id) {
  std::string text;
  std::string model;
  std::string port;
  if (!Bounded(id, kLongestId, text) || !ParseDeviceId(text, model, port)) return nullptr;
  // Only a camera that answers has handlers to tell.
  if (!platform::GphotoCamera::Open(model, port)) return nullptr;
  // A camera's card shows the desktop DCF picture folders: what it starts
  // for them is what starts when the camera comes.
  return new (std::nothrow) CRVWIAHandlerList(text, platform::MediaHandlersOf("x-content/image-dcf"));
}

IRVWiaEventCallback* CRVWIA::SetEventSink(IRVWiaEventSink* sink) {
  // The watcher's thread never sees a sink that is going.
  if (!sink) m_usb.Stop();
  m_sink = sink;
  if (sink && m_watchUsb && !m_usb.IsRunning()) m_usb.Start([this] { CheckDevices(); });
  return this;
}

HRESULT CRVWIA::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IRVWiaProgress) {
    *object = static_cast<IRVWiaProgress*>(this);
    AddRef();
    return S_OK;
  }
  if (!(iid == IID_IUnknown)) return E_NOINTERFACE;
  *object = static_cast<IRVWiaEventCallback*>(this);
  AddRef();
  return S_OK;
}

ULONG CRVWIA::AddRef() { return static_cast<ULONG>(++m_references); }

ULONG CRVWIA::Release() {
  const long left = --m_references;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT CRVWIA::ImageEventCallback(const GUID* eventGuid, const char* eventDescription, const char* deviceId,
                                   const char* deviceDescription, LONG deviceType, const char* fullItemName,
                                   ULONG* eventType, ULONG) {
  if (!eventGuid || !eventDescription || !deviceId || !eventType) return E_POINTER;
  std::string id;
  if (!Bounded(deviceId, kLongestId, id)) return E_OUTOFMEMORY;
  if (*eventGuid == RVWIA_EVENT_DEVICE_CONNECTED) {
    Notify(RVWIA_NOTIFY_CONNECTED, reinterpret_cast<LPARAM>(id.c_str()));
    if (IRVWiaEventSink* sink = m_sink.load())
      sink->OnWiaEvent(0, eventDescription, id.c_str(), deviceDescription ? deviceDescription : "", deviceType,
                         fullItemName);
  } else if (*eventGuid == RVWIA_EVENT_DEVICE_DISCONNECTED) {
    Notify(RVWIA_NOTIFY_DISCONNECTED, reinterpret_cast<LPARAM>(id.c_str()));
  }
  return S_OK;
}

}  // namespace rvwia
