#include "platform/media/FfmpegInput.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <mutex>
#include <strings.h>
#include <string>

#include "platform/files/FileSupport.h"

namespace platform::ffmpeg {

int Deadline::Passed(void* self) { return std::chrono::steady_clock::now() > static_cast<Deadline*>(self)->end ? 1 : 0; }

void QuietLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { ffmpeg::Api().av_log_set_level(AV_LOG_QUIET); });
}

namespace {

// The containers of videos and songs that the program reads. The library
// would otherwise pick any of its hundreds of demuxers by the file's first
// bytes, among them still-image formats whose decoders crash on hostile
// input and playlist formats that open further files.
constexpr char kMediaFormats[] =
    "avi,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,asf,mpeg,mpegts,mpegvideo,m4v,h264,hevc,flv,ogg,dv,"
    "mp3,wav,w64,flac,aac,ac3,eac3,aiff,au,caf,amr,ape,wv,mpc,mpc8,rm,mxf,ivf";
// Network streams add their session formats.
constexpr char kSessionFormats[] = ",rtsp,sdp,rtp";

// Opens `url` (a local file's Linux path or a network name) with `options`
// and measures its streams; `code` receives the library's code, `opened`
// whether the open itself succeeded.
Input OpenWithDeadline(const char* url, Deadline& deadline, AVDictionary** options, int& code, bool& opened,
                       AVIOContext* io = nullptr) {
  // Without the library the file is of a kind the program cannot read now.
  code = AVERROR(ENOSYS);
  if (!Api().loaded) return nullptr;
  QuietLibrary();
  AVFormatContext* context = ffmpeg::Api().avformat_alloc_context();
  code = AVERROR(ENOMEM);
  if (!context) return nullptr;
  // Bytes the caller reads itself; the library then opens no file.
  if (io) context->pb = io;
  context->interrupt_callback.callback = &Deadline::Passed;
  context->interrupt_callback.opaque = &deadline;
  // On failure the library frees the context.
  code = ffmpeg::Api().avformat_open_input(&context, url, nullptr, options);
  // A format off the list is refused with EINVAL: to the caller it is a
  // file of a kind the program does not read.
  if (code == AVERROR(EINVAL)) code = AVERROR_INVALIDDATA;
  if (code != 0) return nullptr;
  opened = true;
  Input input(context);
  code = ffmpeg::Api().avformat_find_stream_info(context, nullptr);
  if (code < 0) return nullptr;
  code = 0;
  return input;
}

}  // namespace

Input OpenInput(LPCSTR windowsPath, Deadline& deadline, int* error, bool* opened) {
  int ignored = 0;
  bool ignoredOpen = false;
  int& code = error ? *error : ignored;
  bool& open = opened ? *opened : ignoredOpen;
  code = AVERROR(ENOENT);
  open = false;
  std::string linuxPath;
  if (!windowsPath || !LinuxPathOf(windowsPath, linuxPath)) return nullptr;
  AVDictionary* options = nullptr;
  ffmpeg::Api().av_dict_set(&options, "format_whitelist", kMediaFormats, 0);
  Input input = OpenWithDeadline(linuxPath.c_str(), deadline, &options, code, open);
  ffmpeg::Api().av_dict_free(&options);
  return input;
}

CodecContext OpenSingleThreadDecoder(const AVCodecParameters* parameters, const AVCodec* decoder, int lowres) {
  if (!parameters || !decoder) return nullptr;
  CodecContext codec(ffmpeg::Api().avcodec_alloc_context3(decoder));
  if (!codec || ffmpeg::Api().avcodec_parameters_to_context(codec.get(), parameters) < 0) return nullptr;
  codec->thread_count = 1;
  if (lowres > 0) codec->lowres = std::min<int>(lowres, decoder->max_lowres);
  if (ffmpeg::Api().avcodec_open2(codec.get(), decoder, nullptr) < 0) return nullptr;
  return codec;
}

Input OpenCustomInput(AVIOContext* io, const char* formats, Deadline& deadline, int* error) {
  int ignored = 0;
  int& code = error ? *error : ignored;
  code = AVERROR(EINVAL);
  if (!io || !formats) return nullptr;
  AVDictionary* options = nullptr;
  ffmpeg::Api().av_dict_set(&options, "format_whitelist", formats, 0);
  bool opened = false;
  Input input = OpenWithDeadline("", deadline, &options, code, opened, io);
  ffmpeg::Api().av_dict_free(&options);
  return input;
}

Input OpenNetworkInput(const char* url, Deadline& deadline, int* error) {
  int ignored = 0;
  int& code = error ? *error : ignored;
  code = AVERROR_PROTOCOL_NOT_FOUND;
  static const char* const kSchemes[] = {"http://", "https://", "rtsp://", "rtmp://", "mmsh://"};
  bool accepted = false;
  for (const char* scheme : kSchemes)
    if (url && strncasecmp(url, scheme, std::strlen(scheme)) == 0) accepted = true;
  if (!accepted) return nullptr;
  AVDictionary* options = nullptr;
  ffmpeg::Api().av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp,udp,rtp,rtsp,rtmp,mmsh", 0);
  ffmpeg::Api().av_dict_set(&options, "format_whitelist", (std::string(kMediaFormats) + kSessionFormats).c_str(), 0);
  bool opened = false;
  Input input = OpenWithDeadline(url, deadline, &options, code, opened);
  ffmpeg::Api().av_dict_free(&options);
  return input;
}

}  // namespace platform::ffmpeg
