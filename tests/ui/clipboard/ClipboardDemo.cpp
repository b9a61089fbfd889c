// Copies the files named on the command line to the clipboard as the file
// lists do, says COPIED, then waits for the file "<folder>/png-ready" and
// pastes: a picture on the clipboard is saved as "New image.jpg" in the
// folder of the first file. Says SAVED and the item count, then puts the
// pasted picture back on the clipboard as the engine's copy does, says
// OFFERED and serves it until the file "<folder>/done" appears.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/records/PlayerFileRecord.h"
#include "platform/display/Display.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/CopyFilesToClipboard.h"
#include "ui/clipboard/IClipboardServices.h"

namespace {

// The main window's part: the folder of the pasted picture and a save
// question answered with the suggested name.
struct DemoHost : IClipboardHost {
  CString folder;
  bool GetActiveExplorerFolder(CString& out) override {
    out = folder;
    return true;
  }
  bool AskSaveFileName(const CString& initialPath, const CString&, const char*, CString& chosen) override {
    chosen = initialPath;
    return true;
  }
  void PostFileChangeNotification(const char* path) override { std::printf("NOTIFIED %s\n", path); }
};

bool Exists(const std::string& linuxPath) {
  return ::GetFileAttributes(platform::ToDrivePath(linuxPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WaitFor(const std::string& linuxPath) {
  for (int i = 0; i < 600 && !Exists(linuxPath); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The clipboard's picture, set again by this program.
bool OfferPictureAgain() {
  if (!OpenClipboard(nullptr)) return false;
  std::vector<BYTE> bytes;
  if (HANDLE block = GetClipboardData(CF_DIB)) {
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    if (p) bytes.assign(p, p + GlobalSize(block));
    GlobalUnlock(block);
  }
  bool offered = false;
  if (!bytes.empty()) {
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(copy), bytes.data(), bytes.size());
    GlobalUnlock(copy);
    EmptyClipboard();
    offered = SetClipboardData(CF_DIB, copy) != nullptr;
  }
  CloseClipboard();
  return offered;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 3) return 2;
  lumira::display::StartDisplay(lumira::display::DisplayKind::Sdl);
  std::vector<CString> paths;
  std::vector<BYTE> records;
  for (int i = 2; i < argc; ++i) {
    const std::string path = platform::ToDrivePath(argv[i]);
    paths.emplace_back(path.c_str());
    std::vector<BYTE> record(PlayerFileRecord::Size, 0);
    std::memcpy(record.data() + PlayerFileRecord::FullPath, path.data(),
                std::min<size_t>(path.size(), PlayerFileRecord::PathSize - 1));
    records.insert(records.end(), record.begin(), record.end());
  }
  if (!CopyFilesToClipboard(nullptr, records.data(), paths.size(), paths)) return 3;
  std::printf("COPIED %zu\n", paths.size());

  const std::string ready = std::string(argv[1]) + "/png-ready";
  for (int i = 0; i < 600 && ::GetFileAttributes(platform::ToDrivePath(ready).c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

  DemoHost host;
  host.folder = platform::ToDrivePath(argv[1]).c_str();
  SetClipboardHost(&host);
  CClipboardManager manager;
  manager.ReadClipboard(nullptr);
  std::printf("SAVED %d\n", manager.GetCount());
  SetClipboardHost(nullptr);
  if (!OfferPictureAgain()) return 4;
  std::printf("OFFERED\n");
  WaitFor(std::string(argv[1]) + "/done");
  lumira::display::StopDisplay();
  return 0;
}
