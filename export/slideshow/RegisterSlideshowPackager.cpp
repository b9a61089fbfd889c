#include "export/slideshow/RegisterSlideshowPackager.h"

#include <memory>
#include <string>
#include <vector>

#include "audio/convert/CBatchConverter.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/PictureExportPresets.h"
#include "export/slideshow/SlideshowDescription.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/mfc/CWnd.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kSlideshowProgressTemplate = 3101;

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

// The photos in the screen's form: the export dialog fixed on the screen
// profile, then the conversion of each into `folder`, whose records then
// name the new files. False when the user cancelled or a photo failed.
bool ConvertForScreen(CFileInfoArray& photos, const std::string& folder) {
  std::unique_ptr<CEncFileInfo> target = CEncFileInfo::CEncFileInfoFromFile(photos.GetAt(0));
  target->SetDestinationFolder(folder.c_str());
  target->SetSubFolder("");
  target->SetNamingMode(0);
  TEncoderSettings settings;
  InitPictureExportSettings(settings, kPictureProfileScreen);
  DWORD flags = CConversionManager::kFlagSlideshow;
  flags |= CConversionManager::kFlagBrowse;
  if (photos.GetCount() > 1) flags |= CConversionManager::kFlagPictureComment;
  CConversionManager& manager = GetConversionManager();
  if (!manager.RunPictureExportDialog(&settings, target.get(), flags, 0, nullptr, "Convert")) return false;
  // The main window's box shows how far the conversion is and takes
  // Cancel between two photos.
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box = window ? window->ShowProgressMessageText(CBatchConverter::ExportText(photos),
                                                               kSlideshowProgressTemplate, TRUE)
                             : nullptr;
  CProgressBoxCallback progress(box);
  const bool converted = manager.ConvertFiles(photos, &settings, target.get(), nullptr, 0, box ? &progress : nullptr);
  if (box) window->CloseProgressMessage();
  return converted;
}

class SlideshowPackager : public ISlideshowPackager {
 public:
  bool MakeSlideshow(const CFileInfoArray& records, Kind kind, CWnd* parent) override {
    CFileInfoArray photos;
    for (int i = 0; i < records.GetCount(); ++i)
      if (const CFileInfo* record = records.GetAt(i); record && record->GetType() == FileTypePicture)
        photos.Add(new CFileInfo(*record));
    if (photos.GetCount() == 0) return false;
    const std::string folder = NewWorkFolder();
    if (folder.empty()) return false;
    // The copies in the screen's form wait beside the packager's folder
    // until the description has taken its own copies of them.
    const std::string screen = folder + "\\Screen";
    std::string screenLinux;
    const bool screenMade = CreateDirectory(screen.c_str(), nullptr);
    const bool converted = screenMade && platform::ToLinuxPath(screen, screenLinux) && ConvertForScreen(photos, screen);
    std::vector<SlideshowPicture> pictures;
    for (int i = 0; converted && i < photos.GetCount(); ++i)
      if (const CFileInfo* photo = photos.GetAt(i)) pictures.push_back({photo->GetPath(), photo->GetComment().str()});
    const std::string description = pictures.empty() ? std::string() : WriteSlideshowDescription(pictures, folder);
    if (!screenLinux.empty())
      platform::RemoveLocalTree(screenLinux);
    else if (screenMade)
      RemoveDirectory(screen.c_str());
    if (!converted) {
      RemoveDirectory(folder.c_str());
      return false;
    }
    std::string descriptionLinux, packager;
    if (description.empty() || !platform::ResolveLinuxPath(description, descriptionLinux)) {
      RemoveDirectory(folder.c_str());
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
    // The packager would have removed the work folder with the description
    // and its copies; without it nothing else will.
    if (std::string folderLinux; platform::ToLinuxPath(folder, folderLinux)) platform::RemoveLocalTree(folderLinux);
    InfoMessageBox("The slideshow packager cannot be started.", 0, MB_OK | MB_ICONSTOP, -1, parent, nullptr);
    return false;
  }
};

}  // namespace

void RegisterSlideshowPackager() {
  static SlideshowPackager packager;
  SetSlideshowPackager(&packager);
}
