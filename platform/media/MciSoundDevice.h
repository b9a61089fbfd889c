#pragma once
// One open device of the media control interface: a sound file decoded as
// it plays and written ahead of the card into a looping sound buffer by a
// thread of its own, which stops the buffer (or starts over, repeating) at
// the end of the range played. Positions are milliseconds.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/media/AudioStreamDecoder.h"
#include "platform/media/DirectSound.h"

namespace platform::media {

class MciSoundDevice {
 public:
  enum class Mode { kStopped, kPlaying, kPaused };

  MciSoundDevice() = default;
  ~MciSoundDevice();
  MciSoundDevice(const MciSoundDevice&) = delete;
  MciSoundDevice& operator=(const MciSoundDevice&) = delete;

  // 0 or the interface's error number.
  DWORD Open(const std::string& drivePath);
  // Plays from `from` (or the current position, when negative) up to `to`
  // (or the end, when negative).
  DWORD Play(int64_t from, int64_t to, bool repeat);
  void Stop();
  void Pause();
  DWORD Resume();
  DWORD Seek(int64_t position);
  // Until the range played has ended (or the device is stopped).
  void WaitUntilStopped();

  // Hundredths of a decibel (0 full, -10,000 silent), kept across plays.
  void SetVolume(LONG volume);
  LONG GetVolume() const;
  Mode GetMode() const;
  int64_t Length() const { return length_; }
  int64_t Position() const;

 private:
  void Feed();
  void EndFeeding();
  // Writes `bytes` at the ring's `offset` from the source; silence past
  // the range's end.
  bool Fill(DWORD offset, DWORD bytes);

  AudioStreamDecoder decoder_;
  IDirectSound* sound_ = nullptr;
  IDirectSoundBuffer* ring_ = nullptr;
  DWORD ringBytes_ = 0;
  int64_t length_ = 0;       // ms
  int64_t totalFrames_ = 0;  // of the file

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::thread feeder_;
  bool stopFeeding_ = false;
  Mode mode_ = Mode::kStopped;
  bool repeat_ = false;
  int64_t startFrame_ = 0;  // where this run of play began
  int64_t endFrame_ = 0;    // where it ends
  int64_t played_ = 0;      // frames the card has taken since the start
  int64_t written_ = 0;     // frames written into the ring since the start
  int64_t position_ = 0;    // frame, while not playing
  LONG volume_ = 0;
};

}  // namespace platform::media
