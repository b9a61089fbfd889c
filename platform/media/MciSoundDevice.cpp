/*
 * Plays a decoded file by keeping a looping sound buffer filled ahead of the card. Play fills the
 * ring, starts it and hands over to the feeder thread, which turns the card's cursor into a
 * running count of frames played and tops up what was used. The state of a run is shared under
 * mutex_, and changed_ tells of its end. Whoever joins the feeder must not hold mutex_, since the
 * feeder needs it to leave.
 */
#include "platform/media/MciSoundDevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/media/Mci.h"

namespace platform::media {

namespace {

constexpr int64_t kRate = 44100;
constexpr DWORD kFrameBytes = 4;
// A quarter of a second in the ring; the feeder tops it up far more often.
constexpr DWORD kRingBytes = kRate / 4 * kFrameBytes;
constexpr auto kFeedInterval = std::chrono::milliseconds(10);

int64_t FramesOf(int64_t ms) { return ms * kRate / 1000; }
int64_t MsOf(int64_t frames) { return frames * 1000 / kRate; }

}  // namespace

MciSoundDevice::~MciSoundDevice() {
  // Before the releases, as the feeder uses the ring until it is joined.
  Stop();
  if (ring_ != nullptr) ring_->Release();
  if (sound_ != nullptr) sound_->Release();
}

DWORD MciSoundDevice::Open(const std::string& drivePath) {
  const DWORD attributes = GetFileAttributes(drivePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return MCIERR_FILE_NOT_FOUND;
  if (decoder_.Open(drivePath.c_str()) != AudioStreamDecoder::kOk) return MCIERR_INVALID_FILE;
  totalFrames_ = decoder_.GetFrameCount();
  if (totalFrames_ <= 0) return MCIERR_INVALID_FILE;
  length_ = MsOf(totalFrames_);
  if (DirectSoundCreate(nullptr, &sound_, nullptr) != DS_OK) return MCIERR_HARDWARE;
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, kRate, kRate * kFrameBytes, kFrameBytes, 16, 0};
  DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS, kRingBytes, 0,
                           &format, {}};
  if (sound_->CreateSoundBuffer(&description, &ring_, nullptr) != DS_OK) return MCIERR_HARDWARE;
  ringBytes_ = kRingBytes;
  // Brings in a volume set before the file was opened.
  ring_->SetVolume(volume_);
  return 0;
}

// Called with mutex_ held, by Play for the whole ring and by the feeder for the part used up.
bool MciSoundDevice::Fill(DWORD offset, DWORD bytes) {
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0, secondBytes = 0;
  if (ring_->Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes, 0) != DS_OK) return false;
  const int64_t range = endFrame_ - startFrame_;
  // The lock gives two parts when the stretch wraps round the ring's end.
  for (auto [part, size] : {std::pair{first, firstBytes}, std::pair{second, secondBytes}}) {
    if (part == nullptr || size == 0) continue;
    auto* samples = static_cast<int16_t*>(part);
    int64_t left = size / kFrameBytes;
    while (left > 0) {
      const int64_t at = repeat_ ? written_ % range : written_;
      // With a range of 1000 and 900 written, 500 frames become 100 from the file and then 400 of
      // silence; when repeating, the 400 come from the start of the range instead.
      const int64_t wanted = std::clamp<int64_t>(range - at, 0, left);
      const int got = wanted > 0 ? decoder_.Read(startFrame_ + at, static_cast<int>(wanted), samples) : 0;
      // Past the range's end, or where the file gives out, the card plays
      // silence.
      const int64_t frames = wanted > 0 ? wanted : left;
      const int64_t real = std::clamp<int64_t>(got, 0, frames);
      std::memset(samples + real * 2, 0, static_cast<size_t>(frames - real) * kFrameBytes);
      samples += frames * 2;
      left -= frames;
      // Silence counts too, so that written_ keeps giving the ring offset to write at next.
      written_ += frames;
    }
  }
  ring_->Unlock(first, firstBytes, second, secondBytes);
  return true;
}

DWORD MciSoundDevice::Play(int64_t from, int64_t to, bool repeat) {
  // Comes first: it joins the old feeder, which must happen before feeder_ is assigned again, and
  // settles position_ for a negative `from`.
  Stop();
  std::lock_guard lock(mutex_);
  const int64_t start = from < 0 ? position_ : std::min(FramesOf(from), totalFrames_);
  const int64_t end = to < 0 ? totalFrames_ : std::min(FramesOf(to), totalFrames_);
  // Tested in milliseconds, since the clamping above has already hidden a bound past the end.
  if (from > length_ || to > length_ || end < start) return MCIERR_OUTOFRANGE;
  startFrame_ = start;
  endFrame_ = end;
  repeat_ = repeat;
  played_ = written_ = 0;
  // An empty range must not reach Fill, which divides by its length when repeating.
  if (start == end) {
    position_ = end;
    return 0;
  }
  ring_->SetCurrentPosition(0);
  if (!Fill(0, ringBytes_) || ring_->Play(0, 0, DSBPLAY_LOOPING) != DS_OK) return MCIERR_HARDWARE;
  mode_ = Mode::kPlaying;
  stopFeeding_ = false;
  // The new thread waits for mutex_ until Play returns.
  feeder_ = std::thread([this] { Feed(); });
  return 0;
}

void MciSoundDevice::Feed() {
  std::unique_lock lock(mutex_);
  DWORD lastPlay = 0;
  while (!stopFeeding_) {
    changed_.wait_for(lock, kFeedInterval);
    if (stopFeeding_) break;
    DWORD play = 0, write = 0;
    if (ring_->GetCurrentPosition(&play, &write) != DS_OK) continue;
    // Distance round the ring since the last reading: from byte 44000 to byte 300 of 44100 is 400
    // bytes, or 100 frames. It holds while less than one turn, a quarter of a second, passes
    // between readings.
    played_ += ((play + ringBytes_ - lastPlay) % ringBytes_) / kFrameBytes;
    lastPlay = play;
    if (!repeat_ && startFrame_ + played_ >= endFrame_) {
      // Stop() would join this very thread, so the end is recorded here; the next EndFeeding joins
      // it.
      ring_->Stop();
      position_ = endFrame_;
      mode_ = Mode::kStopped;
      changed_.notify_all();
      return;
    }
    // Free frames: the ring's 11025 less those written but not yet played.
    const int64_t room = static_cast<int64_t>(ringBytes_ / kFrameBytes) - (written_ - played_);
    if (room > 0)
      Fill(static_cast<DWORD>((written_ * kFrameBytes) % ringBytes_), static_cast<DWORD>(room * kFrameBytes));
  }
}

void MciSoundDevice::EndFeeding() {
  {
    std::lock_guard lock(mutex_);
    stopFeeding_ = true;
    changed_.notify_all();
  }
  if (feeder_.joinable()) feeder_.join();
}

void MciSoundDevice::Stop() {
  EndFeeding();
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::kPlaying && ring_ != nullptr) {
    ring_->Stop();
    const int64_t range = endFrame_ - startFrame_;
    // Repeating from 0 over 44100 frames, 100000 played gives 11800.
    position_ = startFrame_ + (repeat_ ? played_ % range : std::min(played_, range));
  }
  mode_ = Mode::kStopped;
  changed_.notify_all();
}

void MciSoundDevice::Pause() {
  // Read before Stop, which sets kStopped.
  const bool playing = GetMode() == Mode::kPlaying;
  Stop();
  std::lock_guard lock(mutex_);
  if (playing) mode_ = Mode::kPaused;
}

DWORD MciSoundDevice::Resume() {
  if (GetMode() != Mode::kPaused) return 0;
  int64_t to = 0;
  {
    std::lock_guard lock(mutex_);
    to = MsOf(endFrame_);
  }
  return Play(-1, to, repeat_);
}

DWORD MciSoundDevice::Seek(int64_t position) {
  if (position < 0 || position > length_) return MCIERR_OUTOFRANGE;
  Stop();
  std::lock_guard lock(mutex_);
  // The length is rounded down, so FramesOf alone would land short: 44110 frames last 1000 ms,
  // which gives back 44100.
  position_ = position == length_ ? totalFrames_ : FramesOf(position);
  return 0;
}

void MciSoundDevice::WaitUntilStopped() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return mode_ != Mode::kPlaying; });
  lock.unlock();
  EndFeeding();
}

MciSoundDevice::Mode MciSoundDevice::GetMode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

void MciSoundDevice::SetVolume(LONG volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::clamp<LONG>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  if (ring_ != nullptr) ring_->SetVolume(volume_);
}

LONG MciSoundDevice::GetVolume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

int64_t MciSoundDevice::Position() const {
  std::lock_guard lock(mutex_);
  if (mode_ != Mode::kPlaying) return MsOf(position_);
  const int64_t range = endFrame_ - startFrame_;
  // While playing, the figure moves only as the feeder reads the cursor, about every 10 ms.
  return MsOf(startFrame_ + (repeat_ ? played_ % range : std::min(played_, range)));
}

}  // namespace platform::media
