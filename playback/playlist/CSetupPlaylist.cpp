/*
 * Keeps one playlist in memory: its entries, three positions into them, and a record describing
 * the list's own file. Insertions, whether of single files, folders or list files, are meant to
 * end in InsertEntryAt, which holds the order rule that sounds stand before videos and pictures,
 * moves the positions and tells the list box, the map of current files and the listeners.
 * RemoveEntry and Clear undo the same bookkeeping, so entries should not be added or dropped
 * around them. Positions 0 and 1 serve two alternating decks, and position 2 serves the pictures
 * and videos. CopyFrom makes a detached copy that stays out of the map, while ReplaceWith fills a
 * live list from one.
 */
#include "playback/playlist/CSetupPlaylist.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "browser/items/CFileInCurrentPlaylistMap.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CPlaylistBox.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/ILoadPlaylistProgress.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/StreamInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/user/UserTypes.h"
#include "platform/base/CRT.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "playback/service/IPlaybackController.h"
#include "playback/playlist/RandomBelow.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/playlist/TextListLines.h"
#include "ui/info/CMultiReq.h"

namespace {

// Guards g_playlistsFolder, which is shared by the lists. Reading and writing go through the two
// static functions below, and the reader gets its own copy of the string.
std::mutex g_folderLock;
std::string g_playlistsFolder = "C:\\";

int ShuffleBelow(int count) { return RandomBelow(count); }
CSetupPlaylist::RandomSource g_random = &ShuffleBelow;

// Gives the extension in lower case with its dot, so "Mix.M3U" gives ".m3u". A dot before the last
// slash belongs to a folder: "C:\a.b\song" gives an empty string.
std::string ExtensionOf(const char* name) {
  const std::string text = name ? name : "";
  const size_t dot = text.find_last_of('.');
  const size_t slash = text.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return utf8::ToLower(text.substr(dot));
}

// Cuts the folder and only the last extension: "C:\Lists\Best.of.alb" gives "Best.of".
std::string FileStem(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// This test draws the line between the two halves of a list. Whatever is neither video nor picture
// counts as sound in the ordering rules, unknown types included.
bool IsVisualType(DWORD type) {
  const UINT mediaClass = GetMediaClassOfType(type);
  return mediaClass == MediaClassVideo || mediaClass == MediaClassPicture;
}

}  // namespace

void CSetupPlaylist::SetPlaylistsFolder(const std::string& folder) {
  std::lock_guard lock(g_folderLock);
  g_playlistsFolder = folder;
  // Callers append a file name directly to the folder, so it must end in a backslash. An empty
  // folder is left empty.
  if (!g_playlistsFolder.empty() && g_playlistsFolder.back() != '\\') g_playlistsFolder += '\\';
}

std::string CSetupPlaylist::GetPlaylistsFolder() {
  std::lock_guard lock(g_folderLock);
  return g_playlistsFolder;
}

// Null brings the default source back. A source is called with the entry count and should answer
// from 0 to count - 1; AdvancePosition stops drawing at a number outside that range.
void CSetupPlaylist::SetRandomSource(RandomSource source) { g_random = source ? source : &ShuffleBelow; }

CSetupPlaylist::CSetupPlaylist(int listNumber) : m_listNumber(listNumber) {
  ResetOwnFile();
  m_showTags = CYVFileItem::ShowID3TagExplorer().GetValue();
  CYVFileItem::ShowID3TagExplorer().AddListener(this);
}

// The first kAbort, which InsertEntryAt gives for a full list, ends the loop; other answers let
// the next file have its turn. The title is set last, over the name that the first inserted entry
// gave the list.
CSetupPlaylist::CSetupPlaylist(const CFileInfoArray& files, int listNumber) : CSetupPlaylist(listNumber) {
  for (int i = 0; i < files.GetCount(); ++i)
    if (AppendFile(files.GetAt(i), kBulk, nullptr) == kAbort) break;
  if (!files.GetSourceName().IsEmpty()) SetAlbumTitle(files.GetSourceName());
}

// The bases are built anew, so the listeners of the other list are not taken over. The copy
// registers itself for the tag setting, and the destructor takes that registration back.
CSetupPlaylist::CSetupPlaylist(const CSetupPlaylist& other)
    : CListenerAccu<ISetupPlaylistListener>(),
      IBurnFilesIface(),
      IRegistryListener(),
      ISetupPlaylist(),
      m_listNumber(other.m_listNumber) {
  CopyFrom(other);
  CYVFileItem::ShowID3TagExplorer().AddListener(this);
}

CSetupPlaylist::~CSetupPlaylist() {
  CYVFileItem::ShowID3TagExplorer().RemoveListener(this);
  // Clear runs while the box is still attached, so its rows are gone before the records they show.
  // Only then is the box let go.
  Clear();
  SetListbox(nullptr);
  RemoveAllListeners();
}

void CSetupPlaylist::NotifyChanged() {
  ForEachLocked([this](ISetupPlaylistListener* listener) { listener->OnPlaylistChanged(this); });
}

// Demands room for 256 bytes. A smaller buffer is set to an empty string and 0 is returned, as no
// part of the name is given out.
int CSetupPlaylist::GetName(char* buffer, int size) {
  if (!buffer || size < 256) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  const std::string name = FileStem(m_own.GetPath());
  utf8::CopyTerminated(buffer, static_cast<size_t>(size), name.data(), name.size());
  return static_cast<int>(strlen(buffer));
}

// Null for an index outside the list is part of the contract: SamePicture, SuitsSlot and others
// pass index - 1 or index + 1 without checking first. The pointer is borrowed and ends with the
// entry.
CPlaylistEntry* CSetupPlaylist::GetEntry(int index) const {
  return index >= 0 && index < Count() ? m_entries[static_cast<size_t>(index)].get() : nullptr;
}

CFileInfo* CSetupPlaylist::GetFileInfo(int index, BOOL noRefresh) {
  CPlaylistEntry* entry = GetEntry(index);
  return entry ? entry->GetFileInfo(noRefresh) : nullptr;
}

// Works on a copy, so the caller's record outlives a later removal of the entry. On false, out is
// left untouched.
bool CSetupPlaylist::CopyEntryRecord(int index, CFileInfo& out) const {
  CPlaylistEntry* entry = GetEntry(index);
  const CFileInfo* record = entry ? entry->GetFileInfo(TRUE) : nullptr;
  if (!record) return false;
  out = *record;
  return true;
}

void CSetupPlaylist::SetEntryLocation(int index, const char* text) {
  if (CPlaylistEntry* entry = GetEntry(index)) entry->SetLocation(text);
}

std::string CSetupPlaylist::GetEntryLocation(int index) const {
  CPlaylistEntry* entry = GetEntry(index);
  return entry ? entry->GetLocation() : std::string();
}

DWORD CSetupPlaylist::TypeAt(int index) const {
  CPlaylistEntry* entry = GetEntry(index);
  return entry ? entry->GetFileInfo(TRUE)->GetType() : 0;
}

bool CSetupPlaylist::IsVisualAt(int index) const { return IsVisualType(TypeAt(index)); }

// Slot 2 takes videos and pictures, slots 0 and 1 take the rest. This is narrower than
// SetPosition, which also lets a video into slots 0 and 1.
bool CSetupPlaylist::SuitsSlot(int index, int slot) const {
  if (!GetEntry(index)) return false;
  return slot == 2 ? IsVisualAt(index) : !IsVisualAt(index);
}

// ---- insertion ----------------------------------------------------------------

int CSetupPlaylist::SortedPlace(const char* name) const {
  // Binary search that needs the entries to be in name order already. With B, D, F and the new
  // name E, low moves to 1 at D, high to 2 at F, and the answer is 2.
  int low = 0, high = Count();
  while (true) {
    if (high - low < 2) {
      // Reached with at most one candidate left. The test matters for a name before the first
      // entry, where low is still 0; in an empty list it is skipped and high, 0, is returned.
      if (low < Count() && utf8::CompareNoCase(name, GetEntry(low)->GetFileInfo(TRUE)->GetDisplayName()) < 0)
        return low;
      return high;
    }
    const int middle = (low + high) / 2;
    const int order = utf8::CompareNoCase(name, GetEntry(middle)->GetFileInfo(TRUE)->GetDisplayName());
    if (order == 0) return middle;
    if (order < 0)
      high = middle;
    else
      low = middle;
  }
}

int CSetupPlaylist::AddEntry(const CPlaylistEntry& entry, int flags, CMultiReq* request) {
  int position = Count();
  if (flags & kSorted) position = SortedPlace(const_cast<CPlaylistEntry&>(entry).GetFileInfo(TRUE)->GetDisplayName());
  // The position is final here, either the end or the sorted place, so kInsertAfter is removed;
  // otherwise InsertEntryAt would move a sorted entry one place too far.
  return InsertEntryAt(entry, position, flags & ~kInsertAfter, request);
}

int CSetupPlaylist::AddFile(CFileInfo* file, int flags, CMultiReq* request) {
  if (!file) return kSkipped;
  // The entry on the stack is only a pattern: InsertEntryAt stores a copy of its own.
  CPlaylistEntry entry(file, m_listNumber);
  return AddEntry(entry, flags, request);
}

int CSetupPlaylist::InsertMediaFile(CFileInfo* file, int position, int flags, CMultiReq* request) {
  if (!file) return kSkipped;
  CPlaylistEntry entry(file, m_listNumber);
  return InsertEntryAt(entry, position, flags, request);
}

// Looks a path up through the manager and gives a fresh record, or null for an empty path, a
// missing manager or any answer but 1. The path functions build on it and test for null.
CSetupPlaylist::RecordPtr CSetupPlaylist::RecordOfPath(const char* path) {
  CTavikQZ* manager = GetTavikQZ();
  if (!path || !*path || !manager) return nullptr;
  RecordPtr record(new CFileInfo);
  record->AddRef();
  if (manager->GetFileInfo(path, record.get(), FALSE, nullptr, FALSE, FALSE) != 1) return nullptr;
  return record;
}

void CSetupPlaylist::ShowNoTracksAdded(bool relative) {
  if (relative)
    AskQuestion(ResourceText(10151, "Tracks could not be added.\nPlease check the storage location of the playlist or "
                                    "if the track changed."),
                MB_OK | MB_ICONINFORMATION);
  else
    AskQuestion(ResourceText(10150, "No tracks could be added."), MB_OK | MB_ICONINFORMATION);
}

int CSetupPlaylist::InsertPath(const char* path, int position, int flags, CMultiReq* request) {
  RecordPtr record = RecordOfPath(path);
  return record ? InsertMediaFile(record.get(), position, flags, request) : kSkipped;
}

int CSetupPlaylist::AppendPath(const char* path, int flags, CMultiReq* request) {
  RecordPtr record = RecordOfPath(path);
  return record ? AppendFile(record.get(), flags, request) : 3;
}

// The single place where an entry joins the list. The order is: checks that may refuse it, finding
// the place, storing, then the map, own name, positions, box and listeners, each of which needs
// the entry already stored.
int CSetupPlaylist::InsertEntryAt(const CPlaylistEntry& source, int position, int flags, CMultiReq* request) {
  // kAbort tells a caller with more files that going on is useless, unlike kSkipped, which
  // concerns this one file.
  if (Count() >= kMaxEntries) return kAbort;
  auto entry = std::make_unique<CPlaylistEntry>(source);
  CFileInfo* record = entry->GetFileInfo(TRUE);
  const DWORD byName = GetFileTypeOfExtension(record->GetPath());
  // An extension without a known type is passed over here, yet the answer is kInserted. That
  // answer alone does not prove that the list has grown.
  if (byName == FileTypeNone || byName == FileTypeUnknown) return kInserted;
  int answer = kInserted;
  if (flags & kCheckFile) {
    if (record->GetPlayFlags() & kFlagEmbeddedSong) {
      // An embedded song is looked for beside the list file, or beside its own path while the list
      // has no name. With the folder "D:\Lists\" the path "E:\Old\song.mp3" becomes
      // "D:\Lists\song.mp3". EnsureFileAccessible is not called for these entries.
      const std::string folder = textlist::FolderOf(m_ownName ? m_own.GetPath() : record->GetPath());
      const std::string name = record->GetPath();
      record->SetPath((folder + name.substr(name.find_last_of('\\') + 1)).c_str());
    } else {
      int remembered = 0;
      // An answer remembered earlier in the same batch skips the entry before its file is touched.
      // Without a request object nothing is remembered and the file is checked each time.
      if (request && request->FindRequest(302, &remembered) && remembered == 5171) return kSkipped;
      CTavikQZ* manager = GetTavikQZ();
      if (!manager || manager->EnsureFileAccessible(record, (flags & kSilent) ? TRUE : FALSE) != 1) return kSkipped;
    }
  }
  // Sound entries stand before every video and picture.
  position += (flags & kInsertAfter) ? 1 : 0;
  // Count() itself is allowed and means the end. Positions far outside, even negative ones, are
  // drawn in rather than refused.
  position = std::clamp(position, 0, Count());
  if (Count() > 0) {
    // Moves the wanted place to the border between the halves when it lies in the wrong one. In
    // sound, sound, video, picture, a sound wanted at 4 steps back to 2, and a picture wanted at 0
    // steps forward to 2.
    if (IsVisualType(record->GetType())) {
      while (position < Count() && !IsVisualAt(position)) ++position;
    } else {
      while (position > 0 && IsVisualAt(position - 1)) --position;
    }
  }
  // The plain pointer is taken before the move, because entry is empty afterwards.
  CPlaylistEntry* added = entry.get();
  m_entries.insert(m_entries.begin() + position, std::move(entry));
  m_lastInserted = position;
  // Only the live current list is entered in the map. FreeEntry uses the same condition, and the
  // two must stay alike.
  if (m_listNumber == kCurrentList && !m_copy) CFileInCurrentPlaylistMap::Instance().AddEntry(added);
  // The first entry of an unnamed list gives it its name. A list that already has one keeps it.
  if (!m_ownName) SetOwnFile(*record, TRUE);
  // Keeps each slot on its entry and lets an empty slot take the new one. With slots 1, -1, -1 and
  // a sound inserted at 1, slot 0 becomes 2, slot 1 becomes 1 and slot 2 stays empty.
  for (int slot = 0; slot < 3; ++slot) {
    if (m_slots[slot] >= position)
      ++m_slots[slot];
    else if (m_slots[slot] == -1 && SuitsSlot(position, slot))
      m_slots[slot] = position;
  }
  if (m_listbox && m_listbox->CreatePlaylistItem(position, added->GetFileInfo(TRUE))) {
    m_listbox->SetCurrentIndex(position);
    m_listbox->RedrawItem(nullptr);
  }
  // Comes after the positions and the row are settled, since it may remove entries and so shift
  // the indices again.
  if (flags & kCheckDuplicates) CheckDuplicatePictures(position);
  if (!(flags & kKeepUnmodified)) m_modified = TRUE;
  NotifyChanged();
  return answer;
}

// Equal means two picture entries with the same path, ignoring case. An index outside the list
// gives false, so callers may ask about neighbours at either end.
bool CSetupPlaylist::SamePicture(int a, int b) const {
  CPlaylistEntry* first = GetEntry(a);
  CPlaylistEntry* second = GetEntry(b);
  if (!first || !second || a == b) return false;
  CFileInfo* x = first->GetFileInfo(TRUE);
  CFileInfo* y = second->GetFileInfo(TRUE);
  return x->GetType() == kTypePicture && y->GetType() == kTypePicture && _stricmp(x->GetPath(), y->GetPath()) == 0;
}

bool CSetupPlaylist::AskIdenticalPictures() {
  const CString text =
      ResourceText(kIdenticalPicturesQuestion, "Do you really want to insert two identical pictures, one behind the other?");
  // Turned off with "do not show again", both pictures stay.
  if (IsQuestionTurnedOff(kIdenticalPicturesQuestion)) return true;
  // True means both pictures stay; the callers remove one of them on false.
  return AskQuestion(text, MB_YESNO | MB_ICONQUESTION, kIdenticalPicturesQuestion) == IDYES;
}

void CSetupPlaylist::CheckDuplicatePictures(int index) {
  if (SamePicture(index - 1, index) && !AskIdenticalPictures()) {
    RemoveEntry(index - 1, FALSE);
    // With the lower neighbour gone, the checked entry stands one place further down, and the test
    // of its upper neighbour has to start from there.
    --index;
  }
  if (SamePicture(index, index + 1) && !AskIdenticalPictures()) RemoveEntry(index + 1, FALSE);
}

// Sorts the file by kind and hands it on. An empty list loads a list file as its own, while a
// filled one merges it in at the position. The list readers answer with a count, which is turned
// into kInserted or kSkipped here.
int CSetupPlaylist::InsertFile(CFileInfo* file, int position, int flags, CMultiReq* request,
                               CUserInterfaceCallback* progress) {
  if (!file) return kSkipped;
  if (file->GetType() == kTypeFolder) {
    if (file->IsParentEntry()) return kSkipped;
    return InsertFolder(file->GetPath(), position, flags, request);
  }
  // The display name decides when there is one; the path is only the fallback.
  const std::string extension = ExtensionOf(file->GetDisplayName()[0] ? file->GetDisplayName() : file->GetPath());
  const bool empty = Count() == 0;
  if (extension == ".plr" || extension == ".alb") {
    const int extra = extension == ".alb" ? kCheckFile : 0;
    if (empty) return LoadPlaylistFile(file, flags | kCheckFile, request, progress) ? kInserted : kSkipped;
    return MergePlaylistFile(file, position, flags | extra, request, progress) ? kInserted : kSkipped;
  }
  if (extension == ".m3u")
    return (empty ? LoadM3U(file->GetPath(), flags, request, progress)
                  : InsertM3U(file->GetPath(), position, flags, request, progress)) > 0
               ? kInserted
               : kSkipped;
  if (extension == ".m3x")
    return (empty ? LoadM3X(file, flags, request) : InsertM3X(file, position, flags, request)) > 0 ? kInserted
                                                                                                    : kSkipped;
  if (extension == ".plv")
    return (empty ? LoadPLV(file->GetPath(), flags, request) : InsertPLV(file->GetPath(), position, flags, request)) >
                   0
               ? kInserted
               : kSkipped;
  if (extension == ".pls")
    return (empty ? LoadPLS(file, flags, request, progress) : InsertPLS(file, position, flags, request, progress)) > 0
               ? kInserted
               : kSkipped;
  return InsertMediaFile(file, position, flags | 0x003, request);
}

// Passes the reader's own answer on, where more than 0 means something was loaded, and gives 0 for
// a null file or an extension that is no list. It does not empty the list itself, as LoadListFile
// does beforehand.
int CSetupPlaylist::LoadFile(CFileInfo* file, int flags, CMultiReq* request, CUserInterfaceCallback* progress) {
  if (!file) return 0;
  const std::string extension = ExtensionOf(file->GetPath());
  if (extension == ".plr" || extension == ".alb") return LoadPlaylistFile(file, flags, request, progress);
  if (extension == ".m3u") return LoadM3U(file->GetPath(), flags, request, progress);
  if (extension == ".m3x") return LoadM3X(file, flags, request);
  if (extension == ".plv") return LoadPLV(file->GetPath(), flags, request);
  if (extension == ".pls") return LoadPLS(file, flags, request, progress);
  return 0;
}

namespace {

// The work a list is read inside of, in the place of the progress box the
// list readers report to: between two entries the work may pause or stop
// the read. The ranges the readers begin with are lines or bytes, no count
// of titles, and are not handed on.
class WorkLoadProgress : public CUserInterfaceCallback {
 public:
  // Keeps only a reference, so the work must outlive this object. ReadTemporary holds both for the
  // length of one read.
  explicit WorkLoadProgress(ILoadPlaylistProgress& work) : m_work(work) {}
  void SetPosition(int) override {}
  BOOL Continue() override {
    // The pause comes first, so that the question whether to go on is asked after it and a stop
    // requested meanwhile is noticed.
    m_work.PausePoint();
    return m_work.ContinueLoading();
  }
  HRESULT Begin(LPCSTR, int, int) override { return S_OK; }
  HRESULT SetText(LPCSTR) override { return S_OK; }
  HRESULT SetPos(int) override { return S_OK; }
  HRESULT Close() override { return S_OK; }

 private:
  ILoadPlaylistProgress& m_work;
};

}  // namespace

// Reads a list file into a list of its own, without questions and without a request, and hands
// ownership to the caller. Null stands both for a failed read and for a list without entries.
std::unique_ptr<CSetupPlaylist> CSetupPlaylist::ReadTemporary(CFileInfo* file) {
  auto list = std::make_unique<CSetupPlaylist>(0);
  // Inside a scan the read reports to it; the progress goes to the readers
  // only together with the flag that lets them use it.
  ILoadPlaylistProgress* work = CLoadPlaylistProgressScope::Current();
  std::optional<WorkLoadProgress> progress;
  if (work) progress.emplace(*work);
  const int flags = kCheckFile | kSilent | (work ? kShowProgress : 0);
  const int loaded = list->LoadFile(file, flags, nullptr, progress ? &*progress : nullptr);
  // The count is reported before the result is judged, so the work also hears of a read that gave
  // 0 titles.
  if (work) work->OnTitlesImported(list->Count());
  if (loaded <= 0 || list->Count() == 0) return nullptr;
  return list;
}

// Gives -1 instead of 0 when nothing could be read. For .alb and .plr files the record passed in
// is also handed on with the list that was read, so this is more than a count.
int CSetupPlaylist::CountEntriesOfFile(CFileInfo& record) {
  std::unique_ptr<CSetupPlaylist> list = ReadTemporary(&record);
  if (!list) return -1;
  const std::string extension = ExtensionOf(record.GetPath());
  if (extension == ".alb" || extension == ".plr") TakePlaylistFacts(record, *list);
  return list->Count();
}

int CSetupPlaylist::LoadPath(const char* path, int flags, CMultiReq* request) {
  RecordPtr record = RecordOfPath(path);
  return record ? LoadFile(record.get(), flags, request) : 0;
}

// ---- removal and moves --------------------------------------------------------

void CSetupPlaylist::FreeEntry(std::unique_ptr<CPlaylistEntry>& entry) {
  // The entry is taken out of the map while it still exists; freeing it first would leave the map
  // with a dead pointer.
  if (entry && m_listNumber == kCurrentList && !m_copy) CFileInCurrentPlaylistMap::Instance().RemoveEntry(entry.get());
  entry.reset();
}

// Removes one entry and returns the new count; an index outside the list changes nothing. Further
// entries may go with it, because the gap can bring equal pictures together, so callers should not
// count on exactly one less.
int CSetupPlaylist::RemoveEntry(int index, BOOL selectNext) {
  if (!GetEntry(index)) return Count();
  // The row goes first: it shows the entry's record.
  if (m_listbox) m_listbox->RemoveItemAt(index, selectNext);
  FreeEntry(m_entries[static_cast<size_t>(index)]);
  m_entries.erase(m_entries.begin() + index);
  for (int slot = 0; slot < 3; ++slot) {
    // Slots before the removed entry, and empty ones at -1, need no change.
    if (m_slots[slot] < index) continue;
    // A slot behind the gap follows its entry down. A slot on the removed entry steps to the one
    // before: removing 3 turns 3 into 2, so that a plain advance comes to the entry that followed.
    // A removed first entry hands its slot to the new first one, and an entry that does not suit
    // empties the slot.
    const int moved = m_slots[slot] - 1;
    if (moved < 0)
      m_slots[slot] = SuitsSlot(0, slot) ? 0 : -1;
    else
      m_slots[slot] = SuitsSlot(moved, slot) ? moved : -1;
  }
  m_modified = TRUE;
  NotifyChanged();
  if (m_entries.empty()) {
    // The last removal resets the name and the positions as well, and puts m_modified back to
    // FALSE.
    Clear();
  } else if (SamePicture(index - 1, index) && !AskIdenticalPictures()) {
    // Removing B from A, B, A leaves equal pictures at 0 and 1. If the user declines, the one at 1
    // goes, and the nested call repeats the check for the next neighbour.
    RemoveEntry(index, FALSE);
  }
  return Count();
}

int CSetupPlaylist::RemoveEntriesOfClass(UINT mediaClass) {
  // Runs from the end, so that a removal moves only entries already visited.
  for (int i = Count() - 1; i >= 0; --i)
    if (GetEntry(i)->GetFileInfo(TRUE)->GetMediaClass() == mediaClass) RemoveEntry(i, FALSE);
  return Count();
}

// Brings the list back to an unnamed, unmodified state but keeps its number, box, listeners and
// the list of temporary files. It sends no notification; callers that need one send it themselves.
void CSetupPlaylist::Clear() {
  // Only files this program made for its entries are ever deleted; the
  // entries' own files and the media their song setups use belong to the user.
  if (m_listbox) m_listbox->DeleteAllItems();
  for (auto& entry : m_entries) FreeEntry(entry);
  m_entries.clear();
  ResetOwnFile();
  for (int& slot : m_slots) slot = -1;
  m_modified = FALSE;
}

// A step past the front is refused, while a step across the border is shortened. In sound, sound,
// video, picture, moving 3 up by 2 aims at 1 and ends at 2. A sound needs no such limit, as only
// sounds stand before it.
BOOL CSetupPlaylist::MoveEntryUp(int index, int steps) {
  if (index <= 0 || !GetEntry(index)) return FALSE;
  int target = index - steps;
  if (target < 0) return FALSE;
  if (IsVisualAt(index)) {
    int firstVisual = 0;
    while (firstVisual < Count() && !IsVisualAt(firstVisual)) ++firstVisual;
    target = std::max(target, firstVisual);
  }
  return target == index ? FALSE : MoveEntry(index, target);
}

// The mirror of MoveEntryUp: in sound, sound, video, picture, moving 0 down by 2 stops at 1. The
// last sound cannot go further, its target falls back to its own index, and the answer is FALSE.
BOOL CSetupPlaylist::MoveEntryDown(int index, int steps) {
  if (!GetEntry(index)) return FALSE;
  int target = index + steps;
  if (target >= Count()) return FALSE;
  if (!IsVisualAt(index)) {
    int lastSound = Count() - 1;
    while (lastSound >= 0 && IsVisualAt(lastSound)) --lastSound;
    target = std::min(target, lastSound);
  }
  return target <= index ? FALSE : MoveEntry(index, target);
}

// Both indices must be valid, which the two callers have checked. The target counts in the
// finished list: moving 0 to 2 in A, B, C, D gives B, C, A, D. Only the owning pointer moves, so
// the entry keeps its address and its place in the map.
BOOL CSetupPlaylist::MoveEntry(int from, int to) {
  auto entry = std::move(m_entries[static_cast<size_t>(from)]);
  m_entries.erase(m_entries.begin() + from);
  m_entries.insert(m_entries.begin() + to, std::move(entry));
  if (m_listbox) {
    m_listbox->RemoveItemAt(from, FALSE);
    m_listbox->CreatePlaylistItem(to, m_entries[static_cast<size_t>(to)]->GetFileInfo(TRUE));
    m_listbox->SetCurrentIndex(to);
  }
  CheckDuplicatePictures(to);
  m_modified = TRUE;
  return TRUE;
}

// Returns the index of the path's entry, adding it only when it is not there yet, so repeated
// calls make no duplicates.
int CSetupPlaylist::AddPathEntry(const char* path) {
  if (!path || !*path) return -1;
  const int known = FindEntryByPath(path);
  if (known >= 0) return known;
  // Sounds stand before the pictures and videos, so the entry need not be last.
  if (AppendPath(path, kSilent, nullptr) != kInserted) return -1;
  // Looks the index up afresh, and also gives -1 when the append was answered with kInserted but
  // the path was passed over.
  return FindEntryByPath(path);
}

int CSetupPlaylist::LoadListFile(const char* path) {
  RecordPtr record = RecordOfPath(path);
  if (!record) return -1;
  // Read aside first: a file that gives nothing leaves the list as it was.
  std::unique_ptr<CSetupPlaylist> read = ReadTemporary(record.get());
  if (!read) return -1;
  Clear();
  // The trial list is dropped and the file read a second time, so that the entries pass through
  // this list's own insertion with its box, map and listeners.
  LoadFile(record.get(), kCheckFile | kSilent, nullptr);
  return Count();
}

int CSetupPlaylist::GetEntryClass(int index) const {
  CPlaylistEntry* entry = GetEntry(index);
  return entry ? static_cast<int>(entry->GetFileInfo(TRUE)->GetMediaClass()) : 0;
}

// Ignores case and gives the first match, so of several entries with one path only the foremost is
// found.
int CSetupPlaylist::FindEntryByPath(const char* path) const {
  if (!path) return -1;
  for (int i = 0; i < Count(); ++i)
    if (_stricmp(GetEntry(i)->GetFileInfo(TRUE)->GetPath(), path) == 0) return i;
  return -1;
}

// ---- positions ------------------------------------------------------------------

int CSetupPlaylist::SetPosition(int position, int slot) {
  if (slot < 0 || slot > 2) return 0;
  // -1 is the value for an empty slot and must be caught before the clamp, which would turn it
  // into 0.
  if (position == -1) {
    m_slots[slot] = -1;
    return 1;
  }
  if (Count() == 0) return 0;
  position = std::clamp(position, 0, Count() - 1);
  // Slots 0 and 1 refuse only pictures here. A refused position leaves the slot as it was and
  // returns 0.
  const bool suits = slot == 2 ? IsVisualAt(position) : TypeAt(position) != kTypePicture;
  if (!suits) return 0;
  m_slots[slot] = position;
  return 1;
}

void CSetupPlaylist::MovePosition(int slot, int delta) {
  if (Count() == 0) return;
  // Stops at the end but wraps at the front: with 5 entries, one step on from 4 stays at 4, and
  // one step back from 0 gives -1 + 5 = 4.
  int position = std::min(GetPosition(slot) + delta, Count() - 1);
  if (position < 0) position += Count();
  SetPosition(position, slot);
}

// Chooses what follows the entry in this slot and writes it to the slot of the other deck, leaving
// the current one alone so that both can be in use at once. FALSE means there is nothing to go on
// with.
BOOL CSetupPlaylist::AdvancePosition(int slot) {
  const int other = slot == 0 ? 1 : 0;
  const int count = Count();
  if (count == 0) return FALSE;
  int current = GetPosition(slot);
  int position = current;
  auto skip = [this](int index) { return m_skipVisual && IsVisualAt(index); };
  if (GetShuffle()) {
    // With fewer than two playable entries there is nothing to shuffle, and position stays on the
    // current entry.
    if (CountPlayableEntries() >= 2) {
      if (CountUnplayed() == 0) {
        // A round ends when no sound is left unplayed. Repeat clears the marks and starts another;
        // without it playback ends here.
        if (!GetRepeat()) return FALSE;
        ResetPlayedMarks();
      }
      // Uniform draws over the whole list; the bound keeps a list whose
      // only candidates are excluded from drawing for ever.
      for (int draws = 0; draws < count * 64 + 64; ++draws) {
        const int r = g_random(count);
        if (r < 0 || r >= count) break;
        if (r != current && !IsPlayed(r) && !skip(r)) {
          position = r;
          break;
        }
      }
    }
  } else {
    position = current + 1;
    while (position < count && skip(position)) ++position;
  }
  // Plain order wraps to the first entry that is not skipped, without asking for repeat. FALSE
  // comes only when every entry is skipped.
  if (position >= count || position < 0) {
    position = 0;
    while (position < count && skip(position)) ++position;
    if (position >= count) return FALSE;
  }
  m_slots[other] = position;
  return TRUE;
}

// Finds the next video or picture after slot 2. With select FALSE it only looks ahead and the slot
// stays where it is.
CFileInfo* CSetupPlaylist::NextPicture(BOOL select) {
  int start = m_slots[2] + 1;
  if (start >= Count() || start < 0) start = start < 0 ? 0 : start;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = start; i < Count(); ++i) {
      if (!IsVisualAt(i)) continue;
      if (select) m_slots[2] = i;
      return GetEntry(i)->GetFileInfo(TRUE);
    }
    // A search that began at 0 has seen the whole list, so a second pass could find nothing new.
    // Otherwise looping restarts at the front, and a list with a single picture gives that one
    // again.
    if (start == 0 || !CSlideshowParameter::Loop()) break;
    start = 0;
  }
  return nullptr;
}

BOOL CSetupPlaylist::IsPlayed(int index) const {
  CPlaylistEntry* entry = GetEntry(index);
  return entry && entry->m_played;
}

void CSetupPlaylist::SetPlayed(int index, BOOL played) {
  if (CPlaylistEntry* entry = GetEntry(index)) entry->m_played = played ? 1 : 0;
}

void CSetupPlaylist::ResetPlayedMarks() {
  for (auto& entry : m_entries) entry->m_played = 0;
}

// Videos and pictures never count, whatever their mark. AdvancePosition takes 0 as the end of a
// shuffle round.
int CSetupPlaylist::CountUnplayed() const {
  int unplayed = 0;
  for (int i = 0; i < Count(); ++i) unplayed += !IsPlayed(i) && !IsVisualAt(i);
  return unplayed;
}

// ---- totals and tests -------------------------------------------------------------

INT64 CSetupPlaylist::GetTotalLength() {
  INT64 total = 0;
  int counted = 0;
  for (int i = 0; i < Count(); ++i) {
    const DWORD type = TypeAt(i);
    const bool counts = type != kTypePicture && type != kTypeNotPlayable;
    if (!counts) continue;
    total += GetEntry(i)->GetFileInfo(TRUE)->GetLengthMs();
    ++counted;
  }
  // Neighbouring tracks overlap by the crossfade, once less than there are tracks. Three tracks of
  // 200000 ms with a crossfade of 5000 give 600000 - 10000 = 590000. Without the test, an empty
  // list would come out one crossfade long.
  if (counted > 0) total -= static_cast<INT64>(GetCrossfadeTime()) * (counted - 1);
  return total;
}

BOOL CSetupPlaylist::HasNonPictureEntries() const {
  for (int i = 0; i < Count(); ++i)
    if (TypeAt(i) != kTypePicture) return TRUE;
  return FALSE;
}

int CSetupPlaylist::CountEntriesOfClass(UINT mediaClass) const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += GetMediaClassOfType(TypeAt(i)) == mediaClass;
  return count;
}

// Videos count here, unlike in CountUnplayed; only pictures and entries of type kTypeNotPlayable
// are left out.
int CSetupPlaylist::CountPlayableEntries() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += TypeAt(i) != kTypePicture && TypeAt(i) != kTypeNotPlayable;
  return count;
}

BOOL CSetupPlaylist::HasEmbeddedSongs() const {
  for (const auto& entry : m_entries)
    if (entry->GetSongData()) return TRUE;
  return FALSE;
}

BOOL CSetupPlaylist::HasEditedPictures() const {
  for (const auto& entry : m_entries) {
    CFileInfo* record = entry->GetFileInfo(TRUE);
    if (record->GetType() == kTypePicture && record->HasEditSideFile()) return TRUE;
  }
  return FALSE;
}

// Stricter than the test in CountPlayableEntries: folders and entries without a type are refused
// as well.
BOOL CSetupPlaylist::IsEntryPlayable(int index) const {
  CPlaylistEntry* entry = GetEntry(index);
  if (!entry) return FALSE;
  const DWORD type = entry->GetFileInfo(TRUE)->GetType();
  return type != kTypePicture && type != kTypeNotPlayable && type != FileTypeNone && type != kTypeFolder;
}

// Answers from the flag alone, which SetEntryEffectBlocks sets and ClearEntryEffectBlocks removes.
// The blocks themselves are not looked at.
BOOL CSetupPlaylist::HasLinkedVideo(int index) const {
  CPlaylistEntry* entry = GetEntry(index);
  return entry && (entry->GetFileInfo(TRUE)->GetPlayFlags() & kFlagOwnBlocks) ? TRUE : FALSE;
}

BOOL CSetupPlaylist::SetEntryEffectBlocks(int index, const CPlaylistEntry& source) {
  CPlaylistEntry* entry = GetEntry(index);
  if (!entry) return FALSE;
  // Only blocks the source has are copied; where it has none, the entry keeps its own. The flag is
  // set in either case.
  for (int which = 0; which < 2; ++which)
    if (const auto* block = source.PeekEffectBlock(which)) entry->EffectBlock(which) = *block;
  CFileInfo* record = entry->GetFileInfo(TRUE);
  record->SetPlayFlags(record->GetPlayFlags() | kFlagOwnBlocks);
  EntryLinkChanged(index);
  return TRUE;
}

// The blocks stay with the entry: without the flag nothing plays them, and
// a merge or the next save leaves them behind.
BOOL CSetupPlaylist::ClearEntryEffectBlocks(int index) {
  CPlaylistEntry* entry = GetEntry(index);
  if (!entry) return FALSE;
  CFileInfo* record = entry->GetFileInfo(TRUE);
  record->SetPlayFlags(record->GetPlayFlags() & ~kFlagOwnBlocks);
  EntryLinkChanged(index);
  return TRUE;
}

// Redraws just the one row and marks the list as changed; the listeners are not called.
void CSetupPlaylist::EntryLinkChanged(int index) {
  if (m_listbox)
    if (CRV_RVTLCViewItem* row = m_listbox->PlaylistItemAt(index)) m_listbox->RedrawItem(row);
  m_modified = TRUE;
}

// ---- own record -----------------------------------------------------------------

void CSetupPlaylist::ResetOwnFile() {
  m_own.Clear();
  m_own.SetPath((GetPlaylistsFolder() + "Album.plr").c_str());
  SetOwnFile(CFileInfo(m_own), FALSE);
  // SetOwnFile has just set m_ownName, so it must be cleared after that call. While it is FALSE,
  // the next inserted entry gives the list its name.
  m_ownName = FALSE;
  m_loaded = FALSE;
}

void CSetupPlaylist::SetOwnFile(const CFileInfo& file, BOOL buildName) {
  // Read before CopyFrom overwrites the path, so that a list named after its first entry keeps its
  // former folder instead of moving to that entry's.
  const std::string oldFolder = textlist::FolderOf(m_own.GetPath());
  if (&file != &m_own) m_own.CopyFrom(file);
  if (m_own.GetAlbum().IsEmpty()) m_own.SetAlbum(ResourceText(12241, "New photo album"));
  // The copied record may be that of a sound or picture, so the type has to be put back to
  // playlist.
  m_own.SetType(kTypePlaylist);
  if (buildName) {
    std::string title;
    const CString unknown = ResourceText(33451, "Unknown artist");
    // A known artist goes in front: artist "Trio" and album "Night" give "Trio  -  Night" and a
    // file of that name with .alb. The unknown-artist text is treated like no artist, and the
    // album stands alone.
    if (!m_own.GetArtist().IsEmpty() && m_own.GetArtist() != unknown)
      title = m_own.GetAlbum().IsEmpty() ? std::string(m_own.GetArtist())
                                         : std::string(m_own.GetArtist()) + "  -  " + std::string(m_own.GetAlbum());
    else if (!m_own.GetAlbum().IsEmpty())
      title = m_own.GetAlbum();
    else
      title = m_own.GetDisplayName();
    const std::string folder = oldFolder.empty() ? GetPlaylistsFolder() : oldFolder;
    m_own.SetPath((folder + title + ".alb").c_str());
    m_own.SetDisplayName(title.c_str());
    if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(&m_own);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Puts the current year in place of the one that came with the copied record.
    m_own.SetYearNumber(now.wYear);
  }
  m_ownName = TRUE;
}

// Changes title and album but not the path. Setting m_ownName keeps a later insertion from
// building another name over it.
void CSetupPlaylist::SetAlbumTitle(const char* title) {
  m_own.SetTitle(title);
  m_own.SetAlbum(title);
  m_ownName = TRUE;
}

BOOL CSetupPlaylist::IsOwnFile(const CFileInfo& file) const { return _stricmp(file.GetPath(), m_own.GetPath()) == 0; }

// ---- copies ---------------------------------------------------------------------

void CSetupPlaylist::CopyFrom(const CSetupPlaylist& other) {
  // Without this test, copying a list onto itself would empty it in Clear before anything was
  // read.
  if (&other == this) return;
  Clear();
  // Must follow Clear: while m_copy is still false, Clear takes the former entries of a live
  // current list out of the map. From here on, nothing of this list is entered there.
  m_copy = true;
  m_listNumber = other.m_listNumber;
  m_main = other.m_main;
  m_skipVisual = other.m_skipVisual;
  m_showTags = other.m_showTags;
  std::copy(std::begin(other.m_playSettings), std::end(other.m_playSettings), m_playSettings);
  m_entries.reserve(other.m_entries.size());
  for (const auto& entry : other.m_entries) m_entries.push_back(std::make_unique<CPlaylistEntry>(*entry));
  std::copy(std::begin(other.m_slots), std::end(other.m_slots), m_slots);
  m_own.CopyFrom(other.m_own);
  m_ownName = other.m_ownName;
  m_loaded = other.m_loaded;
  m_modified = FALSE;
}

// Takes over contents and settings but keeps this list's own number, controller and box. The
// entries are new objects, so the other list may be freed afterwards.
void CSetupPlaylist::ReplaceWith(const CSetupPlaylist& other) {
  if (&other == this) return;
  Clear();
  // Set after Clear, so that a former copy does not try to take entries out of the map that were
  // never in it.
  m_copy = false;
  m_skipVisual = other.m_skipVisual;
  m_showTags = other.m_showTags;
  std::copy(std::begin(other.m_playSettings), std::end(other.m_playSettings), m_playSettings);
  for (const auto& entry : other.m_entries) {
    m_entries.push_back(std::make_unique<CPlaylistEntry>(*entry));
    if (m_listNumber == kCurrentList) CFileInCurrentPlaylistMap::Instance().AddEntry(m_entries.back().get());
  }
  std::copy(std::begin(other.m_slots), std::end(other.m_slots), m_slots);
  m_own.CopyFrom(other.m_own);
  m_ownName = other.m_ownName;
  m_loaded = other.m_loaded;
  m_modified = FALSE;
  // The entries were stored directly instead of through InsertEntryAt, so the rows are rebuilt and
  // the listeners told once at the end.
  UpdateListbox();
}

std::unique_ptr<ISetupPlaylist> CSetupPlaylist::SaveCopy() const {
  auto copy = std::make_unique<CSetupPlaylist>(*this);
  // Given back, the list is as changed as it was.
  copy->m_modified = m_modified;
  return copy;
}

void CSetupPlaylist::RestoreFrom(const ISetupPlaylist& copy) {
  const auto* saved = dynamic_cast<const CSetupPlaylist*>(&copy);
  // A copy made by another kind of list is ignored, and this list stays as it is.
  if (!saved) return;
  const BOOL modified = saved->m_modified;
  ReplaceWith(*saved);
  // ReplaceWith ends with m_modified FALSE, so the saved state has to be put back after it.
  m_modified = modified;
}

// The listener hears of settings in general, so others are filtered out first. The rows are
// rebuilt because the tag setting affects what they show.
void CSetupPlaylist::OnSettingChanged(CTessoDRBase& setting) {
  if (!setting.IsSameEntry(CYVFileItem::ShowID3TagExplorer())) return;
  m_showTags = CYVFileItem::ShowID3TagExplorer().GetValue();
  UpdateListbox();
}

BOOL CSetupPlaylist::SetListbox(CPlaylistBox* box) {
  if (box == m_listbox) return TRUE;
  CPlaylistBox* old = m_listbox;
  // Stored before either box is told, so a call back with the same box ends at the first test
  // instead of going round in circles.
  m_listbox = box;
  if (old && old->GetPlaylist() == this) old->SetPlaylist(nullptr);
  if (box) {
    if (box->GetPlaylist() != this) box->SetPlaylist(this);
    UpdateListbox();
  }
  return TRUE;
}

void CSetupPlaylist::UpdateListbox() {
  if (m_listbox) {
    CFileInfo* current = nullptr;
    if (auto* row = dynamic_cast<CYVTessoItem*>(m_listbox->GetCaretItem())) current = row->GetFileInfo(TRUE);
    // The caret row is remembered by path, as a string of its own, because the rows are deleted
    // next. With several entries of that path, the caret lands on the first.
    const std::string key = current ? current->GetPath() : "";
    m_listbox->DeleteAllItems();
    for (const auto& entry : m_entries) m_listbox->CreatePlaylistItem(entry->GetFileInfo(TRUE));
    if (!key.empty()) m_listbox->SetCurrentIndex(FindEntryByPath(key.c_str()));
    m_listbox->RedrawItem(nullptr);
  }
  // The listeners are told even when no box is attached.
  NotifyChanged();
}

// ---- changed paths ----------------------------------------------------------------

void CSetupPlaylist::OnPathChanged(const char* oldPath, const char* newPath, int flags) {
  // Follows a renamed, moved or deleted file or folder. The old path is compared as a prefix
  // ignoring case, and the remainder is kept: with "C:\Old\" changed to "D:\New\", "C:\Old\a.mp3"
  // becomes "D:\New\a.mp3". An empty new path removes the entries.
  if (flags == 2 || !oldPath || !*oldPath) return;
  const size_t prefix = strlen(oldPath);
  const std::string target = newPath ? newPath : "";
  bool changed = false;
  for (int i = 0; i < Count();) {
    CFileInfo* record = GetEntry(i)->GetFileInfo(TRUE);
    const std::string path = record->GetPath();
    if (path.size() < prefix || _strnicmp(path.c_str(), oldPath, prefix) != 0) {
      ++i;
      continue;
    }
    changed = true;
    if (target.empty()) {
      RemoveEntry(i, TRUE);
      // The index is not raised, since the following entry has moved into this place.
      continue;
    }
    if (_stricmp(target.c_str(), oldPath) != 0) {
      const bool tracked = m_listNumber == kCurrentList && !m_copy;
      // The entry leaves the map while its record still has the old path and returns once it has
      // the new one.
      if (tracked) CFileInCurrentPlaylistMap::Instance().RemoveEntry(GetEntry(i));
      record->SetPath((target + path.substr(prefix)).c_str());
      if (tracked) CFileInCurrentPlaylistMap::Instance().AddEntry(GetEntry(i));
    }
    ++i;
  }
  if (changed) UpdateListbox();
}

// ---- temporary files --------------------------------------------------------------

void CSetupPlaylist::AddTemporaryFile(const std::string& path) {
  if (std::find(m_temporaryFiles.begin(), m_temporaryFiles.end(), path) == m_temporaryFiles.end())
    m_temporaryFiles.push_back(path);
}

// The entries go before the files, so no entry is left naming a file that is gone. The user's own
// files are not in this list.
void CSetupPlaylist::DeleteTemporaryFiles() {
  Clear();
  for (const std::string& path : m_temporaryFiles) DeleteFile(path.c_str());
  m_temporaryFiles.clear();
}

// A controller set on the list itself goes before the shared one. Callers must expect null.
IPlaybackController* CSetupPlaylist::Main() const {
  if (m_main) return m_main;
  return playback::GetController();
}

BOOL CSetupPlaylist::StartPlayback(int index) {
  IPlaybackController* main = Main();
  IControllerPlaylistPlayer* player = main ? main->GetPlaylistPlayer() : nullptr;
  IPlaybackServices* playback = GetPlaybackServices();
  IPlayEngine* engine = playback ? playback->GetPlayEngine() : nullptr;
  // Tested before anything is released, so a missing player or output leaves running playback
  // undisturbed.
  if (!player || !engine || !engine->EnsureOutput()) return FALSE;
  main->ReleaseAllSetups();
  ResetPlayedMarks();
  // By now the former playback has ended and the marks are cleared, even though an empty list
  // starts nothing.
  if (Count() == 0) return FALSE;
  main->SetActiveListId(kCurrentList);
  main->SetPlayerList(kCurrentList);
  const int entry = std::clamp(index, 0, Count() - 1);
  // Both decks start from the same entry, so the first advance counts on from it whichever deck
  // asks. A picture is refused by SetPosition, and the slots then keep their former values.
  SetPosition(entry, 0);
  SetPosition(entry, 1);
  return player->PlayDeckEntry(0, -1) ? TRUE : FALSE;
}

BOOL CSetupPlaylist::StopPlayback() {
  if (IPlaybackController* main = Main()) main->ReleaseAllSetups();
  return TRUE;
}
