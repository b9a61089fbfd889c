/*
 * Keeps named folders in memory and copies them to and from numbered keys in the user settings.
 * Add, SetEntry and Remove change only memory, so their effect lasts only once Save has run.
 * SetPathOf instead changes the storage and reloads the list from it. The defaults also go to the
 * storage first and are then read back like other entries.
 */
#include "browser/stores/CFavoritenList.h"

#include <cstring>

#include "browser/stores/NumberedKeys.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPathText.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/names/CFilenameDlg.h"

namespace {

constexpr char kSection[] = "Favorites";
constexpr char kFirstStart[] = "FirstStart";
constexpr char kDefaultsWritten[] = "FavoritenDefault";
constexpr UINT kNewFavoritePrompt = 62223;
constexpr UINT kNewFavoriteCaption = 62224;

CString LastComponent(CString path) {
  RvOSAL::RemoveTrailingBackslash(path);
  const int slash = path.ReverseFind('\\');
  return slash >= 0 ? path.Mid(slash + 1) : path;
}

}  // namespace

CFavoritenList& GetFavoritenList() {
  static CFavoritenList list;
  return list;
}

CFavoritenList::~CFavoritenList() = default;

void CFavoritenList::Add(const char* path, const char* name) {
  auto entry = std::make_unique<Entry>();
  lstrcpyn(entry->path, path ? path : "", kMaxPath);
  lstrcpyn(entry->name, name ? name : "", kMaxName);
  m_entries.push_back(std::move(entry));
}

void CFavoritenList::AddWithPrompt(const char* path, CWnd* parent) {
  CString folder(path ? path : "");
  RvOSAL::RemoveTrailingBackslash(folder);
  CString proposal = LastComponent(folder);
  const int dot = proposal.ReverseFind('.');
  // Only the proposed name loses what follows its last dot: Trip.2004 is proposed as Trip, while a
  // name such as .cache, whose only dot comes first, is kept. The stored path stays whole.
  if (dot > 0) proposal = proposal.Left(dot);

  CFilenameDlg dialog(proposal, parent, false);
  dialog.SetPrompt(ProgramText(kNewFavoritePrompt, "Please enter a name for your new favorite."));
  CString caption;
  IDialogApplication* application = GetDialogApplication();
  caption.Format(ProgramText(kNewFavoriteCaption, "%s - New favorite:"),
                 application ? application->GetProductName().GetString() : "");
  dialog.SetCaption(caption);
  if (dialog.DoModal() != IDOK) return;
  Add(folder, dialog.GetFileNameString());
}

void CFavoritenList::SetEntry(int index, const char* path, const char* name) {
  if (index < 0 || index >= GetCount()) return;
  Entry& entry = *m_entries[static_cast<size_t>(index)];
  if (path) lstrcpyn(entry.path, path, kMaxPath);
  if (name) lstrcpyn(entry.name, name, kMaxName);
}

BOOL CFavoritenList::Copy(const char* text, char* buffer, int length) {
  if (!buffer || length <= 0) return FALSE;
  // Cleared first, so the caller gets an empty string for an index outside the list, which arrives
  // here as null text.
  memset(buffer, 0, static_cast<size_t>(length));
  if (!text) return FALSE;
  lstrcpyn(buffer, text, length);
  return TRUE;
}

BOOL CFavoritenList::GetName(int index, char* buffer, int length) const {
  const bool valid = index >= 0 && index < GetCount();
  return Copy(valid ? m_entries[static_cast<size_t>(index)]->name : nullptr, buffer, length);
}

BOOL CFavoritenList::GetPath(int index, char* buffer, int length) const {
  const bool valid = index >= 0 && index < GetCount();
  return Copy(valid ? m_entries[static_cast<size_t>(index)]->path : nullptr, buffer, length);
}

void CFavoritenList::Remove(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_entries.erase(m_entries.begin() + index);
}

void CFavoritenList::RemoveAll() { m_entries.clear(); }

void CFavoritenList::Load() {
  CRVIniFile settings;
  if (OpenUserSettings(settings)) {
    Load(settings);
    // Loading may have written the defaults, so there can be something to flush.
    settings.Flush();
  } else {
    RemoveAll();
  }
}

void CFavoritenList::Save() {
  CRVIniFile settings;
  if (!OpenUserSettings(settings)) return;
  Save(settings);
  settings.Flush();
}

void CFavoritenList::Load(CRVIniFile& settings) {
  RemoveAll();
  // Save sets this flag, so a user who removed every favourite and saved does not get the defaults
  // back.
  if (settings.GetUInt(kFirstStart, kDefaultsWritten, 0) == 0) WriteDefaults(settings);
  for (int i = 0;; ++i) {
    const CString nameKey = NumberedKey("Name", i), pathKey = NumberedKey("Path", i);
    // Reading ends at the first number that lacks either key, so entries behind a gap would be
    // lost.
    if (!settings.HasKey(kSection, nameKey) || !settings.HasKey(kSection, pathKey)) break;
    char name[kMaxName] = {};
    char path[kMaxPath] = {};
    settings.GetStringToBuffer(kSection, nameKey, "", name, sizeof name);
    settings.GetStringToBuffer(kSection, pathKey, "", path, sizeof path);
    Add(path, name);
  }
}

void CFavoritenList::Save(CRVIniFile& settings) {
  // Without this, a list that shrank from five entries to three would leave numbers 3 and 4 to be
  // read again.
  ClearStorage(settings);
  for (int i = 0; i < GetCount(); ++i) {
    settings.WriteString(kSection, NumberedKey("Name", i), m_entries[static_cast<size_t>(i)]->name);
    settings.WriteString(kSection, NumberedKey("Path", i), m_entries[static_cast<size_t>(i)]->path);
  }
  settings.WriteUInt(kFirstStart, kDefaultsWritten, 1);
}

// The flag for the defaults lives in another section and is left as it is.
void CFavoritenList::ClearStorage(CRVIniFile& settings) { DeleteNumberedKeys(settings, kSection, {"Name", "Path"}); }

void CFavoritenList::SetPathOf(const char* name, const char* path) {
  CRVIniFile settings;
  if (!OpenUserSettings(settings)) return;
  // Saving first makes the stored numbers match the list indexes, and sets the flag that keeps
  // Load from writing the defaults over them. The first entry with exactly this name, case
  // included, gets the new path; without a match the list is stored and read back as it was.
  Save(settings);
  for (int i = 0; i < GetCount(); ++i) {
    if (strcmp(m_entries[static_cast<size_t>(i)]->name, name ? name : "") != 0) continue;
    settings.WriteString(kSection, NumberedKey("Path", i), path ? path : "");
    break;
  }
  Load(settings);
  settings.Flush();
}

void CFavoritenList::WriteDefaults(CRVIniFile& settings) {
  ClearStorage(settings);
  // Advances only when an entry is written, and runs on through both loops, so a missing folder
  // leaves no gap: without a music folder the pictures are number 0 and the videos number 1.
  int next = 0;
  auto write = [&](const CString& name, const CString& path) {
    settings.WriteString(kSection, NumberedKey("Name", next), name);
    settings.WriteString(kSection, NumberedKey("Path", next), path);
    ++next;
  };
  for (int folder : {CSIDL_MYPICTURES, CSIDL_MYMUSIC, CSIDL_MYVIDEO, CSIDL_PERSONAL}) {
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPath(nullptr, path, folder, FALSE) || !path[0]) continue;
    CString name = LastComponent(path);
    if (name.GetLength() > kMaxName - 1) name = name.Left(kMaxName - 1);
    write(name, path);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    CString root;
    root.Format("%c:\\", letter);
    if (GetDriveType(root) != DRIVE_CDROM) continue;
    CString name;
    name.Format("CD-ROM (%c)", letter);
    write(name, root);
  }
}
