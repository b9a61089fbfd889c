#pragma once
// The one place where the program meets the media database: opens it on
// first need, turns fetched rows into media-file records and records into
// write statements, keeps private and hidden entries out of other users'
// views, and decides which removable and network volumes the database
// manages. One process-wide instance (TheDatabaseHandler) serves the GUI
// thread and the workers; questions a worker raises run on the GUI thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/sync/CThreadSynchronizer.h"
#include "mediadb/handler/CCatalogueOpener.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"

class CCategoryList;
class CMenu;
class CMultiReq;
class IProgressDlg;
class CUserInterfaceCallback;
struct DatabaseStatistics;

namespace rvdba {
class IRVDBCondition;
class IRVDBDataSet;
class IRVDBDirectory;
class IRVDBDirIterator;
class IRVDBVolume;
class IRVDBWrite;
}  // namespace rvdba

class CDatabaseHandler : public CThreadSynchronizer, public IDatabaseHandler {
 public:
  // The record's state bits as this handler reads and writes them (the
  // database's file and folder flags they mirror in brackets).
  static constexpr WORD A0_SizeKnown = CFileInfo::A0_SizeKnown;
  static constexpr WORD A1_CreationTimeKnown = CFileInfo::A1_CreationTimeKnown;
  static constexpr WORD A2_FileFlag1 = CFileInfo::A2_DatabaseFlag1;  // (0x1)
  static constexpr WORD A3_Hidden = CFileInfo::A3_Private;           // (0x2)
  static constexpr WORD A9_UpToDate = CFileInfo::A9_UpToDate;
  static constexpr WORD A12_Drm = CFileInfo::A12_DrmProtected;               // (0x20000)
  static constexpr WORD A13_FileFlag10000 = CFileInfo::A13_OwnId3Frame;      // (0x10000)
  static constexpr WORD A14_InContainer = CFileInfo::A14_InContainer;        // (directory type 2)
  static constexpr WORD A15_FileFlag100000 = CFileInfo::A15_TagsLocked;      // (0x100000)
  static constexpr WORD B2_FolderFlag10 = CFileInfo::B2;                     // (folder 0x10)
  static constexpr WORD B3_SortChanged = CFileInfo::B3_SortIndexChanged;
  static constexpr WORD B4_HiddenKnown = CFileInfo::B4_PrivateChanged;
  static constexpr WORD B6_FileFlag800000 = 0x0040;                          // (0x800000)
  static constexpr WORD B7_Excluded = CFileInfo::B7_FolderFlag20;            // (folder 0x20)
  static constexpr WORD B8_Watched = CFileInfo::B8_FolderFlag10000;          // (folder 0x10000)
  static constexpr WORD B9_FolderFlagsRead = CFileInfo::B9_FolderUpToDate;
  static constexpr WORD B10_Private = CFileInfo::B10_OwnerKnown;             // (C_RefUserID set)
  static constexpr WORD B11_IdKnown = CFileInfo::B11_DatabaseIdKnown;

  CDatabaseHandler();
  ~CDatabaseHandler() override;
  CDatabaseHandler(const CDatabaseHandler&) = delete;
  CDatabaseHandler& operator=(const CDatabaseHandler&) = delete;

  // The file model's view (IDatabaseHandler).
  BOOL IsOpen() override { return m_open.load() != 0; }
  // Logs in once; other threads wait for the login. Once the program lets
  // its window go on, the window's thread gets FALSE at once while a first
  // start makes the catalogue.
  BOOL EnsureOpen() override;
  BOOL WaitUntilOpen(CUserInterfaceCallback* progress) override;
  void LetTheWindowGoOn(bool on) { m_windowGoesOn.store(on); }
  // At the program's end, before the catalogue's engine stops: a creation
  // under way stops and the login's thread ends.
  void EndOpening();
  BOOL LookUpFileInfoFromDB(const char* path, CFileInfo* record) override;
  BOOL ReadFolderInfo(CFileInfo* record) override { return ReadFolderFlags(record); }
  BOOL WriteFileInfo(CFileInfo* record, rvdba::IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                     CMultiReq* collector) override;
  void WriteWhenOpen(CFileInfo* record, BOOL unhide) override;
  BOOL WriteFileUsage(CFileInfo* record, rvdba::IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                      CMultiReq* collector) override;
  BOOL ResolveVolumePath(CFileInfo* record, BOOL quiet) override { return ResolveDrive(record, quiet); }
  // A file found elsewhere: offers to follow the move for its whole folder.
  void RelinkFile(CFileInfo* oldRecord, CFileInfo* newRecord) override;
  // Offers to drop the entries of files gone from the folder.
  void CheckFolderEntries(const char* folder) override;
  void RelinkMovedFolder(const char* oldFolder, int volumeId, const char* newFolder);
  void ForgetVolume(CFileInfo* record) override { RemoveVolume(record); }

  // The login's result: negative on failure, 1 when the database was
  // restored from its backup copy during the login.
  int Open();

  static rvdba::CRVDBCol GetFileInfoColumns();
  static rvdba::CRVDBCol GetVolumeColumns();

  BOOL LookUpFileInfoFromSet(CFileInfo* record, rvdba::IRVDBDataSet* row);
  // What a reading of many rows already knows of a row, so that the drives
  // and the disk are asked once per row: its path as the row's GetPath gave
  // it, and where GetFileTypeOfPath's answers come from.
  struct RowKnowledge {
    const CString* path = nullptr;
    std::function<DWORD(const char* path)> typeOfPath;
  };
  BOOL LookUpFileInfoFromSet(CFileInfo* record, rvdba::IRVDBDataSet* row, const RowKnowledge& known);
  BOOL FetchFileRow(const char* path, rvdba::IRVDBDataSet** row);
  BOOL QueryFileRecord(const CFileInfo* record, rvdba::IRVDBDataSet** row, const rvdba::CRVDBCol& columns);
  // The categories assigned to the row's file, with one reference; null
  // when it has none or they cannot be read.
  static CCategoryList* ReadCategories(rvdba::IRVDBDataSet* row);
  BOOL WriteFileinfoToDB(CFileInfo* record, rvdba::IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                         CMultiReq* collector);
  BOOL WriteUsageInfo(CFileInfo* record, rvdba::IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                      CMultiReq* collector);
  BOOL IsStorable(CFileInfo* record);

  static uint32_t ReadVolumeInfoFromSet(rvdba::IRVDBDataSet* row, CFileInfo* volume);
  BOOL OpenVolume(const CFileInfo* record, rvdba::IRVDBVolume** volume);
  BOOL GetVolumeID(const CFileInfo* record, int* id);
  BOOL ResolveDrive(CFileInfo* record, BOOL noPrompt);
  BOOL ReadFolderFlags(CFileInfo* record);
  static BOOL ApplyFolderFlags(rvdba::IRVDBDirectory* directory, CFileInfo* record);

  // Privacy and hidden entries.
  BOOL AddVisibilityCondition(rvdba::IRVDBCondition** condition, BOOL hideHidden, int);
  BOOL SetPrivate(CFileInfo* record, BOOL makePrivate, CMultiReq* collector);
  void SetFolderHidden(const char* folder, BOOL hide);
  void SetFolderHiddenOnVolume(const char* folder, int location, int serial, const char* key, BOOL hide);
  static void SetHiddenBelow(rvdba::IRVDBDirIterator* folders, BOOL hide);
  // Once per user: offers to make the output folder of picture conversions
  // private; true when the question was reached.
  BOOL CheckMediaFolderPrivacy();

  // Counts, sizes and lengths of the visible files in plain folders; false
  // when the database cannot be queried or the user cancelled.
  bool GetStatistics(DatabaseStatistics* statistics, CUserInterfaceCallback* progress);

  // The whole catalogue as one ".rvcdb" archive and back (a ".fbk" loads as
  // a plain server backup); the automatic backups' "Restore" entries, whose
  // count of named backups it answers; emptying the catalogue. Each keeps
  // background work suspended while it runs. A load that restored the
  // catalogue answers true: the caller then runs the clean-up and recovery
  // check of the loaded copy (RunRestoreFollowUp), once its windows stand
  // again.
  void BackupToFile(const char* target, IProgressDlg* progress);
  bool RestoreFromFile(const char* path);
  int AppendBackupMenu(CMenu* menu, UINT firstCommand);
  bool DeleteAllEntries();

  // Removable and network volumes.
  BOOL IsVolumeManaged(CFileInfo* record, BOOL noQuestion, BOOL excludeWhenNot);
  BOOL AskUseVolume(CFileInfo* volume);
  // While the program closes, its GUI thread waits for the scan workers and
  // cannot show a first-use question one of them waits for: such a question,
  // asked already or later, is answered "not managed", neither shown nor
  // remembered, until the questions are opened again.
  void CloseVolumeQuestions(bool closed);
  BOOL RememberVolume(const char* path);
  void ExcludeFolder(CFileInfo* folder, BOOL exclude, BOOL quiet);
  void RemoveVolume(CFileInfo* record);

  // CThreadSynchronizer: the first-use question of a volume a worker asked.
  void OnInvoke(int id) override;

 private:
  // Copies the restored catalogue's backup-set files out of `unpacked`.
  uint32_t RestoreBackupSet(const std::string& folder, const std::string& unpacked);

  // Known volumes: by drive type, then serial, or network root without case.
  struct VolumeKey {
    LONG driveType;
    DWORD serial;
    CString root;
    bool operator<(const VolumeKey& other) const;
  };
  static VolumeKey KeyOf(const CFileInfo& record);
  // Steps 3 to 7 of the managed test under the volume lock: 1 managed,
  // 0 excluded, -1 undecided.
  int DecideKnownVolume(CFileInfo* record, CFileInfo* root);
  bool AskOnGuiThread(CFileInfo* root);
  // Including a folder below an excluded one offers to include that one.
  uint32_t IncludeBelowExcluded(CFileInfo* folder, BOOL quiet);
  void Remember(const CFileInfo& record);

  std::mutex m_openMutex;
  std::atomic<int> m_open{0};
  std::atomic<int> m_reportErrors{1};
  std::atomic<int> m_tellRecovered{1};
  std::atomic<bool> m_windowGoesOn{false};
  // Copies of the records read before the login ended (WriteWhenOpen).
  struct ReleaseRecord {
    void operator()(CFileInfo* record) const { record->Release(); }
  };
  struct WaitingRecord {
    std::unique_ptr<CFileInfo, ReleaseRecord> record;
    BOOL unhide;
  };
  void WriteWaitingRecords();
  int OpenAndWriteWaiting();
  std::mutex m_waitingLock;
  std::vector<WaitingRecord> m_waiting;
  std::mutex m_volumeLock;
  std::set<VolumeKey> m_knownVolumes;
  // One worker at a time hands a volume question to the GUI thread.
  std::mutex m_askLock;
  CFileInfo* m_askVolume = nullptr;
  BOOL m_askAnswer = FALSE;
  // Guards the flag and the handing over of a question, so that none slips
  // in between the closing and the answering of those pending.
  std::mutex m_questionLock;
  bool m_questionsClosed = false;
  // Last: it ends before what its login uses.
  CCatalogueOpener m_opener{[this] { return OpenAndWriteWaiting(); }};
};

// The process-wide handler, made on first use and registered as the file
// model's database handler.
CDatabaseHandler& TheDatabaseHandler();

// Forwards to the database error report.
void ShowDatabaseError(uint32_t code, CMultiReq* collector, const char* subject);
