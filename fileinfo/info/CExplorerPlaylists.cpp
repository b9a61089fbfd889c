/*
 * Loads a playlist file into a model linked to the explorer's list box, asks about unsaved changes
 * and destroys the model again. A map from model to source path, filled on opening and erased on
 * deletion, lets the question name the file. The caller holds the raw pointer it gets and hands it
 * back to DeletePlaylist; MayClosePlaylist frees nothing.
 */
#include "fileinfo/info/CExplorerPlaylists.h"

#include <memory>
#include <string>

#include "browser/lists/CPlaylistBox.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

CExplorerPlaylists::~CExplorerPlaylists() {
  // Withdraws the registration only while it still names this object, so that another one
  // registered later stays in place.
  if (m_registered && GetExplorerPlaylists() == this) SetExplorerPlaylists(nullptr);
}

void CExplorerPlaylists::Register() {
  SetExplorerPlaylists(this);
  m_registered = true;
}

IPlaylistBoxModel* CExplorerPlaylists::OpenPlaylist(CPlaylistBox* box, int listId, CFileInfo* record) {
  if (!box || !record) return nullptr;
  auto playlist = std::make_unique<CSetupPlaylist>(listId);
  if (CTessoMain::HasInstance()) playlist->SetMainController(CTessoMain::GetInstance());
  // A result of zero or less is a failure; the unique_ptr then frees the model before the box or
  // the map knows of it.
  if (playlist->LoadFile(record, kLoadMode, nullptr) <= 0) return nullptr;
  playlist->SetListbox(box);
  m_files[playlist.get()] = record->GetPath();
  return playlist.release();
}

int CExplorerPlaylists::AskSave(const CString& question) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  return InfoMessageBox(question, 0, MB_YESNOCANCEL | MB_ICONQUESTION, -1,
                        window && window->GetSafeHwnd() ? window : nullptr, nullptr);
}

bool CExplorerPlaylists::MayClosePlaylist(IPlaylistBoxModel* model) {
  auto* playlist = dynamic_cast<CSetupPlaylist*>(model);
  if (!playlist || !playlist->IsModified()) return true;
  const auto file = m_files.find(model);
  const CTessoPath path(file == m_files.end() ? playlist->GetOwnFile().GetPath() : file->second.c_str());
  if (path.IsEmpty()) return true;
  const CString text = ProgramTextWith(
      kChangedQuestion, "The photo album \"%s\" has been changed since the last save.\n Do you want to save it now?",
      path.GetFileTitleString().GetString());
  switch (AskSave(text)) {
    case IDYES:
      // The model tells the catalogue and the lists of the file it wrote.
      return playlist->SaveAlbum(path.GetFullPath(), TRUE) != FALSE;
    case IDNO:
      return true;
    // Cancel, like any other answer, keeps the playlist open, and so does a save that failed.
    default:
      return false;
  }
}

void CExplorerPlaylists::DeletePlaylist(IPlaylistBoxModel* model) {
  if (!model) return;
  m_files.erase(model);
  // Unlinked while the model still exists; only then is it deleted.
  model->SetListbox(nullptr);
  delete dynamic_cast<CSetupPlaylist*>(model);
}
