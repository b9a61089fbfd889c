#include "platform/media/AudioStreamDecoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/media/FfmpegInput.h"

namespace platform {

using namespace platform::ffmpeg;

namespace {

constexpr int kAudioStreamDecoderRate = 44100;
// Each read of the file must end within this time.
constexpr auto kAudioStreamDecoderReadTime = std::chrono::seconds(10);
// A read up to this far ahead decodes on rather than seeking.
constexpr int64_t kDecodeOnFrames = 10 * kAudioStreamDecoderRate;

}  // namespace

struct AudioStreamDecoder::State {
  Deadline deadline{};
  Input input;
  CodecContext codec;
  Resampler resampler;
  Packet packet;
  Frame frame;
  int stream = -1;
  // Decoded frames not yet handed out, and the position of the first.
  std::vector<int16_t> pending;
  size_t pendingFirst = 0;
  int64_t next = 0;
  bool ended = false;
  // The resampler holds the last source frames back until it is told the
  // stream ended; they are taken once, at the decoder's end.
  bool drained = false;
  // After the open and after a seek the position is not known until the
  // first frame's time tells it; frame 0 is the first frame the stream
  // decodes to, as every other player counts.
  enum Placing { kPlaced, kFirstFrame, kAfterSeek } placing = kFirstFrame;
  int64_t firstFrameTime = 0;
  // Times too coarse to place a frame exactly (Windows Media counts
  // milliseconds): seeks decode from the start instead.
  bool coarse = false;
  bool mono = false;
  // The source form the resampler was made for. A stream may change it
  // from one frame to the next (a hostile one does, and a broadcast turns
  // from mono to stereo): a frame of another form gets a resampler of its
  // own, never one that would read channels the frame does not have.
  int sourceChannels = 0, sourceFormat = -1, sourceRate = 0;

  // A resampler from `layout`, `format` at `rate` to the decoder's 16-bit
  // stereo (mono kept as mono, see Resample); false when the library
  // refuses the form.
  bool MakeResampler(AVChannelLayout& layout, int format, int rate) {
    if (layout.nb_channels <= 0 || rate <= 0 || format < 0) return false;
    const bool isMono = layout.nb_channels == 1;
    // Field by field: the library's initialiser macros leave fields out.
    AVChannelLayout out{};
    out.order = AV_CHANNEL_ORDER_NATIVE;
    out.nb_channels = isMono ? 1 : 2;
    out.u.mask = isMono ? AV_CH_LAYOUT_MONO : AV_CH_LAYOUT_STEREO;
    SwrContext* made = nullptr;
    if (ffmpeg::Api().swr_alloc_set_opts2(&made, &out, AV_SAMPLE_FMT_S16, kAudioStreamDecoderRate, &layout,
                                          static_cast<AVSampleFormat>(format), rate, 0, nullptr) < 0)
      return false;
    Resampler owned(made);
    if (ffmpeg::Api().swr_init(made) < 0) return false;
    resampler = std::move(owned);
    mono = isMono;
    sourceChannels = layout.nb_channels;
    sourceFormat = format;
    sourceRate = rate;
    return true;
  }
  // Whether `decoded` is of the form the resampler takes, after making one
  // for its form when it is not.
  bool TakesFrame(AVFrame& decoded) {
    if (decoded.ch_layout.nb_channels == sourceChannels && decoded.format == sourceFormat &&
        decoded.sample_rate == sourceRate)
      return true;
    return MakeResampler(decoded.ch_layout, decoded.format, decoded.sample_rate);
  }

  int64_t PendingFrames() const { return static_cast<int64_t>((pending.size() - pendingFirst) / 2); }
  // Resamples `count` source frames (none: what the resampler holds) onto
  // the pending frames; the number made, or -1.
  int Resample(const uint8_t** source, int count) {
    const int room = ffmpeg::Api().swr_get_out_samples(resampler.get(), count);
    if (room < 0) return -1;
    const size_t at = pending.size();
    pending.resize(at + static_cast<size_t>(room) * 2);
    uint8_t* out = reinterpret_cast<uint8_t*>(pending.data() + at);
    const int made = ffmpeg::Api().swr_convert(resampler.get(), &out, room, source, count);
    pending.resize(at + static_cast<size_t>(std::max(made, 0)) * 2);
    if (mono) {
      // The samples lie in the first half: spread them from the back.
      for (int i = made - 1; i >= 0; --i) pending[at + 2 * i] = pending[at + 2 * i + 1] = pending[at + i];
    }
    return made;
  }
  void Renew() { deadline.end = std::chrono::steady_clock::now() + kAudioStreamDecoderReadTime; }
};

AudioStreamDecoder::AudioStreamDecoder() = default;
AudioStreamDecoder::~AudioStreamDecoder() = default;

bool AudioStreamDecoder::IsMono() const { return m_state && m_state->mono; }

bool AudioStreamDecoder::IsOpen() const { return m_state != nullptr; }

void AudioStreamDecoder::Close() { m_state.reset(); }

int AudioStreamDecoder::Open(const char* path) {
  return OpenWith([path](ffmpeg::Deadline& deadline) { return OpenInput(path, deadline); });
}

int AudioStreamDecoder::OpenWith(const InputOpener& open) {
  Close();
  auto state = std::make_unique<State>();
  state->Renew();
  state->input = open(state->deadline);
  if (!state->input) return kCannotOpen;
  const AVCodec* decoder = nullptr;
  state->stream = ffmpeg::Api().av_find_best_stream(state->input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (state->stream < 0) return state->stream == AVERROR_DECODER_NOT_FOUND ? kNoDecoder : kNoAudioStream;
  const AVStream* stream = state->input->streams[state->stream];
  state->codec.reset(ffmpeg::Api().avcodec_alloc_context3(decoder));
  if (!state->codec || ffmpeg::Api().avcodec_parameters_to_context(state->codec.get(), stream->codecpar) < 0 ||
      ffmpeg::Api().avcodec_open2(state->codec.get(), decoder, nullptr) < 0)
    return kNoDecoder;
  if (state->codec->ch_layout.nb_channels <= 0 || state->codec->sample_rate <= 0) return kNoAudioStream;
  // Mono is resampled as mono and copied to both sides: the library's own
  // upmix would lower it by 3 dB.
  if (!state->MakeResampler(state->codec->ch_layout, state->codec->sample_fmt, state->codec->sample_rate))
    return kNoDecoder;
  state->packet.reset(ffmpeg::Api().av_packet_alloc());
  state->frame.reset(ffmpeg::Api().av_frame_alloc());
  if (!state->packet || !state->frame) return kNoDecoder;
  const AVRational base = state->input->streams[state->stream]->time_base;
  state->coarse = base.num <= 0 || ffmpeg::Api().av_rescale(1, base.den, base.num) < state->codec->sample_rate;
  m_state = std::move(state);
  return kOk;
}

int64_t AudioStreamDecoder::GetFrameCount() const {
  if (!m_state) return 0;
  const AVStream* stream = m_state->input->streams[m_state->stream];
  if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
    return ffmpeg::Api().av_rescale_q(stream->duration, stream->time_base, AVRational{1, kAudioStreamDecoderRate});
  if (m_state->input->duration > 0) return ffmpeg::Api().av_rescale(m_state->input->duration, kAudioStreamDecoderRate, AV_TIME_BASE);
  return 0;
}

double AudioStreamDecoder::GetBitRate() const {
  if (!m_state) return 0.0;
  const AVStream* stream = m_state->input->streams[m_state->stream];
  if (stream->codecpar->bit_rate > 0) return static_cast<double>(stream->codecpar->bit_rate);
  // A duration of 0 or none gives no rate rather than a division by zero.
  const int64_t frames = GetFrameCount();
  const int64_t bytes = m_state->input->pb ? ffmpeg::Api().avio_size(m_state->input->pb) : -1;
  if (frames <= 0 || bytes <= 0) return 0.0;
  return static_cast<double>(bytes) * 8.0 * kAudioStreamDecoderRate / static_cast<double>(frames);
}

std::vector<std::pair<std::string, std::string>> AudioStreamDecoder::GetTags() const {
  std::vector<std::pair<std::string, std::string>> tags;
  if (!m_state) return tags;
  for (const AVDictionary* dictionary :
       {static_cast<const AVDictionary*>(m_state->input->metadata),
        static_cast<const AVDictionary*>(m_state->input->streams[m_state->stream]->metadata)}) {
    const AVDictionaryEntry* entry = nullptr;
    while ((entry = ffmpeg::Api().av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
      tags.emplace_back(entry->key, entry->value);
  }
  return tags;
}

bool AudioStreamDecoder::DecodeMore() {
  State& s = *m_state;
  for (;;) {
    const int received = ffmpeg::Api().avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (received == 0) {
      if (s.placing != State::kPlaced) {
        const AVStream* stream = s.input->streams[s.stream];
        const int64_t pts = s.frame->best_effort_timestamp;
        const int64_t at =
            pts != AV_NOPTS_VALUE ? ffmpeg::Api().av_rescale_q(pts, stream->time_base, AVRational{1, kAudioStreamDecoderRate}) : 0;
        if (s.placing == State::kFirstFrame) s.firstFrameTime = at;
        else s.next = at - s.firstFrameTime;
        s.placing = State::kPlaced;
      }
      // A frame of a form no resampler takes is passed over.
      const int made = s.TakesFrame(*s.frame)
                           ? s.Resample(const_cast<const uint8_t**>(s.frame->extended_data), s.frame->nb_samples)
                           : 0;
      ffmpeg::Api().av_frame_unref(s.frame.get());
      if (made < 0) return false;
      if (made > 0) return true;
      continue;
    }
    if (received == AVERROR_EOF) {
      if (s.drained) return false;
      s.drained = true;
      return s.Resample(nullptr, 0) > 0;
    }
    if (received != AVERROR(EAGAIN)) return false;
    if (s.ended) return false;
    s.Renew();
    const int read = ffmpeg::Api().av_read_frame(s.input.get(), s.packet.get());
    if (read < 0) {
      s.ended = true;
      ffmpeg::Api().avcodec_send_packet(s.codec.get(), nullptr);
      continue;
    }
    if (s.packet->stream_index == s.stream) ffmpeg::Api().avcodec_send_packet(s.codec.get(), s.packet.get());
    ffmpeg::Api().av_packet_unref(s.packet.get());
  }
}

bool AudioStreamDecoder::SeekTo(int64_t frame) {
  State& s = *m_state;
  const AVStream* stream = s.input->streams[s.stream];
  s.Renew();
  if (s.coarse) {
    // Back to the start, from where decoding on counts every frame.
    if (ffmpeg::Api().av_seek_frame(s.input.get(), s.stream,
                                    stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0,
                                    AVSEEK_FLAG_BACKWARD) < 0 &&
        ffmpeg::Api().avformat_seek_file(s.input.get(), -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE) < 0)
      return false;
    s.placing = State::kPlaced;
  } else {
    const int64_t target =
        ffmpeg::Api().av_rescale_q(frame + s.firstFrameTime, AVRational{1, kAudioStreamDecoderRate}, stream->time_base);
    if (ffmpeg::Api().av_seek_frame(s.input.get(), s.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
    s.placing = State::kAfterSeek;
  }
  ffmpeg::Api().avcodec_flush_buffers(s.codec.get());
  ffmpeg::Api().swr_init(s.resampler.get());
  s.pending.clear();
  s.pendingFirst = 0;
  s.ended = false;
  s.drained = false;
  s.next = 0;
  return true;
}

int AudioStreamDecoder::Read(int64_t frame, int count, int16_t* out) {
  if (!m_state || !out || count < 0 || frame < 0) return -1;
  State& s = *m_state;
  const int64_t first = s.next - s.PendingFrames();
  // Coarse times never seek forward: decoding on is exact.
  if (frame < first || (frame > s.next + kDecodeOnFrames && !s.coarse)) {
    if (!SeekTo(frame)) return -1;
  }
  int done = 0;
  while (done < count) {
    const int64_t want = frame + done;
    const int64_t have = s.PendingFrames();
    const int64_t start = s.next - have;
    if (have > 0 && want < start) {
      // The stream holds nothing there (a gap, or a seek that landed just
      // after the frame): silence up to what it holds.
      const int64_t take = std::min<int64_t>(count - done, start - want);
      std::memset(out + 2 * done, 0, static_cast<size_t>(take) * 4);
      done += static_cast<int>(take);
      continue;
    }
    if (have > 0 && want < s.next) {
      const int64_t skip = want - start;
      const int64_t take = std::min<int64_t>(count - done, have - skip);
      std::memcpy(out + 2 * done, s.pending.data() + s.pendingFirst + 2 * skip, static_cast<size_t>(take) * 4);
      done += static_cast<int>(take);
      s.pendingFirst += static_cast<size_t>(2 * (skip + take));
      continue;
    }
    // Frames before the one asked for are dropped as they come.
    s.pending.clear();
    s.pendingFirst = 0;
    if (!DecodeMore()) break;
    s.next += s.PendingFrames();
  }
  if (s.pendingFirst > 0 && s.pendingFirst == s.pending.size()) {
    s.pending.clear();
    s.pendingFirst = 0;
  }
  return done;
}

}  // namespace platform
