#pragma once
// What the effects that keep time with the music learn about the song being
// played: its tempo (beats per minute) and the audio heard during the
// current video frame. The player registers its sources when it starts;
// until then the tempo is 120 and there is no audio (the analysis sees
// silence).

#include <cstdint>
#include <functional>

namespace effects {

constexpr double kDefaultTempo = 120.0;

// 120 also whenever the source gives no positive tempo.
double GetSongTempo();
// An empty function removes the source.
void SetSongTempoSource(std::function<double()> source);

// Fills `stereo` with `frames` interleaved 16-bit frames (left, right) of
// the audio being heard; false when nothing plays.
using AudioSource = std::function<bool(int16_t* stereo, int frames)>;
bool TakePlayingAudio(int16_t* stereo, int frames);
void SetPlayingAudioSource(AudioSource source);

}  // namespace effects
