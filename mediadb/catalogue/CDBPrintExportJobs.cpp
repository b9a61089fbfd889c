/*
 * Builds one print job from the user's choices and queues it for a worker thread. Build runs in
 * the caller: it combines the conditions for source, location and visibility, attaches them to the
 * element for the chosen arrangement and wraps that in a CDBPrintResult. The new job replaces
 * m_current, whose predecessor is invalidated, and the thread later runs it through Process.
 * PrintJobRef counts references, so a job lives as long as one of its holders.
 */
#include "mediadb/catalogue/CDBPrintExportJobs.h"

#include "mediadb/catalogue/CDBTSElement.h"
#include "mediadb/catalogue/ListingColumns.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Threads.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"

using namespace rvdba;

namespace {

constexpr int kJobPriority = 10;
// Media-type masks of the sources.
constexpr int kDBPrintExportJobsAudio = 1;
constexpr int kDBPrintExportJobsVideo = 2;
constexpr int kPhoto = 4;

CDBTSElement* MakeArrangement(ListingArrangement arrangement) {
  switch (arrangement) {
    case ListingArrangement::ByFolder:
      return new CDBTSDistinctElement(0, nullptr, RVDBF_C_RefDirectoryID);
    case ListingArrangement::ArtistAndAlbum:
      return new CDBTSDistinctElement(0, nullptr, RVDBF_C_RefArtistID, RVDBF_C_RefAlbumID);
    case ListingArrangement::Album:
      return new CDBTSDistinctElement(0, nullptr, RVDBF_C_RefAlbumID);
    case ListingArrangement::Year:
      return new CDBTSDistinctElement(0, nullptr, RVDBF_C_Year);
    case ListingArrangement::GenreArtistAndAlbum:
      return new CDBTSDistinctElement(0, nullptr, RVDBF_C_RefGenreID, RVDBF_C_RefArtistID, RVDBF_C_RefAlbumID);
    case ListingArrangement::Category:
      return new CDBTSCategoryElement(0, nullptr);
  }
  // Reached when the number cast to the enum matches no case; Build then returns false.
  return nullptr;
}

}  // namespace

PrintJobRef::PrintJobRef(CDBPrintResult* job, int priority) : m_job(job), m_priority(priority) {
  if (m_job) m_job->AddRef();
}

// Delegates, so that the copy counts a reference of its own.
PrintJobRef::PrintJobRef(const PrintJobRef& other) : PrintJobRef(other.m_job, other.m_priority) {}

PrintJobRef& PrintJobRef::operator=(const PrintJobRef& other) {
  // The new job is counted before the old one is released; in a self-assignment the other order
  // could drop the last reference and destroy the job.
  if (other.m_job) other.m_job->AddRef();
  if (m_job) m_job->Release();
  m_job = other.m_job;
  m_priority = other.m_priority;
  return *this;
}

PrintJobRef::~PrintJobRef() {
  if (m_job) m_job->Release();
}

const char* ArrangementText(ListingArrangement arrangement) {
  switch (arrangement) {
    case ListingArrangement::ByFolder:
      return "by folder name";
    case ListingArrangement::ArtistAndAlbum:
      return "according to artist and album";
    case ListingArrangement::Album:
      return "according to album";
    case ListingArrangement::Year:
      return "according to year of release";
    case ListingArrangement::GenreArtistAndAlbum:
      return "according to genre, artist and album";
    case ListingArrangement::Category:
      return "according to category";
  }
  return "";
}

CDBPrintExportJobs::CDBPrintExportJobs(HWND dialog) : CPrioQueuedThread<PrintJobRef>("PrintExport"), m_dialog(dialog) {
  SetListingCaptions("Drive folder to %s (%s)", "Unknown");
  // The lower priority lets the listing give way to the dialog while the user goes on choosing.
  if (Start() && GetThread()) SetThreadPriority(GetThread()->m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
}

CDBPrintExportJobs::~CDBPrintExportJobs() {
  // The document being written is finished first; queued ones are dropped.
  Stop(TRUE, TRUE);
}

bool CDBPrintExportJobs::Build(const PrintExportChoices& choices) {
  DbRef<IRVDBCondition> source;
  CString title;
  switch (choices.source) {
    case 0:
    case 1:
    case 2: {
      // Indexed by source number, which is not the order of the masks: source 1, photos, has mask
      // 4 and source 2, videos, has mask 2.
      static const int kMasks[] = {kDBPrintExportJobsAudio, kPhoto, kDBPrintExportJobsVideo};
      static const char* const kTitles[] = {"Audio", "Photos", "Videos"};
      if (DbFailed(RVDBCreateMediatypeCondition(source.Put(), kMasks[choices.source])) || !source) return false;
      title = kTitles[choices.source];
      break;
    }
    case 3:
      if (!choices.searchCondition) return false;
      // This reference is the one DbRef takes over; the caller keeps its own.
      choices.searchCondition->AddRef();
      source = DbRef<IRVDBCondition>(choices.searchCondition);
      title = choices.searchDescription;
      break;
    default:
      return false;
  }
  DbRef<IRVDBCondition> location, visible, both;
  IRVDBCondition* visibility = nullptr;
  if (DbFailed(RVDBCreateLocationCondition(location.Put(), 0, 3)) || !location) return false;
  IRVDBCondition* withVisibility = location.get();
  // AddVisibilityCondition may exchange the pointer it is given, so it gets a counted reference
  // apart from the one `location` holds. Whatever comes back is released on failure or taken over
  // by `visible`.
  withVisibility->AddRef();
  visibility = withVisibility;
  if (!TheDatabaseHandler().AddVisibilityCondition(&visibility, TRUE, 1) || !visibility) {
    if (visibility) visibility->Release();
    return false;
  }
  visible = DbRef<IRVDBCondition>(visibility);
  if (DbFailed(RVDBCombineConditions(both.Put(), visible.get(), source.get(), 0)) || !both) return false;

  CDBTSElement* element = MakeArrangement(choices.arrangement);
  if (!element) return false;
  element->SetCondition(both.get());
  // The steps that can return false all lie before this line, so refused choices leave the current
  // job valid.
  if (m_current.get()) m_current.get()->Invalidate();
  auto* job = new CDBPrintResult(m_dialog, element, title, ArrangementText(choices.arrangement));
  m_current = PrintJobRef(job, kJobPriority);

  // Fetched for every listing; the columns the user picked are added to this mask below.
  CRVDBCol columns = RVDBF_Path | RVDBF_C_FileID | RVDBF_C_LastWriteTime | RVDBF_C_VolumeName;
  job->SetFontSize(choices.fontSize);
  if (choices.showFiles) {
    job->SetShowFiles(TRUE);
    for (int id : choices.columns) {
      // An id without a listing column adds nothing to the mask, yet it is still passed to the
      // job.
      if (const ListingColumn* column = FindListingColumn(id)) columns |= column->columns;
      job->AddColumn(id);
    }
  }
  element->SetColumns(columns);
  // Comes last because the thread may start on the job at once; font size, columns and condition
  // must be set by then.
  Push(m_current);
  return true;
}

void CDBPrintExportJobs::Process(PrintJobRef& job) {
  if (job.get()) job.get()->Process();
}
