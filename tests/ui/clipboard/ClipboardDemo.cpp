// Copies the files named on the command line to the clipboard as the file
// lists do, says COPIED, then waits for the file "<folder>/png-ready" and
// pastes: a picture on the clipboard is saved as "New image.jpg" in the
// folder of the first file. Says SAVED and the item count, then ends.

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
  lumira::display::StopDisplay();
  return 0;
}
