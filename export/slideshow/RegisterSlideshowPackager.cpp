#include "export/slideshow/RegisterSlideshowPackager.h"

#include <memory>
#include <string>

#include "audio/convert/CBatchConverter.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/PictureExportPresets.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "platform/files/FileApi.h"
#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/mfc/CWnd.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kSlideshowProgressTemplate = 3101;

// A new folder of its own under the temporary folder: the packager
// deletes the pictures in it as it uses them.
std::string NewWorkFolder() {
  const std::string base = platform::ToDrivePath(platform::TemporaryLinuxFolder());
  for (int n = 1; n < 10000; ++n) {
    const std::string folder = base + "\\lumira-slideshow-" + std::to_string(n);
    if (CreateDirectory(folder.c_str(), nullptr)) return folder;
  }
  return {};
}

void RemoveWorkFolder(const std::string& folder) {
  if (std::string folderLinux; platform::ToLinuxPath(folder, folderLinux)) platform::RemoveLocalTree(folderLinux);
}

// The photos in the screen's form: the export dialog fixed on the screen
// profile, then the conversion of each into `folder`, which lists them for
// the packager of `kind` and starts it. False when the user cancelled or
// a photo failed.
bool ConvertForSlideshow(CFileInfoArray& photos, const std::string& folder, ISlideshowPackager::Kind kind) {
  std::unique_ptr<CEncFileInfo> target = CEncFileInfo::CEncFileInfoFromFile(photos.GetAt(0));
  target->SetDestinationFolder(folder.c_str());
  target->SetSubFolder("");
  // Numbered names: the packager's list cannot name every photo's own.
  target->SetFileName("Slideshow");
  target->SetNamingMode(1);
  target->SetExportMode(static_cast<DWORD>(kind));
  TEncoderSettings settings;
  InitPictureExportSettings(settings, kPictureProfileScreen);
  DWORD flags = CConversionManager::kFlagSlideshow;
  flags |= CConversionManager::kFlagBrowse;
  if (photos.GetCount() > 1) flags |= CConversionManager::kFlagPictureComment;
  CConversionManager& manager = GetConversionManager();
  if (!manager.RunPictureExportDialog(&settings, target.get(), flags, 0, nullptr, "Convert")) return false;
  const CSlideshowParameter& shown = CSlideshowParameter::Default();
  manager.SetSlideshowPictureMs(static_cast<int>(shown.DurationInSamples * 1000 / CSlideshowParameter::kSamplesPerSecond));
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
    const bool converted = ConvertForSlideshow(photos, folder, kind);
    using Outcome = CConversionManager::SlideshowOutcome;
    const Outcome outcome = converted ? GetConversionManager().GetSlideshowOutcome() : Outcome::kNone;
    if (outcome == Outcome::kStarted) {
      // Empty when the user sent the pictures to a folder of their own.
      RemoveDirectory(folder.c_str());
      return true;
    }
    // The packager would have removed the pictures and the list; without
    // it nothing else will.
    RemoveWorkFolder(folder);
    if (outcome == Outcome::kNothingListed)
      InfoMessageBox("None of these photos can be shown in a slideshow.", 0, MB_OK | MB_ICONWARNING, -1, parent,
                     nullptr);
    else if (outcome == Outcome::kPackagerFailed)
      InfoMessageBox("The slideshow packager cannot be started.", 0, MB_OK | MB_ICONSTOP, -1, parent, nullptr);
    return false;
  }
};

}  // namespace

void RegisterSlideshowPackager() {
  static SlideshowPackager packager;
  SetSlideshowPackager(&packager);
}
