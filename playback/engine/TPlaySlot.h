#pragma once
// What the play engine needs of a song's slot record: the object's audio
// held in memory (16-bit stereo at 44,100 Hz), how it plays (kind,
// channel, volume, pan, fade, loop, tempo and key) and the voice playing
// it. The song setup owns the record; the engine links a voice to it while
// the voice plays.

#include "platform/base/WinTypes.h"

class CAudioBuffer;
class CAudioFileInfo;

struct TPlaySlot {
  // 1 key-mapped sample; 4 and 5 audio objects (bit 2: they start silently).
  enum : int { kKeyMapped = 1, kAudio = 4, kAudioTrack = 5 };

  int song = 0;
  int slot = 0;
  int type = kKeyMapped;
  int channel = 0;
  // 0 … 32,767; the volume is the base scaled by the velocity of the start.
  int baseVolume = 32767;
  int volume = 32767;
  // 0 … 800, 400 the centre.
  int pan = 400;
  // 0: stops at once; else a fade of 100 × fadeLength frames.
  int fadeLength = 0;
  bool looping = false;
  LONGLONG loopStartBytes = 0;
  LONGLONG pendingSeekBytes = 0;
  bool keepPitch = false;
  double tempo = 120.0;
  int rootKey = 60;
  int sampleRate = 44100;
  bool heldByNote = false;
  bool startedBySong = false;
  // Not owned. An object streamed from its file has no samples in memory
  // but a stream, which its voice plays from.
  CAudioBuffer* samples = nullptr;
  CAudioFileInfo* stream = nullptr;
  int voice = -1;
};

// The frames a track's source holds: its file's when it plays streamed from
// the file (0 without a reader), else those of its samples in memory (0
// without any), 0 for no track. Where the engine ends the track.
LONGLONG GetTrackSourceFrames(const TPlaySlot* track);
