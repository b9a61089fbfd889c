#include "fileinfo/info/CSaveMixDlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/drives/DriveFolderHelpers.h"
#include "files/paths/PathTexts.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/dialogs/PathField.h"

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;
using C = CSaveMixDlg;

constexpr UINT kRefusedMessage = 1372;

DialogItemDescription Item(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

// The album dialog (3108) and the playlist variant (790), which groups the
// target and adds the genre and the options group in view.
void EnsureTemplate(UINT id) {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, id)) return;
  const bool playlist = id == C::kPlaylistTemplate;
  auto d = ModalDialogFrame("Save mix/playlist", 280, playlist ? 214 : 170);
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  const DWORD box = BS_AUTOCHECKBOX | WS_TABSTOP;
  if (playlist) d.items.push_back(Item("Button", BS_GROUPBOX, 4, 2, 272, 44, C::kDestinationGroup, "Destination"));
  d.items.push_back(Item("Static", SS_LEFT, 10, 12, 52, 8, C::kTargetLabel, "Target path:"));
  d.items.push_back(Item("Edit", edit, 64, 10, 150, 12, C::kPathEdit, ""));
  d.items.push_back(Item("Button", WS_TABSTOP, 218, 10, 54, 13, C::kBrowse, "Browse"));
  d.items.push_back(Item("Static", SS_LEFT, 10, 28, 52, 8, C::kFileLabel, "File name:"));
  d.items.push_back(Item("Edit", edit, 64, 26, 150, 12, C::kNameEdit, ""));
  d.items.push_back(Item("Button", BS_GROUPBOX, 4, 48, 272, 78, C::kTagFrame, ""));
  const struct {
    short y;
    int label;
    const char* text;
    int field;
  } rows[] = {
      {58, C::kArtistLabel, "Artist:", CFileProperties::kArtist},
      {74, C::kAlbumLabel, "Album:", CFileProperties::kAlbum},
      {90, C::kCommentLabel, "Comment:", CFileProperties::kComment},
      {106, C::kYearLabel, "Year:", CFileProperties::kYear},
  };
  for (const auto& row : rows) {
    d.items.push_back(Item("Static", SS_LEFT, 10, row.y + 2, 52, 8, row.label, row.text));
    const bool year = row.field == CFileProperties::kYear;
    d.items.push_back(Item("Edit", edit | (year ? ES_NUMBER : 0), 64, row.y, year ? 40 : 206, 12, row.field, ""));
  }
  short y = 130;
  if (playlist) {
    d.items.push_back(Item("ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 64, y, 130, 80,
                           CFileProperties::kGenre, ""));
    y += 16;
  }
  d.items.push_back(Item("Button", BS_GROUPBOX, 4, y, 272, 22, C::kOptionsGroup, "Options"));
  d.items.push_back(Item("Static", SS_LEFT, 10, y + 10, 40, 8, C::kIncludingLabel, "Including:"));
  d.items.push_back(Item("Button", box, 52, y + 8, 60, 10, C::kMixTrack, "Mix track"));
  d.items.push_back(Item("Button", box, 114, y + 8, 80, 10, C::kVideoSetup, "Current video setup"));
  d.items.push_back(Item("Button", box, 196, y + 8, 76, 10, C::kTessoTables, "tesso tables"));
  y += 28;
  d.items.push_back(Item("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 166, y, 52, 14, IDOK, "Save"));
  d.items.push_back(Item("Button", WS_TABSTOP, 224, y, 52, 14, IDCANCEL, "Cancel"));
  table.Register(ResourceTable::Kind::Dialog, id, d.Build());
}

CString Cleaned(const CString& text, void (*clean)(char*)) {
  char buffer[MAX_PATH + 1] = {};
  std::snprintf(buffer, sizeof buffer, "%s", text.GetString());
  clean(buffer);
  return CString(buffer);
}

// A name of the album alone: folder separators are characters like the
// others that a file name cannot hold.
void CleanFileName(char* name) {
  char* out = name;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p == '\\' ? '/' : *p);
    // The bytes of a UTF-8 sequence stay as they are.
    const unsigned char cleaned = c >= 0x80 ? c : CleanedPathByte(c);
    if (cleaned) *out++ = static_cast<char>(cleaned);
  }
  *out = 0;
  MakeValidFileName(name);
}

// The file's name without folder and extension.
CString StemOf(const char* path) {
  std::string text = path ? path : "";
  const size_t slash = text.find_last_of('\\');
  if (slash != std::string::npos) text.erase(0, slash + 1);
  const size_t dot = text.find_last_of('.');
  if (dot != std::string::npos && dot > 0) text.erase(dot);
  return CString(text.c_str());
}

CString FolderOf(const char* path) {
  std::string text = path ? path : "";
  const size_t slash = text.find_last_of('\\');
  return CString(slash == std::string::npos ? "" : text.substr(0, slash + 1).c_str());
}

bool OnOpticalDrive(const CString& folder) {
  if (folder.GetLength() < 2 || folder[1] != ':') return false;
  const char root[4] = {folder[0], ':', '\\', 0};
  return ::GetDriveType(root) == DRIVE_CDROM;
}

CString WithBackslash(CString path) {
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

}  // namespace

CSaveMixRecord::CSaveMixRecord(UINT templateId) { EnsureTemplate(templateId); }

CSaveMixDlg::CSaveMixDlg(CSetupPlaylist* playlist, UINT templateId, CWnd* parent)
    : CSaveMixRecord(templateId),
      CFileProperties(&m_albumRecord, parent, templateId),
      m_playlist(playlist),
      m_templateId(templateId) {
  SetHelpName("SaveMix");
  if (playlist) m_albumRecord.CopyFrom(playlist->GetOwnFile());
  LoadFile(&m_albumRecord);
}

CString CSaveMixDlg::FallbackFolder() {
  char pictures[MAX_PATH] = {};
  if (!::SHGetSpecialFolderPath(nullptr, pictures, CSIDL_MYPICTURES, TRUE)) return CString();
  return WithBackslash(CString(pictures)) + "Albums\\";
}

const char* CSaveMixDlg::GetIniFileName() const {
  return m_templateId == kPlaylistTemplate ? "Dialogs\\SavePlaylist.ini" : "Dialogs\\SaveVuvoAlbum.ini";
}

void CSaveMixDlg::RegisterControls() {
  const struct {
    const char* name;
    int id;
  } common[] = {
      {"IDC_STC_DEST_DIR", kTargetLabel}, {"IDC_PATH_EDIT", kPathEdit},      {"IDC_STC_FILE", kFileLabel},
      {"IDC_NAME_EDIT", kNameEdit},       {"IDC_BROWSE", kBrowse},           {"IDC_FRAME_COPYRIGHT", kTagFrame},
      {"IDC_STC_ARTIST", kArtistLabel},   {"IDC_ARTIST", kArtist},           {"IDC_STC_ALBUM", kAlbumLabel},
      {"IDC_ALBUM", kAlbum},              {"IDC_STC_COMMENT", kCommentLabel}, {"IDC_COMMENT", kComment},
      {"IDC_STC_YEAR", kYearLabel},       {"IDC_YEAR", kYear},               {"IDOK", IDOK},
      {"IDCANCEL", IDCANCEL},
  };
  for (const auto& c : common) RegisterControl(c.name, c.id, nullptr, nullptr);
  if (m_templateId != kPlaylistTemplate) return;
  const struct {
    const char* name;
    int id;
  } variant[] = {
      {"IDC_GRP_DESTINATION", kDestinationGroup},     {"IDC_GENRE", kGenre},
      {"IDC_STATIC_SAVEMIX_OPTIONS", kOptionsGroup},  {"IDC_STATIC_SAVEMIX_INCLUDING", kIncludingLabel},
      {"IDC_INCLUDE_SETUPS", kTessoTables},           {"IDC_INCLUDE_MIX", kMixTrack},
      {"IDC_INCLUDE_GLOBALVIDEO", kVideoSetup},
  };
  for (const auto& c : variant) RegisterControl(c.name, c.id, nullptr, nullptr);
}

BOOL CSaveMixDlg::OnInitDialog() {
  const BOOL result = CFileProperties::OnInitDialog();
  for (int id : {kOptionsGroup, kIncludingLabel, kTessoTables, kMixTrack, kVideoSetup})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  if (CWnd* mix = GetDlgItem(kMixTrack)) mix->EnableWindow(FALSE);
  m_tessoTables = m_playlist && m_playlist->HasEmbeddedSongs();
  m_videoSetup = (m_albumRecord.GetPlayFlags() & CSetupPlaylist::kFlagOwnBlocks) != 0;
  CheckDlgButton(kTessoTables, m_tessoTables ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kVideoSetup, m_videoSetup ? BST_CHECKED : BST_UNCHECKED);

  CString name = StemOf(m_albumRecord.GetPath());
  if (name.IsEmpty()) name = m_albumRecord.GetTitle();
  if (name.IsEmpty()) name = ProgramText(kNewText, "New");
  m_fileName = Cleaned(name, &CleanFileName);
  CString folder = FolderOf(m_albumRecord.GetPath());
  // A CD or DVD cannot take the album.
  if (folder.IsEmpty() || OnOpticalDrive(folder)) folder = FallbackFolder();
  m_targetPath = Cleaned(folder, &MakeValidPath);
  SetDlgItemText(kNameEdit, m_fileName);
  SetPathField(m_hWnd, kPathEdit, m_targetPath.GetString());

  CString caption;
  caption.Format(ProgramText(kSaveCaption, "Save %s").GetString(), ProgramText(kAlbumName, "Photo album").GetString());
  SetWindowText(caption);
  return result;
}

BOOL CSaveMixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    if (id == kBrowse) {
      Browse();
      return TRUE;
    }
    if (id == kTessoTables) {
      const bool cleared = IsDlgButtonChecked(kTessoTables) != BST_CHECKED;
      if (cleared && m_playlist && m_playlist->HasEmbeddedSongs())
        InfoMessageBox(ProgramText(kEmbeddedTablesText,
                                   "This playlist already contains embedded tesso tables.\nDelete the flag only if the "
                                   "corresponding files (*.mks) are present on your hard disk,\notherwise they can't "
                                   "be loaded again."),
                       0, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
      return TRUE;
    }
  }
  return CFileProperties::OnCommand(wParam, lParam);
}

LRESULT CSaveMixDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRefusedMessage) return E_FAIL;
  return CFileProperties::WindowProc(message, wParam, lParam);
}

void CSaveMixDlg::Browse() {
  m_targetPath = PathFieldText(m_hWnd, kPathEdit).c_str();
  GetDlgItemText(kNameEdit, m_fileName);
  const CString start = WithBackslash(m_targetPath) + m_fileName;
  CFileDialog dialog(FALSE, "alb", start, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Photo album (*.alb)|*.alb||",
                     this);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  m_albumRecord.SetPath(path);
  m_fileName = StemOf(path);
  m_targetPath = FolderOf(path);
  SetDlgItemText(kNameEdit, m_fileName);
  SetPathField(m_hWnd, kPathEdit, m_targetPath.GetString());
}

BOOL CSaveMixDlg::TakeValues() {
  // The album's title and genre are not edited here; the tag dialog's
  // reading of its missing fields must not empty them.
  const CString title = m_albumRecord.GetTitle();
  const CString genre = m_albumRecord.GetGenre();
  if (!CFileProperties::TakeValues()) return FALSE;
  m_albumRecord.SetTitle(title);
  m_albumRecord.SetGenre(genre);
  if (!m_hWnd) return TRUE;
  m_targetPath = PathFieldText(m_hWnd, kPathEdit).c_str();
  GetDlgItemText(kNameEdit, m_fileName);
  if (m_fileName.GetLength() > static_cast<int>(kMaxFileName)) m_fileName = m_fileName.Left(kMaxFileName);
  // A relative target would be made below whatever folder the program was
  // started in; the cleaning below would also turn a stray drive colon
  // into a name of that kind.
  m_targetPath.Trim();
  if (!CRVIniFileIO::IsAbsolute(m_targetPath)) {
    CString text;
    text.Format("The target path \"%s\" is not a complete path.\nPlease give a folder with its drive, such as C:\\.",
                m_targetPath.GetString());
    InfoMessageBox(text, 0, MB_OK | MB_ICONEXCLAMATION, -1, this, nullptr);
    if (CWnd* edit = GetDlgItem(kPathEdit)) edit->SetFocus();
    return FALSE;
  }
  m_targetPath = Cleaned(WithBackslash(m_targetPath), &MakeValidPath);
  m_fileName = Cleaned(m_fileName, &CleanFileName);
  m_mixTrack = IsDlgButtonChecked(kMixTrack) == BST_CHECKED;
  m_videoSetup = IsDlgButtonChecked(kVideoSetup) == BST_CHECKED;
  m_tessoTables = IsDlgButtonChecked(kTessoTables) == BST_CHECKED;
  if (m_fileName.IsEmpty() || m_targetPath.IsEmpty()) return FALSE;
  CreateFolderTree(m_targetPath, nullptr);

  char path[MAX_PATH + 1] = {};
  std::snprintf(path, sizeof path, "%s%s.alb", m_targetPath.GetString(), m_fileName.GetString());
  ReplaceExtension(path, ".alb");
  if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
    CString format = ProgramText(kOverwriteQuestion, "The \"%s\" file already exists.\nDo you want to overwrite it?");
    CString question;
    question.Format(format.GetString(), path);
    if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) return FALSE;
  }
  m_albumRecord.SetPath(path);
  if (m_playlist) {
    // The album holds what the boxes show: the video setups with the
    // current video setup, the song setups with the tesso tables. The mix
    // track stores nothing of its own.
    int flags = m_playlist->GetStorageFlags() & ~(kStoreVideoSetups | kStoreSongSetups);
    if (m_videoSetup) flags |= kStoreVideoSetups;
    if (m_tessoTables) flags |= kStoreSongSetups;
    m_playlist->SetStorageFlags(flags);
    m_playlist->SetOwnFile(m_albumRecord, FALSE);
  }
  return TRUE;
}
