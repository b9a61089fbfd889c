// The autostart jukebox of a data disc: the player folder, the files that
// start it and the play list it starts with.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "burn/project/CBurnProject.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Modules.h"
#include "platform/registry/Profile.h"
#include "ui/info/CMultiReq.h"

namespace {

constexpr const char* kPlayerFolder = "rvcdr\\CDR_Velinor";
constexpr int kIdentitySize = 60;

CString ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileName(nullptr, path, sizeof path);
  CString folder = path;
  // Keeps the trailing backslash; a path without one gives an empty folder.
  return folder.Left(folder.ReverseFind('\\') + 1);
}

// The 15-bit generator the identity's scaling was made for.
int Random15() { return std::rand() & 0x7FFF; }

// Title (32 bytes, zero-padded), a random number, 16 random bytes and
// "TESSO" with three zero bytes.
void MakeDiscIdentity(BYTE* record, const CString& title, DWORD& serial) {
  // The zeros pad a short title and supply the three bytes after "TESSO"; a title of 32 bytes or
  // more is cut and has no terminator.
  std::memset(record, 0, kIdentitySize);
  std::memcpy(record, title.GetString(), std::min<size_t>(32, static_cast<size_t>(title.GetLength())));
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Stretches 0..32767 over the whole 32-bit range: 1 gives 131076, 32767 gives 4294967295. The
  // caller stamps the same serial on the list's entries.
  serial = static_cast<DWORD>(static_cast<double>(Random15()) * 4294967295.0 / 32767.0);
  std::memcpy(record + 32, &serial, 4);
  // Scales to 0..255, rounding down: 16384 gives 127.
  for (int i = 0; i < 16; ++i) record[36 + i] = static_cast<BYTE>(Random15() * 255 / 32767);
  std::memcpy(record + 52, "TESSO", 5);
}

// The player's folder below the program's.
CString PlayerFolderIn(const CString& programFolder) {
  CString playerFolder = programFolder;
  if (!playerFolder.IsEmpty() && playerFolder.Right(1) != "\\") playerFolder += "\\";
  return playerFolder + kPlayerFolder;
}

}  // namespace

BOOL CBurnProject::IsJukeboxInstalled(const char* programFolder) {
  const CString folder = programFolder && *programFolder ? CString(programFolder) : ProgramFolder();
  return GetFileAttributes(PlayerFolderIn(folder) + "\\Velinor.exe") != INVALID_FILE_ATTRIBUTES;
}

// Adds the player tree, the start files, the disc identity and the play list, in that order. TRUE
// means the play list, the last step, was added; after a failure, whatever was added earlier stays
// in the project.
BOOL CBurnProject::InsertJukebox() {
  const CString playerFolder = PlayerFolderIn(m_programFolder.IsEmpty() ? ProgramFolder() : m_programFolder);
  WIN32_FIND_DATA found;
  HANDLE find = FindFirstFile(playerFolder + "\\Velinor.exe", &found);
  if (find == INVALID_HANDLE_VALUE) {
    m_lastError = "The autostart player \"Velinor.exe\" is not installed in \"" + playerFolder + "\".";
    return FALSE;
  }
  FindClose(find);
  const CString program = found.cFileName;

  bool listWritten = false;
  // The lambda lets each failed step return early and still reach the common error message below.
  [&] {
    if (!CreateDirOnDiscVolume("rvcdr", nullptr) || !CreateDirOnDiscVolume("CDR_Velinor", "rvcdr")) return;
    if (!AddFolderTree(playerFolder, kPlayerFolder)) return;

    const CString autorun = m_temporaryFolder + "\\autorun.inf";
    const std::string autorunText = std::string("[autorun]\r\nopen=") + kPlayerFolder + "\\" + program.GetString() +
                                    " \\StartUp.plr\r\nicon=" + kPlayerFolder + "\\" + program.GetString() + "\r\n";
    if (CRVIniFileIO::WriteFileAtomically(autorun, autorunText, nullptr) != ERROR_SUCCESS) return;
    AddTemporaryFile(autorun);
    if (!AddFileToDiscVolume(autorun, nullptr, nullptr)) return;

    const CString batch = m_temporaryFolder + "\\StartUpVN.bat";
    const std::string batchText = std::string(kPlayerFolder) + "\\" + program.GetString() + " StartUp.plr\r\n";
    // The batch file is optional: failing to write or add it does not stop the jukebox.
    if (CRVIniFileIO::WriteFileAtomically(batch, batchText, nullptr) == ERROR_SUCCESS) {
      AddFileToDiscVolume(batch, nullptr, nullptr);
      AddTemporaryFile(batch);
    }

    // Without records there is no list to start with, so the call ends as a failure although the
    // player is already on the volume.
    if (m_records.empty()) return;
    CSetupPlaylist playlist(CSetupPlaylist::kCurrentList);
    {
      CMultiReq messages;
      for (const auto& entry : m_records) {
        if (entry->record.GetType() == FileTypeEditSideFile) continue;
        // The list receives a clone, not the project's own record. The reference taken here keeps
        // the clone alive during the insertion and is given back afterwards.
        CFileInfo* record = entry->record.Clone();
        record->AddRef();
        // Inserting at the current count appends, which keeps the order of m_records.
        playlist.InsertMediaFile(record, playlist.Count(), CSetupPlaylist::kInsertAfter | CSetupPlaylist::kCheckFile,
                                 &messages);
        record->Release();
      }
    }

    BYTE identity[kIdentitySize];
    DWORD serial = 0;
    MakeDiscIdentity(identity, m_jukeboxTitle, serial);
    const CString media = m_temporaryFolder + "\\MEDIA.INF";
    if (!WritePrivateProfileStruct("VOLUME", "THISCD", identity, kIdentitySize, media)) return;
    AddTemporaryFile(media);
    if (!AddFileToDiscVolume(media, nullptr, nullptr)) return;

    // Every entry names its file where it lies on the disc.
    const CString driveRoot = m_recorderDrive + "\\";
    // Counts list entries, not records, so this loop must skip the same file type as the loop that
    // filled the list.
    int index = 0;
    for (const auto& entry : m_records) {
      if (entry->record.GetType() == FileTypeEditSideFile) continue;
      if (index >= playlist.Count()) break;
      CFileInfo* record = playlist.GetEntry(index++)->GetFileInfo(TRUE);
      if (!record) continue;
      const CString folder = KnownDiscFolder(entry->discFolder);
      const CString name = entry->discName.IsEmpty() ? CString(entry->record.GetDisplayName()) : entry->discName;
      // With drive "E:", folder "Music" and name "a.mp3" this gives "E:\Music\a.mp3"; an empty
      // folder puts the file in the root.
      record->SetPath(driveRoot + (folder.IsEmpty() ? CString() : folder + "\\") + name);
      // Label and serial repeat what MEDIA.INF holds, where the title is also cut at 32; change
      // both places together.
      record->m_volumeLabel = m_jukeboxTitle.Left(32);
      record->m_volumeSerial = serial;
      // Clears only the bit of value 8: flags 13 become 5.
      record->SetPlayFlags(record->GetPlayFlags() & ~DWORD{8});
    }
    const CString list = m_temporaryFolder + "\\StartUp.plr";
    // Written only now, because the entries must already carry their disc paths, label and serial.
    if (!playlist.WritePlaylistFile(list)) return;
    AddTemporaryFile(list);
    listWritten = AddFileToDiscVolume(list, nullptr, nullptr) != 0;
  }();
  // A message set by an earlier step is kept, as it may be more specific than this one.
  if (!listWritten && m_lastError.IsEmpty()) m_lastError = "The autostart jukebox could not be added to the disc.";
  return listWritten ? TRUE : FALSE;
}
