/*
 * Writes a list of photos into a folder, one after another, with a single profile. Run prepares
 * one exporter for the whole run; for each photo it builds a target path, fills a fresh
 * CPictureSaveParams and hands it to CopyPhotoFile. A photo that fails is recorded with its reason
 * and the run goes on, while a cancel ends it. An empty target path is the signal that no usable
 * name could be made. Targets already written are remembered, so that two photos of the same name
 * do not replace each other.
 */
#include "export/dialogs/CPictureExportJob.h"

#include <cstring>
#include <memory>

#include "files/ops/IMainWindowProgress.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "files/paths/PathTexts.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CExportOptions.h"
#include "imaging/export/CImageExport.h"
#include "imaging/save/CPictureSaveParams.h"

namespace {

constexpr UINT kProgressTemplate = 3094;
constexpr int kLastRunNumber = 999;

// Windows file names ignore case, so IMG.JPG and img.jpg count as the same target.
bool TakenInRun(const std::string& path, const std::vector<std::string>& taken) {
  for (const std::string& other : taken)
    if (_stricmp(other.c_str(), path.c_str()) == 0) return true;
  return false;
}

bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name whose only dot is its first character is all stem and has no extension; a.b.jpg splits
// into a.b and .jpg. Extension follows the same rule, so the two parts joined give the name back.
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
  // An empty result tells the caller that the text holds no usable name.
  if (title.find_first_not_of('.') == std::string::npos) return std::string();
  return title;
}

// The quality is kept as four bytes, lowest first: 4B 00 00 00 is 75. Options of another size or a
// value outside 1 to 100 give the default quality.
int QualityOf(const CImageExportOptions& options) {
  if (options.GetSize() != 4) return CPictureSaveParams::ReadDefaultJpegQuality();
  const BYTE* b = options.GetData();
  const int quality = static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24));
  return quality >= 1 && quality <= 100 ? quality : CPictureSaveParams::ReadDefaultJpegQuality();
}

}  // namespace

// The index counts on through the formats of all exporters in order. If the first had 3 formats
// and the second 2, index 4 would be the second's entry 4 - 3 = 1. An index that no exporter
// covers gives .jpg.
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
    // Several photos under one name are numbered from 1: Trip becomes Trip_1, Trip_2 and so on,
    // while a single photo keeps the bare name.
    if (!title.empty() && count > 1) title += "_" + std::to_string(index + 1);
  }
  // A new name that cleaning leaves empty falls back to the source's own title.
  if (title.empty()) title = SafeTitle(Stem(FileNamePart(source)));
  if (title.empty()) return std::string();
  // No extension given means that the format stays, so the source's extension does too.
  const std::string ext = extension.empty() ? Extension(FileNamePart(source)) : extension;
  std::string path = folder;
  if (path.back() != '\\') path += '\\';
  path += title + SafeTitle(ext);
  // A path too long for the request's buffer is refused, because cutting it could drop the
  // extension or name another file.
  return path.size() < CPictureSaveParams::kPathSize ? path : std::string();
}

// Changes only a target that this run has already written: a second IMG.jpg becomes IMG_1.jpg. A
// target that merely exists on disk is returned unchanged and left to the overwrite option.
std::string CPictureExportJob::FreeTargetInRun(const std::string& target, const std::vector<std::string>& taken) {
  if (target.empty() || !TakenInRun(target, taken)) return target;
  const size_t slash = target.find_last_of('\\');
  const std::string folder = target.substr(0, slash + 1);
  const std::string name = target.substr(slash + 1);
  const std::string title = Stem(name), extension = Extension(name);
  for (int i = 1; i <= kLastRunNumber; ++i) {
    const std::string candidate = folder + title + "_" + std::to_string(i) + extension;
    if (candidate.size() >= CPictureSaveParams::kPathSize) break;
    // The numbered name must also be new on disk, even when overwriting is on.
    if (!TakenInRun(candidate, taken) && !Exists(candidate)) return candidate;
  }
  return std::string();
}

std::string CPictureExportJob::FailureText(const Result& result) {
  constexpr size_t kNamesShown = 10;
  // Photos not reached after a cancel are not part of this total.
  std::string text = std::to_string(result.failed) + " of " + std::to_string(result.written + result.failed) +
                     " pictures could not be exported:\n";
  for (size_t i = 0; i < result.failures.size() && i < kNamesShown; ++i)
    text += "\n" + FileNamePart(result.failures[i].photo) + ": " + result.failures[i].reason;
  if (result.failures.size() > kNamesShown)
    text += "\n... and " + std::to_string(result.failures.size() - kNamesShown) + " more";
  return text;
}

void CPictureExportJob::FillRequest(CPictureSaveParams& request, const CExportPictureListItem& profile,
                                    const PictureExportChoice& choice, CImageExport* exporter) {
  request.Init();
  request.overwrite = choice.overwrite ? 1 : 0;
  request.resize = profile.changeSize ? 1 : 0;
  request.enlarge = profile.changeSize && profile.optionSize == 0 ? 1 : 0;
  // The exact opposite of enlarge, so it is also set when the size stays as it is.
  request.noEnlarging = request.enlarge ? 0 : 1;
  request.copySideFile = profile.optionEffects == CExportPictureListItem::kCopyEffectFile ? 1 : 0;
  request.applyEdits = profile.optionEffects == CExportPictureListItem::kLockEffects ? 1 : 0;
  // A resized picture or one with its edits in the pixels must be decoded.
  request.reencode = profile.changeFormat || profile.changeSize || request.applyEdits ? 1 : 0;
  request.drawComment = choice.comment && request.applyEdits ? 1 : 0;
  request.targetWidth = profile.changeSize ? profile.GetWidth() : 0;
  request.targetHeight = profile.changeSize ? profile.GetHeight() : 0;
  request.jpegQuality = QualityOf(profile.GetOptions());
  // The exporter belongs to the caller, which has to keep it alive until the copy is done.
  request.exporter = exporter;
}

CPictureExportJob::Result CPictureExportJob::Run(const std::vector<std::string>& photos,
                                                 const CExportPictureListItem& profile,
                                                 const PictureExportChoice& choice) {
  Result result;
  CImageExport exporter;
  // -1 means that the profile asks for nothing that needs a new encoding; the target then keeps
  // the source's extension.
  const int format = profile.changeFormat || profile.changeSize || profile.optionEffects == 2 ? profile.format : -1;
  if (format >= 0 && exporter.SelectFormat(format) == EXPORT_OK) {
    // The chosen format's options start at the module's defaults, and the
    // writer hands the module its own options: the profile's quality goes
    // into them.
    IImageExportOptions* options = nullptr;
    if (exporter.GetOptions(&options) == EXPORT_OK && options) {
      if (auto* jpeg = dynamic_cast<CJpegExportOptions*>(options)) jpeg->SetQuality(QualityOf(profile.GetOptions()));
      options->Release();
    }
  }
  const std::string extension = format >= 0 ? FormatExtension(format) : std::string();

  IMainWindowProgress* window = GetMainWindowProgress();
  // Without a main window the box stays null, and the export runs without progress or a way to
  // cancel.
  IProgressDlg* box = window ? window->ShowProgressMessageText(
                                   ProgramText(62109, "Pictures are being exported..."), kProgressTemplate, TRUE)
                             : nullptr;
  const int count = static_cast<int>(photos.size());
  std::vector<std::string> written;
  for (int i = 0; i < count; ++i) {
    if (box) {
      box->SetSubText(FileNamePart(photos[static_cast<size_t>(i)]).c_str());
      // Percent finished before this photo: the third of four gives 2 * 100 / 4 = 50.
      box->SetPos(i * 100 / count);
      box->PumpMessages();
      if (box->IsCancelled()) {
        result.cancelled = true;
        break;
      }
    }
    const std::string& source = photos[static_cast<size_t>(i)];
    const std::string target =
        FreeTargetInRun(TargetPath(choice.folder, source, choice.newName, i, count, extension), written);
    CPictureSaveParams request;
    FillRequest(request, profile, choice, &exporter);
    request.SetSourcePath(source.c_str());
    request.SetTargetPath(target.c_str());
    // Told before the copy, which replaces what it may.
    const bool existed = !target.empty() && Exists(target);
    const int done = target.empty() ? 0 : CopyPhotoFile(request);
    if (done) {
      ++result.written;
      // Only a successful copy claims its name; after a failure a later photo may still use it.
      written.push_back(target);
      continue;
    }
    ++result.failed;
    std::string reason = "it could not be read or written";
    if (target.empty())
      reason = "no file name can be made for it in the folder";
    else if (existed && !choice.overwrite)
      reason = "\"" + FileNamePart(target) + "\" is already in the folder";
    result.failures.push_back({source, reason});
  }
  if (window && box) window->CloseProgressMessage();
  return result;
}
