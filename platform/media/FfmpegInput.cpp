#include "platform/media/FfmpegInput.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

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
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

namespace {

// Opens `url` (a local file's Linux path or a network name) with `options`
// and measures its streams; `code` receives the library's code, `opened`
// whether the open itself succeeded.
Input OpenWithDeadline(const char* url, Deadline& deadline, AVDictionary** options, int& code, bool& opened) {
  QuietLibrary();
  AVFormatContext* context = avformat_alloc_context();
  code = AVERROR(ENOMEM);
  if (!context) return nullptr;
  context->interrupt_callback.callback = &Deadline::Passed;
  context->interrupt_callback.opaque = &deadline;
  // On failure the library frees the context.
  code = avformat_open_input(&context, url, nullptr, options);
  if (code != 0) return nullptr;
  opened = true;
  Input input(context);
  code = avformat_find_stream_info(context, nullptr);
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
  return OpenWithDeadline(linuxPath.c_str(), deadline, nullptr, code, open);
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
  av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp,udp,rtp,rtsp,rtmp,mmsh", 0);
  bool opened = false;
  Input input = OpenWithDeadline(url, deadline, &options, code, opened);
  av_dict_free(&options);
  return input;
}

}  // namespace platform::ffmpeg
