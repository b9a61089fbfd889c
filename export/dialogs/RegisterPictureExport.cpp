/*
 * Puts one export dialog behind three interfaces of the program and hands their objects over at
 * registration. The main window's command runs the export job itself and reports failures; the
 * other two leave the copying to their caller, one by filling a save request, the other by writing
 * the choice into the byte area of the encoder settings. All three take the start folder from
 * OfferedFolder, the conversion just when its target has none yet. A cancelled dialog starts no
 * export.
 */
#include "export/dialogs/RegisterPictureExport.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/CRegistryHandler.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/IPictureExportSettings.h"
#include "engine/executor/IPictureExportDialog.h"
#include "export/dialogs/CExportPictureDlg.h"
#include "export/dialogs/CPictureExportJob.h"
#include "export/dialogs/ExportDialogSupport.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "platform/mfc/CWnd.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Cuts at the last separator of either kind and drops it: "D:\Trip\a.jpg" gives "D:\Trip", a bare
// file name gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The folder of the last export, else "Export" beside the first photo.
std::string OfferedFolder(const std::string& firstPhoto) {
  CRVIniFile settings = export_dialogs::UserSettings();
  // Settings that are not open count like an empty entry, so the offer falls through to the
  // photo's own folder.
  const CString remembered = settings.IsOpen() ? settings.GetString("ENCODE", "BitmapConversionPath", "") : CString();
  if (!remembered.IsEmpty()) return remembered.str();
  const std::string folder = FolderOf(firstPhoto);
  // Without the test, a photo path with no folder would give "\Export", a folder at the root of
  // the current drive.
  return folder.empty() ? std::string() : folder + "\\Export";
}

void ReportResult(const CPictureExportJob::Result& result, CWnd* parent) {
  // A run cancelled before anything failed ends silently too.
  if (result.failed == 0) return;
  InfoMessageBox(CPictureExportJob::FailureText(result).c_str(), 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
}

class PictureExportCommand : public IPictureExportCommand {
 public:
  void Run(const CFileInfoArray& records, CWnd* parent) override {
    std::vector<std::string> photos;
    // Records of other types are skipped. The paths are copied, so the job does not depend on the
    // records while the dialog is open.
    for (int i = 0; i < records.GetCount(); ++i)
      if (const CFileInfo* record = records.GetAt(i); record && record->GetType() == FileTypePicture)
        photos.emplace_back(record->GetPath());
    if (photos.empty()) return;
    CImageExport exporter;
    CExportPictureDlg dialog(OfferedFolder(photos.front()), &exporter, parent);
    if (dialog.DoModal() != IDOK) return;
    ReportResult(CPictureExportJob::Run(photos, dialog.GetChosenProfile(), dialog.GetChoice()), parent);
  }
};

// The photo on show: the caller copies it with the request filled here.
class ShownPictureExportDialog : public IPictureExportDialog {
 public:
  bool Run(const char* picture, HWND owner, CPictureSaveParams& request) override {
    if (!picture || !*picture) return false;
    CExportPictureDlg dialog(OfferedFolder(picture), &m_exporter, owner ? CWnd::FromHandle(owner) : nullptr);
    if (dialog.DoModal() != IDOK) return false;
    const CExportPictureListItem& profile = dialog.GetChosenProfile();
    const PictureExportChoice& choice = dialog.GetChoice();
    // Each of these three needs the picture encoded anew. Otherwise the file is copied as it is
    // and TargetPath gets an empty extension.
    const bool encode = profile.changeFormat || profile.changeSize || profile.optionEffects == 2;
    if (encode) m_exporter.SelectFormat(profile.format);
    const std::string target = CPictureExportJob::TargetPath(
        choice.folder, picture, choice.newName, 0, 1, encode ? CPictureExportJob::FormatExtension(profile.format) : "");
    // The request has not been touched up to here, so a false return leaves the caller's values as
    // they were.
    if (target.empty()) return false;
    CPictureExportJob::FillRequest(request, profile, choice, &m_exporter);
    request.SetTargetPath(target.c_str());
    return true;
  }

 private:
  // The request is filled with this exporter and used after Run has returned. As a member of the
  // static object it is still there then, where a local one would be gone.
  CImageExport m_exporter;
};

// A conversion's pictures: the choice goes into the picture record of the
// encoder settings and the target, and the conversion copies each picture.
class ConversionPictureSettings : public IPictureExportSettings {
 public:
  bool Run(TEncoderSettings& settings, CEncFileInfo& target, CWnd* parent) override {
    // This comes before the dialog because the dialog is built from the target. A folder already
    // set is kept, and a null path becomes an empty one, since a std::string cannot be made from
    // null.
    if (target.GetDestinationFolder().IsEmpty())
      target.SetDestinationFolder(OfferedFolder(target.GetPath() ? target.GetPath() : "").c_str());
    const int preset = GetAreaInt(settings.area, picture_area::kPresetProfile);
    CImageExport exporter;
    CExportPictureDlg dialog(target, &exporter, parent, preset,
                             GetAreaInt(settings.area, picture_area::kSlideshow) != 0);
    if (dialog.DoModal() != IDOK) return false;
    const CExportPictureListItem& profile = dialog.GetChosenProfile();
    const PictureExportChoice& choice = dialog.GetChoice();
    CPictureSaveParams request;
    CPictureExportJob::FillRequest(request, profile, choice, &exporter);
    const bool encode = profile.changeFormat || profile.changeSize || profile.optionEffects == 2;
    BYTE* area = settings.area;
    SetAreaInt(area, picture_area::kConvertFormat, encode ? 1 : 0);
    // Clearing the whole field removes the rest of a longer extension: ".jpg" written over ".tiff"
    // would otherwise read ".jpgf". Without encoding the field stays empty.
    std::memset(area + picture_area::kExtension, 0, picture_area::kExtensionSize);
    if (encode) {
      const std::string extension = CPictureExportJob::FormatExtension(profile.format);
      // One byte less than the field holds is copied at most, so the text always ends with a zero.
      std::memcpy(area + picture_area::kExtension, extension.data(),
                  std::min<size_t>(extension.size(), picture_area::kExtensionSize - 1));
    }
    // These values come from the filled request and not from the profile, so a conversion follows
    // the same rules in FillRequest as the export of a single photo.
    SetAreaInt(area, picture_area::kApplyEdits, request.applyEdits);
    SetAreaInt(area, picture_area::kOverwrite, request.overwrite);
    SetAreaInt(area, picture_area::kCopySideFile, request.copySideFile);
    SetAreaInt(area, picture_area::kResize, request.resize);
    SetAreaInt(area, picture_area::kEnlarge, request.enlarge);
    SetAreaInt(area, picture_area::kWidth, request.targetWidth);
    SetAreaInt(area, picture_area::kHeight, request.targetHeight);
    SetAreaInt(area, picture_area::kJpegQuality, request.jpegQuality);
    SetAreaInt(area, picture_area::kDrawComment, request.drawComment);
    // A comment drawn into the pictures is not written into them again as
    // their text.
    if (request.drawComment) target.SetComment("");
    return true;
  }
};

}  // namespace

void RegisterPictureExport() {
  // The receivers get plain addresses, so the objects are static and outlive this call. Calling it
  // again registers the same objects.
  static PictureExportCommand command;
  static ShownPictureExportDialog shown;
  static ConversionPictureSettings conversion;
  SetPictureExportCommand(&command);
  RegisterPictureExportDialog(&shown);
  RegisterPictureExportSettings(&conversion);
  CRegistryHandler::SetUserFilesRemoval(&CExportPictureList::Deinstall);
}
