#include "platform/media/Acm.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
}

namespace {

constexpr ADPCMCOEFSET kStandardCoefficients[7] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                                   {240, 0}, {460, -208}, {392, -232}};
constexpr DWORD kAdpcmExtraBytes = sizeof(ADPCMWAVEFORMAT) - sizeof(WAVEFORMATEX);

// Samples per channel in one block: a header of 7 bytes a channel holds two
// samples, the rest four bits a sample.
int SamplesPerBlock(int blockAlign, int channels) { return (blockAlign - 7 * channels) * 2 / channels + 2; }

struct CodecDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

struct AcmStream {
  std::unique_ptr<AVCodecContext, CodecDeleter> context;
  std::unique_ptr<AVFrame, CodecDeleter> frame;
  std::unique_ptr<AVPacket, CodecDeleter> packet;
  int channels = 0;
  int samplesPerBlock = 0;
  int blockAlign = 0;
  bool planar = false;
  std::vector<int16_t> padded;

  DWORD SourceBlockBytes() const { return static_cast<DWORD>(samplesPerBlock) * channels * 2; }

  // Encodes one block of interleaved samples into `destination`.
  bool EncodeBlock(const int16_t* samples, BYTE* destination) {
    if (av_frame_make_writable(frame.get()) < 0) return false;
    for (int i = 0; i < samplesPerBlock; ++i) {
      for (int c = 0; c < channels; ++c) {
        const int16_t value = samples[i * channels + c];
        if (planar)
          reinterpret_cast<int16_t*>(frame->data[c])[i] = value;
        else
          reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] = value;
      }
    }
    if (avcodec_send_frame(context.get(), frame.get()) < 0) return false;
    if (avcodec_receive_packet(context.get(), packet.get()) < 0) return false;
    const bool whole = packet->size == blockAlign;
    if (whole) std::memcpy(destination, packet->data, blockAlign);
    av_packet_unref(packet.get());
    return whole;
  }
};

AcmStream* StreamOf(HACMSTREAM handle) { return reinterpret_cast<AcmStream*>(handle); }

bool IsPcm16(const WAVEFORMATEX* format) {
  return format && format->wFormatTag == WAVE_FORMAT_PCM && format->wBitsPerSample == 16 &&
         (format->nChannels == 1 || format->nChannels == 2) && format->nSamplesPerSec > 0 &&
         format->nBlockAlign == format->nChannels * 2;
}

bool IsAdpcmFor(const WAVEFORMATEX* format, const WAVEFORMATEX* pcm) {
  if (!format || format->wFormatTag != WAVE_FORMAT_ADPCM || format->nChannels != pcm->nChannels ||
      format->nSamplesPerSec != pcm->nSamplesPerSec || format->wBitsPerSample != 4 ||
      format->cbSize < kAdpcmExtraBytes || format->nBlockAlign <= 7 * format->nChannels)
    return false;
  const auto* adpcm = reinterpret_cast<const ADPCMWAVEFORMAT*>(format);
  return adpcm->wSamplesPerBlock == SamplesPerBlock(format->nBlockAlign, format->nChannels) &&
         adpcm->wNumCoef == 7 &&
         std::memcmp(adpcm->aCoef, kStandardCoefficients, sizeof kStandardCoefficients) == 0;
}

}  // namespace

MMRESULT acmFormatSuggest(HACMDRIVER, const WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                          DWORD flags) {
  if (!IsPcm16(source) || !destination) return MMSYSERR_INVALPARAM;
  if (!(flags & ACM_FORMATSUGGESTF_WFORMATTAG) || destination->wFormatTag != WAVE_FORMAT_ADPCM)
    return ACMERR_NOTPOSSIBLE;
  if (size < sizeof(ADPCMWAVEFORMAT)) return MMSYSERR_INVALPARAM;
  auto* adpcm = reinterpret_cast<ADPCMWAVEFORMAT*>(destination);
  const int channels = source->nChannels;
  const int blockAlign = 256 * channels * std::max<DWORD>(1, source->nSamplesPerSec / 11025);
  const int samples = SamplesPerBlock(blockAlign, channels);
  adpcm->wfx.wFormatTag = WAVE_FORMAT_ADPCM;
  adpcm->wfx.nChannels = static_cast<WORD>(channels);
  adpcm->wfx.nSamplesPerSec = source->nSamplesPerSec;
  adpcm->wfx.nBlockAlign = static_cast<WORD>(blockAlign);
  adpcm->wfx.nAvgBytesPerSec =
      static_cast<DWORD>(static_cast<uint64_t>(source->nSamplesPerSec) * blockAlign / samples);
  adpcm->wfx.wBitsPerSample = 4;
  adpcm->wfx.cbSize = static_cast<WORD>(kAdpcmExtraBytes);
  adpcm->wSamplesPerBlock = static_cast<WORD>(samples);
  adpcm->wNumCoef = 7;
  std::memcpy(adpcm->aCoef, kStandardCoefficients, sizeof kStandardCoefficients);
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamOpen(HACMSTREAM* handle, HACMDRIVER, const WAVEFORMATEX* source, const WAVEFORMATEX* destination,
                       void* filter, DWORD_PTR, DWORD_PTR, DWORD) {
  if (!handle) return MMSYSERR_INVALPARAM;
  *handle = nullptr;
  if (filter || !IsPcm16(source) || !IsAdpcmFor(destination, source)) return ACMERR_NOTPOSSIBLE;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_ADPCM_MS);
  if (!codec) return ACMERR_NOTPOSSIBLE;
  auto stream = std::make_unique<AcmStream>();
  stream->channels = source->nChannels;
  stream->blockAlign = destination->nBlockAlign;
  stream->samplesPerBlock = SamplesPerBlock(stream->blockAlign, stream->channels);
  stream->context.reset(avcodec_alloc_context3(codec));
  stream->frame.reset(av_frame_alloc());
  stream->packet.reset(av_packet_alloc());
  if (!stream->context || !stream->frame || !stream->packet) return MMSYSERR_NOMEM;
  AVCodecContext* context = stream->context.get();
  stream->planar = codec->sample_fmts && av_sample_fmt_is_planar(codec->sample_fmts[0]);
  context->sample_fmt = stream->planar ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
  context->sample_rate = static_cast<int>(source->nSamplesPerSec);
  av_channel_layout_default(&context->ch_layout, stream->channels);
  AVDictionary* options = nullptr;
  av_dict_set_int(&options, "block_size", stream->blockAlign, 0);
  const int opened = avcodec_open2(context, codec, &options);
  av_dict_free(&options);
  if (opened < 0 || context->frame_size != stream->samplesPerBlock || context->block_align != stream->blockAlign)
    return ACMERR_NOTPOSSIBLE;
  AVFrame* frame = stream->frame.get();
  frame->format = context->sample_fmt;
  frame->nb_samples = context->frame_size;
  av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
  frame->sample_rate = context->sample_rate;
  if (av_frame_get_buffer(frame, 0) < 0) return MMSYSERR_NOMEM;
  *handle = reinterpret_cast<HACMSTREAM>(stream.release());
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamSize(HACMSTREAM handle, DWORD input, DWORD* output, DWORD flags) {
  AcmStream* stream = StreamOf(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!output) return MMSYSERR_INVALPARAM;
  const uint64_t sourceBlock = stream->SourceBlockBytes();
  uint64_t result = 0;
  if (flags == ACM_STREAMSIZEF_SOURCE) {
    result = (input + sourceBlock - 1) / sourceBlock * stream->blockAlign;
  } else if (flags == ACM_STREAMSIZEF_DESTINATION) {
    result = input / stream->blockAlign * sourceBlock;
  } else {
    return MMSYSERR_INVALFLAG;
  }
  if (result == 0 || result > 0xFFFFFFFFu) return ACMERR_NOTPOSSIBLE;
  *output = static_cast<DWORD>(result);
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamPrepareHeader(HACMSTREAM handle, ACMSTREAMHEADER* header, DWORD) {
  if (!StreamOf(handle)) return MMSYSERR_INVALHANDLE;
  if (!header || header->cbStruct < sizeof(ACMSTREAMHEADER) || !header->pbSrc || !header->pbDst)
    return MMSYSERR_INVALPARAM;
  header->fdwStatus = ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM handle, ACMSTREAMHEADER* header, DWORD flags) {
  AcmStream* stream = StreamOf(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_DONE;
  header->cbSrcLengthUsed = 0;
  header->cbDstLengthUsed = 0;
  // Each block stands alone; a new stream needs no reset of the encoder.
  const DWORD sourceBlock = stream->SourceBlockBytes();
  const bool end = (flags & ACM_STREAMCONVERTF_END) != 0;
  DWORD wholeBlocks = header->cbSrcLength / sourceBlock;
  const DWORD rest = header->cbSrcLength % sourceBlock;
  const DWORD room = header->cbDstLength / stream->blockAlign;
  wholeBlocks = std::min(wholeBlocks, room);
  for (DWORD i = 0; i < wholeBlocks; ++i) {
    const auto* samples = reinterpret_cast<const int16_t*>(header->pbSrc + static_cast<size_t>(i) * sourceBlock);
    if (!stream->EncodeBlock(samples, header->pbDst + header->cbDstLengthUsed)) return ACMERR_NOTPOSSIBLE;
    header->cbSrcLengthUsed += sourceBlock;
    header->cbDstLengthUsed += stream->blockAlign;
  }
  // The tail of a stream fills one more block, padded with silence.
  const DWORD frameBytes = static_cast<DWORD>(stream->channels) * 2;
  const DWORD tail = rest / frameBytes * frameBytes;
  if (end && tail > 0 && wholeBlocks < room && wholeBlocks == header->cbSrcLength / sourceBlock) {
    stream->padded.assign(sourceBlock / 2, 0);
    std::memcpy(stream->padded.data(), header->pbSrc + header->cbSrcLengthUsed, tail);
    if (!stream->EncodeBlock(stream->padded.data(), header->pbDst + header->cbDstLengthUsed))
      return ACMERR_NOTPOSSIBLE;
    header->cbSrcLengthUsed += rest;
    header->cbDstLengthUsed += stream->blockAlign;
  }
  header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamUnprepareHeader(HACMSTREAM handle, ACMSTREAMHEADER* header, DWORD) {
  if (!StreamOf(handle)) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamClose(HACMSTREAM handle, DWORD) {
  AcmStream* stream = StreamOf(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  delete stream;
  return MMSYSERR_NOERROR;
}
