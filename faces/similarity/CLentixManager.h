#pragma once
// The photo similarity and duplicate search: builds a photo database of
// the identification library from every photo the search's range selects
// (cached feature containers first, the missing ones extracted from the
// photos' thumbnails in a second pass with its own time estimate), searches
// it with the sample's container and hands the hits to the search
// description. Also keeps a photo's cached container current for the media
// scan. Runs on the calling (GUI) thread and pumps the progress box.

#include <functional>
#include <string>

#include "libs/lentix/EGXRReturn.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CLentixSearchDescription;
class IGXRContainer;
class IGXRDatabase;
class IGXRXtr;
class IProgressDlg;

namespace rvdba {
class IRVDBCondition;
}

class CLentixManager {
 public:
  // Result codes of a cached container.
  enum { kUsable = 0, kNoData = 1, kMissing = 2, kCacheUnavailable = 3 };

  explicit CLentixManager(CLentixSearchDescription* description = nullptr);
  // Lets go of the shared system container.
  virtual ~CLentixManager();
  CLentixManager(const CLentixManager&) = delete;
  CLentixManager& operator=(const CLentixManager&) = delete;

  // True when a photo database with at least one photo was built.
  bool StartSimilaritySearch(CLentixSearchDescription* description, IProgressDlg* progress);
  // True when a result list was attached to the description. A search
  // asked while this worker's build still runs (from the progress box's
  // message pump) waits for the build's end; a cancel ends it.
  bool RunSimilaritySearch(const CFileInfo* sample, CLentixSearchDescription* description, IProgressDlg* progress);
  // The whole search with the background work paused (a refusal to pause
  // runs no search): the database built, then searched with the sample.
  static bool SearchSimilarPhotos(const CFileInfo* sample, CLentixSearchDescription* description,
                                  IProgressDlg* progress);

  // Pictures the current user may see, in the description's range; false
  // for a range above 3.
  bool BuildSearchCondition(rvdba::IRVDBCondition** condition);
  bool BuildSimilarityDatabase(rvdba::IRVDBCondition* condition, CLentixSearchDescription* description);

  int GetLentixData(const char* path, IGXRContainer* container, bool extract, IGXRXtr* extractor);
  int LoadLentixData(const char* path, IGXRContainer* container);
  bool HasValidLentixData(const char* path);
  void UpdateLentixData(const char* path);
  // 1 when the outcome (the container, or that the photo has none) was
  // cached.
  int ExtractLentixData(const char* path, IGXRXtr* extractor);

  // Calls `use` with the system container, "sys.afp" beside the program,
  // loaded once (null when it is absent or does not load: then the
  // libraries' built-in data serves), while no other thread can release or
  // copy it. No plain getter: the container is safe to use only under that
  // lock.
  static EGXRReturn WithLentixSystemContainer(const std::function<EGXRReturn(IGXRContainer*)>& use);

  // Seconds left for `remaining` items when `done` took `elapsedMs`.
  static int EstimateSecondsLeft(int remaining, int done, unsigned elapsedMs);

  // The main or the second text of the progress box, when there is one.
  void SetProgressTextId(UINT textId);
  void SetProgressText(const std::string& text);
  void SetProgressSubText(const std::string& text);

 private:
  bool PumpAndCancelled();
  // True once a build started here has ended; false when the box was
  // cancelled first, or there is no box to wait with.
  bool WaitForBuild();

  // Set, and taken by the search, whenever a build ends.
  HANDLE m_buildFinished = nullptr;
  bool m_buildStarted = false;
  CLentixSearchDescription* m_description;
  IProgressDlg* m_progress = nullptr;
  IGXRDatabase* m_database = nullptr;
  unsigned m_lastStatus = 0;
};
