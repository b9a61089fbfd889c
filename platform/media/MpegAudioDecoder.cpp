/*
 * Stream bytes become PCM in three stages: Feed appends them to a bounded buffer, the FFmpeg
 * parser cuts out frames, and the codec decodes each into samples that are interleaved as 16 bits.
 * Create must succeed first. The caller then alternates Feed and Decode, feeding on kNeedInput,
 * and calls EndOfInput once the source is dry so that Decode can flush the parser and finally
 * report kEnd. Restart returns to an empty buffer with the same codec.
 */
#include "platform/media/MpegAudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/media/FfmpegInput.h"

namespace platform {

namespace {

// One read of the MP3 reader, and room for the frame it may cut in two.
constexpr size_t kInputCapacity = 16384;
// A layer I to III frame never holds more samples a channel.
constexpr int kMaxFrameSamples = 1152;

// As FFmpeg's own sample converter rounds and clips.
int16_t FromFloat(float value) {
  // 0.5 gives 16384, while 1.0 gives 32768 and is clipped to 32767; without the clamp the cast
  // would turn it into -32768.
  const long scaled = std::lrintf(value * 32768.0f);
  return static_cast<int16_t>(std::clamp<long>(scaled, -32768, 32767));
}

}  // namespace

// Bytes of input before consumed have gone through the parser but stay in place until the next
// Feed, so a frame pointer into the buffer holds during Decode. The flag ended is set by the
// caller, flushed once the parser has been told of the end.
struct MpegAudioDecoder::State {
  const AVCodec* codec = nullptr;
  ffmpeg::CodecContext context;
  ffmpeg::Parser parser;
  ffmpeg::Frame frame;
  ffmpeg::Packet packet;
  std::vector<uint8_t> input;
  size_t consumed = 0;
  bool ended = false;
  bool flushed = false;

  size_t Held() const { return input.size() - consumed; }
};

MpegAudioDecoder::MpegAudioDecoder() = default;

// Defined here because the unique_ptr needs the complete State to delete it, and the header only
// declares that type.
MpegAudioDecoder::~MpegAudioDecoder() = default;

// Everything is built in a local state and moved in at the end, so a failed call leaves an earlier
// decoder working.
bool MpegAudioDecoder::Create() {
  ffmpeg::QuietLibrary();
  auto state = std::make_unique<State>();
  state->codec = ffmpeg::Api().avcodec_find_decoder(AV_CODEC_ID_MP3);
  if (!state->codec) return false;
  state->context.reset(ffmpeg::Api().avcodec_alloc_context3(state->codec));
  state->parser.reset(ffmpeg::Api().av_parser_init(AV_CODEC_ID_MP3));
  state->frame.reset(ffmpeg::Api().av_frame_alloc());
  state->packet.reset(ffmpeg::Api().av_packet_alloc());
  if (!state->context || !state->parser || !state->frame || !state->packet) return false;
  if (ffmpeg::Api().avcodec_open2(state->context.get(), state->codec, nullptr) < 0) return false;
  state->input.reserve(kInputCapacity);
  m_state = std::move(state);
  m_info = {};
  return true;
}

void MpegAudioDecoder::Restart() {
  if (!m_state) return;
  ffmpeg::Api().avcodec_flush_buffers(m_state->context.get());
  // A parser has no flush call, so a new one drops the partial frame it held. If this allocation
  // fails, Decode finds the parser null and reports kError.
  m_state->parser.reset(ffmpeg::Api().av_parser_init(AV_CODEC_ID_MP3));
  m_state->input.clear();
  m_state->consumed = 0;
  m_state->ended = m_state->flushed = false;
}

size_t MpegAudioDecoder::InputDemand() const {
  if (!m_state || m_state->ended) return 0;
  // Cannot wrap below zero, because Feed takes no more than this and so keeps the held bytes
  // within the capacity.
  return kInputCapacity - m_state->Held();
}

size_t MpegAudioDecoder::Feed(const uint8_t* data, size_t length) {
  if (!m_state || !data) return 0;
  State& s = *m_state;
  // Parsed bytes are dropped first so that the buffer itself stays within its capacity. With 16384
  // bytes of which 16000 are consumed, 384 move to the front and 16000 more fit.
  if (s.consumed > 0) {
    s.input.erase(s.input.begin(), s.input.begin() + static_cast<std::ptrdiff_t>(s.consumed));
    s.consumed = 0;
  }
  const size_t taken = std::min(length, InputDemand());
  s.input.insert(s.input.end(), data, data + taken);
  return taken;
}

void MpegAudioDecoder::EndOfInput() {
  if (m_state) m_state->ended = true;
}

// Each round asks the codec for a frame before sending it anything, so a packet is sent only when
// the codec has asked for one.
MpegAudioDecoder::Result MpegAudioDecoder::Decode(std::vector<int16_t>& pcm) {
  if (!m_state || !m_state->parser) return Result::kError;
  State& s = *m_state;
  for (;;) {
    const int received = ffmpeg::Api().avcodec_receive_frame(s.context.get(), s.frame.get());
    if (received == 0) {
      const AVFrame& frame = *s.frame;
      const int channels = frame.ch_layout.nb_channels;
      const int samples = frame.nb_samples;
      if (channels < 1 || channels > 2 || samples < 0 || samples > kMaxFrameSamples) {
        ffmpeg::Api().av_frame_unref(s.frame.get());
        return Result::kError;
      }
      // Set for each frame, since rate and channel count may change within a stream.
      m_info = {channels, frame.sample_rate, 16};
      pcm.resize(static_cast<size_t>(channels) * static_cast<size_t>(samples));
      const auto format = static_cast<AVSampleFormat>(frame.format);
      for (int i = 0; i < samples; ++i) {
        for (int c = 0; c < channels; ++c) {
          int16_t value = 0;
          // Planar formats keep one array per channel, packed ones a single array with channels
          // alternating. In stereo, sample 3 of the second channel goes to index 3 * 2 + 1 = 7.
          switch (format) {
            case AV_SAMPLE_FMT_FLTP: value = FromFloat(reinterpret_cast<const float*>(frame.extended_data[c])[i]); break;
            case AV_SAMPLE_FMT_FLT: value = FromFloat(reinterpret_cast<const float*>(frame.data[0])[i * channels + c]); break;
            case AV_SAMPLE_FMT_S16P: value = reinterpret_cast<const int16_t*>(frame.extended_data[c])[i]; break;
            case AV_SAMPLE_FMT_S16: value = reinterpret_cast<const int16_t*>(frame.data[0])[i * channels + c]; break;
            default:
              ffmpeg::Api().av_frame_unref(s.frame.get());
              return Result::kError;
          }
          pcm[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] = value;
        }
      }
      ffmpeg::Api().av_frame_unref(s.frame.get());
      return Result::kFrame;
    }
    if (received != AVERROR(EAGAIN)) return Result::kError;

    // The parser cuts the input into whole frames and keeps a frame it has
    // only part of until the rest comes.
    uint8_t* frameData = nullptr;
    int frameSize = 0;
    const size_t held = s.Held();
    // An empty buffer means more input is needed before the end, one flush right after it, and
    // kEnd once that flush is done.
    if (held == 0 && (!s.ended || s.flushed)) return s.ended ? Result::kEnd : Result::kNeedInput;
    const bool flushing = held == 0;
    // A null pointer with size 0 tells the parser that the stream is over, which releases the last
    // frame it was keeping.
    const int used = ffmpeg::Api().av_parser_parse2(s.parser.get(), s.context.get(), &frameData, &frameSize,
                                                    flushing ? nullptr : s.input.data() + s.consumed,
                                                    static_cast<int>(held), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    if (flushing) s.flushed = true;
    if (used < 0) return Result::kError;
    s.consumed += static_cast<size_t>(used);
    if (frameSize <= 0) {
      // Nothing taken and nothing given back: the parser waits for more.
      if (used == 0 && !flushing) return s.ended ? Result::kEnd : Result::kNeedInput;
      continue;
    }
    // The copy gives the codec the zeroed padding it may read past the data, which the input
    // buffer does not have.
    if (ffmpeg::Api().av_new_packet(s.packet.get(), frameSize) < 0) return Result::kError;
    std::memcpy(s.packet->data, frameData, static_cast<size_t>(frameSize));
    const int sent = ffmpeg::Api().avcodec_send_packet(s.context.get(), s.packet.get());
    ffmpeg::Api().av_packet_unref(s.packet.get());
    // A damaged frame is passed over, as players do.
    if (sent < 0 && sent != AVERROR_INVALIDDATA) return Result::kError;
  }
}

}  // namespace platform
