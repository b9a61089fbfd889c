#include "platform/media/FfmpegInput.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>
#include <string>

#include "platform/files/FileSupport.h"

namespace platform::ffmpeg {

int Deadline::Passed(void* self) { return std::chrono::steady_clock::now() > static_cast<Deadline*>(self)->end ? 1 : 0; }

void QuietLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

Input OpenInput(LPCSTR windowsPath, Deadline& deadline) {
  std::string linuxPath;
  if (!windowsPath || !LinuxPathOf(windowsPath, linuxPath)) return nullptr;
  QuietLibrary();
  AVFormatContext* context = avformat_alloc_context();
  if (!context) return nullptr;
  context->interrupt_callback.callback = &Deadline::Passed;
  context->interrupt_callback.opaque = &deadline;
  // On failure the library frees the context.
  if (avformat_open_input(&context, linuxPath.c_str(), nullptr, nullptr) != 0) return nullptr;
  Input input(context);
  if (avformat_find_stream_info(context, nullptr) < 0) return nullptr;
  return input;
}

}  // namespace platform::ffmpeg
