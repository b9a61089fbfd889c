#include "platform/media/VideoFrameReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>

#include "platform/media/FfmpegInput.h"
#include "platform/media/FrameScaler.h"

namespace platform {

namespace {

constexpr auto kOpenTime = std::chrono::seconds(10);
constexpr auto kFrameTime = std::chrono::seconds(10);
constexpr double kFastestRate = 1000;

size_t RowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t{3}; }

bool IsAcceptedSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= VideoFrameReader::kLargestSide &&
         height <= VideoFrameReader::kLargestSide && width * height <= VideoFrameReader::kLargestPixelCount;
}

// The video stream after `skip` others that is a moving picture, not a
// cover picture.
int FindVideoStream(const AVFormatContext* input, int skip) {
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    const AVStream* stream = input->streams[i];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
        skip-- == 0)
      return static_cast<int>(i);
  }
  return -1;
}

VideoFileError ErrorClass(int code) {
  if (code == AVERROR_INVALIDDATA) return VideoFileError::kBadFormat;
  if (code == AVERROR(ENOMEM)) return VideoFileError::kNoMemory;
  if (code == AVERROR(EIO)) return VideoFileError::kReadError;
  if (code == AVERROR(ENOENT) || code == AVERROR(EACCES)) return VideoFileError::kOpenError;
  return VideoFileError::kOther;
}

}  // namespace

struct VideoFrameReader::State {
  ffmpeg::Deadline deadline;
  ffmpeg::Input input;
  int stream = -1;
  AVRational rate{0, 1};
  ffmpeg::CodecContext codec;
  ffmpeg::Packet packet;
  ffmpeg::Frame frame;
  // The frame before `frame`, for a stream that ends early.
  ffmpeg::Frame last;
  ffmpeg::FrameScaler scaler;
  // Nothing was read since the file was opened.
  bool atStart = true;
  // The frame the decoder gives next when nothing is sought; -1 unknown.
  int64_t next = -1;
  // AVI keeps no presentation times: when frames are reordered, a key frame
  // reached by a seek carries its place in decoding order, which is not its
  // place on screen. Only counting from the start finds such a frame.
  bool countOnly = false;
  int decodedWidth = 0;
  int decodedHeight = 0;

  int64_t Origin() const {
    const AVStream* s = input->streams[stream];
    return s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
  }
  // The stream time of frame `index`.
  int64_t TimeOf(int64_t index) const {
    return Origin() +
           ffmpeg::Api().av_rescale_q(index, AVRational{rate.den, rate.num}, input->streams[stream]->time_base);
  }
  // The frame shown at stream time `at`, to the nearest frame.
  int64_t IndexAt(int64_t at) const {
    return std::llround(static_cast<double>(at - Origin()) * av_q2d(input->streams[stream]->time_base) *
                        av_q2d(rate));
  }
  // Frames are placed by their times, not counted.
  bool Placed() const { return !countOnly && rate.num > 0; }
};

VideoFrameReader::VideoFrameReader() = default;

VideoFrameReader::~VideoFrameReader() = default;

void VideoFrameReader::Close() {
  m_state.reset();
  m_format = {};
}

size_t VideoFrameReader::GetFrameSize() const {
  return m_state ? RowBytes(GetOutputWidth()) * static_cast<size_t>(GetOutputHeight()) : 0;
}

void VideoFrameReader::GetDecodedSize(int& width, int& height) const {
  width = m_state ? m_state->decodedWidth : 0;
  height = m_state ? m_state->decodedHeight : 0;
}

bool VideoFrameReader::SetOutputSize(int width, int height) {
  if ((width != 0 || height != 0) && !IsAcceptedSize(width, height)) return false;
  m_outputWidth = width;
  m_outputHeight = height;
  return true;
}

VideoFileCheck VideoFrameReader::CheckFile(LPCSTR windowsPath) {
  VideoFileCheck check;
  int code = 0;
  ffmpeg::Deadline deadline;
  deadline.end = std::chrono::steady_clock::now() + kOpenTime;
  ffmpeg::Input input = ffmpeg::OpenInput(windowsPath, deadline, &code, &check.opened);
  if (input) return check;
  check.error = ErrorClass(code);
  if (check.error == VideoFileError::kOther) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg::Api().av_strerror(code, text, sizeof text);
    check.text = ffmpeg::Api().loaded ? text : ffmpeg::Api().missing;
  }
  return check;
}

bool VideoFrameReader::Open(LPCSTR windowsPath, int videoStream) {
  Close();
  auto state = std::make_unique<State>();
  state->deadline.end = std::chrono::steady_clock::now() + kOpenTime;
  state->input = ffmpeg::OpenInput(windowsPath, state->deadline);
  return state->input && Prepare(std::move(state), videoStream);
}

bool VideoFrameReader::OpenNetwork(const char* url, int* error) {
  Close();
  auto state = std::make_unique<State>();
  state->deadline.end = std::chrono::steady_clock::now() + kOpenTime;
  state->input = ffmpeg::OpenNetworkInput(url, state->deadline, error);
  if (!state->input) return false;
  if (Prepare(std::move(state), 0)) return true;
  if (error) *error = AVERROR_STREAM_NOT_FOUND;
  return false;
}

bool VideoFrameReader::ReadNextFrame(uint8_t* bits, size_t size) {
  if (!m_state || !bits || size < GetFrameSize()) return false;
  m_state->atStart = false;
  return DecodeNext(bits);
}

bool VideoFrameReader::Prepare(std::unique_ptr<State> state, int videoStream) {
  AVFormatContext* input = state->input.get();
  state->stream = videoStream >= 0 ? FindVideoStream(input, videoStream) : -1;
  if (state->stream < 0) return false;
  AVStream* stream = input->streams[state->stream];
  const AVCodecParameters* parameters = stream->codecpar;
  if (!IsAcceptedSize(parameters->width, parameters->height)) return false;
  const AVCodec* decoder = ffmpeg::Api().avcodec_find_decoder(parameters->codec_id);
  if (!decoder) return false;
  state->codec = ffmpeg::OpenSingleThreadDecoder(parameters, decoder,
                                                 parameters->codec_id == AV_CODEC_ID_DVVIDEO ? m_dvLowres : 0);
  if (!state->codec) return false;
  state->packet.reset(ffmpeg::Api().av_packet_alloc());
  state->frame.reset(ffmpeg::Api().av_frame_alloc());
  state->last.reset(ffmpeg::Api().av_frame_alloc());
  if (!state->packet || !state->frame || !state->last) return false;
  for (unsigned i = 0; i < input->nb_streams; ++i)
    if (static_cast<int>(i) != state->stream) input->streams[i]->discard = AVDISCARD_ALL;
  const char* container = input->iformat && input->iformat->name ? input->iformat->name : "";
  // MPEG program and transport streams seek by byte position: the decoder
  // then starts on frames whose references it never saw.
  state->countOnly = (parameters->video_delay > 0 && std::strcmp(container, "avi") == 0) ||
                     std::strcmp(container, "mpeg") == 0 || std::strcmp(container, "mpegts") == 0;

  VideoFrameFormat format;
  format.width = parameters->width;
  format.height = parameters->height;
  const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
  const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  if (fps > 0 && fps <= kFastestRate) {
    format.framesPerSecond = fps;
    state->rate = rate;
  }
  double count = 0;
  if (stream->nb_frames > 0) {
    count = static_cast<double>(stream->nb_frames);
  } else if (format.framesPerSecond > 0) {
    double seconds = 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
      seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
      seconds = static_cast<double>(input->duration) / AV_TIME_BASE;
    count = seconds * format.framesPerSecond;
  }
  format.frameCount = count >= static_cast<double>(kMostFrames) ? kMostFrames : static_cast<int64_t>(count);
  m_format = format;
  m_state = std::move(state);
  return true;
}

bool VideoFrameReader::ReadFrame(int64_t index, uint8_t* bits, size_t size) {
  if (!m_state || !bits || index < 0 || size < GetFrameSize()) return false;
  State& s = *m_state;
  // A frame ahead (a player that fell behind) is reached by decoding on
  // and leaving the frames between unconverted: cheaper than a seek, which
  // decodes from the key frame before it, when that key frame lies behind
  // the next frame, however far ahead the frame is.
  if (s.next >= 0 && index > s.next && (index - s.next <= kMostSkipped || !KeyFrameBefore(index))) SkipTo(index);
  if (index == s.next) {
    s.next = -1;
    if (DecodeNext(bits)) {
      s.next = index + 1;
      return true;
    }
  }
  if (!Seek(index, bits)) return false;
  s.next = index + 1;
  return true;
}

int64_t VideoFrameReader::ReadFrameAtClock(const std::function<int64_t()>& clock, uint8_t* bits, size_t size) {
  if (!m_state || !bits || !clock || size < GetFrameSize()) return -1;
  State& s = *m_state;
  const int64_t wanted = std::max<int64_t>(clock(), 0);
  // Behind, the next frame, or a seek to a key frame nearer than the next
  // frame: an ordinary read.
  if (s.next < 0 || wanted <= s.next || !s.Placed() || KeyFrameBefore(wanted))
    return ReadFrame(wanted, bits, size) ? wanted : -1;
  const int64_t reached = ChaseClock(clock, wanted, bits);
  if (reached >= 0) return reached;
  // The stream ended before the clock (its length is an estimate) or gave
  // up: a seek gives the frame or the last one.
  s.next = -1;
  if (!Seek(wanted, bits)) return -1;
  s.next = wanted + 1;
  return wanted;
}

int64_t VideoFrameReader::ChaseClock(const std::function<int64_t()>& clock, int64_t wanted, uint8_t* bits) {
  State& s = *m_state;
  const int64_t first = wanted;
  const int64_t last = wanted + kMostChased;
  const int64_t longestStand = std::max<int64_t>(1, std::llround(kLongestStand * av_q2d(s.rate)));
  // A picture shown before the wanted one that no other picture refers to
  // is dropped undecoded.
  DropPolicy drop{s.TimeOf(wanted), (s.TimeOf(wanted + 1) - s.TimeOf(wanted)) / 2};
  s.deadline.end = std::chrono::steady_clock::now() + kFrameTime;
  int64_t reached = -1;
  int packets = 0;
  while (DecodeStep(packets, drop) == Decoded::kFrame) {
    const int64_t at = s.frame->best_effort_timestamp;
    const int64_t index = at == AV_NOPTS_VALUE ? s.next : s.IndexAt(at);
    s.next = index + 1;
    const int64_t now = clock();
    // A decoder slower than the film never reaches the clock: the picture
    // shows how far the chase came rather than standing (and the caller's
    // thread waiting) until the chase ends.
    if (index >= wanted || now - first > longestStand) {
      reached = Convert(s.frame.get(), bits) ? index : -1;
      break;
    }
    // The clock went on while this frame was decoded: it is dropped.
    wanted = std::clamp(now, wanted, last);
    drop.before = s.TimeOf(wanted);
  }
  s.codec->skip_frame = AVDISCARD_DEFAULT;
  return reached;
}

void VideoFrameReader::SkipTo(int64_t index) {
  State& s = *m_state;
  while (s.next >= 0 && s.next < index) {
    const int64_t skipped = s.next;
    s.next = -1;
    if (!DecodeNext(nullptr)) break;
    s.next = skipped + 1;
  }
}

bool VideoFrameReader::KeyFrameBefore(int64_t index) const {
  const State& s = *m_state;
  if (s.countOnly || s.rate.num <= 0) return true;
  AVStream* stream = s.input->streams[s.stream];
  const int entry = ffmpeg::Api().av_index_search_timestamp(stream, s.TimeOf(index), AVSEEK_FLAG_BACKWARD);
  const AVIndexEntry* key = entry >= 0 ? ffmpeg::Api().avformat_index_get_entry(stream, entry) : nullptr;
  return !key || key->timestamp > s.TimeOf(s.next);
}

bool VideoFrameReader::Convert(const void* decoded, uint8_t* bits) {
  const auto* frame = static_cast<const AVFrame*>(decoded);
  State& s = *m_state;
  if (!IsAcceptedSize(frame->width, frame->height) || frame->format < 0) return false;
  s.decodedWidth = frame->width;
  s.decodedHeight = frame->height;
  return s.scaler.Scale(*frame, GetOutputWidth(), GetOutputHeight(), AV_PIX_FMT_BGR24, bits,
                        RowBytes(GetOutputWidth()), true);
}

VideoFrameReader::Decoded VideoFrameReader::DecodeStep(int& packets, const DropPolicy& drop) {
  State& s = *m_state;
  AVFormatContext* input = s.input.get();
  AVCodecContext* codec = s.codec.get();
  while (true) {
    const int received = ffmpeg::Api().avcodec_receive_frame(codec, s.frame.get());
    if (received == 0) return Decoded::kFrame;
    if (received != AVERROR(EAGAIN)) return Decoded::kEnd;
    if (packets >= kMostPackets) return Decoded::kGaveUp;
    const int read = ffmpeg::Api().av_read_frame(input, s.packet.get());
    if (read == AVERROR_EXIT) return Decoded::kGaveUp;
    if (read < 0) {
      // The stream ended: the decoder gives up what it still holds.
      if (ffmpeg::Api().avcodec_send_packet(codec, nullptr) < 0) return Decoded::kEnd;
      continue;
    }
    ++packets;
    if (s.packet->stream_index == s.stream) {
      const int64_t pts = s.packet->pts;
      const bool passed = drop.before != AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE && pts + drop.tolerance < drop.before &&
                          !(s.packet->flags & AV_PKT_FLAG_KEY);
      codec->skip_frame = passed ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
      // A damaged packet is skipped; the decoder goes on with the next.
      ffmpeg::Api().avcodec_send_packet(codec, s.packet.get());
    }
    ffmpeg::Api().av_packet_unref(s.packet.get());
    if (s.deadline.end < std::chrono::steady_clock::now()) return Decoded::kGaveUp;
  }
}

bool VideoFrameReader::DecodeNext(uint8_t* bits) {
  State& s = *m_state;
  s.deadline.end = std::chrono::steady_clock::now() + kFrameTime;
  int packets = 0;
  return DecodeStep(packets, DropPolicy{}) == Decoded::kFrame && (!bits || Convert(s.frame.get(), bits));
}

bool VideoFrameReader::Seek(int64_t index, uint8_t* bits, bool allowTime) {
  State& s = *m_state;
  AVFormatContext* input = s.input.get();
  AVCodecContext* codec = s.codec.get();
  s.deadline.end = std::chrono::steady_clock::now() + kFrameTime;

  // With a known rate, go to the key frame before the frame's time and pick
  // the frame by its time; otherwise count frames from the start.
  bool byTime = allowTime && index > 0 && s.rate.num > 0 && !s.countOnly;
  int64_t target = 0, tolerance = 0;
  if (byTime) {
    target = s.TimeOf(index);
    // Half a frame: time stamps that are rounded still find their frame.
    tolerance = (s.TimeOf(index + 1) - target) / 2;
    byTime = ffmpeg::Api().av_seek_frame(input, s.stream, target, AVSEEK_FLAG_BACKWARD) >= 0;
  }
  // Counting starts at the file's first byte where the container seeks by
  // bytes; elsewhere at the stream's origin.
  if (!byTime && !s.atStart &&
      (s.countOnly && ffmpeg::Api().av_seek_frame(input, -1, 0, AVSEEK_FLAG_BYTE) >= 0
           ? false
           : ffmpeg::Api().av_seek_frame(input, s.stream, s.Origin(), AVSEEK_FLAG_BACKWARD) < 0 &&
                 ffmpeg::Api().avformat_seek_file(input, -1, INT64_MIN, 0, 0, 0) < 0))
    return false;
  s.atStart = false;
  ffmpeg::Api().avcodec_flush_buffers(codec);
  ffmpeg::Api().av_frame_unref(s.last.get());

  int64_t counted = 0;
  int packets = 0;
  bool firstFrame = true;
  while (true) {
    const Decoded step = DecodeStep(packets, DropPolicy{});
    if (step == Decoded::kGaveUp) return false;
    // A stream that ends before the frame gives its last one.
    if (step == Decoded::kEnd) return s.last->data[0] && Convert(s.last.get(), bits);
    bool wanted;
    if (byTime) {
      // A frame without a time cannot be placed: it is taken as it comes.
      const int64_t at = s.frame->best_effort_timestamp;
      // Seeks in some containers (MPEG program streams) land behind the
      // frame: only counting from the start finds it then.
      if (firstFrame && at != AV_NOPTS_VALUE && at - tolerance > target) return Seek(index, bits, false);
      firstFrame = false;
      wanted = at == AV_NOPTS_VALUE || at + tolerance >= target;
    } else {
      wanted = counted++ == index;
    }
    if (wanted) return Convert(s.frame.get(), bits);
    ffmpeg::Api().av_frame_unref(s.last.get());
    ffmpeg::Api().av_frame_move_ref(s.last.get(), s.frame.get());
  }
}

}  // namespace platform
