/*
 * Holds the replaceable tempo and audio callbacks behind one mutex, and supplies defaults when
 * they give nothing usable.
 */
#include "effects/core/PlayingSong.h"

#include <cmath>
#include <mutex>

namespace effects {

namespace {

std::mutex g_lock;

std::function<double()>& TempoSource() {
  static std::function<double()> source;
  return source;
}

AudioSource& Audio() {
  static AudioSource source;
  return source;
}

}  // namespace

// The source runs with g_lock held, so it must not call back into this module: the mutex is not
// recursive.
double GetSongTempo() {
  std::lock_guard<std::mutex> hold(g_lock);
  const double tempo = TempoSource() ? TempoSource()() : kDefaultTempo;
  return std::isfinite(tempo) && tempo > 0 ? tempo : kDefaultTempo;
}

void SetSongTempoSource(std::function<double()> source) {
  std::lock_guard<std::mutex> hold(g_lock);
  TempoSource() = std::move(source);
}

bool TakePlayingAudio(int16_t* stereo, int frames) {
  std::lock_guard<std::mutex> hold(g_lock);
  // The source is tested first because calling an empty std::function throws.
  return Audio() && stereo && frames > 0 && Audio()(stereo, frames);
}

void SetPlayingAudioSource(AudioSource source) {
  std::lock_guard<std::mutex> hold(g_lock);
  Audio() = std::move(source);
}

}  // namespace effects
