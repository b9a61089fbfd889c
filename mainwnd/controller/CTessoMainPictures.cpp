// The main controller's part in showing a picture: the picture view shows
// it and the controller remembers which picture of which list is on show;
// before another is shown, unsaved edits of a photo in the destructive mode
// are saved, dropped or copied as the user says.

#include <cstring>
#include <string>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/MediaFileNames.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/PhotoEditMode.h"
#include "foundation/text/ProgramText.h"
#include "foundation/paths/CTessoPath.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "playback/player/IPictureView.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWaitCursor.h"
#include "ui/dialogs/CDestructiveChangeDlg.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// "Only in the playlist": the comments of the album's pictures play.
constexpr UINT kAlbumCommentary = 35014;

}  // namespace

// With stopMarked, the decks that are set up are stopped and released first. This happens before
// ShowPicture asks about unsaved edits, so they stay stopped even if the user cancels; on the
// other hand, the question is skipped while a deck is set up.
int CTessoMain::OpenPicture(const char* path, int listId, const char* next, bool stopMarked) {
  if (stopMarked && m_player) {
    const auto hold = HoldSetupLock();
    const INT64 now = SampleClock();
    for (int deck = 0; deck < 2; ++deck) {
      // Bit n of the mask stands for deck n: a mask of 2 passes over deck 0 and stops deck 1.
      if (!(m_setupMask.load() & (1u << deck))) continue;
      m_player->StopDeck(deck, now);
      m_player->ReleaseDeck(deck);
    }
  }
  // A picture opened from a list is shown by itself; a running slideshow
  // hands its slides over through ShowSlide.
  return ShowPicture(path, listId, next);
}

// Returns 1 if the picture shows, 0 if not. The question about edits must come before the view
// changes, because it deals with the picture still on show. A listId of 0 means the active list.
int CTessoMain::ShowPicture(const char* path, int listId, const char* next) {
  if (!path || !*path || !ConfirmDestructiveChange(path)) return 0;
  IPictureView* view = GetPictureView();
  if (!view || !view->ShowPicture(path, next ? next : "")) return 0;
  OutputDebugString((std::string("controller: the picture ") + path + " of list " +
                     std::to_string(listId ? listId : m_activeListId) + " shows, " +
                     (next && *next ? next : "none") + " ahead\n")
                        .c_str());
  // Recorded only after the view accepted the picture, so a refusal leaves the former one
  // remembered for ReselectShownPicture.
  SetPendingReveal(path, listId ? listId : m_activeListId);
  PlayAudioCommentFor(path, listId ? listId : m_activeListId);
  return 1;
}

// The slideshow's counterpart of ShowPicture, with the same order of steps and the look of the
// slide handed to the view.
int CTessoMain::ShowSlide(const char* path, int listId, const char* next, const SlideLook& look) {
  if (!path || !*path || !ConfirmDestructiveChange(path)) return 0;
  IPictureView* view = GetPictureView();
  if (!view || !view->ShowSlide(path, next ? next : "", look)) return 0;
  SetPendingReveal(path, listId ? listId : m_activeListId);
  PlayAudioCommentFor(path, listId ? listId : m_activeListId);
  return 1;
}

bool CTessoMain::PlaysCommentsOf(UINT mode, int listId) {
  return mode == CKestruneDlg::kAlwaysPlayCommentary ||
         (mode == kAlbumCommentary && listId == kAlbumList);
}

// The former picture's comment stops first, even when the new picture has none or the mode forbids
// it. A companion file counts only if its extension is that of an audio file.
void CTessoMain::PlayAudioCommentFor(const char* picture, int listId) {
  StopAudioComments();
  CString comment;
  if (!picture || !PlaysCommentsOf(CKestruneDlg::GetCommentaryPlayMode(), listId) ||
      !FindCompanionFile(picture, &comment) ||
      GetMediaClassOfType(GetFileTypeOfExtension(comment)) != MediaClassAudio)
    return;
  PlayAudioComment(comment);
}

// Stops both decks' comments itself, so a direct caller never has two running; the new one goes to
// the current deck.
bool CTessoMain::PlayAudioComment(const char* comment) {
  StopAudioComments();
  // The comment plays beside the current song, mixed with it by the play
  // engine; without a player nothing plays.
  const bool plays = comment && m_player && m_player->PlayDeckComment(m_player->GetCurrentDeck(), comment);
  OutputDebugString((std::string("controller: the spoken comment ") + (comment ? comment : "") +
                     (plays ? " plays\n" : " cannot be played\n")).c_str());
  return plays;
}

void CTessoMain::StopAudioComments() {
  if (!m_player) return;
  // Both decks are stopped, since the current deck may have changed after the comment began.
  for (int deck = 0; deck < 2; ++deck) m_player->StopDeckComment(deck);
}

bool CTessoMain::IsAudioCommentPlaying() const {
  return m_player && (m_player->IsDeckCommentPlaying(0) || m_player->IsDeckCommentPlaying(1));
}

namespace {

bool DestructiveModeOn() { return !EditsKeptBesideThePhotos(); }

// For C:\Photos\a.jpg the last backslash is at index 9, so the name starts at 10: a.jpg. A path
// without a backslash is returned whole.
CString NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return CString(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

// The program text serves as the format string, so the text behind each id must hold exactly one
// %s, as the fallbacks do.
CString Formatted(UINT id, const char* fallback, const CString& name) {
  CString text;
  text.Format(ProgramText(id, fallback).GetString(), name.GetString());
  return text;
}

}  // namespace

// True means the view may go on to another picture. While m_busy is set the answer is false, which
// keeps a reselection from opening anything.
bool CTessoMain::ConfirmDestructiveChange(const char* path) {
  if (m_busy) return false;
  IPictureView* view = GetPictureView();
  if (!view) return true;
  const std::string shown = view->GetShownPicture();
  // Showing the same picture again loses no edits, so there is no question. The comparison is
  // case-sensitive: a path in other letter case counts as another picture.
  if (shown.empty() || !path || std::strncmp(path, shown.c_str(), MAX_PATH) == 0) return true;
  if (GetSetupMask() != 0 || !DestructiveModeOn() || !view->HasShownEdits()) return true;
  return AskDestructiveSave(true);
}

// The same question without a next picture in view. A failed save is reported once and returns
// false instead of being asked again.
bool CTessoMain::QueryDestructiveSave() {
  if (m_busy) return false;
  IPictureView* view = GetPictureView();
  if (!view || view->GetShownPicture().empty()) return true;
  if (GetSetupMask() != 0 || !DestructiveModeOn() || !view->HasShownEdits()) return true;
  return AskDestructiveSave(false);
}

// On false the edits are still in the view, so AskDestructiveSave can offer them again.
bool CTessoMain::SaveCurrentPictureAs() {
  IPictureView* view = GetPictureView();
  if (!view || !view->SaveShownPictureAs()) return false;
  // The edits went into the copy; the photo itself stays as it was.
  view->DiscardShownEdits();
  return true;
}

// Callers have checked that there is a view with a shown picture. True means the edits are saved,
// copied or dropped; false means the picture must stay. The loop repeats only after a failed save
// or copy with askAgainOnFailure set, then with the "Try again?" text.
bool CTessoMain::AskDestructiveSave(bool askAgainOnFailure) {
  IPictureView* view = GetPictureView();
  const CString name = NameOf(view->GetShownPicture());
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  bool failed = false;
  for (;;) {
    CDestructiveChangeDlg dialog(window);
    dialog.SetMessageText(
        failed ? Formatted(64586, "The optimizations to %s could not be saved. Try again?", name)
               : Formatted(64581,
                           "Should the optimizations to %s be saved?\n\nThe original photo is kept: \"Revert to "
                           "original\" brings it back.",
                           name));
    dialog.DoModal();
    bool saved = false;
    switch (dialog.GetAnswer()) {
      case CDestructiveChangeDlg::kYes: {
        CWaitCursor wait;
        saved = view->FinaliseShownPicture();
        break;
      }
      case CDestructiveChangeDlg::kNo: {
        CWaitCursor wait;
        view->DiscardShownEdits();
        return true;
      }
      case CDestructiveChangeDlg::kCreateCopy:
        saved = SaveCurrentPictureAs();
        break;
      default:
        // Any other answer cancels: the selection returns to the picture still on show. Selecting
        // may ask for that picture to be opened, and m_busy turns such a request away in
        // ConfirmDestructiveChange.
        m_busy = true;
        ReselectShownPicture();
        m_busy = false;
        return false;
    }
    if (saved) return true;
    if (!askAgainOnFailure) {
      InfoMessageBox(Formatted(64582, "Error while saving optimizations to %s.", name), 0, MB_OK | MB_ICONERROR, -1,
                     nullptr, nullptr);
      return false;
    }
    failed = true;
  }
}

void CTessoMain::SetPendingReveal(const char* path, int listId) {
  m_shownPicture = path ? path : "";
  m_shownList = listId;
}

// Tries the list the picture came from, then the explorer as it stands, and only then switches the
// explorer to the picture's folder.
void CTessoMain::ReselectShownPicture() {
  if (m_shownPicture.empty()) return;
  const auto select = [this](int listId) -> bool {
    auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(listId));
    if (!list) return false;
    CRV_RVTLCViewItem* item = list->SelectItemByPath(m_shownPicture.c_str(), true, false, nullptr, true);
    if (item) list->EnsureItemVisible(item);
    return item != nullptr;
  };
  if (select(m_shownList) || select(kExplorerList)) return;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  auto* explorer = window ? dynamic_cast<CExplorerListBox*>(window->ActivateList(kExplorerList, 0, false)) : nullptr;
  if (!explorer) return;
  const size_t slash = m_shownPicture.find_last_of('\\');
  if (slash == std::string::npos) return;
  // The folder keeps its final backslash: C:\Photos\a.jpg gives C:\Photos\. The listing has to
  // change before the last select, which searches the explorer again.
  explorer->ChangeDirectory(CTessoPath(m_shownPicture.substr(0, slash + 1).c_str()), CExplorerListBox::kFolderListing,
                            nullptr, nullptr);
  select(kExplorerList);
}
