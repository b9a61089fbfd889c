/*
 * Lets FFmpeg read an MpegFileSet through a custom AVIOContext whose callbacks forward to the set.
 * The context is built first and then handed to the demuxer. It moves the set's own position, so
 * other reads of the same set would disturb the demuxer.
 */
#include "plugins/RVMpeg2/MpegInput.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <cstdio>

namespace rvmpeg2 {

namespace {

constexpr int kIoBuffer = 64 * 1024;

int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  const int got = static_cast<MpegFileSet*>(opaque)->Read(buffer, size);
  if (got < 0) return AVERROR(EIO);
  // FFmpeg expects the end of the data as AVERROR_EOF, not as a count of 0.
  return got == 0 ? AVERROR_EOF : got;
}

int64_t SeekTo(void* opaque, int64_t offset, int whence) {
  auto* files = static_cast<MpegFileSet*>(opaque);
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      // This request asks for the length and must leave the position alone.
      return files->Size();
    case SEEK_SET:
      break;
    case SEEK_CUR:
      offset += files->Position();
      break;
    case SEEK_END:
      offset += files->Size();
      break;
    default:
      return AVERROR(EINVAL);
  }
  return files->Seek(offset) ? offset : AVERROR(EINVAL);
}

}  // namespace

MpegInput::~MpegInput() { Close(); }

AVIOContext* MpegInput::MakeIo(MpegFileSet& files) {
  Close();
  auto* buffer = static_cast<unsigned char*>(platform::ffmpeg::Api().av_malloc(kIoBuffer));
  if (!buffer) return nullptr;
  m_io = platform::ffmpeg::Api().avio_alloc_context(buffer, kIoBuffer, 0, &files, &ReadPacket, nullptr, &SeekTo);
  if (!m_io) platform::ffmpeg::Api().av_free(buffer);
  return m_io;
}

AVFormatContext* MpegInput::Open(MpegFileSet& files, platform::ffmpeg::Deadline& deadline) {
  m_input = OpenDetached(files, deadline);
  return m_input.get();
}

platform::ffmpeg::Input MpegInput::OpenDetached(MpegFileSet& files, platform::ffmpeg::Deadline& deadline) {
  AVIOContext* io = MakeIo(files);
  if (!io) return nullptr;
  return platform::ffmpeg::OpenCustomInput(io, kMpegFormats, deadline);
}

void MpegInput::Close() {
  // The input still refers to the context and therefore goes first. The buffer is freed through
  // the context because FFmpeg may have replaced the one allocated in MakeIo, and
  // avio_context_free does not release it.
  m_input.reset();
  if (m_io) {
    platform::ffmpeg::Api().av_freep(&m_io->buffer);
    platform::ffmpeg::Api().avio_context_free(&m_io);
  }
}

}  // namespace rvmpeg2
