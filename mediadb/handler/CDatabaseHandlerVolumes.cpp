// Removable and network volumes: which of them the database manages, the
// first-use question, excluded folders and the removal of a whole volume.

#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/RememberedQuestion.h"
#include "mediadb/handler/ThumbnailFolderState.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/base/CRT.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Synch.h"
#include "platform/user/UserTypes.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/mapping/IRVDBVolume.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

// The id that AskOnGuiThread passes to Queue; OnInvoke acts on this one alone.
constexpr int kAskVolume = 1;
constexpr UINT kFirstUseCd = 64349;
constexpr UINT kFirstUseNetwork = 64620;
constexpr UINT kExcludeWarning = 64356;
constexpr UINT kIncludeParent = 64355;
constexpr UINT kRemoveVolume = 64154;
constexpr UINT kReallyDelete = 59546;

// A record counts as a network one by its drive type or by its path's drive number. Either is
// enough, so a record whose drive type is not DRIVE_REMOTE can still get the network treatment.
bool IsNetworkRecord(const CFileInfo& record) {
  return record.m_driveType == DRIVE_REMOTE || GetPathDriveNumber(record.GetPath()) == 100;
}

// "X:\" for a drive path; the server and share part of a UNC path.
CString RootOf(const CFileInfo& record) {
  CString physical;
  record.GetPhysicalPath(physical);
  if (physical.Left(2) != "\\\\") return physical.Left(3);
  if (!record.m_driveText.IsEmpty()) {
    CString root = record.m_driveText;
    if (root.Right(1) != "\\") root += "\\";
    return root;
  }
  // Example: for "\\srv\photos\a.jpg" the search from index 2 finds the backslash at 5 and the
  // next one at 12, so Left(13) gives "\\srv\photos\". A path that ends with the share has no
  // second hit and just gets the closing backslash.
  const int share = physical.Find('\\', 2);
  const int end = share < 0 ? -1 : physical.Find('\\', share + 1);
  return end < 0 ? physical + "\\" : physical.Left(end + 1);
}

// The share a network file lies on, also behind a mapped drive letter.
CString NetworkRoot(const CFileInfo& record) {
  return record.m_driveText.IsEmpty() ? RootOf(record) : record.m_driveText;
}

// The volume record of a file: its root with the file's volume part.
CFileInfo* MakeVolumeRecord(const CFileInfo& record) {
  auto* root = new CFileInfo;
  root->AddRef();
  // Only the CVolumeInfo base is assigned, so drive type, serial, label and drive text come over
  // while the new record keeps its own file data. The caller owns the one reference taken above
  // and hands it to a RecordHold.
  static_cast<CVolumeInfo&>(*root) = record;
  root->SetPath(RootOf(record));
  root->SetType(FileTypeFolder);
  return root;
}

class RecordHold {
 public:
  // Adopts a reference that the caller already took and adds none of its own; the destructor gives
  // that one back. The record must not be null.
  explicit RecordHold(CFileInfo* record) : m_record(record) {}
  ~RecordHold() { m_record->Release(); }
  RecordHold(const RecordHold&) = delete;
  RecordHold& operator=(const RecordHold&) = delete;
  CFileInfo* get() const { return m_record; }

 private:
  CFileInfo* m_record;
};

bool IsAudioCd(const CFileInfo& record) {
  CDriveManager_Tesso* drives = GetCDDriveManager();
  const int letter = GetPathDriveNumber(record.GetPath());
  int tracks = 0;
  // Letters count from 0 for A, and the range test comes first so that a network path never
  // reaches the drive manager. A disc with a single track is not taken for an audio CD, even if
  // that track is audio.
  return drives && letter >= 0 && letter < 26 && drives->GetTrackCount(letter, tracks) && tracks >= 2 &&
         drives->IsAudioTrack(letter, 0);
}

// Whether the database holds a file of the volume whose media type is in
// `mask`.
bool HoldsMediaOfVolume(int volumeId, int mask) {
  // Combines the volume and the media type into one condition and counts the matching rows. A
  // failure at any step reads as "holds nothing", so DecideKnownVolume goes on to the excluded
  // flag instead of taking the volume as known.
  DbRef<IRVDBCondition> onVolume, ofType, both;
  if (DbFailed(RVDBCreateColumnConditionInt(onVolume.Put(), &RVDBF_C_RefVolumeID, volumeId, 0)) ||
      DbFailed(RVDBCreateMediatypeCondition(ofType.Put(), mask)) ||
      DbFailed(RVDBCombineConditions(both.Put(), onVolume.get(), ofType.get(), 0)) || !both)
    return false;
  DbRef<IRVDBRead> read;
  int count = 0;
  return !DbFailed(RVDBCreateRead(both.get(), read.Put())) && read && read->GetCount(&count) == RVDB_OK && count > 0;
}

CString ProductName() { return ResourceText(2, "Lumira"); }

}  // namespace

// Orders by drive type first, then by serial number for local drives and by root for network ones.
// The root comparison ignores case, so "\\SRV\Photos" and "\\srv\photos" are one volume. KeyOf
// leaves the root empty for local drives, where it is not compared.
bool CDatabaseHandler::VolumeKey::operator<(const VolumeKey& other) const {
  if (driveType != other.driveType) return driveType < other.driveType;
  if (driveType != DRIVE_REMOTE) return serial < other.serial;
  return _stricmp(root, other.root) < 0;
}

CDatabaseHandler::VolumeKey CDatabaseHandler::KeyOf(const CFileInfo& record) {
  return {record.m_driveType, record.m_volumeSerial, record.m_driveType == DRIVE_REMOTE ? NetworkRoot(record) : CString()};
}

// Marks the volume as known, so that DecideKnownVolume answers 1 for it from then on and no
// first-use question comes up.
void CDatabaseHandler::Remember(const CFileInfo& record) {
  std::lock_guard<std::mutex> lock(m_volumeLock);
  m_knownVolumes.insert(KeyOf(record));
}

// Returns 1 for managed, 0 for excluded and -1 for undecided, which leaves the choice to
// IsVolumeManaged. The lock stays held during the database reads, so a second thread waits here
// until the first lookup is finished.
int CDatabaseHandler::DecideKnownVolume(CFileInfo* record, CFileInfo* root) {
  std::lock_guard<std::mutex> lock(m_volumeLock);
  // The insert is test and mark in one step: only the first call for a volume gets past this line,
  // later ones return 1 without touching the database.
  if (!m_knownVolumes.insert(KeyOf(*record)).second) return 1;
  if (record->m_driveType == DRIVE_CDROM && IsAudioCd(*record)) return 1;
  DbRef<IRVDBVolume> volume;
  int volumeId = 0;
  // Network volumes are checked with the wider mask: 15 contains both bits of 6 and two more.
  // Files already stored from the volume stand for an earlier yes.
  if (OpenVolume(record, volume.Put()) && volume->GetVolumeID(&volumeId) == RVDB_OK &&
      HoldsMediaOfVolume(volumeId, IsNetworkRecord(*record) ? 15 : 6))
    return 1;
  if (ReadFolderFlags(root) && (root->m_stateB & B7_Excluded)) return 0;
  return -1;
}

BOOL CDatabaseHandler::IsVolumeManaged(CFileInfo* record, BOOL noQuestion, BOOL excludeWhenNot) {
  if (!record) return FALSE;
  // Drives that are neither CD/DVD nor network are managed without a question, and this is settled
  // before the database is opened.
  if (record->m_driveType != DRIVE_CDROM && !IsNetworkRecord(*record)) return TRUE;
  if (!EnsureOpen()) return FALSE;
  RecordHold root(MakeVolumeRecord(*record));
  const int known = DecideKnownVolume(record, root.get());
  // The 0 or 1 of a decided volume is returned directly as the BOOL; only -1 goes on.
  if (known >= 0) return known;
  // The question has to be shown by the GUI thread; any other thread hands it over and blocks
  // until it is answered.
  if (!noQuestion) return IsGuiThread() ? AskUseVolume(root.get()) : AskOnGuiThread(root.get());
  if (excludeWhenNot) {
    ExcludeFolder(root.get(), TRUE, TRUE);
    return FALSE;
  }
  // With no question allowed and no exclusion wanted, the root is committed as a directory without
  // changing its flags, and the volume counts as managed whatever the commit returns.
  DbRef<IRVDBDirectory> directory;
  if (!DbFailed(RVDBCreateDirectory(directory.Put(), root.get()->GetPath())) && directory) directory->Commit();
  return TRUE;
}

bool CDatabaseHandler::AskOnGuiThread(CFileInfo* root) {
  // There is one slot for a question, m_askVolume with m_askAnswer, so m_askLock is held until the
  // answer has been read and other askers queue up behind it. The slot only borrows the record:
  // the caller's RecordHold keeps it alive during the wait.
  std::lock_guard<std::mutex> lock(m_askLock);
  {
    // The closed test and the Queue call share one lock, so CloseVolumeQuestions cannot slip in
    // between. A question is either refused here or already queued when closing runs the pending
    // ones.
    std::lock_guard<std::mutex> closing(m_questionLock);
    if (m_questionsClosed) return false;
    m_askVolume = root;
    m_askAnswer = FALSE;
    Queue(kAskVolume, 0);
  }
  // The wait happens outside m_questionLock, because OnInvoke takes that lock before it can
  // answer; holding it here would block both threads. m_askAnswer starts as FALSE, so a wait that
  // ends without an answer means no.
  Wait(static_cast<int>(INFINITE));
  m_askVolume = nullptr;
  return m_askAnswer != FALSE;
}

void CDatabaseHandler::CloseVolumeQuestions(bool closed) {
  {
    // The flag is set and the lock released before RunPending, since OnInvoke locks the same
    // non-recursive mutex. Passing false allows questions again.
    std::lock_guard<std::mutex> closing(m_questionLock);
    m_questionsClosed = closed;
  }
  // A question handed over before is answered now, by the closing thread.
  if (closed) RunPending(false);
}

void CDatabaseHandler::OnInvoke(int id) {
  if (id != kAskVolume || !m_askVolume) return;
  bool closed = false;
  {
    std::lock_guard<std::mutex> closing(m_questionLock);
    // The flag is copied so that the lock is free while the message box is open. Once closed, the
    // pending question is answered with no and no box appears.
    closed = m_questionsClosed;
  }
  m_askAnswer = closed ? FALSE : AskUseVolume(m_askVolume);
}

BOOL CDatabaseHandler::AskUseVolume(CFileInfo* volume) {
  if (!volume) return FALSE;
  CString text;
  if (IsNetworkRecord(*volume)) {
    text.Format(ResourceText(kFirstUseNetwork, "You are utilizing the network connection: %s for the first time "
                                               "with %s.\nShould the media in the database be managed?"),
                NetworkRoot(*volume).GetString(), ProductName().GetString());
  } else {
    text.Format(ResourceText(kFirstUseCd,
                             "You are using the CD/DVD:\n\"%s\" in the drive \"%s\" for the first time with the %s. "
                             "Should the preview pictures be saved locally to accelerate the display of the files?\n"
                             "This requires hard disk space but is practical for CDs or DVDs that you use more "
                             "often.\n\nNote: If you want to see the content in the database view, please use the "
                             "function \"Add to database\"."),
                volume->m_volumeLabel.GetString(), CString(volume->GetPath()).Left(2).GetString(),
                ProductName().GetString());
  }
  const bool yes = AskRememberedQuestion(text, MB_YESNO | MB_ICONQUESTION, kFirstUseCd) == IDYES;
  // The answer is stored as the root's excluded flag, quietly because the user has just decided.
  // DecideKnownVolume reads a stored no back from there.
  ExcludeFolder(volume, yes ? FALSE : TRUE, TRUE);
  return yes;
}

BOOL CDatabaseHandler::RememberVolume(const char* path) {
  if (!path) return TRUE;
  CFileInfo* made = new CFileInfo;
  made->AddRef();
  RecordHold root(made);
  char drive[4] = {};
  const int number = GetPathDriveNumber(path);
  if (number >= 0 && number < 26) {
    // Drive number 3 gives "D:\"; the fourth character stays zero from the initialisation and ends
    // the string. The file information is read for the root, not for the path passed in.
    drive[0] = static_cast<char>('A' + number);
    drive[1] = ':';
    drive[2] = '\\';
    GetTavikQZ()->GetFileInfo(drive, made, TRUE, nullptr, FALSE, FALSE);
  } else {
    GetTavikQZ()->SetFilePath(made, path);
  }
  // Other drives need no entry, because IsVolumeManaged returns before it looks at the known
  // volumes.
  if (made->m_driveType == DRIVE_CDROM || IsNetworkRecord(*made)) Remember(*made);
  return TRUE;
}

void CDatabaseHandler::ExcludeFolder(CFileInfo* folder, BOOL exclude, BOOL quiet) {
  if (!folder || !EnsureOpen()) return;
  // Only excluding loses data, so only that is confirmed; Cancel leaves before anything has
  // changed.
  if (exclude && !quiet) {
    CString text;
    text.Format(ResourceText(kExcludeWarning, "Warning: If you exclude the folder \"%s\" from the database, all "
                                              "contents which were saved to it (categorizations, etc.) will be lost."),
                folder->GetPath());
    if (AskQuestion(text, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  }
  CString key;
  int location = 0;
  if (!GetVolumeKey(key, location, *folder)) return;
  const CString path = folder->GetPath();
  // Starts as a failure so that a directory object that cannot be created is reported below like a
  // failed commit.
  uint32_t result = RVDB_E_FAIL;
  DbRef<IRVDBDirectory> directory;
  if (!DbFailed(RVDBCreateDirectory(directory.Put(), path)) && directory) {
    if (exclude) {
      directory->SetFlags(0x20);
      result = directory->Commit();
    } else {
      directory->ClearFlags(0x20);
      result = directory->Commit();
      // A folder cannot be included while one above it is excluded; the commit reports this, and
      // the way out is to open that parent.
      if (result == RVDB_E_EXCLUDED) result = IncludeBelowExcluded(folder, quiet);
    }
  }
  PostFileChangeNotification(path, path, 0);
  TellThumbnailFolderState(path, static_cast<UINT>(folder->m_driveType), folder->m_volumeSerial, exclude != FALSE);
  if (DbFailed(result) && !quiet) ShowDatabaseError(result, nullptr, path);
}

uint32_t CDatabaseHandler::IncludeBelowExcluded(CFileInfo* folder, BOOL) {
  // The nearest ancestor whose own commit no longer reports an excluded
  // parent is the excluded one.
  CString ancestor = folder->GetPath();
  DbRef<IRVDBDirectory> parent;
  // Example: for "C:\A\B\C" with "C:\A\" excluded, the commit of "C:\A\B\" still reports an
  // excluded parent, while that of "C:\A\" does not, so the loop stops there with `parent` holding
  // that directory.
  for (;;) {
    if (ancestor.Right(1) == "\\") ancestor = ancestor.Left(ancestor.GetLength() - 1);
    const int cut = ancestor.ReverseFind('\\');
    // At a bare "C:" no backslash is left, so the search ends in a failure instead of looping.
    if (cut < 0) return RVDB_E_FAIL;
    ancestor = ancestor.Left(cut + 1);
    if (DbFailed(RVDBCreateDirectory(parent.Put(), ancestor)) || !parent) return RVDB_E_FAIL;
    if (parent->Commit() != RVDB_E_EXCLUDED) break;
  }
  CString text;
  text.Format(ResourceText(kIncludeParent, "A subfolder cannot be managed by the database if the parent folder is "
                                           "closed.\n\nInstead, would you like to completely authorize the parent "
                                           "folder \"%s\" for the database?"),
              ancestor.GetString());
  // Declining is a choice, not an error: RVDB_OK keeps ExcludeFolder from showing a message.
  if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return RVDB_OK;
  parent->ClearFlags(0x20);
  const uint32_t result = parent->Commit();
  TellThumbnailFolderState(folder->GetPath(), static_cast<UINT>(folder->m_driveType), folder->m_volumeSerial, false);
  PostFileChangeNotification(ancestor, ancestor, 0);
  return result;
}

void CDatabaseHandler::RemoveVolume(CFileInfo* record) {
  // The delete below goes by m_databaseVolumeId, which counts only when the VolumeIdKnown flag is
  // set.
  if (!record || !EnsureOpen() || !(record->m_volumeFlags & CVolumeInfo::VolumeIdKnown)) return;
  CString text;
  CString identity;
  if (record->m_driveType == DRIVE_REMOTE)
    identity = record->m_driveText;
  else
    identity.Format("%u", static_cast<unsigned>(record->m_volumeSerial));
  text.Format(ResourceText(kRemoveVolume, "Do you want to remove the storage medium \"%s\" (%s) from your database?"),
              record->m_volumeLabel.GetString(), identity.GetString());
  // Both questions must be answered with yes; a no to the first skips the second.
  if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) == IDYES &&
      AskQuestion(ResourceText(kReallyDelete, "Really delete selected entry?"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    const uint32_t result = RVDBDeleteVolume(record->m_databaseVolumeId);
    if (DbFailed(result)) ShowDatabaseError(result, nullptr, record->GetDisplayName());
  }
  // Runs whatever the answers were. With its rows gone, a medium still in use would otherwise look
  // new to DecideKnownVolume and bring up the first-use question.
  Remember(*record);
}
