// The playlist and album file: RIFF form "MAKE" with "PROJ", LIST "RVFI"
// (one "QZFI" record per entry, the own record "RVFM", the play settings
// "RVPL"), LIST "RVPE" (one LIST "PLES" per entry), LIST "RVVI" (the two
// effect blocks of every entry) and, as the storage flags ask, LIST "RVGV"
// and LIST "RVKS" (the embedded songs).
//
// The file is made whole in memory and renamed over the old one only when
// every part of it was made, so a failed save leaves the old album as it
// was. Reading never changes the file; every chunk is read only up to the
// record it fills, and the count of entries is bounded.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/CVideoEngine.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/IVideoArrangement.h"
#include "engine/setup/LayerChunks.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/manager/UnsupportedFileNotices.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/records/PlayerFileRecord.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "playback/service/IPlaybackController.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "platform/user/UserTypes.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "ui/info/CMultiReq.h"

namespace pfr = PlayerFileRecord;
using songslot::GetInt;
using songslot::SetInt;

namespace {

// Five 32-bit values, the whole of m_playSettings.
constexpr size_t kSettingsBytes = 20;
// Bits of the storage flags, the last of the five play settings. They are saved in the file
// themselves, so their values must not change. The first asks for "RVGV", the second for "RVKS".
constexpr int kGlobalSetups = 0x1;
constexpr int kEmbeddedSongs = 0x4;

// Chunk ids are four bytes without a closing zero, so string comparison would run on into what
// follows.
bool IsId(const layerchunks::Chunk& chunk, const char* id) { return std::memcmp(chunk.id, id, 4) == 0; }

// NextChunk stops at the end and at a chunk that runs past the data; only
// the second leaves room for a chunk header.
bool StoppedShort(size_t size, size_t position) { return position + 8 <= size; }

bool IsList(const layerchunks::Chunk& chunk, const char* type) {
  return IsId(chunk, "LIST") && chunk.size >= 4 && std::memcmp(chunk.data, type, 4) == 0;
}

// Puts the type in front of `body` itself, so the caller's vector is changed and must not be used
// as plain content afterwards. The size of the list counts these four bytes.
void AppendList(std::vector<uint8_t>& out, const char* type, std::vector<uint8_t>& body) {
  body.insert(body.begin(), type, type + 4);
  layerchunks::AppendChunk(out, "LIST", body.data(), body.size());
}

// The entry number of an embedded song lies in its "STNF" header.
bool SongEntryNumber(std::vector<uint8_t>& list, int* read, const int* write) {
  size_t position = 0;
  layerchunks::Chunk chunk;
  while (layerchunks::NextChunk(list.data(), list.size(), position, chunk)) {
    // A header too short to hold the number is passed over, and the search goes on behind it.
    if (!IsId(chunk, "STNF") || chunk.size < songslot::kHeaderEntryNumber + 4) continue;
    // The chunk points into `list`, which the caller handed over as changeable, so the number is
    // written in place.
    auto* header = const_cast<uint8_t*>(chunk.data);
    if (write) SetInt(header, songslot::kHeaderEntryNumber, *write);
    if (read) *read = GetInt(header, songslot::kHeaderEntryNumber);
    return true;
  }
  return false;
}

// One chunk of an effect block, its texts ended within their fields.
bool ReadBlockChunk(const layerchunks::Chunk& sub, CEffectSetupRecord& block, int split) {
  // A refused chunk ends the reading in both callers: the global setups are then dropped
  // altogether, while the entries' effect blocks keep what was read before it.
  if (!layerchunks::ReadLayerChunk(sub, block, split)) return false;
  if (IsId(sub, "QZFI")) songslot::TerminateRecordTexts(block.fileRecord);
  // These fields have fixed sizes and come straight from the file, where nothing guarantees a
  // closing zero.
  if (IsId(sub, "SPLT")) {
    songslot::TerminateText(block.header, songslot::kName, songslot::kNameBytes);
    songslot::TerminateText(block.header, songslot::kStoredFileName, songslot::kStoredFileNameBytes);
  }
  return true;
}

// LIST "RVGV": the playlist's global video setups go to the rendering
// engine, which shows them from its next frame on.
void ReadGlobalVideoSetups(const uint8_t* body, size_t size, size_t at) {
  // Block A is the song's first video layer, block B its second.
  constexpr int kFirstVideoLayer = CTessoSetup::kVideoSlot1;
  // All layers are made, but only two are filled from the file; the others go to the engine as
  // they were constructed.
  std::vector<CEffectSetupRecord> layers(IVideoArrangement::kLayers);
  int split = -1;
  layerchunks::Chunk sub;
  while (layerchunks::NextChunk(body, size, at, sub)) {
    // Each "SPLT" opens a block: the first makes `split` 0, the second 1, and a third ends the
    // loop. Chunks before the first belong to no block and are ignored.
    if (IsId(sub, "SPLT") && ++split > 1) break;
    if (split < 0) continue;
    if (!ReadBlockChunk(sub, layers[static_cast<size_t>(kFirstVideoLayer + split)], split)) return;
  }
  if (split < 0) return;
  // The engine gets the layers only after the loop has ended without a refused chunk, never half
  // of them. Without an engine they are discarded.
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->TakeGlobalVideoSetups(std::move(layers));
}

}  // namespace

// Gathers the body of the form part by part and wraps it as "RIFF" last, when its size is known.
// `out` is untouched until then, so a cancel, the one cause of FALSE, leaves no partial data in
// it.
BOOL CSetupPlaylist::BuildFileBytes(std::vector<uint8_t>& out, CUserInterfaceCallback* progress) {
  const int storage = GetStorageFlags();
  // The play flags must be set before the records are exported below, or the file would hold
  // setups and songs that its records do not announce. They stay set in the model afterwards.
  if (storage & kGlobalSetups) m_own.SetPlayFlags(m_own.GetPlayFlags() | kFlagOwnBlocks);
  if (storage & kEmbeddedSongs)
    for (auto& entry : m_entries) {
      CFileInfo* record = entry->GetFileInfo(TRUE);
      if (record->GetType() == kTypeSongSetup) record->SetPlayFlags(record->GetPlayFlags() | kFlagEmbeddedSong);
    }
  std::vector<uint8_t> form = {'M', 'A', 'K', 'E'};
  const uint8_t project[4] = {1, 0, 0, 0};
  layerchunks::AppendChunk(form, "PROJ", project, sizeof project);

  std::vector<uint8_t> records;
  // The 8 added to each record is its chunk header; the rest leaves room for the own record and
  // the settings.
  records.reserve(m_entries.size() * (pfr::Size + 8) + pfr::Size + 64);
  uint8_t record[pfr::Size];
  if (progress) progress->Begin(ResourceText(10159, "Please wait..."), 0, Count());
  for (int i = 0; i < Count(); ++i) {
    GetEntry(i)->GetFileInfo(TRUE)->ExportPlayerRecord(record);
    layerchunks::AppendChunk(records, "QZFI", record, sizeof record);
    if (progress) {
      progress->SetPos(i + 1);
      // A cancel leaves before anything has been written to disk.
      if (!progress->Continue()) return FALSE;
    }
  }
  m_own.ExportPlayerRecord(record);
  layerchunks::AppendChunk(records, "RVFM", record, sizeof record);
  uint8_t settings[kSettingsBytes];
  for (int i = 0; i < 5; ++i) SetInt(settings, static_cast<size_t>(i) * 4, m_playSettings[i]);
  layerchunks::AppendChunk(records, "RVPL", settings, sizeof settings);
  AppendList(form, "RVFI", records);

  std::vector<uint8_t> parameters;
  // The entries write in list order, because the reader pairs the first "PLES" with the first
  // "QZFI" record, the second with the second, and so on.
  for (auto& entry : m_entries) entry->WriteChunk(parameters);
  AppendList(form, "RVPE", parameters);

  std::vector<uint8_t> blocks;
  for (auto& entry : m_entries)
    for (int which = 0; which < 2; ++which) {
      if (const CEffectSetupRecord* block = entry->PeekEffectBlock(which)) {
        CEffectSetupRecord copy(*block);
        layerchunks::WriteLayerChunks(copy, which, blocks);
      } else {
        // An entry without a block still writes an empty one. The reader counts "SPLT" chunks, two
        // to an entry, so the sixth (number 5) is block 1 of entry 2; leaving one out would shift
        // all that follow.
        CEffectSetupRecord zero;
        layerchunks::WriteLayerChunks(zero, which, blocks);
      }
    }
  AppendList(form, "RVVI", blocks);

  // The two video layers the rendering engine shows; without an engine
  // (a playlist saved outside the program) the list stays empty.
  if (storage & kGlobalSetups) {
    std::vector<uint8_t> global;
    if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
      std::vector<CEffectSetupRecord> layers = engine->GetShownVideoLayers();
      for (size_t which = 0; which < layers.size(); ++which)
        layerchunks::WriteLayerChunks(layers[which], static_cast<int32_t>(which), global);
    }
    AppendList(form, "RVGV", global);
  }
  if (storage & kEmbeddedSongs) {
    std::vector<uint8_t> songs;
    for (int i = 0; i < Count(); ++i) {
      CPlaylistEntry* entry = GetEntry(i);
      std::vector<uint8_t> list;
      // Song data the entry already carries goes first; a song setup without it is loaded from its
      // file. A song that cannot be loaded is left out, and the save goes on without it.
      if (const std::vector<uint8_t>* data = entry->GetSongData()) {
        list = *data;
      } else if (entry->GetFileInfo(TRUE)->GetType() == kTypeSongSetup) {
        CTessoSetup setup;
        if (!setup.LoadSong(entry->GetFileInfo(TRUE)->GetPath(), 0, CTessoSetup::kSlots - 1) ||
            !setup.WriteSongList(list))
          continue;
      } else {
        continue;
      }
      // Only some entries have a song, so the place in "RVKS" does not tell the entry. The number
      // is written anew at each save because the entry may have moved since the song was read.
      SongEntryNumber(list, nullptr, &i);
      AppendList(songs, "STUP", list);
    }
    AppendList(form, "RVKS", songs);
  }
  out.clear();
  layerchunks::AppendChunk(out, "RIFF", form.data(), form.size());
  return TRUE;
}

BOOL CSetupPlaylist::WritePlaylistFile(const char* path, CUserInterfaceCallback* progress) {
  if (!path || !*path) return FALSE;
  std::vector<uint8_t> data;
  // The bytes are complete before the disk is touched. `contents` below only views them, so `data`
  // has to live until the file is replaced.
  if (!BuildFileBytes(data, progress)) return FALSE;
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path, linuxPath)) return FALSE;
  const std::string_view contents(reinterpret_cast<const char*>(data.data()), data.size());
  // Only this failure is reported to the user; a cancel or a path that cannot be resolved returns
  // FALSE without a message.
  if (!platform::ReplaceFileContents(linuxPath, contents)) {
    const CString text = ResourceText(12090, "Error while saving file");
    AskQuestion(CString(text + "\n" + path), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

BOOL CSetupPlaylist::SaveAlbum(const char* path, BOOL notify, CUserInterfaceCallback* progress) {
  std::string target = path && *path ? path : m_own.GetPath();
  const size_t dot = target.find_last_of('.');
  const size_t slash = target.find_last_of('\\');
  // A dot counts as an extension only behind the last backslash: "D:\a.plr" becomes "D:\a.alb",
  // while "D:\Mix.v2\list" keeps its folder and becomes "D:\Mix.v2\list.alb". The erased part lies
  // behind `slash`, which therefore stays valid for the stem below.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) target.erase(dot);
  target += ".alb";
  // Comes before the check and the writing, since it may insert songs: these are then tested like
  // the other entries and stand in the saved file.
  SaveChangedDeckSetups(target);
  if (!CheckSetupEntries(12221)) return FALSE;
  const std::string stem = target.substr(slash == std::string::npos ? 0 : slash + 1);
  // Path and title are set before the writing because the own record goes into the file as "RVFM".
  m_own.SetPath(target.c_str());
  m_own.SetTitle(stem.substr(0, stem.size() - 4).c_str());
  const BOOL written = WritePlaylistFile(target.c_str(), progress);
  if (written) {
    m_modified = FALSE;
    m_loaded = TRUE;
    if (notify) {
      // The lists that show the album's file bring its record up to date.
      PostFileChangeNotification(target.c_str(), target.c_str(), 0);
      NotifyChanged();
    }
  }
  return written;
}

void CSetupPlaylist::SaveChangedDeckSetups(const std::string& album) {
  // Only the album the user works on asks; the burn and export copies
  // save without questions.
  IPlaybackController* main = Main();
  if (!main || m_copy || main->GetSetupPlaylist(kCurrentList) != static_cast<ISetupPlaylist*>(this)) return;
  // Relies on an extension of four characters, which SaveAlbum has just appended. "D:\Mix.alb"
  // gives "D:\Mix_A.mks" for table 0 and "D:\Mix_B.mks" for table 1.
  const std::string base = album.substr(0, album.size() - 4);
  for (int table = 0; table < 2; ++table) {
    CTessoSetup* setup = main->GetSetup(table);
    // Only a song the user made on the table has no file of its own yet.
    if (!setup || !setup->IsModified() || setup->GetSongName().find("Empty Song") == std::string::npos) continue;
    const char letter = static_cast<char>('A' + table);
    const std::string path = base + "_" + letter + ".mks";
    char question[1024];
    std::snprintf(question, sizeof question,
                  ResourceText(17016, "The setup on table %c has changed.\nDo you want to save it as file %s?")
                      .str()
                      .c_str(),
                  letter, path.c_str());
    if (AskQuestion(question, MB_YESNO | MB_ICONQUESTION) != IDYES) continue;
    if (!setup->SaveSong(path.c_str())) continue;
    // A yes inserts the song at the number of its table, A at 0 and B at 1. After a no the saved
    // file remains, just outside the list.
    if (AskQuestion(ResourceText(17017, "Do you want to include the saved setup in the playlist?"),
                    MB_YESNO | MB_ICONQUESTION) == IDYES)
      InsertPath(path.c_str(), table, kCheckFile, nullptr);
  }
}

// Loads each song setup of the list and refuses the whole operation at the first slot in use whose
// source is locked. `refusalId` picks the wording: 12221 for saving, anything else for converting.
BOOL CSetupPlaylist::CheckSetupEntries(UINT refusalId) {
  for (auto& entry : m_entries) {
    CFileInfo* record = entry->GetFileInfo(TRUE);
    if (record->GetType() != kTypeSongSetup) continue;
    CTessoSetup setup;
    // A song that cannot be loaded has nothing to examine and does not block the operation.
    if (!setup.LoadSong(record->GetPath(), 0, CTessoSetup::kSlots - 1)) continue;
    for (int slot = 0; slot < CTessoSetup::kSlots; ++slot) {
      CEffectSetupRecord* video = setup.GetVideoSetup(slot);
      // The type is looked at only in slots marked as used.
      if (!video || !GetInt(video->header, songslot::kUsed)) continue;
      if (GetInt(video->header, songslot::kType) == CTessoSetup::kSourceTypeLocked) {
        AskQuestion(ResourceText(refusalId, refusalId == 12221
                                                ? "Saving all current setups into one playlist is not permitted."
                                                : "Converting all current setups to audio files is not permitted."),
                    MB_OK | MB_ICONERROR);
        return FALSE;
      }
    }
  }
  return TRUE;
}

BOOL CSetupPlaylist::LoadPlaylistFile(CFileInfo* file, int flags, CMultiReq* request,
                                      CUserInterfaceCallback* progress) {
  const UnsupportedFileNotices::Batch notices;
  (void)request;
  if (!file) return FALSE;
  std::string data;
  const bool opened = CRVIniFileIO::ReadFile(file->GetPath(), data, kMaxFileBytes) == ERROR_SUCCESS;
  if (!opened) {
    if (!(flags & kSilent)) AskQuestion(ResourceText(12089, "Error while loading file"), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  if (progress && (flags & kShowProgress)) progress->Begin(ResourceText(10159, "Please wait..."), 0, 100);
  // The list is emptied only after the file has been read, so a file that cannot be opened leaves
  // the old entries in place. Bytes that turn out to be no valid album leave the list empty.
  Clear();
  SetOwnFile(CFileInfo(*file), FALSE);
  const std::vector<uint8_t> bytes(data.begin(), data.end());
  data.clear();
  const BOOL result = ReadFileBytes(bytes, flags, (flags & kShowProgress) ? progress : nullptr);
  if (result) {
    // The "RVFM" record may have brought the path under which the album was saved; the place it
    // was opened from wins, as for an album moved to another folder.
    m_own.SetPath(file->GetPath());
    m_own.SetDisplayName(file->GetDisplayName());
    if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(&m_own);
    SetPosition(0, 0);
    SetPosition(1, 1);
    m_loaded = TRUE;
    // The controller takes over the crossfade only on a full read, so reading a list without
    // kReadAll does not alter playback.
    if (IPlaybackController* main = playback::GetController(); main && (flags & kReadAll)) main->SetCrossfadeLength(GetCrossfadeTime());
  } else {
    Clear();
  }
  // Reset last, so that filling the list and setting the positions does not count as a change by
  // the user.
  m_modified = FALSE;
  if (progress && (flags & kShowProgress)) progress->Close();
  // Sent after a failure too, because the list has been emptied by then.
  NotifyChanged();
  return result;
}

BOOL CSetupPlaylist::ReadFileBytes(const std::vector<uint8_t>& data, int flags, CUserInterfaceCallback* progress) {
  const bool makeForm =
      data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "MAKE", 4) == 0;
  // The form's stated size counts its kind ("MAKE"): a smaller one is no
  // form, and would leave a size below zero for the chunks.
  const size_t stated = makeForm ? static_cast<size_t>(static_cast<uint32_t>(GetInt(data.data(), 4))) : 0;
  if (!makeForm || stated < 4) {
    if (!(flags & kSilent))
      AskQuestion(ResourceText(12089, "Error while loading file: no chunk of the expected kind was found."),
                  MB_OK | MB_ICONERROR);
    return FALSE;
  }
  // A file of 1000 bytes that claims 5000 gives min(5000, 992) - 4 = 988 bytes of chunks; one that
  // claims 500 gives 496, and the bytes behind the form are ignored.
  const size_t formSize = std::min(stated, data.size() - 8) - 4;
  const uint8_t* form = data.data() + 12;
  // Entries have to go in as the file lists them, not by name.
  const int insertFlags = flags & ~kSorted;
  BOOL result = TRUE;
  size_t position = 0;
  layerchunks::Chunk chunk;
  int fileNumber = 0;
  while (result && layerchunks::NextChunk(form, formSize, position, chunk)) {
    // The size test also protects the subtraction of 4 below from wrapping round. Chunks other
    // than lists, such as "PROJ", are passed over.
    if (chunk.size < 4 || !IsId(chunk, "LIST")) continue;
    const uint8_t* body = chunk.data + 4;
    const size_t size = chunk.size - 4;
    size_t at = 0;
    layerchunks::Chunk sub;
    if (IsList(chunk, "RVFI")) {
      if (progress) progress->Begin(ResourceText(10159, "Please wait..."), 0, static_cast<int>(std::min<size_t>(size, 0x7FFFFFFF)));
      while (result && layerchunks::NextChunk(body, size, at, sub)) {
        if (IsId(sub, "QZFI")) {
          uint8_t record[pfr::Size] = {};
          // The record starts as zeros with a tempo of 120, and the file's bytes are laid over it.
          // A shorter record that ends before the tempo thus keeps 120, and a longer one is cut at
          // the record's size.
          songslot::SetDouble(record, pfr::Tempo, 120.0);
          std::memcpy(record, sub.data, std::min<size_t>(sub.size, pfr::Size));
          songslot::TerminateRecordTexts(record);
          songslot::TerminateText(record, pfr::TagBlock, 136);
          // Counted for each record, including those that are then skipped, because the "PLES"
          // lists are matched by this number and not by the place in the list.
          const int number = fileNumber++;
          if (progress) progress->SetText(songslot::GetText(record, pfr::FullPath, pfr::PathSize).c_str());
          if (record[pfr::PhysicalPath] == 0)
            std::memcpy(record + pfr::PhysicalPath, record + pfr::FullPath, pfr::PathSize);
          if (record[pfr::ListTitle] == 0) {
            const std::string title = songslot::GetText(record, pfr::TagBlock, 31);
            songslot::SetText(record, pfr::ListTitle, pfr::PathSize, title);
          }
          // Without a length in samples it is worked out at 44.1 a millisecond: 1000 ms give
          // 44100. An end position of zero or beyond that length is then set to it. The unsigned
          // step keeps a very large millisecond value from turning negative.
          if (songslot::GetInt64(record, pfr::LengthSamples) == 0) {
            const auto length = static_cast<int64_t>(static_cast<double>(static_cast<uint32_t>(GetInt(record, pfr::LengthMs))) * 44.1);
            songslot::SetInt64(record, pfr::LengthSamples, length);
            const int64_t out = songslot::GetInt64(record, pfr::EndPosition);
            if (out == 0 || out > length) songslot::SetInt64(record, pfr::EndPosition, length);
          }
          // Goes on rather than stopping, so the settings and the own record behind the entries
          // are still read.
          if (Count() >= kMaxEntries) continue;
          CPlaylistEntry entry(record, 0);
          entry.MarkForRefresh();
          entry.m_fileNumber = number;
          // Only an abort ends the load; an entry that was merely skipped does not.
          if (InsertEntryAt(entry, Count(), insertFlags | kKeepUnmodified, nullptr) == kAbort) result = FALSE;
        } else if (IsId(sub, "RVPL")) {
          uint8_t settings[kSettingsBytes] = {};
          // A shorter chunk leaves the remaining settings at zero.
          std::memcpy(settings, sub.data, std::min(sub.size, kSettingsBytes));
          for (int i = 0; i < 5; ++i) m_playSettings[i] = GetInt(settings, static_cast<size_t>(i) * 4);
        } else if (IsId(sub, "RVFM")) {
          uint8_t record[pfr::Size] = {};
          std::memcpy(record, sub.data, std::min<size_t>(sub.size, pfr::Size));
          songslot::TerminateRecordTexts(record);
          songslot::TerminateText(record, pfr::TagBlock, 136);
          // The own record is about to be replaced as a whole, so the path is kept to fill in for
          // a record that has none.
          const std::string path = m_own.GetPath();
          m_own.AssignPlayerRecord(record);
          if (m_own.GetPath()[0] == 0) m_own.SetPath(path.c_str());
          if (m_own.GetType() != kTypePlaylist) m_own.SetType(kTypePlaylist);
          if (m_own.m_length == 0) {
            const auto samples = static_cast<INT64>(static_cast<double>(static_cast<uint32_t>(GetInt(record, pfr::LengthMs))) * 44.1);
            // 44100 samples become 10000000, one second in units of 100 nanoseconds.
            m_own.SetLen(samples * 100000 / 441);
          }
        }
        if (progress) {
          progress->SetPos(static_cast<int>(std::min<size_t>(at, 0x7FFFFFFF)));
          if (!progress->Continue()) result = FALSE;
        }
      }
      if (StoppedShort(size, at)) result = FALSE;
    } else if (IsList(chunk, "RVPE")) {
      int index = 0;
      while (layerchunks::NextChunk(body, size, at, sub)) {
        if (!IsList(sub, "PLES")) continue;
        const int number = index++;
        int found = -1;
        // Skipped records, and the rule that sound stands before pictures, can move an entry away
        // from its number. If the file lists a picture (0) and then a song (1), the song stands at
        // 0 and the picture at 1. The search starts at the expected place, goes down and then up.
        // In an empty list it starts at -1 and neither loop runs.
        for (int i = std::min(number, Count() - 1); i >= 0 && found < 0; --i)
          if (GetEntry(i)->m_fileNumber == number) found = i;
        for (int i = number; i < Count() && found < 0; ++i)
          if (GetEntry(i)->m_fileNumber == number) found = i;
        if (found >= 0) GetEntry(found)->ReadChunk(sub.data + 4, sub.size - 4);
      }
    } else if (IsList(chunk, "RVVI") && (flags & kReadAll)) {
      int split = -1;
      while (layerchunks::NextChunk(body, size, at, sub)) {
        if (IsId(sub, "SPLT")) ++split;
        if (split < 0) continue;
        CPlaylistEntry* entry = GetEntry(split / 2);
        if (!entry) continue;
        if (!ReadBlockChunk(sub, entry->EffectBlock(split % 2), split % 2)) break;
      }
    } else if (IsList(chunk, "RVGV") && (flags & kReadAll)) {
      ReadGlobalVideoSetups(body, size, at);
    } else if (IsList(chunk, "RVKS") && (flags & kReadAll)) {
      while (layerchunks::NextChunk(body, size, at, sub)) {
        if (!IsList(sub, "STUP")) continue;
        std::vector<uint8_t> list(sub.data + 4, sub.data + sub.size);
        int number = -1;
        if (SongEntryNumber(list, &number, nullptr) && GetEntry(number)) GetEntry(number)->SetSongData(std::move(list));
      }
    }
  }
  // A record list cut short is a damaged file, not a short album.
  if (result && StoppedShort(formSize, position)) result = FALSE;
  return result;
}

// Reads the file into a list of its own first, so a failed load or an empty album leaves this list
// unchanged.
BOOL CSetupPlaylist::MergePlaylistFile(CFileInfo* file, int position, int flags, CMultiReq* request,
                                       CUserInterfaceCallback* progress) {
  // A negative position means the end of the list.
  if (position < 0) position = Count();
  CSetupPlaylist loaded(m_listNumber);
  const int insertion = flags & (kCheckFile | kBulk | kCheckDuplicates | kSorted | kSilent);
  if (!loaded.LoadPlaylistFile(file, insertion ? kReadAll | kCheckFile : kReadAll, request, progress) ||
      loaded.Count() == 0)
    return FALSE;
  for (int i = 0; i < loaded.Count(); ++i) {
    CPlaylistEntry* source = loaded.GetEntry(i);
    CFileInfo* record = source->GetFileInfo(TRUE);
    // A path already listed is left out. The search covers what this loop has inserted, so a path
    // that stands twice in the file comes in once.
    if (FindEntryByPath(record->GetPath()) >= 0) continue;
    const int before = Count();
    if (InsertEntryAt(*source, position, insertion ? kCheckFile : 0, request) == kAbort) break;
    if (Count() == before) continue;
    // The insertion may have put the entry somewhere other than asked, so its place is looked up
    // again and the next entry goes right behind it. The path is unique here, as the test above
    // passed over those already listed.
    const int at = FindEntryByPath(record->GetPath());
    if (CPlaylistEntry* inserted = GetEntry(at)) {
      // The inserted entry keeps song data only if the source had some, and effect blocks only if
      // its record carries the flag for them.
      if (!source->GetSongData()) inserted->ClearSongData();
      if (!(record->GetPlayFlags() & kFlagOwnBlocks)) inserted->ClearEffectBlocks();
      position = at + 1;
    }
  }
  return TRUE;
}
