// The album information command: the album's own tags edited in the album
// properties dialog, and the tags the user asks for written into its songs.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "fileinfo/info/CAlbumOperations.h"
#include "fileinfo/info/CPlaylistProperties.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/user/UserTypes.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"

namespace {

constexpr DWORD kFolderType = 25;

// The five tags an album can hand on to its songs.
auto SharedTags(const CFileInfo& record) {
  return std::make_tuple(std::string(record.GetAlbum()), std::string(record.GetArtist()),
                         std::string(record.GetComment()), record.GetYear(), record.GetGenreIndex());
}

}  // namespace

void CAlbumOperations::ShowAlbumInformation() {
  CSetupPlaylist* album = Album();
  if (!album) return;
  // The dialog edits a copy, so that Cancel leaves the album as it was.
  CFileInfo tags(album->GetOwnFile());
  CPlaylistProperties dialog(&tags, Owner());
  const int code = dialog.DoModal();
  // An album has no neighbour to move to: "<<", ">>" and the arrow keys in
  // a field end the dialog with the edits taken, which are kept as on OK.
  // A "Replace" button hands its one tag on to the songs.
  const bool replacePressed = code == CFileProperties::kReplaceAlbum || code == CFileProperties::kReplaceArtist ||
                              code == CFileProperties::kReplaceYear || code == CFileProperties::kReplaceComment ||
                              code == CFileProperties::kReplaceGenre;
  if (code != IDOK && code != CFilePropertiesBase::kPreviousFile && code != CFilePropertiesBase::kNextFile &&
      !replacePressed)
    return;
  if (dialog.IsModified()) {
    album->SetOwnFile(tags, FALSE);
    // The tags live in the album's file: closing asks to keep them.
    album->SetModified(TRUE);
  }
  std::vector<int> commands;
  if (dialog.m_replaceAlbum) commands.push_back(CFileProperties::kReplaceAlbum);
  if (dialog.m_replaceArtist) commands.push_back(CFileProperties::kReplaceArtist);
  if (dialog.m_replaceYear) commands.push_back(CFileProperties::kReplaceYear);
  if (dialog.m_replaceComment) commands.push_back(CFileProperties::kReplaceComment);
  if (dialog.m_replaceGenre) commands.push_back(CFileProperties::kReplaceGenre);
  if (replacePressed && std::find(commands.begin(), commands.end(), code) == commands.end()) commands.push_back(code);
  if (!commands.empty()) WriteTagsIntoSongs(*album, dialog, commands);
  album->UpdateListbox();
}

void CAlbumOperations::WriteTagsIntoSongs(CSetupPlaylist& album, CFileProperties& dialog,
                                          const std::vector<int>& commands) {
  const int count = album.Count();
  if (count == 0) return;
  CString question;
  question.Format(ProgramText(kManyFilesQuestion, "This change concerns %i files. Continue?"), count);
  // A remembered Yes stands only for albums of up to forty songs.
  if (Ask(count <= kAlwaysAskAbove ? kManyFilesQuestion : 0, question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CWriteContentInfo writer(count > 1, count > 1);
  int failed = 0;
  for (int i = 0; i < count && !writer.IsStopped(); ++i) {
    CPlaylistEntry* entry = album.GetEntry(i);
    CFileInfo* song = entry ? entry->GetFileInfo(TRUE) : nullptr;
    if (!song || song->GetType() == kFolderType) continue;
    const auto before = SharedTags(*song);
    for (int command : commands) dialog.ApplyToFile(song, command);
    // A song that already carries the tags keeps its file untouched.
    if (SharedTags(*song) != before && !writer.Write(song, TRUE)) ++failed;
  }
  if (failed > 0) {
    CString text;
    text.Format("The tags of %i file(s) could not be written. The files were left unchanged.", failed);
    Ask(0, text, MB_OK | MB_ICONWARNING);
  }
}
