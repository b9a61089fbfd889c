// Playback access of the file-system manager: opening decoders and video
// readers through the play engine's components, the read requests to a
// drive's worker, and finding the files of play-list entries that moved.

#include "files/manager/CTavikQZ.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/FindFileInFolderTree.h"
#include "files/drives/CCDInfo.h"
#include "files/drives/CDriveManager.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/IMissingFileDialog.h"
#include "files/manager/PlaybackComponents.h"
#include "files/manager/PlaybackResults.h"
#include "files/manager/VideoReaderFactory.h"
#include "files/manager/UnsupportedFileNotices.h"
#include "files/model/CFileInfo.h"
#include "files/model/PlayerFileRecord.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kSetupNotFound = 12212;
constexpr UINT kTavikQZPlaybackFileNotFound = 59379;

// Without an app object the answer is false, so FindFile then posts its notice instead of opening
// a dialog.
bool OnMainThread() {
  CWinApp* app = AfxGetApp();
  return app && app->m_nThreadID == GetCurrentThreadId();
}

// With no playback components there is no fullscreen view either: the answer is false and message
// boxes stay allowed.
bool IsFullscreen() {
  IPlaybackComponents* components = GetPlaybackComponents();
  return components && components->IsFullscreen();
}

// Reads a fixed-width text out of the flat record. One byte less than the zeroed buffer is copied,
// so the result is terminated even when the field is filled to its end. The caller must leave
// PathSize - 1 readable bytes after the offset.
CString Field(const BYTE* record, int offset) {
  char text[PlayerFileRecord::PathSize] = {};
  std::memcpy(text, record + offset, sizeof text - 1);
  return text;
}

// The type starts at 0, a value CheckAndLocate reports as unsupported.
DWORD RecordType(const BYTE* record) {
  DWORD type = 0;
  le::Get(record, PlayerFileRecord::Size, PlayerFileRecord::Type, type);
  return type;
}

bool CanOpen(const char* path) {
  if (!path || !*path) return false;
  // Sharing both read and write lets a file pass that another program holds open for writing, if
  // that program shares it too. A folder fails, as opening one needs a flag that is not given
  // here.
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Looks the name up in its folder without opening the file, so a file that is locked still counts
// as present. A folder of that name passes as well, unlike in CanOpen.
bool CanFind(const char* path) {
  if (!path || !*path) return false;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

// "C:" of a drive path; the drive manager counts uses by drive name.
CString DriveNameOf(const CString& path) {
  // "D:\a.mp3" gives "D:", a network path gives an empty name. Opening and closing both build the
  // name here, so the path must show the same drive at both times for the use count to balance.
  return path.GetLength() >= 2 && path[1] == ':' ? path.Left(2) : CString();
}

// Keeps the closing backslash: "C:\music\a.mp3" gives "C:\music\". FindFile relies on that when it
// appends a bare file name to a remembered folder. A path without a backslash gives an empty
// folder.
CString FolderOf(const CString& path) {
  const int cut = path.ReverseFind('\\');
  return cut >= 0 ? path.Left(cut + 1) : CString();
}

CString ProgramFolder() {
  char path[MAX_PATH] = {};
  // A path too long for the buffer is cut and reported with the full buffer size, so a length
  // equal to that size counts as failure. The empty result makes TreeSearch skip the folder.
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return length > 0 && length < sizeof path ? FolderOf(path) : CString();
}

// Where a finder looks after the recorded path, in order.
enum Source {
  kTreeInBase,
  kTreeInProgram,
  kEveryDrive,
  kTreeInLastPicture,
  kTreeInProgramElseLastAudio,
};

// The values index the table in SpecOf, so a new finder needs its row at the same position there.
enum Finder { kSetupFinder, kAudioFinder, kAudioEverywhereFinder, kVideoFinder, kPictureFinder, kPlayListFinder };

// Tells FindFile which of the manager's last-used folders a successful search updates; later
// searches may look there.
enum Remembered { kRememberNothing, kRememberAudio, kRememberPicture };

struct FinderSpec {
  // Chooses the test for a candidate: CanFind when true, CanOpen when false.
  bool findInsteadOfOpen;
  // When true, the recorded path of a record on CD is not tried first, and the search goes
  // straight to the sources.
  bool skipFirstTryOnCD;
  // Tried from first to last until a candidate passes the test; a source may appear twice.
  std::vector<Source> sources;
  // 0: no search dialog (the setup finder's message instead).
  int dialogKind;
  // The dialog starts in the explorer's folder when true and playback components exist, otherwise
  // in the caller's base folder.
  bool startInExplorerFolder;
  Remembered remembers;
};

// The rows stand in the order of Finder and the index is not checked, so callers must pass one of
// its values. The table is built on the first call and shared afterwards, which is why callers get
// a const reference.
const FinderSpec& SpecOf(int finder) {
  static const FinderSpec specs[] = {
      {false, false, {kTreeInBase, kTreeInProgram, kEveryDrive}, 0, false, kRememberNothing},
      {false, false, {kTreeInBase}, 1, false, kRememberNothing},
      {false, false, {kTreeInBase, kEveryDrive, kTreeInProgramElseLastAudio}, 1, false, kRememberAudio},
      {false, true, {kTreeInBase, kTreeInProgram, kEveryDrive}, 2, true, kRememberNothing},
      {true, false, {kTreeInBase, kEveryDrive, kTreeInBase, kTreeInLastPicture, kTreeInProgram}, 4, true,
       kRememberPicture},
      {false, false, {kEveryDrive, kTreeInBase, kTreeInLastPicture, kTreeInProgram}, 4, true, kRememberPicture},
  };
  return specs[finder];
}

// Leaves `found` untouched on failure. An empty folder fails at once, so FindFile may pass a base
// folder the caller never gave.
bool TreeSearch(const CString& file, const CString& folder, CString& found) {
  if (folder.IsEmpty()) return false;
  char out[MAX_PATH] = {};
  if (!FindFileInFolderTree(file, folder, out, nullptr)) return false;
  found = out;
  return true;
}

void ShowUnsupported(const CString& path) { UnsupportedFileNotices::Report(path); }

// Signals the event handed to a worker, or waits for it, as the caller's
// thread requires.
class RequestEvent {
 public:
  // An auto-reset event that starts unsignalled: one signal ends one wait. Creation can fail, so
  // Get must be tested for null before the handle goes to a worker.
  RequestEvent() : m_event(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
  ~RequestEvent() {
    if (m_event) CloseHandle(m_event);
  }
  // A copy would close the same handle twice.
  RequestEvent(const RequestEvent&) = delete;
  RequestEvent& operator=(const RequestEvent&) = delete;
  HANDLE Get() const { return m_event; }
  // With pumpMessages the calling thread goes on handling its window messages while it waits, so
  // windows it owns still respond and messages sent to it are answered. The plain wait blocks the
  // thread completely. False means the wait itself failed.
  bool Wait(bool pumpMessages) const {
    if (!pumpMessages) return WaitForSingleObject(m_event, INFINITE) == WAIT_OBJECT_0;
    for (;;) {
      const DWORD woken = MsgWaitForMultipleObjects(1, &m_event, FALSE, INFINITE, QS_ALLINPUT);
      if (woken == WAIT_OBJECT_0) return true;
      // With one handle, WAIT_OBJECT_0 + 1 stands for a waiting message; other values end the wait
      // as a failure.
      if (woken != WAIT_OBJECT_0 + 1) return false;
      MSG message;
      // The queue is emptied before waiting again, because the next wait wakes for new input, not
      // for messages already seen and left in the queue.
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
    }
  }

 private:
  HANDLE m_event;
};

// Queues the request with a new event and waits until the worker is done.
int QueueAndWait(IDriveReadWorker* worker, DriveReadRequest request, bool pumpMessages) {
  if (!worker) return kPlaybackCannotOpen;
  RequestEvent event;
  if (!event.Get()) return kPlaybackOutOfMemory;
  request.done = event.Get();
  if (!worker->Queue(request)) return kPlaybackSyncError;
  return event.Wait(pumpMessages) ? kPlaybackOk : kPlaybackSyncError;
}

// Fills the part common to queued and waiting video requests. QueueVideoRequest adds the data
// pointer, while VideoRequestSync leaves it at its default and gets its event from QueueAndWait.
DriveReadRequest VideoFrameRequest(IVideoReader* reader, LONG position, LONG count, void* target, LONG value) {
  DriveReadRequest request;
  request.kind = DriveReadRequest::kVideoFrame;
  request.reader = reader;
  request.position = position;
  request.count = count;
  request.target = target;
  request.value = value;
  return request;
}

}  // namespace

UINT CTavikQZ::GetResultTextId(int code) { return GetPlaybackResultTextId(code); }

// Sorts the record by type, lets FindFile search for the file and then fills in the volume.
// Returns 0 when playback may go on, 1 for a file that is unsupported or not found, 2 for types
// 28, 32 and 33, 3 when the user cancelled the search dialog and 4 when all missing files are to
// be skipped. The flat record is changed in place.
int CTavikQZ::CheckAndLocate(BYTE* record, BOOL showDialog, BOOL hasFolder, const char* baseFolder) {
  if (!record) return 1;
  const CString path = Field(record, PlayerFileRecord::PhysicalPath);
  // Web addresses have no local file to look for, so they pass before the type is even examined.
  if (_strnicmp(path, "http://", 7) == 0) return 0;
  const DWORD type = RecordType(record);
  if (type < 2 || type > 38) {
    ShowUnsupported(path);
    return 1;
  }
  int finder = -1;
  switch (type) {
    // Types 2, 35 and 36 are accepted without a look at the disk, and their volume is not filled
    // in.
    case 2:
      return 0;
    case 35:
    case 36:
      return 0;
    case 6: case 16: case 17: case 20: case 21: case 23: case 29: case 30: case 37:
      finder = kVideoFinder;
      break;
    case 8:
      finder = kPlayListFinder;
      break;
    case 9:
    case 15:
      finder = kSetupFinder;
      break;
    case 10: case 11: case 12: case 13: case 14: case 25:
      ShowUnsupported(path);
      return 1;
    case 27:
      finder = kPictureFinder;
      break;
    case 28: case 32: case 33:
      return 2;
    default:
      // With hasFolder the search stays in the base folder's tree. Without it, the drives, the
      // program folder and the last audio folder are searched as well.
      finder = hasFolder ? kAudioFinder : kAudioEverywhereFinder;
      break;
  }
  const int code = FindFile(record, finder, showDialog, baseFolder);
  if (code) return code;
  // Comes after the search because FindFile may have moved the record to another drive.
  if (CDriveManager* drives = GetDriveManager()) drives->FillRecordVolume(record);
  return 0;
}

// Tries the recorded path, then the finder's sources in order, then the user. On success the
// record holds the path found and the result is 0. On failure its physical path is wiped and the
// result is 1, 3 or 4.
int CTavikQZ::FindFile(BYTE* record, int finder, BOOL showDialog, const char* baseFolder) {
  const FinderSpec& spec = SpecOf(finder);
  const CString recorded = Field(record, PlayerFileRecord::PhysicalPath);
  const CString base = baseFolder ? baseFolder : "";
  const auto usable = [&spec](const char* candidate) {
    return spec.findInsteadOfOpen ? CanFind(candidate) : CanOpen(candidate);
  };
  CString found;
  const bool tryRecorded = !(spec.skipFirstTryOnCD && IsPlayerRecordOnCD(record));
  if (tryRecorded && usable(recorded)) found = recorded;

  // Tree searches use the bare file name, so a file is found even when its subfolder has changed.
  const CString name = PathFindFileName(recorded);
  const CString fullPath = Field(record, PlayerFileRecord::FullPath);
  for (size_t i = 0; found.IsEmpty() && i < spec.sources.size(); ++i) {
    CString candidate;
    switch (spec.sources[i]) {
      case kTreeInBase:
        if (TreeSearch(name, base, candidate) && usable(candidate)) found = candidate;
        break;
      case kTreeInProgram:
        if (TreeSearch(name, ProgramFolder(), candidate) && usable(candidate)) found = candidate;
        break;
      case kTreeInLastPicture:
        if (!m_lastPictureFolder.IsEmpty() && TreeSearch(name, m_lastPictureFolder, candidate) && usable(candidate))
          found = candidate;
        break;
      case kTreeInProgramElseLastAudio:
        if (TreeSearch(name, ProgramFolder(), candidate) && usable(candidate)) {
          found = candidate;
        } else if (!m_lastAudioFolder.IsEmpty()) {
          // Here the record's display name is appended, not the file name from its path.
          candidate = m_lastAudioFolder + Field(record, PlayerFileRecord::DisplayName);
          if (usable(candidate)) found = candidate;
        }
        break;
      case kEveryDrive: {
        // Keeps the folders and swaps the drive letter, for files whose drive was renamed:
        // "E:\clips\a.avi" is tried as "C:\clips\a.avi", then "D:\clips\a.avi", up to Z. A and B
        // are left out, and the length test keeps SetAt off an empty text.
        const CString& pattern = finder == kSetupFinder ? recorded : fullPath;
        for (int drive = 2; drive < 26 && found.IsEmpty() && pattern.GetLength() > 1; ++drive) {
          if (GetDriveTypeOfNumber(drive) == 0) continue;
          candidate = pattern;
          candidate.SetAt(0, static_cast<char>('A' + drive));
          if (usable(candidate)) found = candidate;
        }
        break;
      }
    }
  }

  int code = 1;
  if (found.IsEmpty() && showDialog) {
    if (spec.dialogKind == 0) {
      if (!IsFullscreen()) {
        CString text;
        text.Format(ResourceText(kSetupNotFound, "Cannot find setup \"%s\"."), recorded.GetString());
        AskQuestion(text, MB_OK | MB_ICONEXCLAMATION);
      }
    } else if (!OnMainThread()) {
      CString text;
      text.Format(ResourceText(kTavikQZPlaybackFileNotFound, "File %s not found"), recorded.GetString());
      PostInformation(text);
    } else if (!IsFullscreen()) {
      IPlaybackComponents* components = GetPlaybackComponents();
      IMissingFileDialog* dialog = GetMissingFileDialog();
      const CString start = spec.startInExplorerFolder && components ? components->GetExplorerPath() : base;
      CString chosen;
      int answer = IDABORT;
      if (dialog)
        answer = dialog->Show(recorded, FolderOf(recorded).GetLength(), start, spec.dialogKind, chosen);
      else if (components)
        answer = components->ShowFileSearch(recorded, FolderOf(recorded).GetLength(), start, spec.dialogKind, chosen);
      // A chosen file must pass the same test as the other candidates. If it fails, the code stays
      // 1 as if nothing had been chosen.
      if (answer == IDOK && usable(chosen)) found = chosen;
      else if (answer == IDCANCEL) code = 3;
      else if (answer == IPlaybackComponents::kSkipAll) code = 4;
    }
  }
  if (found.IsEmpty()) {
    // An empty physical path marks the record as not located. The messages above still show the
    // old path because it was copied at the start.
    std::memset(record + PlayerFileRecord::PhysicalPath, 0, PlayerFileRecord::PathSize);
    return code;
  }
  if (found.Compare(recorded) != 0) SetPlayerRecordPath(record, found);
  // Also runs when the recorded path was good at once, so the remembered folder follows the last
  // file located, not just the last one searched for.
  if (spec.remembers == kRememberAudio) m_lastAudioFolder = FolderOf(found);
  if (spec.remembers == kRememberPicture) m_lastPictureFolder = FolderOf(found);
  return 0;
}

// Works on a flat copy of the record, so a failed search, which wipes the path, leaves the
// caller's record as it was.
int CTavikQZ::LocateFile(CFileInfo* record, BOOL showDialog, BOOL hasFolder, const char* baseFolder) {
  if (!record) return 1;
  BYTE flat[PlayerFileRecord::Size] = {};
  if (!record->ExportPlayerRecord(flat)) return 1;
  const int code = CheckAndLocate(flat, showDialog, hasFolder, baseFolder);
  if (code != 0) return code;
  CString found = Field(flat, PlayerFileRecord::PhysicalPath);
  // CheckAndLocate may accept a record without a path, such as one of type 2; there is nothing to
  // set then.
  if (found.IsEmpty()) return 0;
  CString entry;
  record->GetEntryName(entry);
  // For an entry inside another file, the search finds the containing file, and the entry name is
  // put back behind it: "C:\a.zip" and "b.mp3" become "C:\a.zip\b.mp3".
  if (!entry.IsEmpty()) {
    CString inside;
    inside.Format("%s\\%s", found.GetString(), entry.GetString());
    found = inside;
  }
  SetFilePath(record, found);
  return 0;
}

// Checks the record's own drive first, then all 26 drives, since the disc may have been put into
// another one. On success `drive` and the record's path name the drive that holds the volume.
// `cancelled` is set when the user gives up, and is otherwise left alone.
int CTavikQZ::WaitForMedium(CFileInfo* record, int& drive, BOOL showDialogs, bool& cancelled) {
  CDriveManager* drives = GetDriveManager();
  const bool removable = IsCDDrive(drive) || IsRemovableOrCDDrive(drive) || record->GetType() == 2;
  // A drive with uses counted on it is left undisturbed here.
  if (removable && drives && drives->GetDriveUseCount(drive) == 0) drives->IsDriveConnected(drive);
  if (IsVolumeInDrive(drive, *record)) return kPlaybackOk;
  if (!removable || !drives) return kPlaybackWrongMedium;
  for (;;) {
    for (int other = 0; other < 26; ++other) {
      if (IsCDDrive(other)) drives->IsDriveConnected(other);
      if (!IsVolumeInDrive(other, *record)) continue;
      drive = other;
      // Room for "D:\" and its terminator; drive 3 gives that root.
      char root[4] = {};
      PathBuildRootA(root, other);
      record->ChangeDrive(root);
      return kPlaybackOk;
    }
    // Without dialogs, or in fullscreen, one round over the drives is all that is made. Otherwise
    // each Retry starts a new round.
    if (!showDialogs || IsFullscreen()) return kPlaybackWrongMedium;
    CString text;
    FormatMissingVolumeText(record, text);
    if (AskQuestion(text, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
      cancelled = true;
      return kPlaybackWrongMedium;
    }
  }
}

// Checks the parameters, waits for the medium, reads the CD details and then opens a decoder. On
// success the caller owns the decoder and must return it through CloseAudioFile, which also gives
// back the drive use counted here. On failure *request.out is null.
int CTavikQZ::OpenAudioFile(const AudioOpenRequest& request) {
  if (request.out) *request.out = nullptr;
  CFileInfo* record = request.record;
  if (!record || !request.out) return kPlaybackInvalidParameter;
  const DWORD type = record->GetType();
  if (type == 0 || type == 1) return kPlaybackUnsupportedFormat;
  if (type == 32) return kPlaybackProtected;

  int drive = GetRecordDriveNumber(record);
  const bool isVirtual = record->IsVirtual() != 0;
  if (!isVirtual && (drive < 0 || drive > 25)) return kPlaybackInvalidParameter;
  bool cancelled = false;
  int result = kPlaybackOk;
  // A virtual record lies on no drive: -1 skips both the wait for a medium and the CD details.
  if (isVirtual) drive = -1;
  else result = WaitForMedium(record, drive, request.showDialogs, cancelled);

  CCDInfo cdInfo;
  if (result == kPlaybackOk && drive >= 0)
    if (CDriveManager_Tesso* cd = GetCDDriveManager()) cd->GetCDInfo(drive, cdInfo);

  if (result == kPlaybackOk) {
    IPlaybackComponents* components = GetPlaybackComponents();
    IAudioDecoder* decoder = components ? components->CreateAudioDecoder() : nullptr;
    if (!components) {
      // No play engine is part of the program yet: nothing can decode.
      result = kPlaybackComponentMissing;
    } else if (!decoder) {
      result = kPlaybackOutOfMemory;
    } else {
      AudioDecoderOpen parameters;
      parameters.drive = drive;
      // Must follow WaitForMedium, which may have changed the record's drive letter.
      record->GetPhysicalPath(parameters.path);
      parameters.stream = request.stream;
      parameters.format = request.format;
      // Points to a local object, so the decoder must not keep this pointer after the open call.
      parameters.cdInfo = &cdInfo;
      parameters.option = request.option;
      parameters.record = record;
      const int decoderCode = decoder->Open(parameters);
      if (decoderCode != 0) {
        delete decoder;
        result = TranslateDecoderCode(decoderCode);
      } else {
        if (CDriveManager* drives = GetDriveManager()) drives->AddDriveUse(DriveNameOf(parameters.path));
        const LONGLONG frames = decoder->GetFrameCount();
        // The record's length is in 100-ns units, and 0.00441 turns it into frames at 44100 per
        // second: 10,000,000 units are one second. If the counts differ, the decoder's wins:
        // 100,000 frames make 2267 whole milliseconds, stored as 22,670,000.
        if (frames != static_cast<LONGLONG>(static_cast<double>(record->m_length) * 0.00441)) {
          // Whole milliseconds of the decoder's count, in 100-ns units.
          const auto ms = static_cast<LONGLONG>(static_cast<double>(frames) * 0.022675736961451247);
          record->SetLen(ms * 10000);
        }
        *request.out = decoder;
      }
    }
  }
  // A failure after the user pressed Cancel is reported as aborted, not as a wrong medium.
  return cancelled && result != kPlaybackOk ? kPlaybackAborted : result;
}

// The decoder's path is read for the drive name before the decoder is deleted, and the use is
// released once it is closed.
void CTavikQZ::CloseAudioFile(IAudioDecoder* decoder) {
  if (!decoder) return;
  decoder->Close();
  if (CDriveManager* drives = GetDriveManager()) drives->ReleaseDriveUse(DriveNameOf(decoder->GetPath()));
  delete decoder;
}

// Returns as soon as the worker has taken the request, so the decoder and `data` must stay valid
// until the read is done. The descriptor's words from index 2 on are copied, so the descriptor
// itself may go; its word 3 must not be zero.
int CTavikQZ::QueueAudioRead(IAudioDecoder* decoder, const DWORD* descriptor, void* data, int) {
  if (!decoder || !descriptor || !descriptor[3] || !data) return kPlaybackInvalidParameter;
  IDriveReadWorker* worker = decoder->GetWorker();
  if (!worker) return kPlaybackInvalidParameter;
  DriveReadRequest request;
  request.kind = DriveReadRequest::kReadStream;
  request.reader = decoder;
  std::memcpy(request.words, descriptor + 2, sizeof request.words);
  request.data = data;
  return worker->Queue(request) ? kPlaybackOk : kPlaybackSyncError;
}

// The waiting form of QueueAudioRead, with a second output. For source kind 6 the caller's
// messages are handled during the wait.
int ReadAudioSync(IAudioDecoder* decoder, void* data, const DWORD* descriptor, void* secondOut, int) {
  if (!decoder || !descriptor || !descriptor[3] || !data) return kPlaybackInvalidParameter;
  DriveReadRequest request;
  request.kind = DriveReadRequest::kReadStream;
  request.reader = decoder;
  std::memcpy(request.words, descriptor + 2, sizeof request.words);
  request.data = data;
  request.secondOut = secondOut;
  return QueueAndWait(decoder->GetWorker(), request, decoder->GetSourceKind() == 6);
}

int CTavikQZ::FillAudioBuffer(IAudioDecoder* decoder, CAudioBuffer* buffer, int) {
  if (!decoder || !buffer) return kPlaybackInvalidParameter;
  DriveReadRequest request;
  request.kind = DriveReadRequest::kFillAudioBuffer;
  request.reader = decoder;
  request.audioBuffer = buffer;
  IDriveReadWorker* worker = decoder->GetWorker();
  // Tested here so that a missing worker counts as an invalid parameter; QueueAndWait would answer
  // kPlaybackCannotOpen.
  return worker ? QueueAndWait(worker, request, false) : kPlaybackInvalidParameter;
}

// Unlike OpenAudioFile it does not wait for a medium: a missing disc shows up as a failed open.
// The reader belongs to the caller and goes back through CloseVideoFile.
int CTavikQZ::OpenVideoFile(CFileInfo* record, IVideoReader** out, int, void* streamInfo, int option) {
  if (out) *out = nullptr;
  if (!record || !out) return kPlaybackInvalidParameter;
  const DWORD type = record->GetType();
  if (type == 0 || type == 1) return kPlaybackUnsupportedFormat;
  if (type == 32) return kPlaybackProtected;
  IVideoReader* reader = nullptr;
  // A registered factory takes precedence, and video can then be opened without any playback
  // components.
  if (const VideoReaderFactory factory = GetVideoReaderFactory()) {
    reader = factory();
  } else {
    IPlaybackComponents* components = GetPlaybackComponents();
    if (!components) return kPlaybackComponentMissing;
    reader = components->CreateVideoReader();
  }
  if (!reader) return kPlaybackOutOfMemory;
  CString path;
  record->GetPhysicalPath(path);
  // Here true means success, whereas the audio decoder's Open returns 0 for it.
  if (!reader->Open(GetRecordDriveNumber(record), path, option, streamInfo)) {
    delete reader;
    return kPlaybackCannotOpen;
  }
  if (CDriveManager* drives = GetDriveManager()) drives->AddDriveUse(DriveNameOf(path));
  *out = reader;
  return kPlaybackOk;
}

int CTavikQZ::OpenVideoFileOfPlayerRecord(const BYTE* playerRecord, IVideoReader** out, int unused, void* streamInfo,
                                          int option) {
  if (!playerRecord) return kPlaybackInvalidParameter;
  CFileInfo* record = new CFileInfo(playerRecord);
  // Holds the temporary record through the open; Release gives up this function's reference
  // whatever the result.
  record->AddRef();
  const int result = OpenVideoFile(record, out, unused, streamInfo, option);
  record->Release();
  return result;
}

void CTavikQZ::CloseVideoFile(IVideoReader* reader) {
  if (!reader) return;
  reader->Close();
  if (CDriveManager* drives = GetDriveManager()) drives->ReleaseDriveUse(DriveNameOf(reader->GetPath()));
  delete reader;
}

// Returns without waiting, so target and data must outlive the request. A count or value of 0 is
// refused, while position 0 is valid.
int CTavikQZ::QueueVideoRequest(IVideoReader* reader, LONG position, LONG count, void* target, LONG value,
                                void* data) {
  if (!reader || !target || !data || count == 0 || value == 0) return kPlaybackInvalidParameter;
  IDriveReadWorker* worker = reader->GetWorker();
  if (!worker) return kPlaybackCannotOpen;
  DriveReadRequest request = VideoFrameRequest(reader, position, count, target, value);
  request.data = data;
  return worker->Queue(request) ? kPlaybackOk : kPlaybackSyncError;
}

int CTavikQZ::VideoRequestSync(IVideoReader* reader, LONG position, LONG count, void* target, LONG value) {
  if (!reader || !target || count == 0 || value == 0) return kPlaybackInvalidParameter;
  return QueueAndWait(reader->GetWorker(), VideoFrameRequest(reader, position, count, target, value), false);
}

// The worker's answer is both the job's number and the success flag: 0 means it was not queued,
// and `number` receives that 0 too.
int CTavikQZ::QueueConversionJob(IConvertJob* job, DWORD value1, int* number, DWORD value2, DWORD value3) {
  if (!job) return kPlaybackInvalidParameter;
  const int queued = m_worker->QueueJob(job, value1, value2, value3);
  if (number) *number = queued;
  return queued ? kPlaybackOk : kPlaybackSyncError;
}

void CTavikQZ::ShowPlaybackError(int code, CFileInfo* record) {
  if (IsFullscreen()) return;
  CString text;
  // The text naming the missing volume needs a record; without one the general text for the code
  // is used.
  if (code == kPlaybackWrongMedium && record) FormatMissingVolumeText(record, text);
  else text = GetPlaybackResultText(code);
  if (record && record->GetDisplayName() && *record->GetDisplayName())
    text = CString(record->GetDisplayName()) + "\n\n" + text;
  AskQuestion(text, MB_OK | MB_ICONEXCLAMATION);
}
