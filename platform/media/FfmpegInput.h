#pragma once
// What the FFmpeg readers of this folder share: the library kept quiet, a
// deadline that ends any read which takes too long (hostile files can make
// the demuxer read for a long time), and owning handles of an opened input,
// a packet, a codec context, a frame, an output, a parser and a
// resampler.

#include <chrono>
#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/media/FfmpegLibrary.h"

namespace platform::ffmpeg {

// Asked by every read of an input opened with it; the input gives up once
// `end` has passed. It must outlive the input.
struct Deadline {
  std::chrono::steady_clock::time_point end;
  static int Passed(void* self);
};

void QuietLibrary();

struct InputDeleter {
  void operator()(AVFormatContext* context) const { ffmpeg::Api().avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputDeleter>;

struct PacketDeleter {
  void operator()(AVPacket* packet) const { ffmpeg::Api().av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const { ffmpeg::Api().avcodec_free_context(&context); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;

struct FrameDeleter {
  void operator()(AVFrame* frame) const { ffmpeg::Api().av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;

// An output context together with the file it writes.
struct OutputDeleter {
  void operator()(AVFormatContext* context) const {
    if (context->pb) ffmpeg::Api().avio_closep(&context->pb);
    ffmpeg::Api().avformat_free_context(context);
  }
};
using Output = std::unique_ptr<AVFormatContext, OutputDeleter>;

struct ParserDeleter {
  void operator()(AVCodecParserContext* parser) const { ffmpeg::Api().av_parser_close(parser); }
};
using Parser = std::unique_ptr<AVCodecParserContext, ParserDeleter>;

struct ResamplerDeleter {
  void operator()(SwrContext* context) const { ffmpeg::Api().swr_free(&context); }
};
using Resampler = std::unique_ptr<SwrContext, ResamplerDeleter>;

// A decoder for the stream's parameters on one thread (a picture at a time
// is wanted: frame threads would only add delay and memory); null when the
// library cannot open one. `lowres` (1, 2, 3: half, quarter, eighth) asks
// a decoder that can for a smaller picture, as far as it goes.
CodecContext OpenSingleThreadDecoder(const AVCodecParameters* parameters, const AVCodec* decoder, int lowres = 0);

// The file opened and its streams measured; null when it cannot be mapped,
// opened or measured. `error` receives the library's code of the failure,
// `opened` whether the open itself succeeded.
Input OpenInput(LPCSTR windowsPath, Deadline& deadline, int* error = nullptr, bool* opened = nullptr);

// An input whose bytes `io` reads (the caller keeps it and frees it after
// the input), of one of the named containers only ("mpeg,mpegts").
Input OpenCustomInput(AVIOContext* io, const char* formats, Deadline& deadline, int* error = nullptr);

// A network stream by its URL, for the schemes http, https, rtsp, rtmp and
// mmsh only; the nested protocols are held to those and their transports,
// so that a stream cannot make the library open local files.
Input OpenNetworkInput(const char* url, Deadline& deadline, int* error = nullptr);

}  // namespace platform::ffmpeg
