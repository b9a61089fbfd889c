/*
 * Remuxes a media file to change its tags. RewriteContainerTags opens the source and picks an
 * output format from its name, Copy moves the packets across without decoding them, and a rename
 * puts the result in the source's place. Both files are closed before that rename, and when the
 * copy or the rename fails the new file is removed.
 */
#include "platform/media/ContainerTags.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include "platform/files/PathConversion.h"
#include "platform/media/FfmpegInput.h"

namespace platform {

namespace {

// Freeing the context does not close its file, so the file is closed first, which also writes out
// what is still buffered. pb is still null when Copy gives up before avio_open.
struct OutputCloser {
  void operator()(AVFormatContext* context) const {
    if (context->pb) ffmpeg::Api().avio_closep(&context->pb);
    ffmpeg::Api().avformat_free_context(context);
  }
};

struct PacketFree {
  void operator()(AVPacket* packet) const { ffmpeg::Api().av_packet_free(&packet); }
};

bool Copy(AVFormatContext* in, const std::string& target, const AVOutputFormat* format,
          const std::vector<std::pair<std::string, std::string>>& tags) {
  AVFormatContext* made = nullptr;
  if (ffmpeg::Api().avformat_alloc_output_context2(&made, format, nullptr, target.c_str()) < 0 || !made) return false;
  std::unique_ptr<AVFormatContext, OutputCloser> out(made);
  // Output streams are made in the input's order, so one stream index serves both sides in the
  // packet loop.
  for (unsigned i = 0; i < in->nb_streams; ++i) {
    AVStream* stream = ffmpeg::Api().avformat_new_stream(out.get(), nullptr);
    if (!stream || ffmpeg::Api().avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar) < 0) return false;
    // The tag belongs to the source container's numbering; zero lets the muxer choose its own.
    stream->codecpar->codec_tag = 0;
    stream->time_base = in->streams[i]->time_base;
    ffmpeg::Api().av_dict_copy(&stream->metadata, in->streams[i]->metadata, 0);
  }
  ffmpeg::Api().av_dict_copy(&out->metadata, in->metadata, 0);
  // Runs after the copy of the old tags, so a given key replaces the old value and keys not given
  // stay. A null value makes av_dict_set delete the key.
  for (const auto& [key, value] : tags)
    ffmpeg::Api().av_dict_set(&out->metadata, key.c_str(), value.empty() ? nullptr : value.c_str(), 0);
  if (ffmpeg::Api().avio_open(&out->pb, target.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (ffmpeg::Api().avformat_write_header(out.get(), nullptr) < 0) return false;
  std::unique_ptr<AVPacket, PacketFree> packet(ffmpeg::Api().av_packet_alloc());
  if (!packet) return false;
  while (ffmpeg::Api().av_read_frame(in, packet.get()) >= 0) {
    const int index = packet->stream_index;
    // Writing the header may change a stream's time base, so times are converted packet by packet:
    // 500 at 1/1000 becomes 45000 at 1/90000.
    ffmpeg::Api().av_packet_rescale_ts(packet.get(), in->streams[index]->time_base, out->streams[index]->time_base);
    packet->pos = -1;
    const int written = ffmpeg::Api().av_interleaved_write_frame(out.get(), packet.get());
    ffmpeg::Api().av_packet_unref(packet.get());
    if (written < 0) return false;
  }
  return ffmpeg::Api().av_write_trailer(out.get()) >= 0;
}

}  // namespace

bool RewriteContainerTags(const std::string& path, const std::vector<std::pair<std::string, std::string>>& tags) {
  std::string source;
  if (!ToLinuxPath(path, source)) return false;
  // Opened as every reader opens a song or video, held to the media
  // containers and to a time; the copy after it may take as long as it needs.
  ffmpeg::Deadline deadline{std::chrono::steady_clock::now() + std::chrono::seconds(10)};
  ffmpeg::Input in = ffmpeg::OpenInput(path.c_str(), deadline);
  if (!in) return false;
  deadline.end = std::chrono::steady_clock::time_point::max();
  // Chosen by the extension; a name no muxer matches ends here, before a new file exists.
  const AVOutputFormat* format = ffmpeg::Api().av_guess_format(nullptr, source.c_str(), nullptr);
  if (!format) return false;
  // A name beside the file that no other writer picks, so that the rename
  // stays on one file system.
  const size_t slash = source.rfind('/');
  // For example /music/a.wma gives /music/.tags-123-a.wma.
  const std::string target = source.substr(0, slash + 1) + ".tags-" + std::to_string(std::random_device()()) + "-" +
                             source.substr(slash + 1);
  const bool copied = Copy(in.get(), target, format, tags);
  in.reset();
  if (!copied || std::rename(target.c_str(), source.c_str()) != 0) {
    std::remove(target.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
