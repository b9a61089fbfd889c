/*
 * Sends a list of files to a device and reports what became of them. For each file Run picks the
 * path to send, which is the source, a JPEG copy from PreparePicture or a converted song; Describe
 * then builds the record that the device is asked about and given. Temporary copies are listed in
 * m_copies and live until RemoveCopies, called at the end of Run and by the destructor. The play
 * list recorder, when there is one, is started before the first file and writes after the last.
 */
#include "export/handy/CHandyExportRun.h"

#include <memory>

#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "export/devices/CPortableFileInfo.h"
#include "export/dialogs/CPictureExportJob.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/import/CImageImport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/base/CRT.h"
#include "platform/files/CacheFolder.h"
#include "platform/files/FileApi.h"

namespace {

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HandyExportRunExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A dot counts only after the last slash: with ".jpx", "C:\a.b\song" becomes "C:\a.b\song.jpx" and
// "C:\a\photo.jpg" becomes "C:\a\photo.jpx".
std::string WithExtension(const std::string& path, const char* extension) {
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  return (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot)) +
         extension;
}

bool PictureSize(const std::string& path, int& width, int& height) {
  CImageImport import;
  IMAGE_IMPORT_INFO info;
  IMAGE_READ_OPTIONS options;
  options.flags = IMPORT_QUIET;
  if (import.Open(path.c_str()) != IMPORT_OK || import.GetImageInfo(&info, 0, &options) != IMPORT_OK) return false;
  width = info.width;
  height = info.height;
  return true;
}

// Looks the index up by extension; if none of the first 64 formats is ".jpg", format 0 is used.
int JpegFormatIndex() {
  for (int i = 0; i < 64; ++i) {
    const std::string extension = CPictureExportJob::FormatExtension(i);
    if (_stricmp(extension.c_str(), ".jpg") == 0) return i;
  }
  return 0;
}

constexpr const char* kDefaultAlbumName = "Tavik.pla";

using Description = std::unique_ptr<CPortableFileInfo, void (*)(CPortableFileInfo*)>;

// A host file as the device reads it: the collection's record of the
// source when there is one, else the record read from disk, so the device
// gets the tags. A phone copy or a conversion keeps the source's tags but
// not its size, picture size or bit rate.
Description Describe(const std::string& path, const CFileInfo* source) {
  auto* file = source ? new CPortableFileInfo(*source) : new CPortableFileInfo;
  Description description{file, [](CPortableFileInfo* f) { f->Release(); }};
  if (!source) {
    CTavikQZ* files = GetTavikQZ();
    if (files && files->ReadFileInfoFromDisk(CTessoPath(path.c_str()), file, FALSE, nullptr, nullptr))
      return description;
    // A failed read may have filled in some fields; they are dropped before the basic ones are set
    // below.
    file->Clear();
  } else if (_stricmp(source->GetPath(), path.c_str()) == 0 && file->GetType() != 0) {
    return description;
  }
  // Reached for a copy and for a file without a usable record: type, path and size come from the
  // file at `path`, and what described the source's picture or stream is cleared.
  file->SetType(CPortableFileInfo::HostTypeOfName(path.c_str()));
  file->SetPath(path.c_str());
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // The size comes in two 32-bit halves: high 1 and low 0 give 4294967296 bytes. The high half is
  // widened before the shift, which a 32-bit value could not hold.
  if (GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data))
    file->SetFileSize((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  file->ClearVisual();
  file->m_bitRate = 0;
  file->m_streamFlags &= static_cast<WORD>(~(CStreamInfo::BitRateValid | CStreamInfo::BitRateTypeValid));
  return description;
}

}  // namespace

// Trailing backslashes are cut because later code adds its own: "C:\Tmp\" is kept as "C:\Tmp".
CHandyExportRun::CHandyExportRun(IRvPDevice& device, const THandyExportSettings& settings,
                                 std::string temporaryFolder)
    : m_device(device), m_settings(settings), m_folder(std::move(temporaryFolder)) {
  while (!m_folder.empty() && m_folder.back() == '\\') m_folder.pop_back();
}

CHandyExportRun::~CHandyExportRun() { RemoveCopies(); }

// RemoveDirectory takes only an empty folder, so the copies go first, and a folder that holds
// anything else stays. A second call finds the list empty.
void CHandyExportRun::RemoveCopies() {
  for (const std::string& copy : m_copies) DeleteFile(copy.c_str());
  m_copies.clear();
  if (!m_folder.empty()) RemoveDirectory(m_folder.c_str());
}

// Keeps pictures of the same name from different folders apart: "photo.jpg", then "photo_0.jpg",
// "photo_1.jpg" and so on. The result is empty when the names up to "_9999" are taken too.
std::string CHandyExportRun::FreeName(const std::string& source, const std::string& extension) {
  const std::string name = NameOf(source);
  const size_t dot = name.rfind('.');
  const std::string title = dot == std::string::npos ? name : name.substr(0, dot);
  std::string candidate = m_folder + "\\" + title + extension;
  for (int n = 0; HandyExportRunExists(candidate) && n < 10000; ++n)
    candidate = m_folder + "\\" + title + "_" + std::to_string(n) + extension;
  return HandyExportRunExists(candidate) ? std::string() : candidate;
}

bool CHandyExportRun::PreparePicture(const std::string& source, std::string& copy, bool& failed) {
  failed = false;
  int width = 0, height = 0;
  // One side over the limit is enough: with 800 x 600, a 1024 x 500 picture is larger and a 640 x
  // 480 one is not. A size that cannot be read counts as not larger.
  const bool larger = m_settings.shrink && PictureSize(source, width, height) &&
                      (m_settings.width < width || m_settings.height < height);
  // Effects count only when a ".jpx" file of the same title lies beside the picture.
  const bool effects = m_settings.effects && HandyExportRunExists(WithExtension(source, ".jpx"));
  if (!larger && !effects) return false;
  // From here on a copy is required, so each early return must report failure; the flag is cleared
  // only once the copy exists.
  failed = true;
  if (m_folder.empty() || !platform::CreatePrivateFolderPath(m_folder.c_str())) return false;
  const std::string target = FreeName(source, ".jpg");
  if (target.empty()) return false;

  CImageExport exporter;
  exporter.SelectFormat(JpegFormatIndex());
  CPictureSaveParams request;
  request.SetSourcePath(source.c_str());
  request.SetTargetPath(target.c_str());
  request.reencode = 1;
  request.applyEdits = effects ? 1 : 0;
  request.drawComment = effects ? 1 : 0;
  request.resize = larger ? 1 : 0;
  request.noEnlarging = 1;
  request.targetWidth = m_settings.width;
  request.targetHeight = m_settings.height;
  request.jpegQuality = m_settings.Quality();
  request.exporter = &exporter;
  const int done = CopyPhotoFile(request);
  if (!done || !HandyExportRunExists(target)) {
    // A half-written copy is never sent.
    DeleteFile(target.c_str());
    return false;
  }
  m_copies.push_back(target);
  copy = target;
  failed = false;
  return true;
}

THandyExportReport CHandyExportRun::Run(const std::vector<std::string>& files, const std::string& givenAlbumName,
                                        CUserInterfaceCallback* progress) {
  THandyExportReport report;
  std::string albumName = givenAlbumName;
  IRvPPlaylistRecorder* recorder = nullptr;
  if (m_settings.album) {
    // A device without play lists does not end the run: the files are still sent, and the null
    // recorder skips the play list part after the loop.
    if (m_device.GetPlaylistRecorder(&recorder) != RVP_OK || !recorder) {
      recorder = nullptr;
      report.noPlaylist = true;
      if (m_warn) m_warn("A playlist cannot be created for this device as it does not support playlists.");
    } else {
      // The question starts with the default name; a cancelled or empty answer keeps the name
      // given to Run.
      std::string name = kDefaultAlbumName;
      if (m_askAlbumName && m_askAlbumName(name) && !name.empty()) albumName = name;
      recorder->Begin();
    }
  }
  m_device.SetProgressCallback(progress);
  const int total = static_cast<int>(files.size());
  int done = 0;
  for (size_t index = 0; index < files.size(); ++index) {
    const std::string& source = files[index];
    // Records pair with files by position, so files beyond the end of m_records simply have none.
    const CFileInfo* record = index < m_records.size() ? m_records[index] : nullptr;
    // Cancel is looked at between files. The loop is left by break, not return, because the steps
    // after it must still run.
    if (progress && !progress->Continue()) {
      report.stopped = true;
      break;
    }
    if (progress) progress->SetText(NameOf(source).c_str());
    std::string path = source;
    const UINT mediaClass = GetMediaClassOfType(GetFileTypeOfPath(source.c_str()));
    if (mediaClass == MediaClassPicture && (m_settings.shrink || m_settings.effects)) {
      bool failed = false;
      std::string copy;
      if (PreparePicture(source, copy, failed)) path = copy;
      if (failed) {
        report.failed.push_back(source);
        continue;
      }
    } else if (mediaClass != MediaClassPicture && mediaClass != MediaClassAudio && mediaClass != MediaClassVideo) {
      continue;
    }
    auto file = Describe(path, record);
    int32_t accepts = m_device.CanAcceptFile(file.get());
    if (accepts == RVP_NOT_SUPPORTED && mediaClass == MediaClassAudio) {
      // Converted into the device's format; a failed conversion leaves
      // nothing and only this song is missing.
      std::string converted;
      if (!m_converter || m_folder.empty() || !platform::CreatePrivateFolderPath(m_folder.c_str()) ||
          !m_converter->Convert(source, m_folder, converted) || !HandyExportRunExists(converted)) {
        if (!converted.empty()) DeleteFile(converted.c_str());
        report.failed.push_back(source);
        continue;
      }
      m_copies.push_back(converted);
      // The first description belongs to the source, so the converted file gets its own and the
      // device is asked again.
      file = Describe(converted, record);
      accepts = m_device.CanAcceptFile(file.get());
    }
    if (accepts != RVP_OK) continue;
    int32_t answer = m_device.WriteFile(file.get(), kRvPWriteQuiet);
    // The first write goes without the overwrite flag, so that an existing file is reported and
    // the user can decide. With no question set, the device's file is kept.
    if (answer == RVP_REFUSED_TO_CREATE) {
      if (m_askOverwrite && m_askOverwrite(NameOf(path))) {
        answer = m_device.WriteFile(file.get(), kRvPWriteQuiet | kRvPWriteOverwrite);
        if (answer == RVP_OK) ++report.written;
      } else {
        answer = RVP_OK;  // kept as it is: counts as done
      }
    } else if (answer == RVP_OK) {
      ++report.written;
    }
    // A write error still left here ends the run, and a stopped run gets no play list.
    if (answer != RVP_OK) {
      report.stopped = true;
      break;
    }
    ++done;
    if (progress && total > 1) progress->SetValues(done, total, 0);
  }
  // `progress` belongs to the caller, so the device must not keep it after Run returns.
  m_device.SetProgressCallback(nullptr);
  if (recorder) {
    if (!report.stopped) {
      // Only its name counts: the play list is no file of the disk.
      CPortableFileInfo description;
      // "Summer" becomes "Summer.pla", and an empty name becomes "Lumira.pla".
      description.SetPath(WithExtension(albumName.empty() ? std::string("Lumira") : albumName, ".pla").c_str());
      description.SetName(NameOf(description.GetPath()).c_str());
      report.playlistWritten = recorder->WritePlaylist(&description) == RVP_OK;
    }
    recorder->Release();
  }
  RemoveCopies();
  return report;
}
