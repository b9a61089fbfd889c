// Writing marked regions of MP3 and WMA files into files of their own.

#include <cstring>
#include <string>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/WriteID3Tags.h"
#include "files/media/Mp3InfoFrame.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/CRegionOperation.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPath.h"
#include "platform/files/CFile.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/media/MediaRegion.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr DWORD kMp3 = 4;
constexpr DWORD kWma = 26;
constexpr UINT kExists = 62126;
constexpr UINT kOverwrite = 62124;
constexpr UINT kOverwriteAll = 62130;
constexpr UINT kRename = 62125;
constexpr UINT kCancel = 62123;
constexpr UINT kNewName = 1100;
constexpr UINT kExportFailed = 62757;
constexpr UINT kCopyText = 15018;
constexpr UINT kProgressForm = 3094;
constexpr int kBlock = 0x4000;
// A region is read whole before it replaces its target.
constexpr LONGLONG kMaxRegionBytes = LONGLONG{1} << 30;

CString Extension(const char* path) {
  const char* dot = std::strrchr(path, '.');
  return dot && !std::strchr(dot, '\\') ? CString(dot) : CString();
}

CString WithoutExtension(const char* name) {
  CString text = name;
  const int dot = text.ReverseFind('.');
  return dot > 0 ? text.Left(dot) : text;
}

void ShowExportError(const CString& target, const char* message) {
  CString text;
  text.Format(ResourceText(kExportFailed, "An error occurred while exporting the '%s' file!\nError message: %s"),
              target.GetString(), CString(message).Left(4096).GetString());
  AskQuestion(text, MB_OK);
}

void ReportNewFile(const CString& target) { PostFileChangeNotification(nullptr, target, 0); }

// The new file is a file of its own: its record leaves the container, and
// its length is the region's, with no markers or play range of the
// container's, which would point past its end.
void WriteRegionTags(const CFileInfo& region, const CString& target) {
  CFileInfo copy(region);
  const INT64 length = region.GetEndPosition() - region.m_inMarker;
  copy.m_stateA &= static_cast<WORD>(~(CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked));
  copy.SetPath(target);
  copy.m_inMarker = 0;
  copy.m_outMarker = 0;
  copy.m_streamStart = 0;
  copy.m_streamEnd = 0;
  copy.m_streamFlags &= static_cast<WORD>(~(CStreamInfo::InMarkerValid | CStreamInfo::OutMarkerValid |
                                            CStreamInfo::StreamStartValid | CStreamInfo::StreamEndValid));
  if (length > 0) copy.SetLen(length);
  WriteID3Tags(&copy);
}

}  // namespace

CRegionOperation::CRegionOperation(const CFileInfo& record, const char* target)
    : CFileInfo(record), m_target(target ? target : "") {
  if (!RvOSAL::RvPath(m_target).IsFolder()) return;
  CString physical;
  record.GetPhysicalPath(physical);
  CString name;
  if ((record.GetTagFlags() & CContentInfo::HasTitle) && !record.GetTitle().IsEmpty())
    name = record.GetTitle();
  else
    name = WithoutExtension(record.GetDisplayName());
  if ((record.GetTagFlags() & CContentInfo::HasArtist) && !record.GetArtist().IsEmpty()) {
    CString both;
    both.Format("%s - %s", name.GetString(), record.GetArtist().GetString());
    name = both;
  }
  // A name is one path component: separators inside it are replaced too.
  name.Replace('\\', '-');
  MakeValidPathText(name);
  m_target += name + Extension(physical);
}

int ConfirmOverwrite(CString& target, BOOL several) {
  for (;;) {
    if (GetFileAttributesA(target) == INVALID_FILE_ATTRIBUTES) return 0;
    const RvOSAL::RvPath path(target);
    CString text;
    text.Format(ResourceText(kExists, "The file %s already exists."), path.GetFileName().GetString());
    std::vector<CString> buttons = {ResourceText(kOverwrite, "Overwrite")};
    if (several) buttons.push_back(ResourceText(kOverwriteAll, "Overwrite all"));
    buttons.push_back(ResourceText(kRename, "Rename"));
    buttons.push_back(ResourceText(kCancel, "Cancel"));
    const int pressed = AskChoice(text, buttons);
    // Buttons count from 1000 in the order shown; without "Overwrite all"
    // the later ones move up.
    int button = pressed < 0 ? -1 : 1000 + pressed + (several || pressed == 0 ? 0 : 1);
    if (button == 1000) return 0;
    if (button == 1001) return 1;
    // A box closed without an answer stops like Cancel: a box that cannot
    // be shown would otherwise ask for ever.
    if (button == 1003 || button < 0) return 3;
    CString title = path.GetFileTitleString();
    if (AskFileName(ResourceText(kNewName, "New file name:"), title) && !title.IsEmpty()) {
      target = path.GetDriveString() + path.GetDirectoryString() + title + path.GetExtensionString();
      return 2;
    }
  }
}

BOOL CMediaFileOperation::ExportMP3Region(CRegionOperation* region, const CString& target) {
  if (!region) return FALSE;
  CString container;
  region->GetPhysicalPath(container);
  LONGLONG startByte = 0;
  LONGLONG endByte = 0;
  if (!platform::FindAudioByteRange(container, region->m_inMarker, region->GetEndPosition(), startByte, endByte))
    return FALSE;
  if (endByte - startByte > kMaxRegionBytes) {
    ShowExportError(target, "The region is too large.");
    return FALSE;
  }
  std::string bytes;
  try {
    CFile source(container, CFile::modeRead | CFile::shareDenyNone);
    source.Seek(startByte, CFile::begin);
    std::vector<char> block(kBlock);
    LONGLONG left = endByte - startByte;
    while (left > 0) {
      const UINT want = static_cast<UINT>(left < kBlock ? left : kBlock);
      const UINT got = source.Read(block.data(), want);
      if (got == 0) break;
      bytes.append(block.data(), got);
      left -= got;
    }
  } catch (CFileException* e) {
    char message[4096] = {};
    e->GetErrorMessage(message, sizeof message);
    e->Delete();
    ShowExportError(target, message);
    return FALSE;
  }
  // Without it the tags written below would count as sound.
  bytes.insert(0, BuildMp3InfoFrame(bytes));
  std::string linuxTarget;
  DWORD error = 0;
  if (!platform::ToLinuxPath(std::string_view(target), linuxTarget) ||
      !platform::ReplaceFileContents(linuxTarget, bytes, {}, &error)) {
    ShowExportError(target, "The file could not be written.");
    return FALSE;
  }
  WriteRegionTags(*region, target);
  ReportNewFile(target);
  return TRUE;
}

BOOL CMediaFileOperation::ExportWMARegion(CRegionOperation* region, const CString& target) {
  if (!region) return FALSE;
  CString container;
  region->GetPhysicalPath(container);
  const LONGLONG start = region->m_inMarker;
  const LONGLONG end = region->GetEndPosition();
  const LONGLONG length = end > start ? end - start : 0;
  if (platform::CopyMediaTimeRange(container, target, start, length) < 0) return FALSE;
  ReportNewFile(target);
  return TRUE;
}

BOOL CMediaFileOperation::ExportRegions() {
  const size_t total = m_regions.size();
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* progress = nullptr;
  if (window && !window->GetProgressBox() && total > 1)
    progress = window->ShowProgressMessageText(ResourceText(kCopyText, "Copy"), kProgressForm, TRUE);
  BOOL overwriteAll = FALSE;
  BOOL result = TRUE;
  const BOOL several = total > 1;
  size_t done = 0;
  while (result && !m_regions.empty()) {
    CRegionOperation* region = m_regions.back();
    m_regions.pop_back();
    int decision = 0;
    if (!overwriteAll) decision = ConfirmOverwrite(region->Target(), several);
    if (decision == 1) overwriteAll = TRUE;
    if (decision == 3) result = FALSE;
    if (decision < 3) {
      if (region->GetType() == kMp3) ExportMP3Region(region, region->GetTarget());
      else if (region->GetType() == kWma) ExportWMARegion(region, region->GetTarget());
    }
    if (progress) {
      progress->SetText(region->GetPath());
      progress->SetPos(static_cast<int>(done / total));
      progress->PumpMessages();
      if (progress->IsCancelled()) result = FALSE;
    }
    region->Release();
    done += 100;
  }
  if (progress) window->CloseProgressMessage();
  return result;
}
