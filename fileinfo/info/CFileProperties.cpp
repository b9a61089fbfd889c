/*
 * Moves the tag values of one record through a dialog: LoadFile copies them into members,
 * OnInitDialog puts the members into the controls, and TakeValues reads the controls back and
 * writes differing values to m_record. Closing goes through EndWithCommand of the base class,
 * which calls TakeValues for every code but Cancel, so that ApplyToFile can then copy the members
 * into further records. The genre is held as an index into the list for the record's media type,
 * with kNoGenre for none.
 */
#include "fileinfo/info/CFileProperties.h"

#include <algorithm>

#include "browser/explorer/ExplorerPaths.h"
#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr DWORD kPlaylistType = 8;
constexpr UINT kMaxGenres = 255;  // indexes are counted in one byte
constexpr int kLargestYear = 9999;

// The genre box (1876) is not in this list, so PreTranslateMessage leaves Up and Down there to the
// box.
bool IsTextField(int id) {
  switch (id) {
    case 1859: case 1860: case 1862: case 1864: case 1866: case 1875: case 4464:
      return true;
    default:
      return false;
  }
}

}  // namespace

CFileProperties::CFileProperties(CFileInfo* record, CWnd* parent, UINT templateId)
    : CFilePropertiesBase(templateId, parent) {
  SetHelpName("FileProperties");
  m_fadingEnabled = false;
  // No window exists yet, so this fills the members only; FillGenreBox returns at once and runs
  // again from OnInitDialog.
  LoadFile(record);
}

const char* CFileProperties::GenreName(const CFileInfo& record, UINT index) {
  // kNoGenre (0xFFFF) fails the range test and gives null, which the callers pass on to SetGenre.
  return index < kMaxGenres ? GetGenreName(index, record.GetType()) : nullptr;
}

void CFileProperties::LoadFile(CFileInfo* record) {
  m_record = record;
  if (record) {
    m_album = record->GetAlbum();
    m_artist = record->GetArtist();
    m_comment = record->GetComment();
    m_title = record->GetTitle();
    m_path = record->GetPath();
    m_year = record->GetYear();
    // The mask keeps the low 16 bits, so a result of -1 becomes 0xFFFF, the same value as
    // kNoGenre.
    m_genreIndex = record->GetGenre().IsEmpty() ? kNoGenre : FindGenre(record->GetGenre(), record->GetType()) & 0xFFFF;
  } else {
    m_album.Empty(), m_artist.Empty(), m_comment.Empty(), m_title.Empty(), m_path.Empty();
    m_year = 1900;
    m_genreIndex = kNoGenre;
  }
  // Runs after m_genreIndex is set, because the box selects the entry whose index equals it.
  FillGenreBox();
  m_modified = FALSE;
}

void CFileProperties::FillGenreBox() {
  HWND box = m_hWnd ? ::GetDlgItem(m_hWnd, kGenre) : nullptr;
  if (!box || !m_record) return;
  ::SendMessage(box, CB_RESETCONTENT, 0, 0);
  UINT added = 0;
  for (UINT index = 0; index < kMaxGenres; ++index) {
    const char* name = GetGenreName(index, m_record->GetType());
    if (!name) break;
    // The box may place a name elsewhere than at its list index, for instance when it sorts, so
    // the returned position is used for the item data and the selection.
    const LRESULT at = ::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), index);
    if (index == m_genreIndex) ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    ++added;
  }
  if (added == 0) {
    const LRESULT at = ::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    ::SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), 0);
  }
  // The audio list is the fixed standard list; video and picture lists
  // take new names while they have room.
  m_genreEditable = added < static_cast<UINT>(GenreListSize);
  if (HWND edit = ::GetWindow(box, GW_CHILD)) ::SendMessage(edit, EM_SETREADONLY, m_genreEditable ? FALSE : TRUE, 0);
}

BOOL CFileProperties::OnInitDialog() {
  CFilePropertiesBase::OnInitDialog();
  if (m_startSet) SetWindowPos(nullptr, m_startX, m_startY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  FillGenreBox();
  const bool playlist = m_record && IsPlaylistRecord(*m_record);
  for (int id : {static_cast<int>(kGenre), static_cast<int>(kGenreCheck), static_cast<int>(kReplaceGenre)})
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, !playlist);
  const bool noBitRate = m_record && (m_record->GetType() == kPlaylistType || m_record->GetType() == FileTypePicture);
  if (HWND bitRate = ::GetDlgItem(m_hWnd, kBitRate)) {
    ::ShowWindow(bitRate, noBitRate ? SW_HIDE : SW_SHOW);
    if (m_record) {
      CString text;
      text.Format("%.1f kBit", m_record->GetKilobitRate());
      SetDlgItemText(kBitRate, text);
    }
  }
  const struct {
    int id;
    const CString* text;
  } fields[] = {{kTitle, &m_title}, {kArtist, &m_artist}, {kAlbum, &m_album}, {kComment, &m_comment}, {kPath, &m_path}};
  for (const auto& field : fields) SetDlgItemText(field.id, *field.text);
  SetDlgItemInt(kYear, static_cast<UINT>(m_year), FALSE);
  if (m_genreIndex == kNoGenre) SetDlgItemText(kGenre, "");
  // Set only now, so that WM_MOVE messages from creating and placing the window do not count as
  // moves by the user.
  m_initialised = TRUE;
  if (HWND title = ::GetDlgItem(m_hWnd, kTitle)) {
    ::SetFocus(title);
    ::SendMessage(title, EM_SETSEL, 0, -1);
    // FALSE tells Windows that the focus is already set; TRUE would let it focus a control of its
    // own choice.
    return FALSE;
  }
  return TRUE;
}

LRESULT CFileProperties::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The next dialog of a run of files opens where the user moved this one.
  if (message == WM_MOVE && m_initialised) {
    RECT window{};
    if (::GetWindowRect(m_hWnd, &window)) {
      m_startX = window.left;
      m_startY = window.top;
    }
  }
  if (message == WM_DESTROY) m_initialised = FALSE;
  return CFilePropertiesBase::WindowProc(message, wParam, lParam);
}

BOOL CFileProperties::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  // OK and Cancel pass to the base class, and so do the four numbers excluded here although
  // IsEndCommand accepts them. A click on 4563, for example, calls EndWithCommand(4563).
  if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED && id != IDOK && id != IDCANCEL && IsEndCommand(id) &&
      id != 5041 && id != 5042 && id != 5794 && id != 5802) {
    EndWithCommand(id);
    return TRUE;
  }
  return CFilePropertiesBase::OnCommand(wParam, lParam);
}

BOOL CFileProperties::PreTranslateMessage(MSG* message) {
  // Up and Down in a text field move to the previous and next file where
  // the dialog offers them.
  if (message->message == WM_KEYDOWN && (message->wParam == VK_UP || message->wParam == VK_DOWN) &&
      IsTextField(::GetDlgCtrlID(message->hwnd)) && ::IsWindowVisible(::GetDlgItem(m_hWnd, kNextFile))) {
    EndWithCommand(message->wParam == VK_UP ? kPreviousFile : kNextFile);
    // The key is consumed even when TakeValues refused the year and the dialog stays open.
    return TRUE;
  }
  return CFilePropertiesBase::PreTranslateMessage(message);
}

BOOL CFileProperties::TakeValues() {
  if (m_hWnd) {
    BOOL number = FALSE;
    const UINT year = GetDlgItemInt(kYear, &number, FALSE);
    // The year is checked before any member is changed, so a refusal leaves them as they were.
    // 9999 passes; 10000, an empty field or letters bring up the message.
    if (!number || year > static_cast<UINT>(kLargestYear)) {
      CString text;
      text.Format("Please enter a number between 0 and %i.", kLargestYear);
      InfoMessageBox(text, 0, MB_OK | MB_ICONEXCLAMATION, -1, this, nullptr);
      if (HWND field = ::GetDlgItem(m_hWnd, kYear)) ::SetFocus(field);
      return FALSE;
    }
    m_year = static_cast<int>(year);
    const struct {
      int id;
      CString* text;
    } fields[] = {{kTitle, &m_title}, {kArtist, &m_artist}, {kAlbum, &m_album}, {kComment, &m_comment}};
    for (const auto& field : fields) GetDlgItemText(field.id, *field.text);
  }
  // Without a record the texts and the year are still taken into the members; the genre needs a
  // media type to be looked up.
  if (!m_record) return TRUE;
  if (m_hWnd) {
    CString genre;
    GetDlgItemText(kGenre, genre);
    if (genre.GetLength() > 63) genre = genre.Left(63);
    m_genreIndex = genre.IsEmpty() ? kNoGenre : FindGenre(genre, m_record->GetType()) & 0xFFFF;
    // An unlisted name is added only where the list takes new names. A negative result leaves
    // kNoGenre; after a successful one the refill selects the new entry.
    if (m_genreIndex == kNoGenre && !genre.IsEmpty() && m_genreEditable) {
      const int added = AddGenre(genre, m_record->GetType());
      if (added >= 0) m_genreIndex = static_cast<UINT>(added);
      FillGenreBox();
    }
  }
  CFileInfo& record = *m_record;
  // Raises the flag on a difference and never lowers it, so one changed value is enough.
  const auto changed = [this](bool differs) {
    if (differs) m_modified = TRUE;
    return differs;
  };
  if (changed(m_title != record.GetTitle())) record.SetTitle(m_title);
  if (changed(m_artist != record.GetArtist())) record.SetArtist(m_artist);
  if (changed(m_album != record.GetAlbum())) record.SetAlbum(m_album);
  if (changed(m_year != record.GetYear())) record.SetYearNumber(m_year);
  if (changed(m_comment != record.GetComment())) record.SetComment(m_comment);
  const UINT current = record.GetGenre().IsEmpty() ? kNoGenre : FindGenre(record.GetGenre(), record.GetType()) & 0xFFFF;
  if (changed(m_genreIndex != current)) record.SetGenre(GenreName(record, m_genreIndex));
  return TRUE;
}

// Writes the members without comparing and without touching m_modified, so TakeValues must have
// run first. The genre index is looked up in the list for this record's type. The result is 1 when
// the command wrote something and 0 otherwise, as for Cancel.
int CFileProperties::ApplyToFile(CFileInfo* record, int command) {
  if (!record) return 0;
  switch (command) {
    case IDOK:
    case kPreviousFile:
    case kNextFile:
      record->SetTitle(m_title);
      record->SetArtist(m_artist);
      record->SetAlbum(m_album);
      record->SetYearNumber(m_year);
      record->SetComment(m_comment);
      record->SetGenre(GenreName(*record, m_genreIndex));
      return 1;
    case kReplaceArtist:
      record->SetArtist(m_artist);
      return 1;
    case kReplaceAlbum:
      record->SetAlbum(m_album);
      return 1;
    case kReplaceGenre:
      record->SetGenre(GenreName(*record, m_genreIndex));
      return 1;
    case kReplaceComment:
      record->SetComment(m_comment);
      return 1;
    case kReplaceYear:
      record->SetYearNumber(m_year);
      return 1;
    default:
      return 0;
  }
}
