/*
 * Gives file rows their texts, overlay icons, companion record and thumbnail, the last made in
 * stages by background jobs. UpdateDisplayState and TakeWorkAhead choose the work for the row's
 * state, set kJobQueued and assign the row to a worker. DoAsyncWork gathers the results in a
 * scratch item, and FinishAsyncWork moves them into the row and sets its next state. Invalidating
 * the row sets a finished state back, so that the work is done again. The state, the record and
 * the companion are shared by nearly all of these steps, so a change to one of them has to be
 * followed through the others.
 */
#include "browser/items/CYVFileItem.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/CYVItemAsyncWork.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "browser/items/IPhotoIdentification.h"
#include "browser/items/MediaFileNames.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/manager/IEditSideFileTags.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/paths/PathTexts.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/settings/CRegEnum.h"
#include "mediadb/categories/CDBCategorylist.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/files/SpecialFolders.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CMenu.h"

namespace {

constexpr DWORD kYVFileItemFolderType = 25;
constexpr DWORD kWebRadioType = 2;
constexpr int kOverlayCellMinimum = 48;
// Also the border between a placeholder and a real thumbnail: CloneThumbnail and DoAsyncWork
// shrink to this width, and the state tests treat anything wider as a real one. The copies and the
// tests have to keep using the same value.
constexpr int kPlaceholderWidth = 16;
constexpr UINT kPictureInfoId = 61550, kAudioInfoId = 61551;

// Atomic because CreateThumbnail reads it from within DoAsyncWork, so it can be switched while
// jobs are running.
std::atomic<BOOL> g_thumbnailsEnabled{TRUE};

struct IconsCommand {
  UINT command;
  int bit;
};
constexpr IconsCommand kIconsCommands[] = {{32726, kAdditionalRating},    {32731, kAdditionalStorage},
                                           {32732, kAdditionalRaw},       {32730, kAdditionalEffects},
                                           {32727, kAdditionalWebRadio},  {32729, kAdditionalAudioComment},
                                           {32728, kAdditionalCategories}};

int DrawStock(HDC dc, int kind, int x, int y) {
  CShellIcon* icon = GetStockShellIcon(kind, false);
  if (!icon) return 0;
  const int result = ::DrawIconEx(dc, x, y, icon->GetIcon(), 16, 16, 0, nullptr, DI_NORMAL);
  icon->Release();
  return result;
}

// The slow kind of thumbnail. GetThumbnailState wishes for job kind 0 for these records and kind 1
// for the others, and UpdateDisplayState hands out full work by the same split; if the two
// disagreed, a row would ask for a worker that gives it nothing.
bool IsVideoOrRaw(CFileInfo* record) {
  return record && (record->GetMediaClass() == MediaClassVideo || record->IsRawPicture());
}

// A date and time as the user's locale writes them.
std::string UserDateTimeText(const SYSTEMTIME& time) {
  char date[64] = "", clock[64] = "";
  // A failed date gives an empty text, while a failed time still leaves the date alone.
  if (!GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof date)) return {};
  if (!GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, clock, sizeof clock)) return date;
  return std::string(date) + " " + clock;
}

// The stored edits of a photo that has a side file.
bool ReadEditSummary(CFileInfo& record, TEditSummary& edits) {
  IEditSideFileTags* sideFile = GetEditSideFileTags();
  return sideFile && record.HasEditSideFile() && sideFile->GetEditSummary(record.GetPath(), edits);
}

// The tooltip's lines of a photo's crop, turn and colour edits.
CString EditLines(const TEditSummary& edits) {
  const int x = edits.cropWidthPercent, y = edits.cropHeightPercent, turn = edits.rotation;
  const char* clipping = "Clipping";
  const char* rotation = "Rotation";
  CString lines;
  // 100 by 100 percent means not cropped. Each line begins with its own line break, so the result
  // can be appended to the tooltip as it is, and it is empty without edits. A crop of 80 by 60
  // with a turn of 90 gives "Clipping: 80% x60%" and "Rotation: 90°"; 80 by 80 shows the number
  // once.
  if (x == 100 && y == 100) {
    if (turn != 0) lines.Format("\n%s: %i\xC2\xB0", rotation, turn);
  } else if (turn != 0) {
    if (x == y)
      lines.Format("\n%s: %i%%\n%s: %i\xC2\xB0", clipping, x, rotation, turn);
    else
      lines.Format("\n%s: %i%% x%i%%\n%s: %i\xC2\xB0", clipping, x, y, rotation, turn);
  } else if (x == y) {
    lines.Format("\n%s: %i%%", clipping, x);
  } else {
    lines.Format("\n%s: %i%% x%i%%", clipping, x, y);
  }
  if (edits.colourEffects) lines += "\nBrightness and color effects";
  return lines;
}

// GetInfoText uses the result as a format string, so the resource and the fallback must take the
// same arguments in the same order.
CString LoadYVFileItemText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

}  // namespace

// ---- construction ------------------------------------------------------------------

CYVFileItem::CYVFileItem(CFileInfo* record) : CYVDesktopItem(record) {
  // The base built the row text before this class existed.
  SetFileInfo(record);
}

CYVFileItem::CYVFileItem(const BYTE* playerRecord) : CYVFileItem(new CFileInfo(playerRecord)) {}

CYVFileItem::~CYVFileItem() {
  m_categories.reset();
  ReplaceCompanion(nullptr);
}

void CYVFileItem::ReplaceCompanion(CFileInfo* record) {
  // The new record gets its reference before the old one gives its up, so passing the record
  // already held does not destroy it. The row owns exactly one reference to its companion; null
  // just drops it.
  if (record) record->AddRef();
  if (m_companion) m_companion->Release();
  m_companion = record;
}

// ---- settings ------------------------------------------------------------------------

CRegBoolListenable& CYVFileItem::ShowID3TagExplorer() {
  static CRegBoolListenable setting("Setup", "ShowID3TagExplorer", FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  return setting;
}

CRegEnum<EYVItemAdditionalInfoIcons>& CYVFileItem::AdditionalIcons() {
  // The function inside runs once, on the first call, so no caller sees the setting before its
  // default and the stored value are in place.
  static CRegEnum<EYVItemAdditionalInfoIcons>& setting = *[] {
    static CRegEnum<EYVItemAdditionalInfoIcons> made("Explorer", "AdditionalIcons", CTessoDRBase::FLAG_USER_SETTINGS);
    made.SetDefault(kAdditionalAll);
    // The user's choice of the last run, else every icon.
    made.Load();
    return &made;
  }();
  return setting;
}

void CYVFileItem::SetThumbnailsEnabled(BOOL value) { g_thumbnailsEnabled.store(value); }
BOOL CYVFileItem::AreThumbnailsEnabled() { return g_thumbnailsEnabled.load(); }

void CYVFileItem::PrepareAdditionalIconsMenu(CMenu* menu) {
  if (!menu) return;
  const int value = AdditionalIcons().GetValue();
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    const UINT id = menu->GetMenuItemID(i);
    // The first and last commands stand for all icons and none and carry no check mark.
    // Separators, with id 0, and submenus, with the largest UINT, fall outside the range as well.
    if (id <= kFirstIconsCommand || id >= kLastIconsCommand) continue;
    for (const IconsCommand& c : kIconsCommands)
      if (c.command == id) menu->CheckMenuItem(id, MF_BYCOMMAND | ((value & c.bit) ? MF_CHECKED : MF_UNCHECKED));
  }
}

void CYVFileItem::OnAdditionalIconsCommand(UINT command) {
  auto& setting = AdditionalIcons();
  const int old = setting.GetValue();
  int value = old;
  if (command == kFirstIconsCommand) {
    value = kAdditionalAll;
  } else if (command == kLastIconsCommand) {
    value = kAdditionalNone;
  } else {
    for (const IconsCommand& c : kIconsCommands)
      if (c.command == command) value ^= c.bit;
  }
  if (value == old) return;
  setting.SetValue(static_cast<EYVItemAdditionalInfoIcons>(value));
  setting.Save();
  setting.NotifyListeners(setting);
}

// ---- record tests and the companion ------------------------------------------------------

BOOL CYVFileItem::IsContainerEntry() {
  CFileInfo* r = GetFileInfo(TRUE);
  return r && (r->m_stateA & CFileInfo::A14_InContainer);
}

BOOL CYVFileItem::IsEntryHidden() {
  CFileInfo* r = GetFileInfo(TRUE);
  return r && (r->m_stateB & 0x1);
}

BOOL CYVFileItem::IsRated() {
  CFileInfo* r = GetFileInfo(TRUE);
  return r && r->m_rating.IsRated();
}

BOOL CYVFileItem::IsWebRadioRecording() {
  CFileInfo* r = GetFileInfo(TRUE);
  return r && (r->m_stateA & 0x8000);
}

CFileInfo* CYVFileItem::FindCompanionRecord(CFileInfo* record) {
  if (!record) return nullptr;
  const UINT media = record->GetMediaClass();
  if (media != MediaClassPicture && media != MediaClassAudio) return nullptr;
  CString path;
  if (!FindCompanionFile(record->GetPath(), &path)) return nullptr;
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return nullptr;
  // The new record carries no reference yet, which is why a failed read can delete it directly. On
  // success the caller must take one, as ReplaceCompanion does.
  auto* companion = new CFileInfo();
  if (manager->GetFileInfo(path, companion, FALSE, nullptr, FALSE, FALSE) == 1) return companion;
  delete companion;
  return nullptr;
}

CFileInfo* CYVFileItem::GetExtraFileInfo(BOOL lookUp) {
  // The search touches the disk and is made once; that nothing was found is remembered too.
  // Without lookUp the caller gets what is known so far, which may be null although a companion
  // exists. InvalidateFileInfo clears the flag and so allows a new search.
  if (m_companionLookedUp || !lookUp) return m_companion;
  CFileInfo* found = FindCompanionRecord(GetFileInfo(TRUE));
  ReplaceCompanion(found);
  m_companionLookedUp = 1;
  m_companionIsPicture = found && found->GetMediaClass() == MediaClassPicture;
  return m_companion;
}

const char* CYVFileItem::GetCompanionPath(BOOL lookUp) {
  CFileInfo* companion = GetExtraFileInfo(lookUp);
  return companion ? companion->GetPath() : nullptr;
}

BOOL CYVFileItem::HasPictureCompanion(BOOL lookUp) {
  if (lookUp && !m_companionLookedUp) {
    GetFileInfo(FALSE);
    GetExtraFileInfo(TRUE);
  }
  return m_companionIsPicture;
}

void CYVFileItem::SetCompanion(CFileInfo* record) {
  if (!record) {
    ReplaceCompanion(nullptr);
    // Null means that there is known to be no companion, so later calls do not search for one.
    m_companionLookedUp = 1;
    m_companionIsPicture = 0;
    return;
  }
  CFileInfo* copy = record->Clone();
  ReplaceCompanion(copy);
  m_companionIsPicture = copy->GetMediaClass() == MediaClassPicture;
  // A copy that is not up to date is shown for now but leaves the flag clear, so the next
  // GetExtraFileInfo(TRUE) searches and replaces it.
  m_companionLookedUp = copy->IsUpToDate();
}

// ---- texts -------------------------------------------------------------------------------

void CYVFileItem::SetFileInfo(CFileInfo* record) {
  if (!record) return;
  // Folders keep their names as the file system gives them: there is no
  // shell name table of localised folder names here.
  if (record->IsLocalFolder()) {
    SetRowText(record->GetDisplayName());
    return;
  }
  // Texts made by the base class are used when the user turned them on, and regardless of that
  // setting for web radio records, container entries and records with bit 0x20 of m_stateB. Every
  // other record shows its display name.
  const bool tagTexts = ShowID3TagExplorer().GetValue() || record->GetType() == kWebRadioType ||
                        (record->m_stateA & CFileInfo::A14_InContainer) || (record->m_stateB & 0x20);
  if (!tagTexts) {
    SetRowText(record->GetDisplayName());
    return;
  }
  CYVTessoItem::SetFileInfo(record);
}

void CYVFileItem::SetState(int value) {
  CFileInCurrentPlaylistInfo::SetState(value);
  // The pointer passes through an integer and loses its type. With more than one base class the
  // CYVTessoItem part may lie at another address than this, so the conversion has to come before
  // the cast.
  SendToList(0, reinterpret_cast<LPARAM>(static_cast<CYVTessoItem*>(this)));
}

void CYVFileItem::GetCommentText() {
  CFileInfo* r = GetFileInfo(FALSE);
  if (!r) return;
  CString made;
  if (r->GetMediaClass() == MediaClassPicture) {
    m_editsPresent = 0;
    char date[64] = "", size[32] = "";
    if (r->GetTagFlags() & CContentInfo::HasDate) FormatSystemTime(r->m_date, date, sizeof(date), 2);
    if (r->m_visualFlags & CVisualInfo::SizeValid)
      std::snprintf(size, sizeof(size), "%02ix%02i", static_cast<int>(r->m_width), static_cast<int>(r->m_height));
    // A photo without a date or a size shows what it has, without a
    // separator in front of nothing.
    const char* between = date[0] && size[0] ? ",  " : "";
    made.Format("%s%s%s\n\r", date, between, size);
    TEditSummary edits;
    if (ReadEditSummary(*r, edits)) {
      m_editsPresent = 1;
      const int x = edits.cropWidthPercent, y = edits.cropHeightPercent;
      CString part;
      if (x != 100 || y != 100) {
        // A crop of 80 by 60 gives "80% x60% " and 80 by 80 gives "80% ". With a turn of 90 the
        // first goes on with "@: 90° " and then "FX: on".
        if (x != y || x == 100)
          part.Format("%i%% x%i%% ", x, y);
        else
          part.Format("%i%% ", x);
        made += part;
      }
      if (edits.rotation % 360 != 0) {
        part.Format("@: %i\xC2\xB0 ", edits.rotation);
        made += part;
      }
    } else {
      // A side file whose summary cannot be read still counts as an edit, so the row shows "FX:
      // on" without numbers.
      m_editsPresent = r->HasEditSideFile();
    }
    if (m_editsPresent) made += "FX: on";
  }
  // Assigned for other media too, where it is empty and clears an earlier comment.
  comment = made.GetString();
}

BOOL CYVFileItem::GetInfoText(char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  buffer[0] = '\0';
  CFileInfo* r = GetFileInfo(FALSE);
  if (!r) return 0;
  // Keeps the record alive through the GetColumnText calls, even if the row should exchange its
  // record meanwhile. Every path from here on has to reach the Release below.
  r->AddRef();
  CString made;
  char created[64] = "", size[32] = "";
  const UINT media = r->GetMediaClass();
  if (media == MediaClassPicture) {
    // When the photo was taken, which is what the user looks for; the file
    // date only for a photo that does not tell.
    SYSTEMTIME when{};
    if (r->GetTagFlags() & CContentInfo::HasDate)
      when = r->m_date;
    else if (r->HasCreationTime())
      r->GetCreationTimeLocal(when);
    // The structure starts zeroed, so year 0 means that neither date was found and the field stays
    // empty.
    if (when.wYear) std::snprintf(created, sizeof created, "%s", UserDateTimeText(when).c_str());
    GetColumnText(10, size, sizeof(size));
    made.Format(LoadYVFileItemText(kPictureInfoId, "Created: %s\nSize: %s\nResolution: %i x %i").GetString(), created, size,
                static_cast<int>(r->m_width), static_cast<int>(r->m_height));
    TEditSummary edits;
    // m_editsPresent is set by GetCommentText or taken over in FinishAsyncWork. Until the row's
    // information has been read, the tooltip therefore has no edit lines, even for an edited
    // photo.
    if (m_editsPresent && ReadEditSummary(*r, edits)) made += EditLines(edits);
  } else if (media == MediaClassAudio) {
    char duration[32] = "";
    GetColumnText(22, created, sizeof(created));
    GetColumnText(10, size, sizeof(size));
    GetColumnText(2, duration, sizeof(duration));
    made.Format(LoadYVFileItemText(kAudioInfoId, "%s\nCreated on: %s\nSize: %s\nLength: %s").GetString(), r->GetDisplayName(),
                created, size, duration);
  }
  r->Release();
  // Media other than pictures and audio make no text; they end here with an empty buffer and 0. A
  // text longer than the buffer is cut by snprintf and still terminated.
  if (made.IsEmpty()) return 0;
  std::snprintf(buffer, static_cast<size_t>(length), "%s", made.GetString());
  return 1;
}

// ---- drawing -------------------------------------------------------------------------------

int CYVFileItem::Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) {
  const int result = CYVDesktopItem::Draw(dc, left, top, right, bottom, variant, out);
  // The overlay needs a cell higher than 48: at 48 none is drawn, at 49 it is.
  if (result && bottom - top > kOverlayCellMinimum)
    DrawOverlayIcons(dc, left, top, right, bottom, static_cast<DWORD>(AdditionalIcons().GetValue()));
  return result;
}

int CYVFileItem::DrawOverlayIcons(CDC* dc, int left, int, int right, int bottom, DWORD flags) {
  if (!dc) return 0;
  const HDC hdc = dc->GetSafeHdc();
  CFileInfo* r = GetFileInfo(TRUE);
  int x = left - 1;
  // Icons are 16 high, so one pixel stays free below them. x moves on after each icon drawn, which
  // closes the gaps of those left out; the order of the blocks is the order on screen.
  const int y = bottom - 17;
  int result = 0;
  // Folders have at most these two icons, and the user's choice in flags does not apply to them.
  if (IsFolder()) {
    if (r && (r->m_stateB & CFileInfo::B7_FolderFlag20)) {
      result = DrawStock(hdc, 57, x, y);
      x = left + 16;
    }
    if (r && (r->m_stateB & CFileInfo::B8_FolderFlag10000)) result = DrawStock(hdc, 58, x, y);
    return result;
  }
  if (IsInCurrentPlaylist(r)) {
    result = DrawStock(hdc, 59, x, y);
    x += 17;
  }
  if ((flags & kAdditionalRating) && r && r->m_rating.IsRated()) {
    const int stars = r->m_rating.GetStars();
    if (stars >= 1 && stars <= 5) {
      // One star draws stock icon 46 and five stars draw 50. A rating outside 1 to 5 draws nothing
      // and takes no space.
      result = DrawStock(hdc, 45 + stars, x, y);
      x += 17;
    }
  }
  if (flags & kAdditionalStorage) {
    int icon = -1;
    if (!r) {
      icon = 11;
    } else if (r->m_driveType == 4) {
      // Drive type 4 gives icon 34, or 35 when bit 1 of the volume flags is set. Types 2 and 5
      // give 32 with the bit and 11 without it; other types have no icon.
      icon = 34 + static_cast<int>(r->m_volumeFlags & 1);
    } else if (r->m_driveType == 2 || r->m_driveType == 5) {
      icon = (r->m_volumeFlags & 1) ? 32 : 11;
    }
    if (icon >= 0) {
      result = DrawStock(hdc, icon, x, y);
      x += 17;
    }
  }
  if ((flags & kAdditionalRaw) && r && r->IsRawPicture()) {
    result = DrawStock(hdc, 66, x, y);
    x += 16;
  }
  if ((flags & kAdditionalEffects) && m_editsPresent) {
    result = DrawStock(hdc, 12, x, y);
    x += 16;
  }
  if ((flags & kAdditionalWebRadio) && IsWebRadioRecording()) {
    result = DrawStock(hdc, 16, x, y);
    x += 17;
  }
  // Reads the member instead of calling GetExtraFileInfo(TRUE), so that painting never starts a
  // search on the disk. The icon appears once a job or another caller has found the companion.
  if ((flags & kAdditionalAudioComment) && m_companion) {
    result = DrawStock(hdc, 10, x, y);
    x += 17;
  }
  if ((flags & kAdditionalCategories) && HasCategories()) {
    // The row can have categories before their list is loaded; one general icon stands in for them
    // until then.
    if (m_categories && m_categories->Count() > 0)
      result = m_categories->Draw(hdc, RECT{x, bottom - 17, right, bottom - 1});
    else
      result = DrawStock(hdc, 4, x, y);
  }
  return result;
}

// ---- thumbnail states and background work ------------------------------------------------------

IItemThumbnail* CYVFileItem::CreateThumbnail(CFileInfo* record, int mode, int size) {
  if (!AreThumbnailsEnabled()) return nullptr;
  IItemThumbnailFactory* factory = GetItemThumbnailFactory();
  return factory ? factory->CreateThumbnailForFile(record, mode, size) : nullptr;
}

void CYVFileItem::SetThumbnailFromFile(CFileInfo* record) {
  if (!AreThumbnailsEnabled()) return;
  constexpr int kDeviceThumbnailSize = 100;
  if (record) {
    SetThumbnail(CreateThumbnail(record, 0, kDeviceThumbnailSize));
    return;
  }
  auto* fallback = new CFileInfo();
  // The row's own reference keeps the record alive while the thumbnail is made, whatever
  // references the factory takes and gives up on the way.
  fallback->AddRef();
  auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  const std::string unknown =
      app ? app->GetUnknownPicturePath() : platform::GetProgramDataFolder() + "\\Palette\\Unknown_Pic.jpg";
  fallback->SetPath(unknown.c_str());
  fallback->SetType(FileTypePicture);
  SetThumbnail(CreateThumbnail(fallback, 0, kDeviceThumbnailSize));
  fallback->Release();
}

void CYVFileItem::SetThumbnailFromBitmap(const BYTE* packed, size_t size) {
  if (!AreThumbnailsEnabled()) return;
  IItemThumbnailFactory* factory = GetItemThumbnailFactory();
  IItemThumbnail* copy = factory && packed ? factory->CreateThumbnailFromBitmap(packed, size) : nullptr;
  if (copy)
    SetThumbnail(copy);
  else
    SetThumbnailFromFile(nullptr);
}

// Shrinks the row's own thumbnail to a placeholder and sets the state to kNothingDone, so that
// UpdateDisplayState has it made again. The result is null on every path, and when no copy can be
// made the thumbnail and state stay as they are.
IItemThumbnail* CYVFileItem::CloneThumbnail() {
  IItemThumbnail* thumbnail = GetThumbnail();
  // Made ahead, the row holds a placeholder already and the cache the rest.
  if (!thumbnail || m_thumbnailState == kMadeAhead) return nullptr;
  if (IItemThumbnail* copy = thumbnail->CopySmall(kPlaceholderWidth)) {
    SetThumbnail(copy);
    m_thumbnailState = kNothingDone;
  }
  return nullptr;
}

BOOL CYVFileItem::IsThumbnailReady() { return GetThumbnail() && m_thumbnailState == kComplete; }

void CYVFileItem::MarkThumbnailChanged() {
  if (IItemThumbnail* thumbnail = GetThumbnail()) thumbnail->SetPreliminary(TRUE);
  // A preliminary thumbnail is not usable to UpdateDisplayState, so from kInfoToRead the next
  // fitting job makes both the information and a full thumbnail. A row with a job under way keeps
  // its state.
  if (m_thumbnailState == kComplete || m_thumbnailState == kMadeAhead) m_thumbnailState = kInfoToRead;
}

void CYVFileItem::InvalidateFileInfo(BOOL thumbnailToo) {
  CYVDesktopItem::InvalidateFileInfo(thumbnailToo);
  // With the tag texts turned on, a text already there stays until the record has been read again.
  if (!(ShowID3TagExplorer().GetValue() && !text.empty())) SetFileInfo(Record());
  m_companionLookedUp = 0;
  if (thumbnailToo && GetThumbnail()) MarkThumbnailChanged();
  // Reached with a finished state only if the thumbnail was not to be renewed or there is none;
  // otherwise MarkThumbnailChanged has already set kInfoToRead.
  if (m_thumbnailState == kComplete || m_thumbnailState == kMadeAhead) m_thumbnailState = kNothingDone;
}

// The wish is the job kind the row needs next, in the numbers UpdateDisplayState compares: 3 for
// the quick thumbnail, 2 for the improved one, 1 or 0 for full work. It is written even when the
// result is 0, as it is for a queued or complete row, so callers have to look at the result first.
BOOL CYVFileItem::GetThumbnailState(int* wish) {
  IItemThumbnail* thumbnail = GetThumbnail();
  const int state = m_thumbnailState;
  int value;
  if (state == kNothingDone && (!thumbnail || thumbnail->GetWidth() <= kPlaceholderWidth))
    value = 3;
  else if ((state == kNothingDone || state == kFirstStageDone) &&
           (!thumbnail || (thumbnail->IsPreliminary() && !thumbnail->IsOutdated())))
    value = 2;
  else
    value = IsVideoOrRaw(Record()) ? 0 : 1;
  if (wish) *wish = value;
  return state == kNothingDone || state == kFirstStageDone || state == kThumbnailInPlace || state == kInfoToRead ||
         state == kMadeAhead;
}

int CYVFileItem::UpdateDisplayState(CYVItemAsyncWork* worker) {
  CFileInfo* r = Record();
  if (!worker || !r || (r->m_stateB & CFileInfo::B1_Fixed)) return 0;
  const int kind = worker->GetJobKind();
  // Kind 3 gives 1200 and kind 0 gives 900; a folder gets 50 less than a file of the same kind.
  const int priority = 100 * kind + 900 - (IsFolder() ? 50 : 0);
  IItemThumbnail* thumbnail = GetThumbnail();
  DWORD flags = 0;
  const int before = m_thumbnailState;
  switch (m_thumbnailState) {
    case kNothingDone:
      if (thumbnail && thumbnail->GetWidth() > kPlaceholderWidth) {
        // Some steps only move the state on and assign nothing. The call then returns 0, and a
        // later call goes on from the new state.
        m_thumbnailState = kThumbnailInPlace;
      } else if (IsFolder()) {
        m_thumbnailState = kFirstStageDone;
      } else if (kind == 3) {
        flags = kQuickThumbnail;
      }
      break;
    case kFirstStageDone:
      if (thumbnail && (!thumbnail->IsPreliminary() || thumbnail->IsOutdated()))
        m_thumbnailState = kThumbnailInPlace;
      else if (kind == 2)
        flags = kImprovedThumbnail;
      break;
    case kThumbnailInPlace:
    case kInfoToRead: {
      const bool slow = IsVideoOrRaw(r);
      if ((kind == 0 && slow) || (kind == 1 && !slow)) {
        // With a final thumbnail in place only the information is read; a missing, preliminary or
        // outdated one is made in the same job.
        const bool usable = thumbnail && !thumbnail->IsPreliminary() && !thumbnail->IsOutdated();
        flags = usable ? kInfoWork : kInfoWork | kFullThumbnail;
      }
      break;
    }
    case kMadeAhead:
      // Only photos are made ahead, and their information is in: the
      // thumbnail comes back from the cache.
      if (kind == 1) flags = kFullThumbnail;
      break;
    default:
      break;
  }
  if (!flags) return 0;
  // Set before the assignment because FinishAsyncWork accepts results in this state only. If the
  // worker refuses, the row starts over from kNothingDone, where a thumbnail it already has takes
  // it straight to kThumbnailInPlace. kMadeAhead is kept, since its information is already in.
  m_thumbnailState = kJobQueued;
  const int assigned = worker->Assign(this, flags, priority);
  if (!assigned) m_thumbnailState = before == kMadeAhead ? kMadeAhead : kNothingDone;
  return assigned;
}

int CYVFileItem::TakeWorkAhead(CYVItemAsyncWork* worker, BOOL keep) {
  const int state = m_thumbnailState;
  CFileInfo* r = Record();
  if (!worker || worker->GetJobKind() != 1 || !r || (r->m_stateB & CFileInfo::B1_Fixed) || (r->m_volumeFlags & 1) ||
      IsFolder() || !AreThumbnailsEnabled())
    return 0;
  // Made into the cache while it was far, the row takes its thumbnail back
  // before the view comes to it, so that no paint waits for that job.
  if (state == kMadeAhead) {
    if (!keep) return 0;
    m_thumbnailState = kJobQueued;
    const int assigned = worker->Assign(this, kFullThumbnail, kWorkAheadPriority);
    if (!assigned) m_thumbnailState = state;
    return assigned;
  }
  if (state != kNothingDone && state != kFirstStageDone && state != kThumbnailInPlace && state != kInfoToRead) return 0;
  // The assignment would refresh a stale record here, on the GUI thread;
  // such a row waits until it is shown.
  if (!(r->m_stateA & CFileInfo::A9_UpToDate)) return 0;
  // With its final thumbnail in place the row wants only its information,
  // which is read when it is shown.
  IItemThumbnail* thumbnail = GetThumbnail();
  if (thumbnail && thumbnail->GetWidth() > kPlaceholderWidth && !thumbnail->IsPreliminary() && !thumbnail->IsOutdated())
    return 0;
  // Only photos have thumbnails the cache keeps; RAW photos take the slow
  // kind, which serves every row anyway.
  if (r->GetMediaClass() != MediaClassPicture || r->IsRawPicture()) return 0;
  IItemThumbnailFactory* factory = GetItemThumbnailFactory();
  // Without a cache to hold the thumbnail, work done ahead would be lost when the row goes back to
  // a placeholder.
  if (!factory || !factory->CachesThumbnail(r, ThumbnailEdge(0))) return 0;
  m_thumbnailState = kJobQueued;
  // With keep the thumbnail stays in the row and the job ends in kComplete. Without it kWorkAhead
  // is added, and the row ends in kMadeAhead with a placeholder. A refused job puts back exactly
  // the state found on entry.
  const int assigned = worker->Assign(this, kInfoWork | kFullThumbnail | (keep ? 0 : kWorkAhead), kWorkAheadPriority);
  if (!assigned) m_thumbnailState = state;
  return assigned;
}

// An extent of 0 gives the row's height less the border; a larger extent wins over it.
int CYVFileItem::ThumbnailEdge(int extent) { return std::max(extent, static_cast<int>(GetItemSize().cy) - kBorder); }

void CYVFileItem::DoAsyncWork(DWORD flags, int size) {
  CFileInfo* r = Record();
  m_thumbnailCached = 0;
  // Without the main window the program is closing: no work is started.
  if (!GetBrowserMainWindow() || !r) return;
  size = ThumbnailEdge(size);
  if (flags & kInfoWork) {
    r = GetFileInfo(FALSE);
    if (auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler()))
      m_categories = CDBCategorylist::CreateForFile(*handler, r);
    GetCommentText();
    // Searches again instead of trusting an earlier result, since the companion may have come or
    // gone since.
    CFileInfo* companion = FindCompanionRecord(r);
    ReplaceCompanion(companion);
    m_companionLookedUp = 1;
    m_companionIsPicture = companion && companion->GetMediaClass() == MediaClassPicture;
  }
  if (r->GetType() == kYVFileItemFolderType && std::strcmp(r->GetPath(), "DRIVELIST\\") == 0) return;
  // An item with no thumbnail at the end tells FinishAsyncWork to leave the row's own in place.
  // That is the outcome of a job for information only, or of full work on a volume whose flag bit
  // 1 is set, where mode stays 0.
  SetThumbnail(nullptr);
  int mode = 0;
  if (flags & kQuickThumbnail)
    mode = 3;
  else if (flags & kImprovedThumbnail)
    mode = 2;
  else if ((flags & kFullThumbnail) && !(r->m_volumeFlags & 1))
    mode = 1;
  if (mode) SetThumbnail(CreateThumbnail(r, mode, size));
  // Work ahead leaves the thumbnail to the cache; the row is given a
  // placeholder. Where the cache would not give it back, the row keeps it.
  IItemThumbnail* made = GetThumbnail();
  IItemThumbnailFactory* factory = GetItemThumbnailFactory();
  if ((flags & kWorkAhead) && made && factory && factory->CachesThumbnail(r, size)) {
    if (IItemThumbnail* placeholder = made->CopySmall(kPlaceholderWidth)) {
      SetThumbnail(placeholder);
      m_thumbnailCached = 1;
    }
  }
}

DWORD CYVFileItem::FinishAsyncWork(DWORD flags, CYVTessoItem* scratchItem) {
  // The row was invalidated or changed otherwise while the job ran, or had no job: the results are
  // dropped and the present state is returned instead of the flags.
  if (m_thumbnailState != kJobQueued) return static_cast<DWORD>(m_thumbnailState);
  auto* scratch = dynamic_cast<CYVFileItem*>(scratchItem);
  if (!scratch) return 0;
  if (IItemThumbnail* made = scratch->DetachThumbnail()) {
    SetThumbnail(made);
    made->Release();
  }
  if (!(flags & kInfoWork)) {
    // Without information work the flag alone decides the next state: the quick thumbnail leads to
    // the improved one, and that to the full work. A full thumbnail alone completes the row, as
    // happens when it comes back from kMadeAhead.
    if (flags & kFullThumbnail)
      m_thumbnailState = kComplete;
    else if (flags & kQuickThumbnail)
      m_thumbnailState = kFirstStageDone;
    else if (flags & kImprovedThumbnail)
      m_thumbnailState = kThumbnailInPlace;
    return flags;
  }
  CFileInfo* mine = Record();
  if (CFileInfo* theirs = scratch->Record()) {
    if (mine) {
      // What the row counted while the job ran is not lost with its record.
      theirs->SetPendingUsage(theirs->GetPendingUsage() + mine->GetPendingUsage());
      theirs->SetManualSortIndex(mine->GetManualSortIndex(), (mine->m_stateB & CFileInfo::B3_SortIndexChanged) != 0);
    }
    CFileInfo* taken = scratch->DetachFileInfo();
    ReplaceFileInfo(taken);
    taken->Release();
    SetFileInfo(Record());
  }
  m_editsPresent = scratch->m_editsPresent;
  if (scratch->m_companion) {
    // The row takes its reference before the scratch item gives up its own, so the record is not
    // destroyed in between.
    ReplaceCompanion(scratch->m_companion);
    m_companionLookedUp = 1;
    m_companionIsPicture = scratch->m_companionIsPicture;
    scratch->ReplaceCompanion(nullptr);
  }
  if (!scratch->comment.empty()) {
    comment = scratch->comment;
    scratch->comment.clear();
  }
  if (scratch->m_categories) {
    m_categories = std::move(scratch->m_categories);
  } else if (Record() && Record()->m_categoryCount == 0) {
    m_categories.reset();
  }
  m_thumbnailState = (flags & kWorkAhead) && scratch->m_thumbnailCached ? kMadeAhead : kComplete;
  return flags;
}

void CYVFileItem::UpdateLentixData(CFileInfo* record) {
  // An unavailable volume is not read: the photo may be on a card that left.
  if (!record || record->GetType() != FileTypePicture || (record->m_volumeFlags & 1)) return;
  // Without the identification service the picture is skipped silently; the record is not changed
  // here in either case.
  if (IPhotoIdentification* identification = GetPhotoIdentification())
    identification->ExaminePicture(record->GetPath());
}
