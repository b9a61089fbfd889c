#include "fileinfo/info/CFileProperties.h"

#include <algorithm>

#include "browser/explorer/ExplorerPaths.h"
#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;

constexpr DWORD kPlaylistType = 8;
constexpr UINT kMaxGenres = 255;  // indexes are counted in one byte
constexpr int kLargestYear = 9999;

DialogItemDescription FilePropertiesItem(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

// The title information dialog (935) and the album information dialog
// (1553), which adds the "Replace" buttons, the navigation and the boxes
// that carry a tag into every song of the list.
void EnsureFilePropertiesTemplate(UINT id) {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, id)) return;
  const bool album = id == 1553;
  auto d = ModalDialogFrame(album ? "Properties of..." : "Title info", album ? 314 : 260, album ? 168 : 150);
  const struct {
    short y;
    int label;
    const char* text;
    int field;
    int replace;
    int box;
    const char* boxText;
  } rows[] = {
      {7, 5414, "Title:", CFileProperties::kTitle, 0, 0, nullptr},
      {23, 5612, "Artist:", CFileProperties::kArtist, CFileProperties::kReplaceArtist, 1878, "Artist"},
      {39, 5388, "Album:", CFileProperties::kAlbum, CFileProperties::kReplaceAlbum, 1879, "Album"},
      {55, 5613, "Genre:", CFileProperties::kGenre, CFileProperties::kReplaceGenre, 1885, "Genre"},
      {71, 5614, "Year:", CFileProperties::kYear, CFileProperties::kReplaceYear, 1881, "Year"},
      {87, 5396, "Comment:", CFileProperties::kComment, CFileProperties::kReplaceComment, 1883, "Comment"},
  };
  for (const auto& row : rows) {
    d.items.push_back(FilePropertiesItem("Static", SS_LEFT, 7, row.y + 2, 48, 8, row.label, row.text));
    if (row.field == CFileProperties::kGenre)
      d.items.push_back(FilePropertiesItem("ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 56, row.y, 130, 80,
                             row.field, ""));
    else
      d.items.push_back(FilePropertiesItem("Edit",
                             ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | (row.field == CFileProperties::kYear ? ES_NUMBER : 0),
                             56, row.y, row.field == CFileProperties::kYear ? 40 : 130, 12, row.field, ""));
    if (!album) continue;
    if (row.replace) d.items.push_back(FilePropertiesItem("Button", WS_TABSTOP, 190, row.y, 40, 12, row.replace, "Replace"));
    if (row.box)
      d.items.push_back(FilePropertiesItem("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 236, row.y, 70, 12, row.box, row.boxText));
  }
  d.items.push_back(FilePropertiesItem("Static", SS_LEFT, 7, 105, 48, 8, 5420, "File:"));
  d.items.push_back(FilePropertiesItem("Static", SS_LEFT, 56, 105, 196, 16, CFileProperties::kPath, ""));
  d.items.push_back(FilePropertiesItem("Static", SS_LEFT, 56, 123, 100, 8, CFileProperties::kBitRate, ""));
  const short buttons = album ? 150 : 132;
  if (album) {
    d.items.push_back(FilePropertiesItem("Static", SS_LEFT, 236, 7, 70, 8, 5418, "Replace in list"));
    d.items.push_back(FilePropertiesItem("Button", WS_TABSTOP, 7, buttons, 30, 14, CFilePropertiesBase::kPreviousFile, "<<"));
    d.items.push_back(FilePropertiesItem("Button", WS_TABSTOP, 40, buttons, 30, 14, CFilePropertiesBase::kNextFile, ">>"));
  }
  const short right = album ? 307 : 253;
  d.items.push_back(FilePropertiesItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, right - 105, buttons, 50, 14, IDOK, "OK"));
  d.items.push_back(FilePropertiesItem("Button", WS_TABSTOP, right - 50, buttons, 50, 14, IDCANCEL, "Cancel"));
  table.Register(ResourceTable::Kind::Dialog, id, d.Build());
}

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
  EnsureFilePropertiesTemplate(templateId);
  SetHelpName("FileProperties");
  m_fadingEnabled = false;
  LoadFile(record);
}

const char* CFileProperties::GenreName(const CFileInfo& record, UINT index) {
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
    m_genreIndex = record->GetGenre().IsEmpty() ? kNoGenre : FindGenre(record->GetGenre(), record->GetType()) & 0xFFFF;
  } else {
    m_album.Empty(), m_artist.Empty(), m_comment.Empty(), m_title.Empty(), m_path.Empty();
    m_year = 1900;
    m_genreIndex = kNoGenre;
  }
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
  m_initialised = TRUE;
  if (HWND title = ::GetDlgItem(m_hWnd, kTitle)) {
    ::SetFocus(title);
    ::SendMessage(title, EM_SETSEL, 0, -1);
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
    return TRUE;
  }
  return CFilePropertiesBase::PreTranslateMessage(message);
}

BOOL CFileProperties::TakeValues() {
  if (m_hWnd) {
    BOOL number = FALSE;
    const UINT year = GetDlgItemInt(kYear, &number, FALSE);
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
  if (!m_record) return TRUE;
  if (m_hWnd) {
    CString genre;
    GetDlgItemText(kGenre, genre);
    if (genre.GetLength() > 63) genre = genre.Left(63);
    m_genreIndex = genre.IsEmpty() ? kNoGenre : FindGenre(genre, m_record->GetType()) & 0xFFFF;
    if (m_genreIndex == kNoGenre && !genre.IsEmpty() && m_genreEditable) {
      const int added = AddGenre(genre, m_record->GetType());
      if (added >= 0) m_genreIndex = static_cast<UINT>(added);
      FillGenreBox();
    }
  }
  CFileInfo& record = *m_record;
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
