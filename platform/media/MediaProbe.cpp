/*
 * Opens a media file with a time limit and sums up its container, its first audio stream and its
 * first video stream that is not a cover picture. The result is cleared first, so whatever the
 * file does not tell keeps its default. Success means that at least one such stream was found.
 */
#include "platform/media/MediaProbe.h"

#include <chrono>

#include "platform/media/FfmpegInput.h"

namespace platform {

namespace {

constexpr auto kProbeTime = std::chrono::seconds(10);
// A file's tags are outside input: a bounded number of bounded texts.
constexpr size_t kMaxTags = 256, kMaxTagText = 4096;

void AddTags(const AVDictionary* dictionary, MediaProbeResult& result) {
  const AVDictionaryEntry* entry = nullptr;
  // Handing the last entry back makes av_dict_get go on after it, until it returns null. The limit
  // of 256 covers the file's and the audio stream's tags together, as both land in the same list.
  while (result.tags.size() < kMaxTags &&
         (entry = ffmpeg::Api().av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
    result.tags.emplace_back(std::string(entry->key).substr(0, kMaxTagText), std::string(entry->value).substr(0, kMaxTagText));
}

}  // namespace

bool ProbeMediaFile(LPCSTR windowsPath, MediaProbeResult& result) {
  result = {};
  ffmpeg::Deadline deadline{std::chrono::steady_clock::now() + kProbeTime};
  ffmpeg::Input input = ffmpeg::OpenInput(windowsPath, deadline);
  if (!input) return false;
  AVFormatContext* context = input.get();
  bool ok = context->nb_streams > 0;
  if (ok) {
    result.format = context->iformat && context->iformat->name ? context->iformat->name : "";
    // The library counts in microseconds: 2500000 becomes 2500 ms.
    if (context->duration != AV_NOPTS_VALUE && context->duration >= 0)
      result.durationMs = context->duration / (AV_TIME_BASE / 1000);
    result.bitRate = context->bit_rate > 0 ? context->bit_rate : 0;
    AddTags(context->metadata, result);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
      const AVStream* stream = context->streams[i];
      const AVCodecParameters* codec = stream->codecpar;
      if (codec->codec_type == AVMEDIA_TYPE_AUDIO && !result.hasAudio) {
        result.hasAudio = true;
        result.sampleRate = codec->sample_rate;
        result.channels = codec->ch_layout.nb_channels;
        AddTags(stream->metadata, result);
      } else if (codec->codec_type == AVMEDIA_TYPE_VIDEO && !result.hasVideo &&
                 !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        // A cover picture in a song is stored as a video stream too; the flag tested above keeps
        // it from making the song a film.
        result.hasVideo = true;
        result.width = codec->width;
        result.height = codec->height;
        // A zero average rate means unknown, so the stream's base rate stands in.
        const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
        result.framesPerSecond = rate.den ? av_q2d(rate) : 0;
        result.frameCount = stream->nb_frames > 0 ? stream->nb_frames : 0;
        // The picture's shape as shown: the pixels' own shape times the size.
        AVRational sample = stream->sample_aspect_ratio.num ? stream->sample_aspect_ratio : codec->sample_aspect_ratio;
        if (sample.num > 0 && sample.den > 0 && codec->width > 0 && codec->height > 0) {
          AVRational shown{};
          // 720 x 576 with pixels of 16:15 gives 11520:8640, reduced to 4:3; the products are 64
          // bits wide so that large sizes do not overflow.
          ffmpeg::Api().av_reduce(&shown.num, &shown.den, static_cast<int64_t>(codec->width) * sample.num,
                                  static_cast<int64_t>(codec->height) * sample.den, 1 << 20);
          result.aspectX = shown.num;
          result.aspectY = shown.den;
        }
      }
    }
    ok = result.hasAudio || result.hasVideo;
  }
  return ok;
}

}  // namespace platform
