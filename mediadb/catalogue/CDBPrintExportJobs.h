#pragma once
// The print dialog's background part: each change of the user's choices
// builds a new listing job and queues it to the "PrintExport" worker; the
// job it replaces stops early and never reports. It lives as long as the
// dialog and keeps background work suspended meanwhile, so that the
// listing reads a catalogue that stands still.

#include <memory>
#include <vector>

#include "foundation/threads/BackgroundPause.h"
#include "foundation/threads/CPrioQueuedThread.h"
#include "mediadb/catalogue/CDBPrintResult.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace rvdba {
class IRVDBCondition;
}  // namespace rvdba

// One counted reference on a job, as the queue holds it.
class PrintJobRef {
 public:
  PrintJobRef() = default;
  explicit PrintJobRef(CDBPrintResult* job, int priority = 10);
  PrintJobRef(const PrintJobRef& other);
  PrintJobRef& operator=(const PrintJobRef& other);
  ~PrintJobRef();
  CDBPrintResult* get() const { return m_job; }
  bool operator<(const PrintJobRef& other) const { return m_priority < other.m_priority; }

 private:
  CDBPrintResult* m_job = nullptr;
  int m_priority = 0;
};

// The groupings a listing offers, in the order the dialog adds them.
enum class ListingArrangement { ByFolder, ArtistAndAlbum, Album, Year, GenreArtistAndAlbum, Category };
const char* ArrangementText(ListingArrangement arrangement);

struct PrintExportChoices {
  // 0 audio, 1 photos, 2 videos, 3 the user's database search.
  int source = 0;
  rvdba::IRVDBCondition* searchCondition = nullptr;  // not owned
  CString searchDescription;
  ListingArrangement arrangement = ListingArrangement::Album;
  BOOL showFiles = FALSE;
  std::vector<int> columns;
  int fontSize = 100;
};

class CDBPrintExportJobs : public CPrioQueuedThread<PrintJobRef> {
 public:
  // `dialog` receives the jobs' messages.
  explicit CDBPrintExportJobs(HWND dialog);
  ~CDBPrintExportJobs() override;

  // False when background work could not be suspended: the dialog closes.
  bool BackgroundStopped() const { return m_pause.Stopped(); }
  // Builds and queues the listing of `choices`; false, and the previous
  // job left running, when its conditions could not be made.
  bool Build(const PrintExportChoices& choices);
  CDBPrintResult* GetCurrentJob() const { return m_current.get(); }

 protected:
  void Process(PrintJobRef& job) override;

 private:
  HWND m_dialog;
  BackgroundPause m_pause{true};
  PrintJobRef m_current;
};
