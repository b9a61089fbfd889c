/*
 * Keeps one AVI stream table per song and uses it to open, close and draw the clips of the song's
 * video slots. Opening or closing a slot shifts stream numbers, so both end by writing the current
 * numbers back into the blocks of the slots with streams. A video file slot goes to the engine's
 * own sources when an engine runs, and the registered open and close functions choose between the
 * two ways. Changes to a table happen under the video window lock, since a preview may be drawing
 * from it.
 */
#include "video/clips/SongClipStreams.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "engine/core/CVideoEngine.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/records/PlayerFileRecord.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/dib/DibUtility.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "playback/setup/SongSlot.h"
#include "video/avi/CSongAviStreams.h"
#include "video/clips/ClipSettings.h"
#include "video/preview/CAnimateWnd.h"

namespace {

namespace pfr = PlayerFileRecord;

// Guards the map alone, not the tables in it. Where both locks are held, the video window lock is
// taken first; the reverse order could deadlock.
std::mutex g_lock;
std::map<CTessoSetup*, std::unique_ptr<CSongAviStreams>>& Tables() {
  static std::map<CTessoSetup*, std::unique_ptr<CSongAviStreams>> tables;
  return tables;
}

// Removing a slot's streams moves the later slots' streams down the table:
// every slot's block takes its numbers again.
void SongClipStreamsRenumber(CTessoSetup* song, CSongAviStreams& table) {
  for (int slot = 0; slot < CSongAviStreams::kSlots; ++slot) {
    const AviSlot& streams = table.Slot(slot);
    CEffectSetupRecord* record = song->GetVideoSetup(slot);
    // A slot without streams keeps the numbers its block has, as there is nothing to renumber.
    if (!record || streams.first < 0) continue;
    record->block[clip::kFirstStream] = streams.first;
    record->block[clip::kStreamEnd] = streams.end;
  }
}

constexpr int kSongClipHeaderBytes = 40;

// Looks a table up without making one, so closing or drawing for a song without clips leaves the
// map as it was.
CSongAviStreams* Existing(CTessoSetup* song) {
  std::lock_guard<std::mutex> hold(g_lock);
  const auto found = Tables().find(song);
  return found == Tables().end() ? nullptr : found->second.get();
}

}  // namespace

namespace SongClipStreams {

CSongAviStreams* Of(CTessoSetup* song) {
  if (!song) return nullptr;
  std::lock_guard<std::mutex> hold(g_lock);
  // The map owns the table through a pointer, so the address handed out stays valid while other
  // songs come and go, until Forget erases this song.
  auto& table = Tables()[song];
  if (!table) table = std::make_unique<CSongAviStreams>();
  return table.get();
}

void Forget(CTessoSetup* song) {
  // A preview may be drawing from the table.
  std::lock_guard<std::recursive_mutex> drawing(CAnimateWnd::GetVideoWindowLock());
  std::lock_guard<std::mutex> hold(g_lock);
  Tables().erase(song);
}

void ReadFileRecord(const std::string& path, uint8_t* record) {
  // The caller's buffer must hold at least pfr::Size bytes.
  std::memset(record, 0, pfr::Size);
  CTavikQZ* files = GetTavikQZ();
  if (files && files->GetPlayerFileRecord(path.c_str(), record, TRUE, nullptr, nullptr)) {
    songslot::TerminateRecordTexts(record);
    // A record without a display name is not accepted as it is: the path and the name are then
    // written from the path itself. "C:\Clips\a.avi" gives the name "a.avi"; a path without a
    // slash is its own name.
    if (record[pfr::DisplayName] != 0) return;
  }
  songslot::SetText(record, pfr::FullPath, pfr::PathSize, path);
  const size_t slash = path.find_last_of("\\/");
  songslot::SetText(record, pfr::DisplayName, pfr::PathSize, slash == std::string::npos ? path : path.substr(slash + 1));
}

bool OpenAvi(CTessoSetup* song, int slot, const std::string& path, CEffectBlock& settings) {
  CSongAviStreams* table = Of(song);
  if (!table || slot < 0 || slot >= CSongAviStreams::kSlots) return false;
  // The streams change under a preview that may be drawing them.
  std::lock_guard<std::recursive_mutex> drawing(CAnimateWnd::GetVideoWindowLock());
  table->LoadAviIntoSong(path.c_str(), slot);
  SongClipStreamsRenumber(song, *table);
  const AviSlot& opened = table->Slot(slot);
  // Success is judged by the slot's stream range after loading: it needs a start and at least one
  // stream. On failure the clip's frame range in `settings` is untouched.
  if (opened.first < 0 || opened.end <= opened.first) return false;
  // A file that reports no rate leaves the earlier rate standing.
  if (opened.video.frameRate > 0)
    settings[effectblock::kFramesPerSecond] = static_cast<int32_t>(opened.video.frameRate + 0.5f);
  settings[clip::kFirstStream] = opened.first;
  settings[clip::kStreamEnd] = opened.end;
  settings[clip::kFirstFrame] = opened.video.firstFrame;
  settings[clip::kLastFrame] = opened.video.lastFrame;
  return true;
}

void Release(CTessoSetup* song, int slot) {
  if (!song || slot < 0 || slot >= CSongAviStreams::kSlots) return;
  // A clip that plays through the engine's sources would keep its decoder
  // once the slot forgets the source's number.
  ReleaseSource(song, slot);
  song->ReleaseVideoSlots(slot, slot);
}

bool Reopen(CTessoSetup* song, int slot, const std::string& path) {
  CEffectSetupRecord* record = song ? song->GetVideoSetup(slot) : nullptr;
  if (!record) return false;
  // OpenAvi takes this lock again, which works because the mutex is recursive. Holding it here
  // keeps a preview from drawing between the opening and the return of the old frame range.
  std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
  CEffectBlock& block = record->block;
  // OpenAvi overwrites both values with the whole film, so they are read first. With a film of
  // frames 0 to 99, an old part 10 to 50 comes back, while 10 to 150 does not fit and the whole
  // film is kept.
  const int32_t first = block[clip::kFirstFrame], last = block[clip::kLastFrame];
  if (!OpenAvi(song, slot, path, block)) return false;
  if (first >= block[clip::kFirstFrame] && first <= last && last <= block[clip::kLastFrame]) {
    block[clip::kFirstFrame] = first;
    block[clip::kLastFrame] = last;
  }
  return true;
}

void CloseStreams(CTessoSetup* song, int slot) {
  if (!song || slot < 0 || slot >= CSongAviStreams::kSlots) return;
  std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
  // A song that never opened a stream has nothing to close.
  CSongAviStreams* table = Existing(song);
  if (!table) return;
  table->RemoveAviStreams(slot);
  SongClipStreamsRenumber(song, *table);
}

// The table's streams go first, then the engine's source. CloseStreams checks the song and slot
// itself, and the engine is asked only when the slot has a record.
void ReleaseSource(CTessoSetup* song, int slot) {
  CloseStreams(song, slot);
  CEffectSetupRecord* record = song ? song->GetVideoSetup(slot) : nullptr;
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine(); engine && record) engine->ReleaseSlotVideo(record->block);
}

void RegisterSlotSources() {
  songvideo::SlotSources sources;
  // A video file slot plays through the engine's video sources; the other
  // clips, and every clip while no engine runs, from the song's streams.
  sources.open = [](CTessoSetup& song, int slot, const std::string& path) {
    CEffectSetupRecord* record = song.GetVideoSetup(slot);
    CVideoEngine* engine = CVideoEngineThread::GetEngine();
    // The clip's options, not its file name, decide the way taken. Reopen also handles a slot
    // without a record by returning false.
    if (!record || !engine || !(clip::Options(record->block) & clip::kSourceVideoFile)) return Reopen(&song, slot, path);
    // Streams left from an earlier clip in this slot are freed before the engine takes over.
    CloseStreams(&song, slot);
    // The song may name the file on another drive than where it was found.
    if (songslot::RecordPath(record->fileRecord) != path)
      ReadFileRecord(path, record->fileRecord);
    return engine->OpenSlotVideo(*record);
  };
  sources.close = [](CTessoSetup& song, int slot) { ReleaseSource(&song, slot); };
  songvideo::SetSlotSources(std::move(sources));
}

bool DrawClip(CTessoSetup* song, const CEffectBlock& settings, BYTE* bits, int width, int height) {
  if (!song || !bits || width <= 0 || height <= 0 || !(clip::Options(settings) & (clip::kSourceAvi | clip::kSourceVideoFile)))
    return false;
  CSongAviStreams* table = Existing(song);
  // The slot comes from the clip's settings, so it is checked before it indexes the table.
  const int slot = settings[clip::kSetupIndex];
  if (!table || slot < 0 || slot >= CSongAviStreams::kSlots) return false;
  AviSlot& source = table->Slot(slot);
  const LONG w = source.video.width, h = source.video.height;
  if (source.first < 0 || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  // The frame to draw is handed over in the slot's own state, which is why this is set before
  // DrawAviFrame.
  source.video.currentFrame = settings[clip::kCurrentFrame];
  // The header is written directly in front of the pixels. The caller must own 40 writable bytes
  // before `bits`, or this overwrites foreign memory.
  auto* frame = reinterpret_cast<BITMAPINFOHEADER*>(bits - kSongClipHeaderBytes);
  InitDibHeader(frame, width, height, 24);
  return table->DrawAviFrame(slot, frame, FALSE) != FALSE;
}

}  // namespace SongClipStreams
