#include "export/slideshow/RegisterSlideshowPackager.h"

#include <string>
#include <vector>

#include "export/slideshow/SlideshowDescription.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/mfc/CWnd.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// A new folder of its own under the temporary folder: the packager
// deletes the copies in it as it uses them.
std::string NewWorkFolder() {
  const std::string base = platform::ToDrivePath(platform::TemporaryLinuxFolder());
  for (int n = 1; n < 10000; ++n) {
    const std::string folder = base + "\\lumira-slideshow-" + std::to_string(n);
    if (CreateDirectory(folder.c_str(), nullptr)) return folder;
  }
  return {};
}

class SlideshowPackager : public ISlideshowPackager {
 public:
  bool MakeSlideshow(const CFileInfoArray& records, Kind kind, CWnd* parent) override {
    std::vector<SlideshowPicture> pictures;
    for (int i = 0; i < records.GetCount(); ++i)
      if (const CFileInfo* record = records.GetAt(i); record && record->GetType() == FileTypePicture)
        pictures.push_back({record->GetPath(), record->GetComment().str()});
    if (pictures.empty()) return false;
    const std::string folder = NewWorkFolder();
    const std::string description = folder.empty() ? std::string() : WriteSlideshowDescription(pictures, folder);
    std::string descriptionLinux, packager;
    if (description.empty() || !platform::ResolveLinuxPath(description, descriptionLinux)) {
      if (!folder.empty()) RemoveDirectory(folder.c_str());
      InfoMessageBox("None of these photos can be shown in a slideshow.", 0, MB_OK | MB_ICONWARNING, -1, parent,
                     nullptr);
      return false;
    }
    // A program goes with the user's pictures; the screensaver's place is
    // the packager's to choose.
    const std::string pictureFolder = platform::SpecialLinuxFolder(CSIDL_MYPICTURES);
    if (kind == kProgram) platform::CreateFolderTree(platform::ToDrivePath(pictureFolder));
    const std::string target = kind == kScreensaver ? std::string("Slideshow") : pictureFolder + "/Slideshow";
    platform::ProcessControl::Start start;
    DWORD error = 0;
    if (platform::ResolveLinuxPath(platform::GetProgramFolder() + "\\packshow", packager)) {
      start.program = packager;
      start.arguments = PackagerArguments(kind == kScreensaver, target, descriptionLinux);
      if (platform::ProcessControl::StartDetached(start, error)) return true;
    }
    InfoMessageBox("The slideshow packager cannot be started.", 0, MB_OK | MB_ICONSTOP, -1, parent, nullptr);
    return false;
  }
};

}  // namespace

void RegisterSlideshowPackager() {
  static SlideshowPackager packager;
  SetSlideshowPackager(&packager);
}
