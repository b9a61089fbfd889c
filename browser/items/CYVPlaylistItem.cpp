/*
 * Builds the row on a clone of the given record and composes its text from the tags or from the
 * display name alone. The setting for tag texts chooses between the two, but web radio entries and
 * records with certain state bits get tag texts regardless.
 */
#include "browser/items/CYVPlaylistItem.h"

#include <string>

#include "browser/items/IBrowserMainWindow.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegBoolListenable.h"

namespace {

constexpr DWORD kYVPlaylistItemWebRadioType = 2;
constexpr int kNotInCurrentPlaylist = 2;

CString PathWithoutFolders(const char* path) {
  std::string text = path ? path : "";
  const size_t slash = text.rfind('\\');
  return CString(slash == std::string::npos ? text.c_str() : text.c_str() + slash + 1);
}

}  // namespace

CYVPlaylistItem::CYVPlaylistItem(CFileInfo* record) : CYVFileItem(record ? record->Clone() : nullptr) {
  // A virtual call made while the base class is constructed cannot reach this class's SetFileInfo,
  // so the text is set again here from the clone.
  if (record) SetFileInfo(Record());
  CFileInCurrentPlaylistInfo::SetState(kNotInCurrentPlaylist);
  SetUserData(0);
}

void CYVPlaylistItem::SetFileInfo(CFileInfo* record) {
  if (!record) return;
  const bool tagTexts = ShowID3TagExplorer().GetValue() || record->GetType() == kYVPlaylistItemWebRadioType ||
                        (record->m_stateA & CFileInfo::A14_InContainer) || (record->m_stateB & 0x20);
  if (!tagTexts) {
    SetText(record->GetDisplayName());
    return;
  }
  CString rowText;
  if (record->GetTagFlags() & CContentInfo::HasTitle) {
    rowText = record->GetTitle();
  } else if (*record->GetDisplayName()) {
    rowText = record->GetDisplayName();
  } else {
    // Last resort without title and display name: "C:\Music\a.mp3" gives "a.mp3", extension
    // included.
    rowText = PathWithoutFolders(record->GetPath());
  }
  if (record->GetTagFlags() & CContentInfo::HasArtist) {
    rowText += " - ";
    rowText += record->GetArtist();
  }
  SetText(rowText);
}

SIZE CYVPlaylistItem::GetItemSize() {
  const UINT media = GetMediaKind();
  if (media == MediaClassPicture || media == MediaClassVideo) return SIZE{kVisualSide, kVisualSide};
  return GetMainSmallIconSize();
}
