/*
 * Encodes interleaved 16-bit PCM with an FFmpeg encoder and muxes the packets into a file. Open
 * builds the codec, stream and header in a local State and hands it to the writer only when every
 * step has succeeded. Write cuts the PCM into frames of the codec's size and keeps the remainder
 * in State; each frame goes through Send, which converts the samples, and Drain, which moves
 * finished packets to the muxer. Close sends the remainder, flushes the encoder and writes the
 * trailer. A failure in Write is remembered, so later writes are refused and Close reports false.
 */
#include "platform/media/AudioFileWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
}

#include <algorithm>
#include <cstring>

#include "platform/files/FileSupport.h"
#include "platform/media/FfmpegInput.h"

namespace platform {

namespace {

// Picks the sample format by the order of kTaken, not by the encoder's own: one listing FLTP and
// S16P gets S16P, which needs no conversion to float. Send must be able to fill every format named
// here.
bool Supports(const AVCodec* codec, AVSampleFormat* chosen) {
  static const AVSampleFormat kTaken[] = {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P, AV_SAMPLE_FMT_FLTP,
                                          AV_SAMPLE_FMT_FLT};
  if (!codec->sample_fmts) return false;
  for (AVSampleFormat wanted : kTaken)
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == wanted) {
        *chosen = wanted;
        return true;
      }
  return false;
}

// An encoder without a rate list accepts any positive rate; otherwise the zero-terminated list
// must hold the exact rate, since nothing here resamples.
bool TakesRate(const AVCodec* codec, int rate) {
  if (!codec->supported_samplerates) return rate > 0;
  for (const int* r = codec->supported_samplerates; *r; ++r)
    if (*r == rate) return true;
  return false;
}

ffmpeg::CodecContext MakeContext(const AVCodec* codec, const AudioWriterFormat& format, AVSampleFormat sampleFormat) {
  ffmpeg::CodecContext context(ffmpeg::Api().avcodec_alloc_context3(codec));
  if (!context) return nullptr;
  context->sample_rate = format.sampleRate;
  ffmpeg::Api().av_channel_layout_default(&context->ch_layout, format.channels);
  context->sample_fmt = sampleFormat;
  // One tick is one sample frame, so timestamps are plain counts of frames.
  context->time_base = AVRational{1, format.sampleRate};
  if (format.bitRate > 0) context->bit_rate = format.bitRate;
  if (format.blockAlign > 0) context->block_align = format.blockAlign;
  return context;
}

}  // namespace

bool CanWriteAudio(const AudioWriterFormat& format) {
  ffmpeg::QuietLibrary();
  const AVCodec* codec = ffmpeg::Api().avcodec_find_encoder_by_name(format.codec.c_str());
  AVSampleFormat sampleFormat;
  if (!codec || format.channels < 1 || format.channels > 2 || !Supports(codec, &sampleFormat) ||
      !TakesRate(codec, format.sampleRate) ||
      !ffmpeg::Api().av_guess_format(format.container.c_str(), nullptr, nullptr))
    return false;
  // The lists can't show every limit, such as a bit rate the encoder refuses, so a trial open
  // decides. The context is dropped on return.
  ffmpeg::CodecContext context = MakeContext(codec, format, sampleFormat);
  return context && ffmpeg::Api().avcodec_open2(context.get(), codec, nullptr) == 0;
}

struct AudioFileWriter::State {
  ffmpeg::Output output;
  ffmpeg::CodecContext codec;
  ffmpeg::Frame frame;
  ffmpeg::Packet packet;
  AVStream* stream = nullptr;
  int channels = 2;
  int frameSize = 0;  // 0: any size
  bool smallLast = false;
  // Stays empty for codecs of any frame size; otherwise holds less than one codec frame between
  // successful writes.
  std::vector<int16_t> pending;  // interleaved frames not yet sent
  int64_t nextPts = 0;
  bool failed = false;

  // Writes out every packet the encoder has ready. EAGAIN means it wants more input and EOF that
  // it is fully flushed; both are normal ends, so true doesn't mean a packet was written.
  bool Drain() {
    for (;;) {
      const int got = ffmpeg::Api().avcodec_receive_packet(codec.get(), packet.get());
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      // The muxer may replace the stream's time base when the header is written, so timestamps are
      // converted from the codec's ticks for each packet.
      ffmpeg::Api().av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (ffmpeg::Api().av_interleaved_write_frame(output.get(), packet.get()) < 0) return false;
    }
  }

  // Encodes one frame of `frames` samples per channel. The frame's fields must be set before
  // av_frame_get_buffer, which sizes the planes from them. Packed formats interleave all channels
  // in data[0]; planar ones have a plane per channel.
  bool Send(const int16_t* samples, int frames) {
    frame->nb_samples = frames;
    frame->format = codec->sample_fmt;
    ffmpeg::Api().av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
    frame->sample_rate = codec->sample_rate;
    if (ffmpeg::Api().av_frame_get_buffer(frame.get(), 0) < 0) return false;
    const AVSampleFormat format = codec->sample_fmt;
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) {
        const int16_t s = samples[i * channels + c];
        switch (format) {
          case AV_SAMPLE_FMT_S16:
            reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] = s;
            break;
          case AV_SAMPLE_FMT_S16P:
            reinterpret_cast<int16_t*>(frame->data[c])[i] = s;
            break;
          case AV_SAMPLE_FMT_FLT:
            // Maps to -1.0 up to just below 1.0: -32768 gives -1.0 and 16384 gives 0.5.
            reinterpret_cast<float*>(frame->data[0])[i * channels + c] = s / 32768.0f;
            break;
          default:
            reinterpret_cast<float*>(frame->data[c])[i] = s / 32768.0f;
            break;
        }
      }
    frame->pts = nextPts;
    nextPts += frames;
    const bool sent = ffmpeg::Api().avcodec_send_frame(codec.get(), frame.get()) == 0;
    // Drops this frame's buffer, as the same AVFrame gets a new one on the next call.
    ffmpeg::Api().av_frame_unref(frame.get());
    return sent && Drain();
  }
};

AudioFileWriter::AudioFileWriter() = default;
AudioFileWriter::~AudioFileWriter() { Close(); }

bool AudioFileWriter::IsOpen() const { return m_state != nullptr; }

int AudioFileWriter::GetBlockAlign() const { return m_state ? m_state->codec->block_align : 0; }

bool AudioFileWriter::Open(LPCSTR drivePath, const AudioWriterFormat& format,
                           const std::vector<std::pair<std::string, std::string>>& tags) {
  // Finishes any file still open; its result is not reported here.
  Close();
  ffmpeg::QuietLibrary();
  std::string linuxPath;
  if (!drivePath || !LinuxPathOf(drivePath, linuxPath)) return false;
  const AVCodec* codec = ffmpeg::Api().avcodec_find_encoder_by_name(format.codec.c_str());
  AVSampleFormat sampleFormat;
  if (!codec || format.channels < 1 || format.channels > 2 || !Supports(codec, &sampleFormat) ||
      !TakesRate(codec, format.sampleRate))
    return false;
  auto state = std::make_unique<State>();
  AVFormatContext* raw = nullptr;
  if (ffmpeg::Api().avformat_alloc_output_context2(&raw, nullptr, format.container.c_str(), nullptr) < 0 || !raw)
    return false;
  state->output.reset(raw);
  state->codec = MakeContext(codec, format, sampleFormat);
  if (!state->codec) return false;
  // Containers with a global header need the codec's setup data in the stream parameters, so the
  // flag must be set before the encoder opens and the parameters are copied.
  if (raw->oformat->flags & AVFMT_GLOBALHEADER) state->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (ffmpeg::Api().avcodec_open2(state->codec.get(), codec, nullptr) < 0) return false;
  state->stream = ffmpeg::Api().avformat_new_stream(raw, nullptr);
  if (!state->stream || ffmpeg::Api().avcodec_parameters_from_context(state->stream->codecpar, state->codec.get()) < 0)
    return false;
  state->stream->time_base = state->codec->time_base;
  for (const auto& [key, value] : tags)
    if (!value.empty()) ffmpeg::Api().av_dict_set(&raw->metadata, key.c_str(), value.c_str(), 0);
  if (ffmpeg::Api().avio_open(&raw->pb, linuxPath.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  AVDictionary* options = nullptr;
  for (const auto& [key, value] : format.muxerOptions)
    ffmpeg::Api().av_dict_set(&options, key.c_str(), value.c_str(), 0);
  const int written = ffmpeg::Api().avformat_write_header(raw, &options);
  // avformat_write_header leaves the options it didn't recognize in the dictionary, which is freed
  // whether or not the call succeeded.
  ffmpeg::Api().av_dict_free(&options);
  if (written < 0) return false;
  state->frame.reset(ffmpeg::Api().av_frame_alloc());
  state->packet.reset(ffmpeg::Api().av_packet_alloc());
  if (!state->frame || !state->packet) return false;
  state->channels = format.channels;
  const bool variable = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
  // frame_size is set by avcodec_open2, so it can't be read earlier.
  state->frameSize = variable ? 0 : state->codec->frame_size;
  state->smallLast = codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
  m_state = std::move(state);
  return true;
}

bool AudioFileWriter::Write(const int16_t* samples, int frames) {
  if (!m_state || m_state->failed || !samples || frames < 0) return false;
  State& s = *m_state;
  const size_t channels = static_cast<size_t>(s.channels);
  if (s.frameSize <= 0) {
    // Codecs of any frame size get blocks of at most a second.
    for (int done = 0; done < frames;) {
      const int n = std::min(frames - done, 44100);
      if (!s.Send(samples + static_cast<size_t>(done) * channels, n)) return !(s.failed = true);
      done += n;
    }
    return true;
  }
  // With a frame size of 1024, 1000 frames pending and 1500 new ones make 2500: two codec frames
  // are sent and 452 frames stay for the next call.
  s.pending.insert(s.pending.end(), samples, samples + static_cast<size_t>(frames) * channels);
  const size_t whole = s.pending.size() / channels / static_cast<size_t>(s.frameSize);
  for (size_t i = 0; i < whole; ++i)
    if (!s.Send(s.pending.data() + i * static_cast<size_t>(s.frameSize) * channels, s.frameSize))
      return !(s.failed = true);
  // Erased once after the loop, so the remainder is moved only one time however many frames were
  // sent.
  s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(whole * s.frameSize * channels));
  return true;
}

bool AudioFileWriter::Close() {
  if (!m_state) return false;
  // Taking the state out first leaves the writer closed on every path, and a second Close returns
  // false.
  std::unique_ptr<State> state = std::move(m_state);
  bool ok = !state->failed;
  const int left = static_cast<int>(state->pending.size() / static_cast<size_t>(state->channels));
  if (ok && left > 0) {
    // Fills the last frame with zero samples: 452 frames left of 1024 gain 572 of silence.
    if (!state->smallLast) state->pending.resize(static_cast<size_t>(state->frameSize * state->channels), 0);
    ok = state->Send(state->pending.data(), state->smallLast ? left : state->frameSize);
  }
  // A null frame tells the encoder that input has ended, and Drain then collects the packets it
  // held back. This must precede the trailer.
  if (ok) ok = ffmpeg::Api().avcodec_send_frame(state->codec.get(), nullptr) == 0 && state->Drain();
  if (ok) ok = ffmpeg::Api().av_write_trailer(state->output.get()) == 0;
  if (state->output->pb) {
    ffmpeg::Api().avio_flush(state->output->pb);
    // Buffered write errors, such as a full disk, may only show after the flush, and must be read
    // before avio_closep frees the context.
    if (state->output->pb->error < 0) ok = false;
    if (ffmpeg::Api().avio_closep(&state->output->pb) < 0) ok = false;
  }
  return ok;
}

}  // namespace platform
