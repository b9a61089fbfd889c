/*
 * Turns lists of files into the content of a disc. OpenProject must first set the settings and the
 * temporary folder; InsertPlaylists then takes each list through InsertPlaylist, where
 * ProcessPLEntry converts or copies an entry if needed and chooses its folder and name. The
 * finished entries are sorted by folder and handed to CreateDirOnDiscVolume and
 * AddFileToDiscVolume, followed by the play list itself. Names and folders already used are
 * remembered across lists until ResetProject. Files made on the way are noted under
 * m_temporaryLock for ClearProject to delete.
 */
#include "burn/project/CBurnProject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/core/CKestruneApp.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/manager/CQuestionBox.h"
#include "burn/kinds/FileSize.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "files/paths/PathTexts.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/progress/IProgressDlg.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/UserTypes.h"

// 0 asks for each file, 1 keeps every existing copy, 2 keeps none. It is static, so all projects
// share it; InsertPlaylists sets it to 0 before and after its run.
int CBurnProject::KeepFileAnswer = 0;

namespace {

constexpr int kFolderLevelBytes = 64;

// Without a backslash ReverseFind gives -1, so Mid(0) returns the whole text.
CString BurnProjectFileNameOf(const CString& path) { return path.Mid(path.ReverseFind('\\') + 1); }

CString FolderOf(const CString& path) {
  const int separator = path.ReverseFind('\\');
  return separator < 0 ? CString() : path.Left(separator);
}

CString WithoutTrailingBackslashes(CString text) {
  while (!text.IsEmpty() && text.Right(1) == "\\") text = text.Left(text.GetLength() - 1);
  return text;
}

// True for folders as well as files, since only the attributes are asked for.
bool Exists(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

constexpr UINT kProjectProgressTemplate = 3092;

// The main window's progress message for as long as the lists go into the
// project; `box` is the project's view of it.
class BurnProjectProgress {
 public:
  // `box` is a reference to the project's own pointer: while this object lives, Cancelled and
  // InsertPlaylist reach the dialog through it. Without a main window it stays as it was.
  explicit BurnProjectProgress(IProgressDlg*& box) : m_box(box), m_window(GetMainWindowProgress()) {
    if (!m_window) return;
    CString product = "Lumira";
    if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) product = app->GetProductName();
    CString text;
    text.Format(ResourceText(59328, "%s is processing %s").GetString(), product.GetString(),
                CKestruneApp::GetAlbumFolderName(FALSE).GetString());
    m_box = m_window->ShowProgressMessageText(text, kProjectProgressTemplate, TRUE);
    if (m_box) m_box->EnableCancel(TRUE);
  }
  ~BurnProjectProgress() {
    if (!m_box) return;
    // The project's pointer is cleared before the dialog closes, so no later call goes through it
    // to a closed dialog.
    m_box = nullptr;
    m_window->CloseProgressMessage();
  }
  BurnProjectProgress(const BurnProjectProgress&) = delete;
  BurnProjectProgress& operator=(const BurnProjectProgress&) = delete;

 private:
  IProgressDlg*& m_box;
  IMainWindowProgress* m_window;
};


// The file-name cleaner works on a path buffer; the text is taken as one
// name, so a separator in a play-list name or a tag never leads out of the
// folder the name is meant for.
CString CleanName(const CString& name) {
  char buffer[MAX_PATH] = {};
  utf8::CopyTerminated(buffer, sizeof buffer, name, static_cast<size_t>(name.GetLength()));
  // Replacing single bytes is enough: in UTF-8 no byte of a longer character equals '\' or '/'.
  for (char& c : buffer)
    if (c == '\\' || c == '/') c = '_';
  MakeValidFileName(buffer);
  return buffer;
}

// At most `maxBytes` bytes of whole characters.
CString CutToBytes(const CString& text, size_t maxBytes) {
  const size_t fit = utf8::FitLength(text, static_cast<size_t>(text.GetLength()), maxBytes);
  return text.Left(static_cast<int>(fit));
}

bool MakeFolders(const CString& folder) {
  if (Exists(folder)) return true;
  const CString parent = FolderOf(folder);
  // Missing parents are made first, from the top down. The recursion ends at a folder that exists
  // or at a path without a backslash.
  if (!parent.IsEmpty() && parent != folder && !Exists(parent) && !MakeFolders(parent)) return false;
  // The second test accepts a folder that came into being between the first test and this call.
  return CreateDirectory(folder, nullptr) || Exists(folder);
}

// Splits a name at its last dot: "photo.jpeg" gives "photo" and ".jpeg".
void SplitExtension(const CString& path, CString& base, CString& extension) {
  const int dot = path.ReverseFind('.');
  const int separator = path.ReverseFind('\\');
  // A dot before the last backslash belongs to a folder: "C:\a.b\song" has no extension.
  if (dot > separator) {
    base = path.Left(dot);
    extension = path.Mid(dot);
  } else {
    base = path;
    extension.Empty();
  }
}

CString Numbered(const CString& base, int n, const CString& extension) {
  CString out = base;
  out += std::to_string(n).c_str();
  out += extension;
  return out;
}

// Characters an ISO 9660 level 1 name may hold.
CString ShortPart(const CString& text, int length) {
  std::string out;
  for (int i = 0; i < text.GetLength() && static_cast<int>(out.size()) < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += static_cast<char>(c);
    else if (c < 0x80 || (c & 0xC0) == 0xC0) out += '_';  // one '_' per character
  }
  return out.c_str();
}

}  // namespace

CBurnProject::CBurnProject() { m_discFolders.reserve(251); }

CBurnProject::~CBurnProject() = default;

BOOL CBurnProject::OpenProject(const Settings& settings, const char* temporaryFolder, const VolumeData&) {
  m_settings = settings;
  // Gives "E:" without a backslash; InsertPlaylist adds that when it builds a target name.
  char drive[3] = {settings.driveLetter, ':', 0};
  m_recorderDrive = drive;
  m_temporaryFolder = WithoutTrailingBackslashes(temporaryFolder ? temporaryFolder : "");
  if (!m_temporaryFolder.IsEmpty()) MakeFolders(m_temporaryFolder);
  return TRUE;
}

// Forgets used names, made folders and the common folder, so that the next list starts afresh. The
// temporary files are only dropped from the list here; ClearProject, which deletes them, has to
// run before this if they are to go.
void CBurnProject::ResetProject(BOOL eightThreeNames) {
  m_settings.eightThreeNames = eightThreeNames;
  m_records.clear();
  {
    std::lock_guard<std::mutex> lock(m_temporaryLock);
    m_temporaryFiles.clear();
  }
  m_discFolders.clear();
  m_shortNames.clear();
  m_discNames.clear();
  m_commonFolder = CSubDirProcessor();
  m_commonFolderKnown = false;
  KeepFileAnswer = 0;
}

void CBurnProject::ClearProject() {
  // The loop runs over a copy. GetTemporaryFiles takes m_temporaryLock itself, and the mutex is
  // not recursive, so the lock must not be held yet at this point.
  for (const CString& path : GetTemporaryFiles()) DeleteFile(path);
  // RemoveDirectory takes only empty folders, so the files in them have to be deleted first.
  for (const CString& folder : m_conversionFolders) RemoveDirectory(folder);
  m_conversionFolders.clear();
  m_records.clear();
  std::lock_guard<std::mutex> lock(m_temporaryLock);
  m_temporaryFiles.clear();
}

void CBurnProject::AddTemporaryFile(const CString& path) {
  std::lock_guard<std::mutex> lock(m_temporaryLock);
  m_temporaryFiles.push_back(path);
}

// Returns a copy, so the caller can go through it without holding the lock.
std::vector<CString> CBurnProject::GetTemporaryFiles() const {
  std::lock_guard<std::mutex> lock(m_temporaryLock);
  return m_temporaryFiles;
}

bool CBurnProject::Cancelled() const {
  if (m_cancelled && m_cancelled()) return true;
  if (!m_progress) return false;
  // A click on Cancel is a window message: it has to be pumped before IsCancelled can report it.
  m_progress->PumpMessages();
  return m_progress->IsCancelled() != FALSE;
}

BOOL CBurnProject::InsertPlaylists(const TAryOfBurnArrays& lists, BOOL convertAll) {
  KeepFileAnswer = 0;
  if (lists.empty()) return FALSE;
  BurnProjectProgress progress(m_progress);
  BOOL result = TRUE;
  // Every list is processed, also after one failed.
  for (IBurnFilesIface* list : lists) result = InsertPlaylist(list, convertAll) && result;
  KeepFileAnswer = 0;
  return result;
}

// Works in two stages: first all entries are prepared in `local`, then they are added to the disc.
// They move into m_records only when the files and the play list have all succeeded, so a failed
// or cancelled list leaves no records there.
BOOL CBurnProject::InsertPlaylist(IBurnFilesIface* list, BOOL convertAll) {
  if (!list) return FALSE;
  std::vector<std::unique_ptr<CDFileInfo>> local;
  const int count = list->GetCount();
  // The common folder is computed once, from the paths of the first list that needs it. Later
  // lists are placed against the same root until ResetProject.
  if (m_settings.folderMode == kFolderCommonBase && !m_commonFolderKnown) {
    std::vector<CString> paths;
    for (int i = 0; i < count; ++i)
      if (CFileInfo* record = list->GetFileInfo(i)) paths.emplace_back(record->GetPath());
    m_commonFolder.ComputeRoot(paths, CSubDirProcessor::kModeCommonFolder);
    m_commonFolderKnown = true;
  }
  BOOL result = TRUE;
  for (int i = 0; i < count && result; ++i) {
    CFileInfo* source = list->GetFileInfo(i);
    if (!source) continue;
    std::unique_ptr<CDFileInfo> entry = ProcessPLEntry(source, convertAll);
    if (!entry) {
      result = FALSE;
      break;
    }
    entry->listIndex = i;
    // With 8.3 names ProcessPLEntry has already given the entry a name that is free in its folder.
    if (!m_settings.eightThreeNames) AssignFreeDiscName(*entry);
    if (m_settings.recordTargetNames) {
      CString target = m_recorderDrive + "\\";
      if (!entry->discFolder.IsEmpty()) target += entry->discFolder + "\\";
      // Gives for example "E:\Artist - Album\song.mp3"; an entry without a disc name goes by its
      // file name.
      target += entry->discName.IsEmpty() ? BurnProjectFileNameOf(entry->record.GetPath()) : entry->discName;
      list->SetEntryText(target, i);
    }
    const bool picture = source->GetType() == FileTypePicture;
    // The pointer stays good after the move below and when `local` grows, because only the
    // unique_ptr moves, not the entry it owns.
    CDFileInfo* picturePart = entry.get();
    local.push_back(std::move(entry));
    if (m_settings.burnSideFiles && picture) {
      char sidePath[MAX_PATH] = {};
      utf8::CopyTerminated(sidePath, sizeof sidePath, source->GetPath(), std::strlen(source->GetPath()));
      // For "photo.jpg" the side file is looked for as "photo.jpx" in the same folder.
      ReplaceExtension(sidePath, "jpx");
      if (Exists(sidePath)) {
        CFileInfo side;
        side.SetPath(sidePath);
        side.SetType(FileTypeEditSideFile);
        side.SetContentInfo(*source);
        side.m_driveType = source->m_driveType;
        if (std::unique_ptr<CDFileInfo> sideEntry = ProcessPLEntry(&side, convertAll)) {
          sideEntry->discFolder = picturePart->discFolder;
          // The side file keeps its picture's title, also a renamed one.
          if (!m_settings.eightThreeNames && !picturePart->discName.IsEmpty()) {
            CString title;
            CString extension;
            // A picture renamed to "a (2).jpg" gives its side file the name "a (2).jpx", so the
            // two still match by title.
            SplitExtension(picturePart->discName, title, extension);
            sideEntry->discName = title + ".jpx";
          }
          if (!m_settings.eightThreeNames) AssignFreeDiscName(*sideEntry);
          local.push_back(std::move(sideEntry));
        }
      }
    }
    // With three entries the bar goes to 33, 66 and 100.
    if (m_progress && count > 0) m_progress->SetPos((i + 1) * 100 / count);
    if (Cancelled()) result = FALSE;
  }
  if (result) {
    SortByDiscFolder(local);
    // The list is passed on only if its texts were set above, so that the text of an ignored file
    // can be emptied.
    result = InsertPlaylistEntries(local, m_settings.recordTargetNames ? list : nullptr) && result;
  }
  char name[MAX_PATH] = {};
  // The play list comes after its entries, because WriteList looks up folders that
  // InsertPlaylistEntries has made.
  if (result && list->IsPlaylist() && list->GetName(name, sizeof name) > 0) {
    const bool pictures = ListContainsPicture(list);
    const CString fileName = CleanName(CString(name) + (pictures ? ".m3x" : ".m3u"));
    const CString path = m_temporaryFolder + "\\" + fileName;
    const BOOL written = pictures ? WriteM3XList(path, local) : WriteM3UList(path, local);
    // Noted whether or not the write succeeded, so that ClearProject also removes what a failed
    // one may have left.
    AddTemporaryFile(path);
    CString discName;
    if (m_settings.eightThreeNames) {
      CString base;
      CString extension;
      SplitExtension(fileName, base, extension);
      // "My Summer Mix.m3u" becomes "MY_SUMME.M3U".
      discName = ShortPart(base, 8) + (pictures ? ".M3X" : ".M3U");
    }
    result = written && AddFileToDiscVolume(path, nullptr, discName.IsEmpty() ? nullptr : discName.GetString());
    if (!result) m_lastError = "The play list \"" + CString(name) + "\" could not be written to the disc.";
  }
  if (result)
    for (auto& entry : local) m_records.push_back(std::move(entry));
  return result;
}

std::unique_ptr<CDFileInfo> CBurnProject::ConvertIntoTemporaryFolder(CFileInfo& source) {
  const CString why = "\"" + CString(source.GetPath()) + "\" could not be converted for the disc.";
  if (!m_settings.conversionTarget || m_temporaryFolder.IsEmpty()) {
    // Never burn the original under a converted name.
    m_lastError = why;
    return nullptr;
  }
  // A folder of its own for each conversion: two songs of one name from
  // two folders must not overwrite each other's result.
  const CString folder = m_temporaryFolder + "\\" + CString(std::to_string(++m_conversions).c_str());
  MakeFolders(folder);
  m_conversionFolders.push_back(folder);
  std::unique_ptr<CEncFileInfo> target = CEncFileInfo::CEncFileInfoFromTarget(*m_settings.conversionTarget);
  target->SetDestinationFolder(folder + "\\");
  target->SetSubFolder("");
  CFileInfo converted;
  // `converted` receives the record of the new file. A path it names is noted as temporary even if
  // the conversion failed, so that a partial result is deleted too.
  const bool made =
      GetConversionManager().ConvertFile(&source, &m_settings.encoderSettings, target.get(), &converted, 2);
  const CString path = converted.GetPath();
  if (!path.IsEmpty() && Exists(path)) AddTemporaryFile(path);
  if (!made || path.IsEmpty()) {
    m_lastError = why;
    return nullptr;
  }
  return std::make_unique<CDFileInfo>(converted);
}

// Returns null with m_lastError set when an entry cannot be prepared, which ends its list. The
// file is converted or copied before the folder and name are chosen, because those steps read the
// path of the file that will be burned.
std::unique_ptr<CDFileInfo> CBurnProject::ProcessPLEntry(CFileInfo* source, BOOL convertAll) {
  if (!source) return nullptr;
  const DWORD type = source->GetType();
  const bool pictureOrSide = type == FileTypePicture || type == FileTypeEditSideFile;
  const bool inContainer = (source->m_stateA & CFileInfo::A14_InContainer) != 0;
  std::unique_ptr<CDFileInfo> entry;
  // CD tracks and entries inside a container are converted even without convertAll. Apart from
  // those, pictures and side files keep their format also when all is to be converted.
  if ((convertAll && !pictureOrSide) || type == FileTypeCdTrack || inContainer) {
    entry = ConvertIntoTemporaryFolder(*source);
    if (!entry) return nullptr;
  } else {
    entry = std::make_unique<CDFileInfo>(*source);
  }
  // The paths are equal only when nothing was converted; a converted file already lies in the
  // temporary folder and needs no copy.
  if (source->IsRemovable() && !pictureOrSide && entry->record.GetPath() == CString(source->GetPath())) {
    if (!CopyIntoTemporaryFolder(*entry, *source)) {
      m_lastError = "\"" + CString(source->GetPath()) + "\" could not be copied into the temporary folder.";
      return nullptr;
    }
  }
  const CString physical = entry->record.GetPath();
  switch (m_settings.folderMode) {
    case kFolderNone:
      break;
    case kFolderArtistAlbum: {
      const CString artist = source->GetArtist();
      const CString album = source->GetAlbum();
      // With both tags the folder is "Artist - Album". With one missing, the sum is simply the
      // other; with neither, the mode falls through to the last folder of the path.
      CString folder = !artist.IsEmpty() && !album.IsEmpty() ? artist + " - " + album : artist + album;
      if (!folder.IsEmpty()) {
        entry->discFolder = CleanName(CutToBytes(folder, kFolderLevelBytes));
        break;
      }
      [[fallthrough]];
    }
    case kFolderLastLevel: {
      const CString folder = WithoutTrailingBackslashes(FolderOf(physical));
      CString last = folder.Mid(folder.ReverseFind('\\') + 1);
      // A file directly on a drive, such as "C:\song.mp3", leaves "C:" here, and it goes into the
      // disc's root.
      if (last.GetLength() == 2 && last[1] == ':') last.Empty();
      entry->discFolder = last.IsEmpty() ? CString() : CleanName(CutToBytes(last, kFolderLevelBytes));
      break;
    }
    case kFolderCommonBase:
    case kFolderWholePath:
    case kFolderWholePath5:
      if (!BuildFolderFromSourcePath(*entry)) {
        m_lastError = "No folder on the disc could be made for \"" + physical + "\".";
        return nullptr;
      }
      break;
    default:
      m_lastError = "Unknown folder mode.";
      return nullptr;
  }
  // Must follow the choice of folder, since a short name has to be free only within its own
  // folder.
  if (m_settings.eightThreeNames) AssignEightThreeName(*entry);
  return entry;
}

BOOL CBurnProject::CopyIntoTemporaryFolder(CDFileInfo& entry, const CFileInfo& source) {
  const CString sourcePath = source.GetPath();
  CString relative = FolderOf(sourcePath);
  // The source's folders are rebuilt below the temporary folder without the drive:
  // "E:\Music\a.mp3" goes to "C:\Temp\Music\a.mp3" if that folder is "C:\Temp". If they cannot be
  // made, the file goes into the temporary folder itself.
  if (relative.GetLength() >= 2 && relative[1] == ':') relative = relative.Mid(2);
  CString folder = m_temporaryFolder + relative;
  if (!MakeFolders(folder)) folder = m_temporaryFolder;
  CString target = folder + "\\" + BurnProjectFileNameOf(sourcePath);
  if (Exists(target)) {
    CString base;
    CString extension;
    SplitExtension(target, base, extension);
    int n = 0;
    // Records of finished lists may still need the file of that name, so "song.mp3" becomes
    // "song1.mp3" before the user is asked about anything.
    for (const auto& record : m_records)
      if (CString(record->record.GetPath()).CompareNoCase(target) == 0) target = Numbered(base, ++n, extension);
    if (Exists(target) && KeepExistingCopy(target, source)) {
      entry.record.SetPath(target);
      return TRUE;
    }
    // When the existing copy is not kept it is not overwritten either: the new copy takes the
    // first free number, counted from 1.
    for (int i = 1; Exists(target); ++i) target = Numbered(base, i, extension);
  }
  const BOOL copied = CopyFile(sourcePath, target, FALSE);
  AddTemporaryFile(target);
  if (copied) entry.record.SetPath(target);
  return copied;
}

// True means that the existing copy is burned and nothing is copied.
bool CBurnProject::KeepExistingCopy(const CString& target, const CFileInfo& source) {
  if (KeepFileAnswer == 1) return true;
  if (KeepFileAnswer == 2) return false;
  // The existing copy's play length would need the copy's tags read; the
  // question names the copy and the new file's length.
  char text[1024];
  std::snprintf(text, sizeof text, "%s %s\r\n %s %lld ?", ResourceText(33168, "Do you want to keep file").GetString(),
                BurnProjectFileNameOf(target).GetString(),
                ResourceText(33170, "instead of creating one of length").GetString(),
                static_cast<long long>(source.GetLengthMs()));
  // The answer is the index of the button. Indexes 2 and 3 are remembered for the rest of the run;
  // anything but 0 and 2 makes a new copy.
  const int answer = AskChoice(text, {CString("Yes"), CString("No"), CString("Yes to all"), CString("No to all")});
  if (answer == 2) KeepFileAnswer = 1;
  if (answer == 3) KeepFileAnswer = 2;
  return answer == 0 || answer == 2;
}

BOOL CBurnProject::BuildFolderFromSourcePath(CDFileInfo& entry) {
  const CString physical = entry.record.GetPath();
  const CString name = BurnProjectFileNameOf(physical);
  CString base;
  CString extension;
  SplitExtension(name, base, extension);
  // Name and extension share 65 bytes: ".mp3" leaves 61 for the base, and a very long extension
  // still leaves 1.
  const int keep = std::max(1, 65 - extension.GetLength());
  CString cleaned = CleanName(CutToBytes(base, static_cast<size_t>(keep))) + extension;
  if (cleaned != name && !m_settings.eightThreeNames) {
    // The user's folders are never written to: the renamed copy goes into
    // the temporary folder.
    bool copied = false;
    for (int attempt = 0; attempt <= 98 && !copied; ++attempt) {
      CString tryName = cleaned;
      if (attempt > 0) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02i", attempt);
        // The number replaces the first two bytes, so the name grows no longer: "song.mp3" is
        // tried as "01ng.mp3", then "02ng.mp3", up to 98.
        tryName = CString(digits) + (cleaned.GetLength() > 2 ? cleaned.Mid(2) : CString());
      }
      const CString target = m_temporaryFolder + "\\" + tryName;
      // TRUE makes CopyFile fail if the target exists, which sends the loop on to the next name.
      if (CopyFile(physical, target, TRUE)) {
        AddTemporaryFile(target);
        entry.record.SetPath(target);
        copied = true;
      }
    }
    if (!copied) return FALSE;
  }
  // The folder follows the source's place, also when a copy is burned.
  CString relative;
  const CString& root = m_commonFolder.GetRoot();
  // A root of at most three characters, such as "C:\", counts as no common folder. The whole path
  // is then used with the drive letter as first level: "C:\Music\a.mp3" gives the folder
  // "C\Music".
  if (m_settings.folderMode == kFolderCommonBase && root.GetLength() > 3)
    relative = physical.GetLength() > root.GetLength() ? physical.Mid(root.GetLength()) : CString();
  else
    relative = physical.GetLength() >= 2 && physical[1] == ':' ? physical.Left(1) + physical.Mid(2) : physical;
  relative = WithoutTrailingBackslashes(FolderOf(relative));
  while (!relative.IsEmpty() && relative[0] == '\\') relative = relative.Mid(1);
  CString folder;
  int start = 0;
  // Rebuilds the path level by level, each cut to 63 bytes. Empty levels drop out, so doubled
  // backslashes become one.
  while (start <= relative.GetLength() && !relative.IsEmpty()) {
    int end = relative.Find('\\', start);
    const bool last = end < 0;
    if (last) end = relative.GetLength();
    CString level = relative.Mid(start, end - start);
    if (last) level = CleanName(level);
    level = CutToBytes(level, kFolderLevelBytes - 1);
    if (!level.IsEmpty()) folder += (folder.IsEmpty() ? CString() : CString("\\")) + level;
    if (last) break;
    start = end + 1;
  }
  entry.discFolder = folder;
  return TRUE;
}

// The second "song.mp3" in a folder becomes "song (2).mp3". If the first try is free, discName is
// left alone, and an empty one goes on meaning the file's own name.
void CBurnProject::AssignFreeDiscName(CDFileInfo& entry) {
  const CString own = entry.discName.IsEmpty() ? BurnProjectFileNameOf(entry.record.GetPath()) : entry.discName;
  CString base;
  CString extension;
  SplitExtension(own, base, extension);
  for (int n = 1;; ++n) {
    const CString candidate = n == 1 ? own : base + " (" + std::to_string(n).c_str() + ")" + extension;
    // The emplace tests and reserves the name in one step; it fails when folder and name are
    // already taken.
    if (m_discNames.emplace(CCIHashStringSelfAlloc(entry.discFolder + "\\" + candidate), 1).second) {
      if (n > 1) entry.discName = candidate;
      return;
    }
  }
}

void CBurnProject::AssignEightThreeName(CDFileInfo& entry) {
  CString base;
  CString extension;
  SplitExtension(BurnProjectFileNameOf(entry.record.GetPath()), base, extension);
  CString shortBase = ShortPart(base, 8);
  const CString shortExtension = ShortPart(extension.IsEmpty() ? CString() : extension.Mid(1), 3);
  // A base with no usable character, as in ".mp3", still needs a name.
  if (shortBase.IsEmpty()) shortBase = "_";
  for (int n = 0;; ++n) {
    CString candidate = shortBase;
    if (n > 0) {
      const CString suffix = CString("~") + std::to_string(n).c_str();
      // The base shrinks as the number grows, so the result stays within eight characters: "Long
      // song name.mp3" gives "LONG_SON.MP3", then "LONG_S~1.MP3" and, from the tenth clash on,
      // "LONG_~10.MP3".
      candidate = shortBase.Left(8 - suffix.GetLength()) + suffix;
    }
    if (!shortExtension.IsEmpty()) candidate += "." + shortExtension;
    const CString key = entry.discFolder + "\\" + candidate;
    if (m_shortNames.emplace(CCIHashStringSelfAlloc(key), 1).second) {
      entry.discName = candidate;
      return;
    }
  }
}

// Makes each disc folder once and returns its path on the disc. An empty `out` with TRUE means the
// root.
BOOL CBurnProject::GetDiscFolder(const CString& text, CString& out) {
  out.Empty();
  if (m_settings.folderMode == kFolderNone || text.IsEmpty()) return TRUE;
  const auto found = m_discFolders.find(CCIHashStringSelfAlloc(text));
  if (found != m_discFolders.end()) {
    out = found->second;
    return TRUE;
  }
  CString name;
  if (m_settings.eightThreeNames) {
    char buffer[16];
    // With 8.3 names the whole folder text becomes one folder in the root, numbered by how many
    // are known: "DIR_00", then "DIR_01".
    std::snprintf(buffer, sizeof buffer, "DIR_%02d", static_cast<int>(m_discFolders.size()));
    name = buffer;
    if (!CreateDirOnDiscVolume(name, nullptr)) return FALSE;
  } else {
    const CString trimmed = WithoutTrailingBackslashes(text);
    const int separator = trimmed.ReverseFind('\\');
    if (separator > 0 && separator + 1 < trimmed.GetLength()) {
      CString parent;
      // Parents are made first: "A\B\C" makes A, then B in A, then C in "A\B". Each of them is
      // noted, so later folders below them reuse them.
      if (!GetDiscFolder(trimmed.Left(separator), parent)) return FALSE;
      if (!CreateDirOnDiscVolume(trimmed.Mid(separator + 1), parent)) return FALSE;
      name = parent + "\\" + trimmed.Mid(separator + 1);
    } else {
      if (!CreateDirOnDiscVolume(trimmed, nullptr)) return FALSE;
      name = trimmed;
    }
  }
  // Noted only after the folder was made, so a failed one is tried again at the next request.
  m_discFolders.emplace(CCIHashStringSelfAlloc(text), name);
  out = name;
  return TRUE;
}

// Only looks up and never makes a folder; the result is empty for one that GetDiscFolder has not
// made.
CString CBurnProject::KnownDiscFolder(const CString& text) const {
  const auto found = m_discFolders.find(CCIHashStringSelfAlloc(text));
  return found != m_discFolders.end() ? found->second : CString();
}

BOOL CBurnProject::SortByDiscFolder(std::vector<std::unique_ptr<CDFileInfo>>& records) const {
  if (m_settings.folderMode < kFolderNone || m_settings.folderMode > kFolderWholePath5) return FALSE;
  if (m_settings.folderMode == kFolderNone) return TRUE;
  // Descending order puts entries without a folder last. The sort is stable, so files of one
  // folder keep their order from the list.
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return std::strcmp(a->discFolder, b->discFolder) > 0;
  });
  return TRUE;
}

BOOL CBurnProject::InsertPlaylistEntries(std::vector<std::unique_ptr<CDFileInfo>>& records, IBurnFilesIface* list) {
  for (const auto& entry : records) {
    CString folder;
    if (!GetDiscFolder(entry->discFolder, folder)) {
      m_lastError = "The folder:\n\"" + entry->discFolder + "\" could not be added to the burning project!\n\n(File \"" +
                    CString(entry->record.GetPath()) + "\")";
      AskQuestion(m_lastError, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    const char* name = entry->discName.IsEmpty() ? nullptr : entry->discName.GetString();
    // Retry tries the same file again, Ignore empties its text in the list and goes on, and any
    // other answer ends the list. A failed folder above offers no such choice.
    for (;;) {
      if (AddFileToDiscVolume(entry->record.GetPath(), folder.IsEmpty() ? nullptr : folder.GetString(), name)) break;
      m_lastError = "The file \"" + CString(entry->record.GetPath()) +
                    "\" could not be added to the burning project.\n(Target directory: \"" + entry->discFolder + "\")";
      const int answer = AskQuestion(m_lastError, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION);
      if (answer == IDRETRY) continue;
      if (answer == IDIGNORE) {
        if (list && entry->listIndex >= 0) list->SetEntryText("", entry->listIndex);
        break;
      }
      return FALSE;
    }
    if (Cancelled()) return FALSE;
  }
  return TRUE;
}

// Writes one line for each record, "folder\name". With lengths the line goes on with the
// milliseconds and two zeros, as in "Pics\a.jpg,5000,0,0", and side files are left out. No records
// or no path gives FALSE and no file.
BOOL CBurnProject::WriteList(const char* path, const std::vector<std::unique_ptr<CDFileInfo>>& records,
                             bool withLengths) {
  if (records.empty() || !path) return FALSE;
  std::string text;
  for (const auto& entry : records) {
    if (withLengths && entry->record.GetType() == FileTypeEditSideFile) continue;
    // The folder as made on the disc is needed here: with 8.3 names it is "DIR_00" and not the
    // entry's own folder text.
    const CString folder = KnownDiscFolder(entry->discFolder);
    if (!folder.IsEmpty()) text += std::string(folder.GetString()) + "\\";
    text += entry->discName.IsEmpty() ? BurnProjectFileNameOf(entry->record.GetPath()).GetString() : entry->discName.GetString();
    if (withLengths) text += "," + std::to_string(entry->record.GetLengthMs()) + ",0,0";
    text += "\r\n";
  }
  return CRVIniFileIO::WriteFileAtomically(path, text, nullptr) == ERROR_SUCCESS;
}

BOOL CBurnProject::WriteM3UList(const char* path, const std::vector<std::unique_ptr<CDFileInfo>>& records) {
  return WriteList(path, records, false);
}

BOOL CBurnProject::WriteM3XList(const char* path, const std::vector<std::unique_ptr<CDFileInfo>>& records) {
  return WriteList(path, records, true);
}

BOOL CBurnProject::AddFolderTree(const char* sourceFolder, const char* discFolder) {
  const CString source = WithoutTrailingBackslashes(sourceFolder ? sourceFolder : "");
  const CString disc = discFolder ? discFolder : "";
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(source + "\\*.*", &data);
  // A folder that is missing or cannot be searched counts as success with nothing to add.
  if (find == INVALID_HANDLE_VALUE) return TRUE;
  BOOL result = TRUE;
  do {
    const CString name = data.cFileName;
    // In a do-while loop `continue` goes to the condition, so FindNextFile still moves on to the
    // next name.
    if (name == "." || name == "..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (CreateDirOnDiscVolume(name, disc.IsEmpty() ? nullptr : disc.GetString()))
        result = AddFolderTree(source + "\\" + name, disc.IsEmpty() ? name : disc + "\\" + name);
    } else {
      result = AddFileToDiscVolume(source + "\\" + name, disc.IsEmpty() ? nullptr : disc.GetString(), nullptr);
    }
  } while (result && FindNextFile(find, &data));
  // Reached on failure as well, as the loop has no return in it; each level of the recursion
  // closes its own search.
  FindClose(find);
  return result;
}

// Counts the files that will be burned, converted or copied ones included, but only from lists
// that went in completely; the play-list files have no record and are not counted.
ULONGLONG CBurnProject::GetProjectSize() const {
  ULONGLONG total = 0;
  for (const auto& entry : m_records) total += BurnFileSize(entry->record.GetPath());
  return total;
}

// One picture is enough for the list to be written as .m3x instead of .m3u.
BOOL CBurnProject::ListContainsPicture(IBurnFilesIface* list) {
  if (!list) return FALSE;
  for (int i = 0; i < list->GetCount(); ++i) {
    const CFileInfo* record = list->GetFileInfo(i);
    if (record && record->GetType() == FileTypePicture) return TRUE;
  }
  return FALSE;
}
