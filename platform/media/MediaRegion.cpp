/*
 * Two operations on a file's audio packets share one time scale: a packet's timestamp less its
 * stream's start time, in 100-ns units. FindAudioByteRange walks the best audio stream and notes
 * packet positions. CopyMediaTimeRange remuxes packets into a memory buffer in the order header,
 * packets, trailer, and passes the finished bytes to ReplaceFileContents as its last step. A
 * failure before that step therefore leaves the target as it was.
 */
#include "platform/media/MediaRegion.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSupport.h"
#include "platform/files/ReplaceFile.h"
#include "platform/media/FfmpegInput.h"

namespace platform {

namespace {

constexpr AVRational kHundredNs = {1, 10000000};
// A region copy is held in memory before it replaces the target.
constexpr int64_t kMaxCopyBytes = int64_t{1} << 31;

using ffmpeg::Deadline;
using ffmpeg::Input;
using ffmpeg::OpenInput;
using ffmpeg::Packet;

constexpr auto kReadTime = std::chrono::seconds(60);

// The first packet's time of the audio stream, the zero of region times.
int64_t Origin(const AVStream* stream) { return stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0; }

}  // namespace

// The outputs may be partly set when the result is false. With 1152-sample frames at 44100 Hz,
// start 300000 falls in the second frame (261224 to 522449), so startByte is that frame's
// position. End 600000 falls in the third, so endByte is the position of the fourth, which begins
// at 783673.
bool FindAudioByteRange(LPCSTR windowsPath, int64_t start, int64_t end, int64_t& startByte, int64_t& endByte) {
  startByte = endByte = -1;
  Deadline deadline{std::chrono::steady_clock::now() + kReadTime};
  Input input = OpenInput(windowsPath, deadline);
  if (!input) return false;
  const int index = ffmpeg::Api().av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) return false;
  const AVStream* stream = input->streams[index];
  Packet packet(ffmpeg::Api().av_packet_alloc());
  if (!packet) return false;
  int64_t lastEnd = -1;
  while (ffmpeg::Api().av_read_frame(input.get(), packet.get()) >= 0) {
    // A packet without a file position or a timestamp cannot be placed in the range and is passed
    // over.
    const bool audio = packet->stream_index == index && packet->pos >= 0 && packet->pts != AV_NOPTS_VALUE;
    if (audio) {
      const int64_t at = ffmpeg::Api().av_rescale_q(packet->pts - Origin(stream), stream->time_base, kHundredNs);
      const int64_t length = ffmpeg::Api().av_rescale_q(packet->duration, stream->time_base, kHundredNs);
      if (at >= end) {
        endByte = packet->pos;
        break;
      }
      if (startByte < 0 && at + length > start) startByte = packet->pos;
      lastEnd = packet->pos + packet->size;
    }
    ffmpeg::Api().av_packet_unref(packet.get());
  }
  // No packet began at or after the end, so the range stops where the last audio packet read
  // stops.
  if (endByte < 0) endByte = lastEnd;
  return startByte >= 0 && endByte > startByte;
}

int CopyMediaTimeRange(LPCSTR source, LPCSTR target, int64_t start, int64_t length) {
  std::string targetPath;
  if (!target || !LinuxPathOf(target, targetPath)) return -1;
  Deadline deadline{std::chrono::steady_clock::now() + kReadTime};
  Input input = OpenInput(source, deadline);
  if (!input) return -1;
  const AVOutputFormat* format = ffmpeg::Api().av_guess_format(nullptr, targetPath.c_str(), nullptr);
  if (!format) format = ffmpeg::Api().av_guess_format(input->iformat->name, nullptr, nullptr);
  if (!format) return -1;

  AVFormatContext* raw = nullptr;
  if (ffmpeg::Api().avformat_alloc_output_context2(&raw, format, nullptr, nullptr) < 0 || !raw) return -1;
  // avformat_free_context does not release the memory buffer behind pb, so that is closed and
  // freed first. A null pb means the buffer is not open yet or its bytes were already taken out.
  struct OutputDeleter {
    void operator()(AVFormatContext* context) const {
      if (context->pb) {
        uint8_t* buffer = nullptr;
        ffmpeg::Api().avio_close_dyn_buf(context->pb, &buffer);
        ffmpeg::Api().av_free(buffer);
      }
      ffmpeg::Api().avformat_free_context(context);
    }
  };
  std::unique_ptr<AVFormatContext, OutputDeleter> output(raw);

  // Source stream index to output stream index, -1 for streams left out. Video, audio, audio gives
  // -1, 0, 1.
  std::vector<int> mapped(input->nb_streams, -1);
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    const AVStream* in = input->streams[i];
    if (in->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    AVStream* out = ffmpeg::Api().avformat_new_stream(output.get(), nullptr);
    if (!out || ffmpeg::Api().avcodec_parameters_copy(out->codecpar, in->codecpar) < 0) return -1;
    // The tag belongs to the source container and may be refused by another one; 0 lets the muxer
    // choose its own.
    out->codecpar->codec_tag = 0;
    out->time_base = in->time_base;
    mapped[i] = out->index;
  }
  if (output->nb_streams == 0) return -1;
  if (ffmpeg::Api().avio_open_dyn_buf(&output->pb) < 0) return -1;
  if (ffmpeg::Api().avformat_write_header(output.get(), nullptr) < 0) return -1;

  if (start > 0) {
    // With stream -1 the seek counts in microseconds, so 25000000 becomes 2500000. It may land
    // early or fail; the loop drops packets before the start either way.
    const int64_t seekTo = ffmpeg::Api().av_rescale_q(start, kHundredNs, AV_TIME_BASE_Q);
    ffmpeg::Api().av_seek_frame(input.get(), -1, seekTo, AVSEEK_FLAG_BACKWARD);
  }
  // A length of zero or less makes the range empty, and no packet is copied.
  const int64_t end = start + (length > 0 ? length : 0);
  Packet packet(ffmpeg::Api().av_packet_alloc());
  if (!packet) return -1;
  int64_t written = 0;
  while (ffmpeg::Api().av_read_frame(input.get(), packet.get()) >= 0) {
    const int index = packet->stream_index;
    // Some formats add streams while being read, so an index can lie beyond the table made
    // earlier.
    const int to = index >= 0 && index < static_cast<int>(mapped.size()) ? mapped[index] : -1;
    if (to < 0 || packet->pts == AV_NOPTS_VALUE) {
      ffmpeg::Api().av_packet_unref(packet.get());
      continue;
    }
    const AVStream* in = input->streams[index];
    const int64_t at = ffmpeg::Api().av_rescale_q(packet->pts - Origin(in), in->time_base, kHundredNs);
    if (at >= end) {
      ffmpeg::Api().av_packet_unref(packet.get());
      break;
    }
    if (at < start) {
      ffmpeg::Api().av_packet_unref(packet.get());
      continue;
    }
    // The copy starts at time 0.
    const int64_t shift = ffmpeg::Api().av_rescale_q(start, kHundredNs, in->time_base) + Origin(in);
    // With time base 1/44100, start 10000000 and origin 1105, the shift is 44100 + 1105 = 45205,
    // and timestamp 46000 becomes 795. The decoding time moves by the same amount to keep its
    // distance.
    packet->pts -= shift;
    if (packet->dts != AV_NOPTS_VALUE) packet->dts -= shift;
    // Writing the header may have changed the output time base, so it is read from the stream
    // here.
    ffmpeg::Api().av_packet_rescale_ts(packet.get(), in->time_base, output->streams[to]->time_base);
    packet->stream_index = to;
    packet->pos = -1;
    // The size is added before the write, because av_interleaved_write_frame takes over the
    // packet's data and leaves it blank.
    written += packet->size;
    if (written > kMaxCopyBytes || ffmpeg::Api().av_interleaved_write_frame(output.get(), packet.get()) < 0) return -1;
  }
  if (ffmpeg::Api().av_write_trailer(output.get()) < 0) return -1;
  uint8_t* buffer = nullptr;
  const int size = ffmpeg::Api().avio_close_dyn_buf(output->pb, &buffer);
  // The buffer is closed now; clearing pb keeps OutputDeleter from closing it again.
  output->pb = nullptr;
  std::unique_ptr<uint8_t, decltype(ffmpeg::Api().av_free)> bytes(buffer, ffmpeg::Api().av_free);
  if (size < 0 || !buffer) return -1;
  return ReplaceFileContents(targetPath, std::string_view(reinterpret_cast<const char*>(buffer), size)) ? 0 : -1;
}

}  // namespace platform
