#include "platform/media/MediaProbe.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <chrono>
#include <mutex>

#include "platform/files/FileSupport.h"

namespace platform {

namespace {

// Hostile files can make the demuxer read for a long time: every read asks
// this callback, which ends the probe once its time is up.
struct Deadline {
  std::chrono::steady_clock::time_point end;
  static int Passed(void* self) {
    return std::chrono::steady_clock::now() > static_cast<Deadline*>(self)->end ? 1 : 0;
  }
};

constexpr auto kProbeTime = std::chrono::seconds(10);

void QuietLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

bool ProbeMediaFile(LPCSTR windowsPath, MediaProbeResult& result) {
  result = {};
  std::string linuxPath;
  if (!windowsPath || !LinuxPathOf(windowsPath, linuxPath)) return false;
  QuietLibrary();
  AVFormatContext* context = avformat_alloc_context();
  if (!context) return false;
  Deadline deadline{std::chrono::steady_clock::now() + kProbeTime};
  context->interrupt_callback.callback = &Deadline::Passed;
  context->interrupt_callback.opaque = &deadline;
  if (avformat_open_input(&context, linuxPath.c_str(), nullptr, nullptr) != 0) return false;
  bool ok = avformat_find_stream_info(context, nullptr) >= 0 && context->nb_streams > 0;
  if (ok) {
    result.format = context->iformat && context->iformat->name ? context->iformat->name : "";
    if (context->duration != AV_NOPTS_VALUE && context->duration >= 0)
      result.durationMs = context->duration / (AV_TIME_BASE / 1000);
    result.bitRate = context->bit_rate > 0 ? context->bit_rate : 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
      const AVStream* stream = context->streams[i];
      const AVCodecParameters* codec = stream->codecpar;
      if (codec->codec_type == AVMEDIA_TYPE_AUDIO && !result.hasAudio) {
        result.hasAudio = true;
        result.sampleRate = codec->sample_rate;
        result.channels = codec->ch_layout.nb_channels;
      } else if (codec->codec_type == AVMEDIA_TYPE_VIDEO && !result.hasVideo &&
                 !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        result.hasVideo = true;
        result.width = codec->width;
        result.height = codec->height;
        const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
        result.framesPerSecond = rate.den ? av_q2d(rate) : 0;
        result.frameCount = stream->nb_frames > 0 ? stream->nb_frames : 0;
      }
    }
    ok = result.hasAudio || result.hasVideo;
  }
  avformat_close_input(&context);
  return ok;
}

}  // namespace platform
