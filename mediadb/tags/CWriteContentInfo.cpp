/*
 * Writes a record's changed tags or picture comment to disk and then, on request, its database
 * row. Write chooses the route by file type: audio tags go into the file itself, a picture's
 * comment into its side file. One object can serve a whole run of files, gathering failed comments
 * until its destructor shows them together. The picture date option and the comment follower are
 * shared by all objects and held in atomics.
 */
#include "mediadb/tags/CWriteContentInfo.h"

#include <atomic>
#include <optional>

#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/UnsavedEditsNotice.h"
#include "files/manager/WriteID3Tags.h"
#include "files/model/CFileInfo.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IFileOperationPeers.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/tags/CWMMetaDataEditor.h"
#include "mediadb/tags/IPictureCommentFollower.h"
#include "mediadb/tags/CWriteProtHandlerTessoUI.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "ui/info/CMultiReq.h"

namespace {

std::atomic<BOOL> g_fileDateOption{FALSE};
std::atomic<IPictureCommentFollower*> g_commentFollower{nullptr};

constexpr DWORD kWindowsMediaAudio = 26;
constexpr DWORD kWindowsMediaOther = 38;

bool LastWriteTimeOf(const CString& path, FILETIME& time) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
  time = data.ftLastWriteTime;
  return true;
}

}  // namespace

void SetPictureCommentFollower(IPictureCommentFollower* follower) { g_commentFollower = follower; }

CWriteContentInfo::CWriteContentInfo(BOOL severalFiles, BOOL withUserInterface)
    : CWriteProtHandler(severalFiles, withUserInterface ? &TheWriteProtHandlerUI() : nullptr),
      m_withUserInterface(withUserInterface) {
  // A run over several files shares one collector, which Write passes to the database handler for
  // each record.
  if (severalFiles && withUserInterface) m_collector = std::make_unique<CMultiReq>();
}

CWriteContentInfo::~CWriteContentInfo() {
  // Shown at the end of the object's life, so it has to outlive the whole run for the failures to
  // appear in one notice.
  if (m_withUserInterface) UnsavedEditsNotice::Show(m_unsavedComments, m_unsavedError, nullptr);
}

void CWriteContentInfo::SetPictureFileDateOption(BOOL on) { g_fileDateOption.store(on); }
BOOL CWriteContentInfo::GetPictureFileDateOption() { return g_fileDateOption.load(); }

BOOL CWriteContentInfo::Write(CFileInfo* record, BOOL updateDatabase) {
  if (!record) return FALSE;
  // Starts as true so that a file whose tags are not to be written, such as one on a CD or with
  // locked tags, does not count as failed.
  bool written = true;
  CString physical;
  record->GetPhysicalPath(physical);
  const int drive = GetPathDriveNumber(physical);
  const bool hasDrive = (drive >= 0 && drive < 26) || drive == 100;
  const bool onCd = drive >= 0 && drive < 26 && GetTavikQZ()->GetDriveTypeOfNumber(drive) == DRIVE_CDROM;
  if (hasDrive && !onCd && !(record->m_stateA & CFileInfo::A15_TagsLocked)) {
    switch (record->GetType()) {
      case FileTypeMp3:
        written = WriteAudioTags(record);
        break;
      case kWindowsMediaAudio:
      case kWindowsMediaOther:
        if (!(record->m_stateA & CFileInfo::A14_InContainer)) written = WriteAudioTags(record);
        break;
      case FileTypePicture:
        written = WritePictureComment(record);
        break;
      default:
        break;
    }
  }
  // The row comes after the file because the writers above may change the record: WriteAudioTags
  // its last write time, WritePictureComment its creation time. In the other order the row would
  // keep the old times.
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (updateDatabase && handler.EnsureOpen() && !IsStopped())
    handler.WriteFileInfo(record, nullptr, FALSE, m_withUserInterface, m_collector.get());
  PostFileChangeNotification(physical, physical, 0);
  return written ? TRUE : FALSE;
}

bool CWriteContentInfo::WritePictureComment(CFileInfo* record) {
  CString physical;
  record->GetPhysicalPath(physical);
  bool written = true;
  // The comment lives in the picture's edit side file, an ini text.
  CRVIniFile side;
  if (side.CRVIniFileOpen(EditSideFilePath(physical).c_str())) {
    CStringArray sections;
    const bool empty = !side.GetSectionNames(sections) || sections.GetSize() == 0;
    // A picture without edits and without a comment gets no side file: it
    // would only travel beside the picture into every copy, mail and disc.
    const bool nothingToKeep = empty && record->GetComment().IsEmpty();
    // An existing side file with sections is changed only if the record has the comment flag;
    // without the flag its stored comment stays as it is.
    if (!nothingToKeep && ((record->GetTagFlags() & CContentInfo::HasComment) || empty)) {
      // The engine first: a picture it holds would save its old comment
      // over this one. Only a comment that is written goes to it.
      if (IPictureCommentFollower* follower = g_commentFollower.load())
        follower->OnPictureComment(physical, record->GetComment());
      // Cleared so that the code read after a failure does not stem from an earlier call.
      SetLastError(0);
      written = side.WriteString("Description", "Comment", record->GetComment()) && side.Flush();
      if (!written) {
        m_unsavedError = GetLastError();
        m_unsavedComments.emplace_back(physical.GetString());
      }
    }
  }
  if (GetPictureFileDateOption() && PrepareWrite(physical) && (record->GetTagFlags() & CContentInfo::HasDate)) {
    // A file's creation time cannot be set here: the content date becomes
    // the record's creation time, which the database row takes over.
    FILETIME local{};
    // If the date cannot be converted, the record keeps its creation time.
    if (SystemTimeToFileTime(&record->m_date, &local)) record->SetCreationTimeLocal(local);
  }
  return written;
}

bool CWriteContentInfo::WriteAudioTags(CFileInfo* record) {
  if (!record) return false;
  CString physical;
  record->GetPhysicalPath(physical);
  FILETIME before{};
  // Taken before anything is written. Equal times mean that the record was up to date with the
  // file, so the new time may be carried over below. If they differ, the file was changed
  // elsewhere, and the record keeps its old time so that the difference remains visible.
  const bool unchanged =
      LastWriteTimeOf(physical, before) && CompareFileTime(&before, record->GetLastWriteTime()) == 0;
  if (!PrepareWrite(physical)) return true;
  const int type = record->GetType();
  if (type != FileTypeMp3 && type != kWindowsMediaAudio && type != kWindowsMediaOther) return false;
  // Kept as a callable because it is either run directly or handed to WriteTagsToLoadedTracks, so
  // both routes write the same tags.
  const auto writeTags = [record, type] {
    if (type == FileTypeMp3) return WriteID3Tags(record);
    CWMMetaDataEditor::WriteTags(*record);
    return true;
  };
  bool written = true;
  if (!HaveSetupContent()) {
    ReleaseSetupsUsingPath(physical);
    // An empty result means that the loaded tracks did not take on the write; it is then done
    // directly in the last branch.
    written = writeTags();
  } else if (const std::optional<bool> through = WriteTagsToLoadedTracks(*record, writeTags)) {
    // A song that plays takes its new tags through its setup.
    written = *through;
  } else {
    written = writeTags();
  }
  FILETIME after{};
  // Without this the record would look older than the file because of the program's own write.
  if (unchanged && LastWriteTimeOf(physical, after)) record->SetLastWriteTime(after);
  return written;
}
