/*
 * Asks for the folder, name and tags of an album and prepares the album for saving, without
 * writing the file itself. The constructor copies the playlist's own record, OnInitDialog splits
 * its path into the folder and name fields, and Browse can replace both. TakeValues cleans the
 * fields, makes the folder, asks before an overwrite and only then hands record and storage flags
 * to the playlist. Until that point the edits stay in the dialog's copy.
 */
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
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/dialogs/PathField.h"

namespace {

using C = CSaveMixDlg;

constexpr UINT kRefusedMessage = 1372;

// The cleaners work in place on a plain buffer, so the text is copied out and back. Text beyond
// MAX_PATH bytes is cut.
CString Cleaned(const CString& text, void (*clean)(char*)) {
  char buffer[MAX_PATH + 1] = {};
  std::snprintf(buffer, sizeof buffer, "%s", text.GetString());
  clean(buffer);
  return CString(buffer);
}

// A name of the album alone: folder separators are characters like the
// others that a file name cannot hold.
void CleanFileName(char* name) {
  // Writing into the buffer being read works because a byte read yields at most one byte written,
  // so out cannot overtake p.
  char* out = name;
  for (const char* p = name; *p; ++p) {
    // A backslash is passed on as a slash, so both separators get the same treatment. A zero from
    // CleanedPathByte drops the byte.
    const unsigned char c = static_cast<unsigned char>(*p == '\\' ? '/' : *p);
    // The bytes of a UTF-8 sequence stay as they are.
    const unsigned char cleaned = c >= 0x80 ? c : CleanedPathByte(c);
    if (cleaned) *out++ = static_cast<char>(cleaned);
  }
  *out = 0;
  // Needs the finished string, so the terminator has to be written first.
  MakeValidFileName(name);
}

// The file's name without folder and extension.
CString StemOf(const char* path) {
  // The folder goes first, so that a dot in a folder name is not taken for the extension.
  // "C:\Mix.1\Party.2.alb" becomes "Party.2.alb" and then "Party.2".
  std::string text = path ? path : "";
  const size_t slash = text.find_last_of('\\');
  if (slash != std::string::npos) text.erase(0, slash + 1);
  const size_t dot = text.find_last_of('.');
  // A dot in first place is kept, since cutting there would leave an empty name.
  if (dot != std::string::npos && dot > 0) text.erase(dot);
  return CString(text.c_str());
}

// Keeps the closing backslash, so "C:\Mix\Party.alb" gives "C:\Mix\". A path without a backslash
// gives an empty text, which OnInitDialog answers with the fallback folder.
CString FolderOf(const char* path) {
  std::string text = path ? path : "";
  const size_t slash = text.find_last_of('\\');
  return CString(slash == std::string::npos ? "" : text.substr(0, slash + 1).c_str());
}

bool OnOpticalDrive(const CString& folder) {
  // A network path has no drive letter to ask about and counts as not optical.
  if (folder.GetLength() < 2 || folder[1] != ':') return false;
  const char root[4] = {folder[0], ':', '\\', 0};
  return ::GetDriveType(root) == DRIVE_CDROM;
}

// An empty path stays empty; a lone backslash would mean the root of the current drive.
CString WithBackslash(CString path) {
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

}  // namespace

// CSaveMixRecord is the first base, so the record is already constructed when its address goes to
// CFileProperties. The playlist's data must be copied in before LoadFile takes the record up. A
// null playlist leaves the record as constructed.
CSaveMixDlg::CSaveMixDlg(CSetupPlaylist* playlist, UINT templateId, CWnd* parent)
    : CSaveMixRecord(),
      CFileProperties(&m_albumRecord, parent, templateId),
      m_playlist(playlist),
      m_templateId(templateId) {
  SetHelpName("SaveMix");
  if (playlist) m_albumRecord.CopyFrom(playlist->GetOwnFile());
  LoadFile(&m_albumRecord);
}

CString CSaveMixDlg::FallbackFolder() {
  char pictures[MAX_PATH] = {};
  // TRUE lets Windows create the pictures folder if it is absent. "Albums" below it is not made
  // here but by TakeValues, once the user saves.
  if (!::SHGetSpecialFolderPath(nullptr, pictures, CSIDL_MYPICTURES, TRUE)) return CString();
  return WithBackslash(CString(pictures)) + "Albums\\";
}

// The two templates have separate ini files, chosen by the template the dialog was built with.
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
  // The genre field and the option boxes are registered for the playlist template alone.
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
  // The base class goes first; the lines below look up and fill the dialog's controls.
  const BOOL result = CFileProperties::OnInitDialog();
  // The option controls are hidden but still used: the ticks set below are what TakeValues reads
  // back, so these boxes carry the album's present state through the dialog.
  for (int id : {kOptionsGroup, kIncludingLabel, kTessoTables, kMixTrack, kVideoSetup})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  if (CWnd* mix = GetDlgItem(kMixTrack)) mix->EnableWindow(FALSE);
  m_tessoTables = m_playlist && m_playlist->HasEmbeddedSongs();
  m_videoSetup = (m_albumRecord.GetPlayFlags() & CSetupPlaylist::kFlagOwnBlocks) != 0;
  CheckDlgButton(kTessoTables, m_tessoTables ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kVideoSetup, m_videoSetup ? BST_CHECKED : BST_UNCHECKED);

  // The name comes from the old file, else from the album's title, else from the text for a new
  // album. It is cleaned last because a title may hold characters that a file name cannot.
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
  // The album word is put into the caption pattern; the built-in texts give "Save Photo album".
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
      // The message is information only: the box stays cleared whatever the user does with it, and
      // TakeValues then leaves the song setups out of the storage flags.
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
  // The typed texts are fetched first, so that the file dialog starts from what the user sees and
  // not from older values.
  m_targetPath = PathFieldText(m_hWnd, kPathEdit).c_str();
  GetDlgItemText(kNameEdit, m_fileName);
  const CString start = WithBackslash(m_targetPath) + m_fileName;
  CFileDialog dialog(FALSE, "alb", start, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Photo album (*.alb)|*.alb||",
                     this);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  // The chosen path is split again into folder and stem for the two fields. The extension is lost
  // here and TakeValues puts ".alb" back.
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
  // Without a window there is no target to check: the tags count as taken, and path and playlist
  // stay as they were.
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
    // Returning FALSE refuses the values; the focus shows the user which field to correct.
    if (CWnd* edit = GetDlgItem(kPathEdit)) edit->SetFocus();
    return FALSE;
  }
  // The closing backslash is needed below, where folder and name are joined without a separator.
  m_targetPath = Cleaned(WithBackslash(m_targetPath), &MakeValidPath);
  m_fileName = Cleaned(m_fileName, &CleanFileName);
  m_mixTrack = IsDlgButtonChecked(kMixTrack) == BST_CHECKED;
  m_videoSetup = IsDlgButtonChecked(kVideoSetup) == BST_CHECKED;
  m_tessoTables = IsDlgButtonChecked(kTessoTables) == BST_CHECKED;
  // Tested after the cleaning, which can empty a name made up of forbidden characters.
  if (m_fileName.IsEmpty() || m_targetPath.IsEmpty()) return FALSE;
  // The folder is made before the overwrite question, so it remains when the user answers No.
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
  // The record needs its new path before SetOwnFile passes it to the playlist; GetChosenPath reads
  // the same record.
  m_albumRecord.SetPath(path);
  if (m_playlist) {
    // The album holds what the boxes show: the video setups with the
    // current video setup, the song setups with the tesso tables. The mix
    // track stores nothing of its own.
    int flags = m_playlist->GetStorageFlags() & ~(kStoreVideoSetups | kStoreSongSetups);
    // Bits outside the two masks are kept. Flags of 0x17 with only the video box ticked become
    // 0x10 and then 0x11; with both boxes ticked they are 0x17 again.
    if (m_videoSetup) flags |= kStoreVideoSetups;
    if (m_tessoTables) flags |= kStoreSongSetups;
    m_playlist->SetStorageFlags(flags);
    m_playlist->SetOwnFile(m_albumRecord, FALSE);
  }
  return TRUE;
}
