#include "export/dialogs/CPictureExportJob.h"

#include <cstring>
#include <memory>

#include "files/ops/IMainWindowProgress.h"
#include "files/paths/PathTexts.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/save/CPictureSaveParams.h"

namespace {

constexpr UINT kProgressTemplate = 3094;

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Extension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

// A file title that cannot leave its folder: no separators, no drive, no
// dot-only names, the characters a path may not hold replaced.
std::string SafeTitle(std::string title) {
  for (char& c : title)
    if (c == '\\' || c == '/' || c == ':') c = '_';
  char buffer[CPictureSaveParams::kPathSize] = {};
  std::strncpy(buffer, title.c_str(), sizeof buffer - 1);
  MakeValidPath(buffer);
  title = buffer;
  while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
  if (title.find_first_not_of('.') == std::string::npos) return std::string();
  return title;
}

int QualityOf(const CImageExportOptions& options) {
  if (options.GetSize() != 4) return CPictureSaveParams::ReadDefaultJpegQuality();
  const BYTE* b = options.GetData();
  const int quality = static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24));
  return quality >= 1 && quality <= 100 ? quality : CPictureSaveParams::ReadDefaultJpegQuality();
}

}  // namespace

std::string CPictureExportJob::FormatExtension(int globalIndex) {
  int start = 0;
  for (int i = 0; i < CImageExport::kExporterCount; ++i) {
    std::unique_ptr<CBitmapExportBase> exporter = CImageExport::MakeExporter(i);
    int count = 0;
    const ExportFormatEntry* first = nullptr;
    if (!exporter) continue;
    exporter->GetFormats(&count, &first);
    if (first && globalIndex >= start && globalIndex < start + count) return first[globalIndex - start].extension;
    start += count;
  }
  return ".jpg";
}

std::string CPictureExportJob::TargetPath(const std::string& folder, const std::string& source,
                                          const std::string& newName, int index, int count,
                                          const std::string& extension) {
  if (folder.empty()) return std::string();
  std::string title;
  if (!newName.empty()) {
    title = SafeTitle(newName);
    if (!title.empty() && count > 1) title += "_" + std::to_string(index + 1);
  }
  if (title.empty()) title = SafeTitle(Stem(FileNamePart(source)));
  if (title.empty()) return std::string();
  const std::string ext = extension.empty() ? Extension(FileNamePart(source)) : extension;
  std::string path = folder;
  if (path.back() != '\\') path += '\\';
  path += title + SafeTitle(ext);
  return path.size() < CPictureSaveParams::kPathSize ? path : std::string();
}

void CPictureExportJob::FillRequest(CPictureSaveParams& request, const CExportPictureListItem& profile,
                                    const PictureExportChoice& choice, CImageExport* exporter) {
  request.Init();
  request.overwrite = choice.overwrite ? 1 : 0;
  request.resize = profile.changeSize ? 1 : 0;
  request.enlarge = profile.changeSize && profile.optionSize == 0 ? 1 : 0;
  request.noEnlarging = request.enlarge ? 0 : 1;
  request.copySideFile = profile.optionEffects == CExportPictureListItem::kCopyEffectFile ? 1 : 0;
  request.applyEdits = profile.optionEffects == CExportPictureListItem::kLockEffects ? 1 : 0;
  // A resized picture or one with its edits in the pixels must be decoded.
  request.reencode = profile.changeFormat || profile.changeSize || request.applyEdits ? 1 : 0;
  request.drawComment = choice.comment && request.applyEdits ? 1 : 0;
  request.targetWidth = profile.changeSize ? profile.GetWidth() : 0;
  request.targetHeight = profile.changeSize ? profile.GetHeight() : 0;
  request.jpegQuality = QualityOf(profile.GetOptions());
  request.exporter = exporter;
}

CPictureExportJob::Result CPictureExportJob::Run(const std::vector<std::string>& photos,
                                                 const CExportPictureListItem& profile,
                                                 const PictureExportChoice& choice) {
  Result result;
  CImageExport exporter;
  const int format = profile.changeFormat || profile.changeSize || profile.optionEffects == 2 ? profile.format : -1;
  if (format >= 0) exporter.SelectFormat(format);
  const std::string extension = format >= 0 ? FormatExtension(format) : std::string();

  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box = window ? window->ShowProgressMessageText(
                                   ProgramText(62109, "Pictures are being exported..."), kProgressTemplate, TRUE)
                             : nullptr;
  const int count = static_cast<int>(photos.size());
  for (int i = 0; i < count; ++i) {
    if (box) {
      box->SetSubText(FileNamePart(photos[static_cast<size_t>(i)]).c_str());
      box->SetPos(i * 100 / count);
      box->PumpMessages();
      if (box->IsCancelled()) {
        result.cancelled = true;
        break;
      }
    }
    const std::string& source = photos[static_cast<size_t>(i)];
    const std::string target = TargetPath(choice.folder, source, choice.newName, i, count, extension);
    CPictureSaveParams request;
    FillRequest(request, profile, choice, &exporter);
    request.SetSourcePath(source.c_str());
    request.SetTargetPath(target.c_str());
    const int done = target.empty() ? 0 : CopyPhotoFile(request);
    ++(done ? result.written : result.failed);
  }
  if (window && box) window->CloseProgressMessage();
  return result;
}
