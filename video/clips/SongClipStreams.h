#pragma once
// The AVI stream tables of the songs whose video slots play clips, kept
// beside each song while it lives (the song setup lies below the video
// output and cannot hold them itself). GUI thread, under the video window
// lock where the rendering thread may draw.

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

class CEffectBlock;
class CSongAviStreams;
class CTessoSetup;

namespace SongClipStreams {

// The song's table, made on first use; null for no song.
CSongAviStreams* Of(CTessoSetup* song);
// The song goes: its table goes with it.
void Forget(CTessoSetup* song);
// Fills a slot's 1,328-byte player file record for the file.
void ReadFileRecord(const std::string& path, uint8_t* record);
// Opens the clip's video streams for the slot and takes their numbers and
// frames into `settings`; false when the file has none.
bool OpenAvi(CTessoSetup* song, int slot, const std::string& path, CEffectBlock& settings);
// Frees the slot's streams and the slot's video.
void Release(CTessoSetup* song, int slot);
// The slot's clip opened again from `path` (after its record moved to
// this slot or song): the streams are the slot's own, the part of the clip
// it plays stays where the file still has it. False when the file gives no
// video.
bool Reopen(CTessoSetup* song, int slot, const std::string& path);
// Frees the slot's streams, leaving the slot as it is.
void CloseStreams(CTessoSetup* song, int slot);
// Frees the slot's streams and the engine's video source of the slot,
// leaving the rest of the slot as it is.
void ReleaseSource(CTessoSetup* song, int slot);
// Lets the songs open their slots' clips through these.
void RegisterSlotSources();
// Draws the clip of `settings` (an AVI or video file in the song's slot of
// its word 0) at its current frame, fitted with its proportions into the
// frame's bits (24-bit rows of width x height behind a 40-byte header,
// black around the picture); false when the clip is no clip of the song or
// that frame does not decode. On the rendering thread, under the video
// window lock.
bool DrawClip(CTessoSetup* song, const CEffectBlock& settings, BYTE* bits, int width, int height);

}  // namespace SongClipStreams
