// Many files into a playlist at once (folders, arrays), the hand-over to
// the conversion service, and the byte sizes the burn, export and encoder
// dialogs show.

#include <algorithm>
#include <cstdio>
#include <string>

#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IMainWindowProgress.h"
#include "files/manager/UnsupportedFileNotices.h"
#include "foundation/progress/IProgressDlg.h"
#include "playback/service/IPlaybackWindow.h"
#include "audio/convert/IConversionService.h"
#include "platform/user/UserTypes.h"
#include "platform/files/FileApi.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"

namespace {

// The question is asked from 51 files on, counted after playlists and folders have been expanded,
// so one dropped folder can be enough to raise it.
constexpr int kAskOnce = 50;
constexpr UINT kProgressTemplate = 3094, kAddingText = 17034;

// The main window's progress box while many files go in: a step every
// twentieth of the files, and the user's Cancel ends the insertion.
class BulkProgress {
 public:
  // The lower bound of 1 keeps the modulo in Step from dividing by zero when fewer than 20 files
  // come in: 19 / 20 gives 0, so every file is a step.
  BulkProgress(bool show, int count) : m_count(count), m_every(std::max(1, count / 20)) {
    IMainWindowProgress* window = show ? GetMainWindowProgress() : nullptr;
    m_box = window ? window->ShowProgressMessageText("", kProgressTemplate, TRUE) : nullptr;
    // The window is kept only when it really gave a box, so the destructor closes nothing that
    // this object did not open.
    if (m_box) m_window = window;
  }
  ~BulkProgress() {
    if (m_window) m_window->CloseProgressMessage();
  }
  // A copy would close the same box a second time when it is destroyed.
  BulkProgress(const BulkProgress&) = delete;
  BulkProgress& operator=(const BulkProgress&) = delete;
  void Show(CFileInfo& record) {
    if (!m_box) return;
    char text[768];
    std::snprintf(text, sizeof text, ResourceText(kAddingText, "%s adds the file\n%s to the playlist.").str().c_str(),
                  ResourceText(kProgramNameText, "Lumira").str().c_str(), record.GetDisplayName());
    m_box->SetText(text);
  }
  // False once the user cancelled.
  bool Step(int done) {
    if (!m_box) return true;
    // With 45 files m_every is 2, so the box moves at 2, 4 and so on up to 44; the second test
    // adds 45, which brings the bar to 100. Messages are pumped only on these steps. The product
    // is made in 64 bits so that a large count cannot overflow before the division.
    if (done % m_every == 0 || done == m_count) {
      m_box->SetPos(static_cast<int>(static_cast<INT64>(done) * 100 / m_count));
      m_box->PumpMessages();
    }
    return !m_box->IsCancelled();
  }

 private:
  static constexpr UINT kProgramNameText = 64404;
  IMainWindowProgress* m_window = nullptr;
  IProgressDlg* m_box = nullptr;
  int m_count;
  int m_every;
};
// A folder tree deeper than this is a loop of links or a hostile medium.
constexpr int kMaxFolderDepth = 64;

int InsertFolderAt(CSetupPlaylist& playlist, const std::string& folder, int& position, int flags, CMultiReq* request,
                   int depth) {
  if (depth > kMaxFolderDepth) return CSetupPlaylist::kSkipped;
  std::string base = folder;
  // Found names are appended directly, so "D:\Music" and "D:\Music\" must both become "D:\Music\".
  if (!base.empty() && base.back() != '\\') base += '\\';
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((base + "*.*").c_str(), &found);
  // A folder that cannot be searched counts as done, so the folder above goes on with its next
  // item.
  if (search == INVALID_HANDLE_VALUE) return CSetupPlaylist::kInserted;
  int result = CSetupPlaylist::kInserted;
  bool first = true;
  do {
    const std::string name = found.cFileName;
    // Following these two would walk the same folder again or climb out of it. In a do-while loop,
    // continue still evaluates the condition, so the search moves on to the next name.
    if (name == "." || name == "..") continue;
    const std::string path = base + name;
    const int before = playlist.Count();
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Links are not followed: they may lead back up the tree.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
      result = InsertFolderAt(playlist, path, position, flags, request, depth + 1);
    } else {
      const DWORD type = GetFileTypeOfExtension(path.c_str());
      if (type == FileTypeNone || type == FileTypeUnknown || (!first && (!IsListedType(type) || path.size() >= 260)))
        continue;
      first = false;
      // The pointer holds the record's one reference until this round ends. A path that gives no
      // record counts as done, and the walk continues.
      CSetupPlaylist::RecordPtr record = CSetupPlaylist::RecordOfPath(path.c_str());
      result = record ? playlist.InsertFile(record.get(), position, flags, request, nullptr) : CSetupPlaylist::kInserted;
    }
    position += playlist.Count() - before;
    if (result != CSetupPlaylist::kInserted) break;
  } while (FindNextFile(search, &found));
  // The normal end and the break both arrive here; a return inside the loop would leave the search
  // handle open.
  FindClose(search);
  return result;
}

}  // namespace

// Walks the whole tree with kBulk set for each file. The batch object lives until the walk is
// over, so it spans all subfolders and not just one.
int CSetupPlaylist::InsertFolder(const char* path, int position, int flags, CMultiReq* request) {
  const UnsupportedFileNotices::Batch notices;
  if (!path || !*path) return kSkipped;
  return InsertFolderAt(*this, path, position, flags | kBulk, request, 0);
}

// Expands the files in a copy, because the caller's array is const, and then takes one of two
// ways: with kConvert the whole array goes to the conversion service and nothing is inserted here,
// otherwise the files are inserted one after the other from `position` on.
int CSetupPlaylist::InsertFileArray(const CFileInfoArray& files, int position, int flags) {
  const UnsupportedFileNotices::Batch notices;
  CFileInfoArray work(files);
  work.ExpandPlaylists();
  work.ExpandFolders(nullptr);
  const int count = work.GetCount();
  if (count == 0) return 0;
  if (count > kAskOnce) {
    char text[256];
    std::snprintf(text, sizeof text, ResourceText(62377, "This change concerns %i files. Continue?").str().c_str(), count);
    if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return 2;
  }
  const BOOL silent = (flags & kSilent) != 0;
  // Converted files come into this list through the conversion service
  // once they are made; the originals are not inserted.
  if (flags & kConvert) return StartConversion(0, work, silent, 1) ? 0 : 3;
  CFileInfoArray tracks;
  if (flags & kCopyToAlbum) {
    for (int i = 0; i < count; ++i)
      if (work.GetAt(i)->GetType() == kTypeCdTrack) tracks.Add(work.GetAt(i));
    // The count is tested first because StartConversion answers FALSE for an empty array, which
    // would refuse an album that simply has no CD tracks. A refusal here comes before the first
    // insertion, so the list is unchanged.
    if (tracks.GetCount() > 0 && !StartConversion(0, tracks, silent, 0)) return 3;
  }
  CMultiReq* request = nullptr;
  // An own path of "D:\Mix\a.alb" gives "D:\Mix\". A path without a backslash gives no folder, and
  // the files are then inserted from where they are instead of being copied.
  const std::string albumFolder = [this] {
    const std::string own = m_own.GetPath();
    const size_t slash = own.find_last_of('\\');
    return slash == std::string::npos ? std::string() : own.substr(0, slash + 1);
  }();
  BulkProgress progress((flags & kShowProgress) && count > 1, count);
  for (int i = 0; i < count; ++i) {
    CFileInfo* record = work.GetAt(i);
    const int before = Count();
    int answer = kInserted;
    if ((flags & kCopyToAlbum) && record->GetType() == kTypeCdTrack) {
      // Handed to the conversion service above.
    } else if ((flags & kCopyToAlbum) && !albumFolder.empty()) {
      // The album keeps its files together: a copy in its folder, never
      // over a file that is already there.
      const std::string source = record->GetPath();
      // For a source without a backslash, npos + 1 wraps to 0 and the whole text is taken as the
      // name.
      const std::string target = albumFolder + source.substr(source.find_last_of('\\') + 1);
      const bool exists = GetFileAttributes(target.c_str()) != INVALID_FILE_ATTRIBUTES;
      if (exists || CopyFile(source.c_str(), target.c_str(), TRUE)) {
        // Only a copy made here is noted. A file that already stood in the folder must stay off
        // this list, since the model deletes what is on it.
        if (!exists) AddTemporaryFile(target);
        if (RecordPtr copy = RecordOfPath(target.c_str()))
          answer = InsertMediaFile(copy.get(), position, flags & ~(kCopyToAlbum | kConvert), request);
      }
    } else {
      progress.Show(*record);
      answer = InsertFile(record, position, (flags & ~(kCopyToAlbum | kConvert)) | kBulk, request, nullptr);
    }
    if (answer == kAbort) break;
    // The growth of the list is measured rather than assumed: a skipped file adds 0, and the next
    // one then takes the same position.
    position += Count() - before;
    if (!progress.Step(i + 1)) break;
  }
  return 0;
}

BOOL CSetupPlaylist::StartConversion(int target, const CFileInfoArray& files, BOOL silent, int conversion) {
  // The service asks for the encoder and the target itself and takes the
  // whole array as one job; its results come into this list.
  (void)target;
  (void)conversion;
  IConversionService* service = GetConversionService();
  if (!service) {
    if (!silent)
      AskQuestion("The conversion of files is not available in this version.", MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  if (files.GetCount() == 0) return FALSE;
  // The job gets the list's number, not a pointer to this model. TRUE means that the service took
  // the job, not that entries have been added.
  return service->ConvertFiles(files, m_listNumber, playback::GetWindowOwner()) ? TRUE : FALSE;
}

BOOL CSetupPlaylist::CheckEntriesForConversion() { return CheckSetupEntries(12226); }

// Counts 4 bytes a sample. As soon as the list holds something other than pictures, the pictures
// count for nothing and the tracks alone give the length; a pure picture list is measured by its
// slideshow times.
INT64 CSetupPlaylist::GetTotalSampleBytes() {
  INT64 total = 0;
  if (HasNonPictureEntries()) {
    // Milliseconds become bytes at 176400 a second, cut to whole samples of 4 bytes: 3 ms give
    // 529.2, rounded to 529, then 528.
    const INT64 crossfade = static_cast<INT64>(GetCrossfadeTime() * 176400 * 0.001 + 0.5) / 4 * 4;
    int counted = 0;
    for (int i = 0; i < Count(); ++i) {
      const DWORD type = TypeAt(i);
      const bool counts = type != kTypePicture && type != kTypeNotPlayable;
      if (!counts) continue;
      total += GetEntry(i)->GetFileInfo(TRUE)->GetLengthSamples() * 4;
      ++counted;
    }
    // Three tracks overlap twice, hence one less than the count. Entries that are all unplayable
    // leave the count at 0, and without the test a crossfade would be added instead of taken off.
    if (counted > 0) total -= crossfade * (counted - 1);
    return total;
  }
  for (int i = 0; i < Count(); ++i) {
    const CSlideshowParameter* parameter = GetEntry(i)->GetSlideshowParameter();
    if (!parameter) parameter = &CSlideshowParameter::Default();
    total += parameter->DurationInSamples * 4;
    // A millisecond is 176.4 bytes, so a fade of 500 takes off 88200. The last picture has no
    // successor to fade into.
    if (i + 1 < Count()) total -= static_cast<INT64>(parameter->FadeTime) * 1764 / 10;
  }
  return total;
}

INT64 CSetupPlaylist::GetTotalFileSize() {
  INT64 total = 0;
  for (auto& entry : m_entries) {
    CFileInfo* record = entry->GetFileInfo(TRUE);
    if (record->GetType() == kTypeCdTrack) {
      total += static_cast<INT64>(static_cast<double>(record->GetLengthMs()) * 0.001 * 88200);
    } else if (record->m_stateA & CFileInfo::A0_SizeKnown) {
      total += static_cast<INT64>(record->GetFileSize());
    } else {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      // A file whose attributes cannot be read adds nothing. The high half is widened before the
      // shift, otherwise sizes from 4 GB on would lose it.
      if (GetFileAttributesEx(record->GetPath(), GetFileExInfoStandard, &data))
        total += (static_cast<INT64>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
  }
  return total;
}

// Only CD tracks are estimated from the bit rate; other entries count with the size they have now.
// Ten seconds at 192000 bits give 10 * 192000 * 0.125 = 240000 bytes.
INT64 CSetupPlaylist::GetTotalEncodedSize(int bitRate) {
  INT64 total = 0;
  for (int i = 0; i < Count(); ++i) {
    CFileInfo* record = GetEntry(i)->GetFileInfo(TRUE);
    if (record->GetType() == kTypeCdTrack) {
      total += static_cast<INT64>(static_cast<double>(record->GetLengthMs()) * 0.001 * bitRate * 0.125);
    } else {
      // A list of one entry lets GetTotalFileSize do the measuring. The entry is copied, as each
      // model owns its entries, and is pushed in directly, past the checks of an insertion.
      CSetupPlaylist one(m_listNumber);
      one.m_copy = true;
      one.m_entries.push_back(std::make_unique<CPlaylistEntry>(*GetEntry(i)));
      total += one.GetTotalFileSize();
    }
  }
  return total;
}
