/*
 * Finds photos similar to a sample by comparing feature containers that are kept in the media
 * cache. SearchSimilarPhotos pauses the background activity and runs a worker through two steps:
 * StartSimilaritySearch turns the description into a database condition and fills m_database with
 * the features of the matching photos, then RunSimilaritySearch takes that database over, queries
 * it with the sample's features and stores the hits in the description. Photos without cached
 * features are examined during the build. The managers share one system container, which is
 * guarded by g_systemLock and released with the last manager.
 */
#include "faces/similarity/CLentixManager.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/IApplicationCalls.h"
#include "faces/binding/FacePicture.h"
#include "faces/binding/MirvoBinding.h"
#include "faces/detection/CLentixBmp.h"
#include "faces/similarity/CLentixContainerData.h"
#include "fileinfo/search/CFileSearchResultLentix.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/RvPath.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "imaging/dib/DibUtility.h"
#include "libs/lentix/IGXRManager.h"
#include "libs/lentix/IGXRXtr.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"
#include "platform/user/UserTypes.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "thumbs/rvc3/CRVC3ObjectLentix.h"

namespace {

// The system container is shared by every manager alive, on any thread
// (the media scan examines photos while a search may run): it goes with
// the last of them, never under another one's feet.
std::mutex g_systemLock;
// Null until the first engine needs it. Read and changed only with g_systemLock held, as is the
// count below.
IGXRContainer* g_system = nullptr;
int g_managers = 0;

// The side of the thumbnail that features are extracted from.
constexpr int kThumbnailSide = 160;

// The result is empty when the library gives no manager, so callers test it before use.
MirvoRef<IGXRManager> Manager() {
  IGXRManager* manager = nullptr;
  GetFaceDetectorAndManager(nullptr, &manager);
  return MirvoRef<IGXRManager>(manager);
}

MirvoRef<IGXRContainer> NewContainer(IGXRManager& manager) {
  IGXRContainer* container = nullptr;
  if (manager.CreateContainer(container) != GXR_Ok) return nullptr;
  return MirvoRef<IGXRContainer>(container);
}

// Takes g_systemLock through WithLentixSystemContainer, so it must not be called by code that
// already holds that lock.
MirvoRef<IGXRXtr> NewExtractor(IGXRManager& manager) {
  IGXRXtr* extractor = nullptr;
  if (CLentixManager::WithLentixSystemContainer([&](IGXRContainer* system) {
        return manager.CreateExtractor(IGXRManager::GXR_T_PHOTO, extractor, system, 1);
      }) != GXR_Ok)
    return nullptr;
  return MirvoRef<IGXRXtr>(extractor);
}

// "C:\a\b.jpg" gives "b.jpg". A text without a backslash comes back whole, and null gives an empty
// text.
std::string FileNameOf(const char* path) {
  const std::string text = path ? path : "";
  const size_t cut = text.find_last_of('\\');
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

// The program text is used as a printf format with one string argument, so a replacement for it
// has to keep exactly one %s.
std::string Formatted(UINT id, const char* fallback, const std::string& name) {
  const CString format = ProgramText(id, fallback);
  CString text;
  text.Format(format.GetString(), name.c_str());
  return text.GetString();
}

// A search that could not run says so as an error; one with nothing to
// search says so as information.
void Tell(UINT id, const char* fallback, UINT sign) {
  ApplicationCalls().DoMessageBox(ProgramText(id, fallback).GetString(), MB_OK | sign, IDOK);
}

// Combines `second` into `first` (both released here).
bool Combine(rvdba::IRVDBCondition*& first, rvdba::IRVDBCondition* second) {
  // Leaves `first` as it is, still to be released by the caller.
  if (!second) return false;
  rvdba::IRVDBCondition* both = nullptr;
  // From here on both parts are released whatever the outcome, and `first` is either the combined
  // condition or null. The caller can therefore release it after a simple null test.
  const bool ok = !rvdba::IsNegative(rvdba::RVDBCombineConditions(&both, first, second, 0)) && both;
  second->Release();
  first->Release();
  first = ok ? both : nullptr;
  return ok;
}

}  // namespace

// The event resets itself: the wait that sees the end of a build also consumes the signal.
CLentixManager::CLentixManager(CLentixSearchDescription* description)
    : m_buildFinished(CreateEvent(nullptr, FALSE, FALSE, nullptr)), m_description(description) {
  const std::lock_guard guard(g_systemLock);
  ++g_managers;
}

CLentixManager::~CLentixManager() {
  if (m_buildFinished) CloseHandle(m_buildFinished);
  if (m_database) m_database->Release();
  // The lock is taken only for the shared part; the event and the feature database belong to this
  // object alone.
  const std::lock_guard guard(g_systemLock);
  if (--g_managers > 0 || !g_system) return;
  g_system->Release();
  g_system = nullptr;
}

namespace {

// Loads the shared container once; the caller holds the lock.
IGXRContainer* SystemContainerLocked() {
  // Only success is remembered. When loading fails null is returned and the next caller tries
  // again.
  if (g_system) return g_system;
  MirvoRef<IGXRManager> manager = Manager();
  MirvoRef<IGXRContainer> container;
  if (!manager || !LoadMirvoSystemData(*manager, container)) return nullptr;
  g_system = container.release();
  return g_system;
}

}  // namespace

// `use` gets null when the system data could not be loaded. It runs with the lock held, and the
// mutex is not recursive: `use` must not call this function again, nor create or destroy a
// CLentixManager, or the thread blocks itself.
EGXRReturn CLentixManager::WithLentixSystemContainer(const std::function<EGXRReturn(IGXRContainer*)>& use) {
  // The library copies the container while it builds an engine; two
  // threads copying it at once do not keep it whole.
  const std::lock_guard guard(g_systemLock);
  return use(SystemContainerLocked());
}

// The average time per finished photo multiplied by those remaining: 20 done in 5000 ms is 250 ms
// each, 30 remaining make 7500 ms, and 7 seconds are returned. The product is 64 bits wide so that
// long lists do not overflow it. With nothing done there is no average yet, and the result is 0.
int CLentixManager::EstimateSecondsLeft(int remaining, int done, unsigned elapsedMs) {
  if (done <= 0 || remaining <= 0) return 0;
  const unsigned long long left = static_cast<unsigned long long>(remaining) * (elapsedMs / static_cast<unsigned>(done));
  return static_cast<int>(static_cast<double>(left) * 0.001);
}

void CLentixManager::SetProgressTextId(UINT textId) {
  if (m_progress) m_progress->SetTextById(textId);
}

void CLentixManager::SetProgressText(const std::string& text) {
  if (m_progress) m_progress->SetText(text.c_str());
}

void CLentixManager::SetProgressSubText(const std::string& text) {
  if (m_progress) m_progress->SetSubText(text.c_str());
}

// Without a progress box there is nobody to cancel, so the work runs on.
bool CLentixManager::PumpAndCancelled() {
  if (!m_progress) return false;
  m_progress->PumpMessages();
  return m_progress->IsCancelled() != FALSE;
}

// True when no build is outstanding. StartSimilaritySearch builds on the calling thread, so after
// it the event is set already and the first test ends the loop. False means the user cancelled or
// there is no box to pump.
bool CLentixManager::WaitForBuild() {
  if (!m_buildStarted) return true;
  while (!m_buildFinished || WaitForSingleObject(m_buildFinished, 0) != WAIT_OBJECT_0) {
    // Nothing pumps without a box: the build cannot end while we wait.
    if (!m_progress || PumpAndCancelled()) return false;
  }
  // The signal is used up by now; without this reset another call would wait for an event that no
  // build sets.
  m_buildStarted = false;
  return true;
}

int CLentixManager::LoadLentixData(const char* path, IGXRContainer* container) {
  const DWORD now = GetTickCount();
  // Shows at most one file name per 100 ms, since cached features load faster than a name can be
  // read. The unsigned subtraction stays right when the tick count wraps to zero.
  if (now - m_lastStatus >= 100) {
    m_lastStatus = now;
    SetProgressSubText(Formatted(34083, "Load %s", FileNameOf(path)));
  }
  CRVC3ObjectLentix cached{RvOSAL::RvPath(path)};
  // Passing m_database spares the version check from making a database of its own for each photo
  // while a build is running.
  CLentixContainerData data(container, m_database);
  return cached.Get(&data, FALSE);
}

// Extraction is tried only for kMissing; other codes come back unchanged. The extractor writes to
// the cache and not to `container`, which is why the features are loaded a second time after it.
int CLentixManager::GetLentixData(const char* path, IGXRContainer* container, bool extract, IGXRXtr* extractor) {
  int code = LoadLentixData(path, container);
  if (code == kMissing && extract) {
    SetProgressSubText(Formatted(34084, "Examine %s", FileNameOf(path)));
    if (ExtractLentixData(path, extractor)) code = LoadLentixData(path, container);
  }
  return code;
}

// Only the code counts here; the loaded container is dropped. kNoData counts as valid because the
// photo has been examined already, and kCacheUnavailable keeps UpdateLentixData from examining a
// photo whose cache cannot be used.
bool CLentixManager::HasValidLentixData(const char* path) {
  MirvoRef<IGXRManager> manager = Manager();
  MirvoRef<IGXRContainer> container = manager ? NewContainer(*manager) : nullptr;
  if (!container) return false;
  const int code = LoadLentixData(path, container.get());
  return code == kUsable || code == kNoData || code == kCacheUnavailable;
}

void CLentixManager::UpdateLentixData(const char* path) {
  if (HasValidLentixData(path)) return;
  SetProgressSubText(Formatted(34084, "Examine %s", FileNameOf(path)));
  ExtractLentixData(path, nullptr);
}

int CLentixManager::ExtractLentixData(const char* path, IGXRXtr* extractor) {
  MirvoRef<IGXRManager> manager = Manager();
  if (!manager) return 0;
  MirvoRef<IGXRXtr> own;
  if (!extractor) {
    // Without an extractor nothing is known about the photo: nothing is
    // cached, so that a later extractor still looks at it.
    own = NewExtractor(*manager);
    if (!own) return 0;
    extractor = own.get();
  }
  IGXRContainer* extracted = nullptr;
  const FreedDib<BITMAPINFOHEADER> picture = LoadFacePicture(path, true, kThumbnailSide);
  // Without a picture, or with a height that is not positive, `extracted` stays null and the photo
  // is stored below as one without features.
  if (picture && picture->biHeight > 0) {
    CLentixBmp image(PackedDibBits(picture.get()), picture->biWidth, picture->biHeight);
    // A failed call leaves null behind, so that the reference made below has nothing to release.
    if (extractor->ExtractByPosition(extracted, image, nullptr, S_Position{0, 0, 1, 1}) != GXR_Ok) extracted = nullptr;
  }
  MirvoRef<IGXRContainer> container(extracted);
  CRVC3ObjectLentix cached{RvOSAL::RvPath(path)};
  CLentixContainerData data(container.get(), nullptr);
  // Writing an empty entry is deliberate: it records that the photo was examined and gave nothing,
  // so it need not be examined in each search.
  const int written = container ? cached.Set(&data, 1) : cached.Set(nullptr, 0);
  // 1 means that the cache took the entry, also an empty one. Whether there are usable features
  // shows only when the entry is loaded again.
  return written == CRvExtendedLentixObject::Delivered ? 1 : 0;
}

// On success the caller owns the condition in `out` and has to release it; on failure `out` holds
// null or was never written.
bool CLentixManager::BuildSearchCondition(rvdba::IRVDBCondition** out) {
  if (!out || !m_description) return false;
  *out = nullptr;
  const int range = m_description->m_range;
  if (range < 0 || range > 3) return false;
  rvdba::IRVDBCondition* condition = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateMediatypeCondition(&condition, 4)) || !condition) return false;
  // Passed by address, so the handler can put an extended condition in place of the first one.
  TheDatabaseHandler().AddVisibilityCondition(&condition, TRUE, 0);
  rvdba::IRVDBCondition* added = nullptr;
  bool ok = true;
  switch (range) {
    case CLentixSearchDescription::kAllPhotos:
      ok = !rvdba::IsNegative(rvdba::RVDBCreateLocationCondition(&added, 0, 4)) && Combine(condition, added);
      break;
    case CLentixSearchDescription::kCurrentFolder:
    case CLentixSearchDescription::kChosenFolder:
      ok = !rvdba::IsNegative(rvdba::RVDBCreateColumnConditionInt(&added, &rvdba::RVDBF_C_RefDirectoryID,
                                                                  m_description->m_searchDirId, 0)) &&
           Combine(condition, added);
      break;
    // Only the period is left, since the range was checked above. It takes two conditions on the
    // creation time, one for each end.
    default: {
      ok = !rvdba::IsNegative(rvdba::RVDBCreateColumnConditionTime(&added, &rvdba::RVDBF_C_MediaCreationTm,
                                                                   &m_description->m_loDate, 5, 0)) &&
           Combine(condition, added);
      // Combine has released the first date condition; the pointer must not carry over into the
      // second.
      added = nullptr;
      // `ok` comes first because a failed Combine leaves `condition` null, and nothing may be
      // combined with that.
      ok = ok &&
           !rvdba::IsNegative(rvdba::RVDBCreateColumnConditionTime(&added, &rvdba::RVDBF_C_MediaCreationTm,
                                                                   &m_description->m_hiDate, 4, 0)) &&
           Combine(condition, added);
    }
  }
  // A failed Combine has released the condition already; when only the creation of a part failed
  // it is still held here.
  if (!ok) {
    if (condition) condition->Release();
    return false;
  }
  *out = condition;
  return true;
}

// Works in two passes: the first adds photos whose features are cached and collects the others,
// the second examines those. True needs at least one added photo and no cancelling. The condition
// stays with the caller.
bool CLentixManager::BuildSimilarityDatabase(rvdba::IRVDBCondition* condition, CLentixSearchDescription* description) {
  m_buildStarted = true;
  // However the build ends, a search waiting for it goes on.
  struct Finished {
    HANDLE event;
    ~Finished() {
      if (event) SetEvent(event);
    }
  } finished{m_buildFinished};
  if (!condition || !description || !TheDatabaseHandler().EnsureOpen()) return false;
  MirvoRef<IGXRManager> manager = Manager();
  if (!manager) return false;
  rvdba::IRVDBRead* made = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateRead(condition, &made)) || !made) return false;
  DbRef<rvdba::IRVDBRead> read(made);
  // The count sizes the feature database and scales the progress; it stays 0 when it cannot be
  // had, which the division below allows for.
  int n = 0;
  read->GetCount(&n);
  read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  if (rvdba::IsNegative(read->Execute(-1))) return false;
  const int parameter = description->m_searchType == CLentixSearchDescription::kDuplicates ? -2
                        : description->m_searchType == CLentixSearchDescription::kSimilar  ? -3
                                                                                           : -1;
  // A database of an earlier build is dropped first, so that its photos do not mix with the new
  // range.
  if (m_database) m_database->Release();
  m_database = nullptr;
  if (WithLentixSystemContainer([&](IGXRContainer* system) {
        return manager->CreateDatabase(IGXRManager::GXR_T_PHOTO, m_database, n, system, parameter);
      }) !=
      GXR_Ok) {
    m_database = nullptr;
    return false;
  }
  // Limits the updates of the box to roughly a hundred: 1000 photos give a step of 10, while up to
  // 200 photos are reported one by one.
  const int step = n > 200 ? n / 100 : 1;
  SetProgressText(ProgramText(34090, "Loading all picture characteristics...").GetString());
  bool added = false, cancelled = false;
  std::vector<std::pair<int, std::string>> missing;
  rvdba::IRVDBDataSet* row = nullptr;
  for (int k = 0; !cancelled && !rvdba::IsNegative(read->Fetch(&row)) && row; ++k) {
    DbRef<rvdba::IRVDBDataSet> owned(row);
    int id = 0;
    // Counted by reference: the AddRef here is matched by the Release at the end of the round,
    // which each path through the body reaches.
    auto* record = new CFileInfo();
    record->AddRef();
    // A photo on a medium that is not there cannot be looked at: it is
    // neither compared nor marked as having no data.
    if (!rvdba::IsNegative(row->GetFileID(&id)) && TheDatabaseHandler().LookUpFileInfoFromSet(record, row) &&
        !record->IsOffline()) {
      const std::string path = record->GetPath();
      MirvoRef<IGXRContainer> container = NewContainer(*manager);
      if (container) {
        // No extraction in this pass. Photos with kMissing are put aside, so that their number is
        // known when the remaining time is estimated; those with other codes are left out of the
        // search.
        const int code = GetLentixData(path.c_str(), container.get(), false, nullptr);
        if (code == kUsable)
          added |= m_database->AddFeature(container.get(), static_cast<unsigned>(id), -1) == GXR_Ok;
        else if (code == kMissing)
          missing.emplace_back(id, path);
      }
    }
    record->Release();
    // Cleared so that a Fetch that delivers no further row ends the loop instead of showing the
    // old pointer again.
    row = nullptr;
    if (k % step == 0 && m_progress) {
      m_progress->SetPos(n > 0 ? 100 * k / n : 0);
      cancelled = PumpAndCancelled();
    }
  }
  if (m_progress) m_progress->SetPos(0);
  const int m = static_cast<int>(missing.size());
  char text[256];
  // The same format serves the first text and the updates below. A replacement has to keep its
  // three numbers in this order and type: photos, minutes, seconds.
  const CString format =
      ProgramText(34082, "Analyze %ld new picture characteristics\nstill ca. %.2dm:%.2ds...");
  std::snprintf(text, sizeof text, format.GetString(), static_cast<long>(m), 0, 0);
  SetProgressText(text);
  // One extractor serves all missing photos, and none is made when nothing is missing.
  MirvoRef<IGXRXtr> extractor = m > 0 ? NewExtractor(*manager) : nullptr;
  // The search goes on with the photos analysed before; the user learns
  // why the others are missing from it.
  if (m > 0 && !extractor)
    Tell(64652, "Photos not analysed before cannot be analysed now: the photo analysis could not start.",
         MB_ICONERROR);
  const DWORD start = GetTickCount();
  for (int j = 1; j <= m && !cancelled && extractor; ++j) {
    const auto& [id, path] = missing[static_cast<size_t>(j - 1)];
    MirvoRef<IGXRContainer> container = NewContainer(*manager);
    if (container && GetLentixData(path.c_str(), container.get(), true, extractor.get()) == kUsable)
      added |= m_database->AddFeature(container.get(), static_cast<unsigned>(id), -1) == GXR_Ok;
    if (m_progress) {
      // j photos are finished here. An estimate of 125 seconds is shown as 02m:05s.
      const int t = EstimateSecondsLeft(m - j, j, GetTickCount() - start);
      std::snprintf(text, sizeof text, format.GetString(), static_cast<long>(m - j), t / 60, t % 60);
      SetProgressText(text);
      // With four photos the bar shows 0, 25, 50 and 75.
      m_progress->SetPos(100 * (j - 1) / m);
      cancelled = PumpAndCancelled();
    }
  }
  return added && !cancelled;
}

bool CLentixManager::StartSimilaritySearch(CLentixSearchDescription* description, IProgressDlg* progress) {
  m_progress = progress;
  // A null description keeps the one given to the constructor.
  if (description) m_description = description;
  rvdba::IRVDBCondition* condition = nullptr;
  if (!BuildSearchCondition(&condition)) return false;
  const bool built = BuildSimilarityDatabase(condition, m_description);
  condition->Release();
  return built;
}

bool CLentixManager::SearchSimilarPhotos(const CFileInfo* sample, CLentixSearchDescription* description,
                                         IProgressDlg* progress) {
  CBkgActivityController* background = CBkgActivityController::GetInstance();
  const bool paused = !background || background->Suspend(false);
  bool found = false;
  // The block destroys the worker, and with it its feature database, before the background
  // activity resumes.
  if (paused) {
    CLentixManager worker(description);
    found = worker.StartSimilaritySearch(description, progress) &&
            worker.RunSimilaritySearch(sample, description, progress);
  }
  // Every Suspend needs its Resume, also a refused one.
  if (background) background->Resume();
  return found;
}

// Expects a build to have been made on this object before. The sample's features come first, so an
// unusable sample is reported without waiting for the build.
bool CLentixManager::RunSimilaritySearch(const CFileInfo* sample, CLentixSearchDescription* description,
                                         IProgressDlg* progress) {
  m_progress = progress;
  MirvoRef<IGXRManager> manager = Manager();
  MirvoRef<IGXRContainer> query = manager ? NewContainer(*manager) : nullptr;
  // The sample may be examined on the spot when its features are not cached; the null extractor
  // lets ExtractLentixData make its own.
  if (!sample || !description || !query || GetLentixData(sample->GetPath(), query.get(), true, nullptr) != kUsable) {
    Tell(59717, "Unfortunately the selected picture cannot be used in the search.", MB_ICONERROR);
    return false;
  }
  SetProgressText(ProgramText(34090, "Loading all picture characteristics...").GetString());
  if (!WaitForBuild() || PumpAndCancelled()) return false;
  // The database lives for this one search.
  MirvoRef<IGXRDatabase> database(m_database);
  m_database = nullptr;
  if (!database || database->GetSize() == 0) {
    Tell(59716, "There are no photos to search for!", MB_ICONINFORMATION);
    return false;
  }
  SetProgressText(ProgramText(34091, "Comparing all picture characteristics...").GetString());
  IGXRT_IdsVec* found = nullptr;
  if (database->Search(query.get(), static_cast<unsigned>(description->m_maxResults), description->m_searchType,
                       found) != GXR_Ok || !found) {
    // The library's reason goes only to the debug output; the caller just gets false.
    char reason[256] = {};
    int length = sizeof reason;
    if (database->GetLastError(reason, length) == GXR_Ok)
      OutputDebugString((std::string("similarity search: ") + reason + "\n").c_str());
    return false;
  }
  MirvoRef<IGXRT_IdsVec> hits(found);
  auto* result = new CFileSearchResultLentix();
  result->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  SetProgressText(ProgramText(34120, "Show found photos...").GetString());
  for (int i = 0; i < hits->Count(); ++i) {
    S_FacePerson hit{};
    if (hits->Get(i, hit) != GXR_Ok) continue;
    rvdba::IRVDBDataSet* row = nullptr;
    const rvdba::CRVDBCol columns = CDatabaseHandler::GetFileInfoColumns();
    // The hit carries the file id given to AddFeature during the build. A photo that can no longer
    // be read under that id is left out of the result.
    if (!rvdba::IsNegative(rvdba::RVDBReadFileByID(&row, hit.id, &columns)) && row) {
      CString path;
      int serial = 0;
      row->GetPath(&path);
      row->GetVolumeSerial(&serial);
      result->AddFile(path.GetString(), static_cast<DWORD>(serial), hit.value2);
      row->Release();
    }
    if (i == 0 && m_progress) {
      m_progress->SetPos(0);
      if (PumpAndCancelled()) {
        result->Release();
        return false;
      }
    }
  }
  // The description is given the result before the reference held here is released. Without any
  // hits it gets an empty result, and the search still counts as successful.
  description->SetResult(result);
  result->Release();
  return true;
}
