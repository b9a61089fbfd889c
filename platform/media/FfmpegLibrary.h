#pragma once
// FFmpeg's libraries, opened the first time a video or song is read. With
// their codecs they bring about a hundred shared libraries; linked at start-up
// they would be loaded and bound by every start of the program, its helpers
// and its tests, most of which never read a media file.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

// Every entry point the media code calls, each named as in the library.
#define LUMIRA_FFMPEG_FUNCTIONS(X)   \
  X(av_channel_layout_copy)          \
  X(av_channel_layout_default)       \
  X(av_dict_copy)                    \
  X(av_dict_free)                    \
  X(av_dict_get)                     \
  X(av_dict_set)                     \
  X(av_dict_set_int)                 \
  X(av_find_best_stream)             \
  X(av_frame_alloc)                  \
  X(av_frame_free)                   \
  X(av_frame_get_buffer)             \
  X(av_frame_make_writable)          \
  X(av_frame_move_ref)               \
  X(av_frame_unref)                  \
  X(av_free)                         \
  X(av_freep)                        \
  X(av_guess_format)                 \
  X(av_index_search_timestamp)       \
  X(av_interleaved_write_frame)      \
  X(av_log_set_level)                \
  X(av_malloc)                       \
  X(av_mallocz)                      \
  X(av_new_packet)                   \
  X(av_packet_alloc)                 \
  X(av_packet_free)                  \
  X(av_packet_rescale_ts)            \
  X(av_packet_unref)                 \
  X(av_parser_close)                 \
  X(av_parser_init)                  \
  X(av_parser_parse2)                \
  X(av_read_frame)                   \
  X(av_reduce)                       \
  X(av_rescale)                      \
  X(av_rescale_q)                    \
  X(av_sample_fmt_is_planar)         \
  X(av_seek_frame)                   \
  X(av_strerror)                     \
  X(av_write_trailer)                \
  X(avcodec_alloc_context3)          \
  X(avcodec_find_decoder)            \
  X(avcodec_find_encoder)            \
  X(avcodec_find_encoder_by_name)    \
  X(avcodec_flush_buffers)           \
  X(avcodec_free_context)            \
  X(avcodec_open2)                   \
  X(avcodec_parameters_copy)         \
  X(avcodec_parameters_from_context) \
  X(avcodec_parameters_to_context)   \
  X(avcodec_receive_frame)           \
  X(avcodec_receive_packet)          \
  X(avcodec_send_frame)              \
  X(avcodec_send_packet)             \
  X(avformat_alloc_context)          \
  X(avformat_alloc_output_context2)  \
  X(avformat_close_input)            \
  X(avformat_find_stream_info)       \
  X(avformat_free_context)           \
  X(avformat_index_get_entry)        \
  X(avformat_new_stream)             \
  X(avformat_open_input)             \
  X(avformat_seek_file)              \
  X(avformat_write_header)           \
  X(avio_alloc_context)              \
  X(avio_close_dyn_buf)              \
  X(avio_closep)                     \
  X(avio_context_free)               \
  X(avio_flush)                      \
  X(avio_open)                       \
  X(avio_open_dyn_buf)               \
  X(avio_size)                       \
  X(swr_alloc_set_opts2)             \
  X(swr_convert)                     \
  X(swr_free)                        \
  X(swr_get_out_samples)             \
  X(swr_init)                        \
  X(sws_freeContext)                 \
  X(sws_getCachedContext)            \
  X(sws_scale)

namespace platform::ffmpeg {

struct Library {
#define LUMIRA_FFMPEG_MEMBER(name) decltype(&::name) name;
  LUMIRA_FFMPEG_FUNCTIONS(LUMIRA_FFMPEG_MEMBER)
#undef LUMIRA_FFMPEG_MEMBER
  // False when a library is not installed or lacks an entry point; then
  // every entry answers as a failed call would (null, a negative code or
  // nothing), so that no caller reaches a missing function, and `missing`
  // says which library could not be opened and why.
  bool loaded = false;
  std::string missing;
};

// Opened once per process, by whichever thread asks first, and never closed:
// the libraries keep process-wide state of their own.
const Library& Api();

}  // namespace platform::ffmpeg
