/*
 * Converts audio through FFmpeg behind the ACM stream calls: 16-bit PCM to Microsoft ADPCM, and
 * several compressed formats back to 16-bit PCM. acmStreamOpen picks the direction from the source
 * format and returns a handle that owns either an encoder or a decoder. A header must be prepared
 * before acmStreamConvert, which works in whole blocks and reports in the header how many bytes it
 * used and wrote. Block size and samples per block are fixed at opening, and the size queries and
 * both conversion loops count with them.
 */
#include "platform/media/Acm.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/media/FfmpegLibrary.h"

namespace {

// Copied into suggested formats and compared byte for byte with a caller's format, so order and
// layout must match the aCoef field.
constexpr ADPCMCOEFSET kStandardCoefficients[7] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                                   {240, 0}, {460, -208}, {392, -232}};
// The bytes that an ADPCM format carries after the plain WAVEFORMATEX; cbSize must be at least
// this before they may be read.
constexpr DWORD kAdpcmExtraBytes = sizeof(ADPCMWAVEFORMAT) - sizeof(WAVEFORMATEX);

// Samples per channel in one block: a header of 7 bytes a channel holds two
// samples, the rest four bits a sample.
int SamplesPerBlock(int blockAlign, int channels) { return (blockAlign - 7 * channels) * 2 / channels + 2; }

// The FFmpeg free functions take the address of a pointer and null it; here that is the parameter,
// a local copy, which is enough since unique_ptr drops its own.
struct CodecDeleter {
  void operator()(AVCodecContext* context) const { platform::ffmpeg::Api().avcodec_free_context(&context); }
  void operator()(AVFrame* frame) const { platform::ffmpeg::Api().av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { platform::ffmpeg::Api().av_packet_free(&packet); }
};

// The encoding direction. One frame, sized for exactly one block, and one packet are reused for
// all blocks of the stream.
struct AcmStream {
  std::unique_ptr<AVCodecContext, CodecDeleter> context;
  std::unique_ptr<AVFrame, CodecDeleter> frame;
  std::unique_ptr<AVPacket, CodecDeleter> packet;
  int channels = 0;
  int samplesPerBlock = 0;
  int blockAlign = 0;
  // Whether the encoder wants one plane for each channel instead of interleaved samples.
  bool planar = false;
  // Scratch block for the last, incomplete piece of a stream, filled up with zeros.
  std::vector<int16_t> padded;

  // PCM bytes that make one compressed block: 500 samples in stereo take 500 * 2 * 2 = 2000 bytes.
  DWORD SourceBlockBytes() const { return static_cast<DWORD>(samplesPerBlock) * channels * 2; }

  // Encodes one block of interleaved samples into `destination`.
  bool EncodeBlock(const int16_t* samples, BYTE* destination) {
    // The encoder may still hold a reference to the frame's buffer from the block before; this
    // gives the frame a buffer of its own in that case.
    if (platform::ffmpeg::Api().av_frame_make_writable(frame.get()) < 0) return false;
    for (int i = 0; i < samplesPerBlock; ++i) {
      for (int c = 0; c < channels; ++c) {
        const int16_t value = samples[i * channels + c];
        if (planar)
          reinterpret_cast<int16_t*>(frame->data[c])[i] = value;
        else
          reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] = value;
      }
    }
    if (platform::ffmpeg::Api().avcodec_send_frame(context.get(), frame.get()) < 0) return false;
    if (platform::ffmpeg::Api().avcodec_receive_packet(context.get(), packet.get()) < 0) return false;
    // The callers advance the destination by blockAlign for each block, so a packet of another
    // size is refused, not copied in part.
    const bool whole = packet->size == blockAlign;
    if (whole) std::memcpy(destination, packet->data, blockAlign);
    // Released only after the copy, since packet->data goes with it, and on the refusing path as
    // well.
    platform::ffmpeg::Api().av_packet_unref(packet.get());
    return whole;
  }
};

// The other direction: blocks of a compressed format, each of which stands
// alone, decoded to 16-bit PCM of the same rate and channels.
struct DecodeStream {
  std::unique_ptr<AVCodecContext, CodecDeleter> context;
  std::unique_ptr<AVFrame, CodecDeleter> frame;
  std::unique_ptr<AVPacket, CodecDeleter> packet;
  int channels = 0;
  int blockAlign = 0;
  // Samples for each channel in one block, as DecoderFor worked it out; opening refuses a value of
  // 0.
  int samplesPerBlock = 0;

  // The most PCM that one block may fill: a GSM block of 320 mono samples gives 640 bytes.
  DWORD PcmBlockBytes() const { return static_cast<DWORD>(samplesPerBlock) * channels * 2; }

  // Decodes one block into `destination` (room for PcmBlockBytes());
  // the bytes written, 0 when the block does not decode.
  DWORD DecodeBlock(const BYTE* block, BYTE* destination) {
    // FFmpeg decoders may read a little past the end of their input, so the block is copied into a
    // packet that is allocated with padding.
    if (platform::ffmpeg::Api().av_new_packet(packet.get(), blockAlign) < 0) return 0;
    std::memcpy(packet->data, block, static_cast<size_t>(blockAlign));
    const int sent = platform::ffmpeg::Api().avcodec_send_packet(context.get(), packet.get());
    // The decoder keeps its own reference to what it accepted, so the packet is released before
    // the result is looked at and does not leak on failure.
    platform::ffmpeg::Api().av_packet_unref(packet.get());
    if (sent < 0) return 0;
    DWORD written = 0;
    const DWORD room = PcmBlockBytes();
    // One packet may yield more than one frame; the loop runs until the decoder has nothing more
    // to give.
    while (platform::ffmpeg::Api().avcodec_receive_frame(context.get(), frame.get()) == 0) {
      const AVFrame& f = *frame;
      const auto format = static_cast<AVSampleFormat>(f.format);
      const bool planar = platform::ffmpeg::Api().av_sample_fmt_is_planar(format);
      // The copy below reads 16-bit samples for exactly `channels` channels, so a frame of another
      // shape makes the whole block count as undecodable.
      if ((format != AV_SAMPLE_FMT_S16 && format != AV_SAMPLE_FMT_S16P) || f.ch_layout.nb_channels != channels) {
        platform::ffmpeg::Api().av_frame_unref(frame.get());
        return 0;
      }
      // A sample is written only if it fits for all channels, so samples beyond PcmBlockBytes()
      // are dropped and the destination is not overrun.
      for (int i = 0; i < f.nb_samples && written + 2u * channels <= room; ++i) {
        for (int c = 0; c < channels; ++c) {
          const int16_t value = planar ? reinterpret_cast<const int16_t*>(f.extended_data[c])[i]
                                       : reinterpret_cast<const int16_t*>(f.data[0])[i * channels + c];
          // Copied as bytes because the destination need not be aligned for 16-bit values.
          std::memcpy(destination + written, &value, 2);
          written += 2;
        }
      }
      platform::ffmpeg::Api().av_frame_unref(frame.get());
    }
    return written;
  }
};

// A handle is either kind; the first member tells which.
struct StreamHandle {
  // Exactly one of the two is set in an opened handle: acmStreamOpen fills the encoder,
  // OpenDecoder the decoder.
  std::unique_ptr<AcmStream> encoder;
  std::unique_ptr<DecodeStream> decoder;
};

// The handle is the address of its StreamHandle, with no table in between. Null means no stream,
// and a handle must not be used after acmStreamClose.
StreamHandle* HandleOf(HACMSTREAM handle) { return reinterpret_cast<StreamHandle*>(handle); }

// Null both for a null handle and for one that decodes; DecoderOf mirrors it.
AcmStream* StreamOf(HACMSTREAM handle) {
  StreamHandle* stream = HandleOf(handle);
  return stream ? stream->encoder.get() : nullptr;
}

DecodeStream* DecoderOf(HACMSTREAM handle) {
  StreamHandle* stream = HandleOf(handle);
  return stream ? stream->decoder.get() : nullptr;
}

// Accepts null and answers false, so callers need no check of their own. The block must be exactly
// 2 bytes for mono or 4 for stereo.
bool IsPcm16(const WAVEFORMATEX* format) {
  return format && format->wFormatTag == WAVE_FORMAT_PCM && format->wBitsPerSample == 16 &&
         (format->nChannels == 1 || format->nChannels == 2) && format->nSamplesPerSec > 0 &&
         format->nBlockAlign == format->nChannels * 2;
}

// Expects `pcm` to have passed IsPcm16. The cbSize test must come before the cast, because the
// fields read after it lie behind the plain WAVEFORMATEX.
bool IsAdpcmFor(const WAVEFORMATEX* format, const WAVEFORMATEX* pcm) {
  if (!format || format->wFormatTag != WAVE_FORMAT_ADPCM || format->nChannels != pcm->nChannels ||
      format->nSamplesPerSec != pcm->nSamplesPerSec || format->wBitsPerSample != 4 ||
      format->cbSize < kAdpcmExtraBytes || format->nBlockAlign <= 7 * format->nChannels)
    return false;
  const auto* adpcm = reinterpret_cast<const ADPCMWAVEFORMAT*>(format);
  // The sample count must agree with the block size: 256 bytes in mono hold (256 - 7) * 2 + 2 =
  // 500 samples. Only the standard coefficient table is accepted.
  return adpcm->wSamplesPerBlock == SamplesPerBlock(format->nBlockAlign, format->nChannels) &&
         adpcm->wNumCoef == 7 &&
         std::memcmp(adpcm->aCoef, kStandardCoefficients, sizeof kStandardCoefficients) == 0;
}

// The decoder of a compressed tag and the samples a channel in one block of
// `format`; 0 samples when the block cannot be of that format.
AVCodecID DecoderFor(const WAVEFORMATEX& format, int& samplesPerBlock) {
  // The channel count divides below, so it must not be 0; OpenDecoder makes sure of that before it
  // calls.
  const int channels = format.nChannels;
  const int block = format.nBlockAlign;
  samplesPerBlock = 0;
  switch (format.wFormatTag) {
    case WAVE_FORMAT_ADPCM:
      if (block > 7 * channels) samplesPerBlock = SamplesPerBlock(block, channels);
      return AV_CODEC_ID_ADPCM_MS;
    case WAVE_FORMAT_IMA_ADPCM:
      // The block header takes 4 bytes a channel and holds one sample, the rest is four bits a
      // sample: 256 bytes in mono give 252 * 2 + 1 = 505.
      if (format.wBitsPerSample == 4 && block > 4 * channels) samplesPerBlock = (block - 4 * channels) * 2 / channels + 1;
      return AV_CODEC_ID_ADPCM_IMA_WAV;
    case WAVE_FORMAT_ALAW:
    case WAVE_FORMAT_MULAW:
      // One byte is one sample here, so a block is a single sample for each channel.
      if (format.wBitsPerSample == 8 && block == channels) samplesPerBlock = 1;
      return format.wFormatTag == WAVE_FORMAT_ALAW ? AV_CODEC_ID_PCM_ALAW : AV_CODEC_ID_PCM_MULAW;
    case WAVE_FORMAT_GSM610:
      // This format has one fixed shape: 65 bytes in mono hold two GSM frames of 160 samples.
      if (channels == 1 && block == 65) samplesPerBlock = 320;
      return AV_CODEC_ID_GSM_MS;
    default:
      return AV_CODEC_ID_NONE;
  }
}

MMRESULT OpenDecoder(HACMSTREAM* handle, const WAVEFORMATEX* source, const WAVEFORMATEX* destination) {
  // The rate and channels must be equal on both sides, as nothing here resamples or mixes. Since
  // IsPcm16 allows only 1 or 2 channels, the source's count is known to be valid afterwards too.
  if (!IsPcm16(destination) || destination->nChannels != source->nChannels ||
      destination->nSamplesPerSec != source->nSamplesPerSec || source->nSamplesPerSec == 0 ||
      source->nSamplesPerSec > 384000)
    return ACMERR_NOTPOSSIBLE;
  int samplesPerBlock = 0;
  const AVCodecID id = DecoderFor(*source, samplesPerBlock);
  // The lookup gives null when the FFmpeg library in use was built without this decoder, which is
  // reported like an unsupported format.
  const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : platform::ffmpeg::Api().avcodec_find_decoder(id);
  if (!codec || samplesPerBlock <= 0) return ACMERR_NOTPOSSIBLE;
  auto stream = std::make_unique<DecodeStream>();
  stream->channels = source->nChannels;
  stream->blockAlign = source->nBlockAlign;
  stream->samplesPerBlock = samplesPerBlock;
  stream->context.reset(platform::ffmpeg::Api().avcodec_alloc_context3(codec));
  stream->frame.reset(platform::ffmpeg::Api().av_frame_alloc());
  stream->packet.reset(platform::ffmpeg::Api().av_packet_alloc());
  // Returning early frees whatever was allocated, through the unique_ptr members.
  if (!stream->context || !stream->frame || !stream->packet) return MMSYSERR_NOMEM;
  AVCodecContext* context = stream->context.get();
  context->sample_rate = static_cast<int>(source->nSamplesPerSec);
  platform::ffmpeg::Api().av_channel_layout_default(&context->ch_layout, stream->channels);
  context->block_align = stream->blockAlign;
  context->bits_per_coded_sample = source->wBitsPerSample;
  // The codec's own bytes after the record (coefficients, samples a block).
  if (source->cbSize > 0) {
    // Must come from FFmpeg's allocator, because freeing the context frees it too. The zeroed
    // padding covers reads past the end, and the data must be in place before avcodec_open2.
    context->extradata =
        static_cast<uint8_t*>(platform::ffmpeg::Api().av_mallocz(source->cbSize + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!context->extradata) return MMSYSERR_NOMEM;
    std::memcpy(context->extradata, reinterpret_cast<const BYTE*>(source) + sizeof(WAVEFORMATEX), source->cbSize);
    context->extradata_size = source->cbSize;
  }
  if (platform::ffmpeg::Api().avcodec_open2(context, codec, nullptr) < 0) return ACMERR_NOTPOSSIBLE;
  // The handle takes ownership only once the decoder is open; on every earlier return *handle
  // stays the null that acmStreamOpen stored.
  auto owner = std::make_unique<StreamHandle>();
  owner->decoder = std::move(stream);
  *handle = reinterpret_cast<HACMSTREAM>(owner.release());
  return MMSYSERR_NOERROR;
}

MMRESULT DecoderSize(const DecodeStream& stream, DWORD input, DWORD* output, DWORD flags) {
  uint64_t result = 0;
  if (flags == ACM_STREAMSIZEF_SOURCE) {
    // Rounded down, as only whole blocks decode: 200 GSM bytes are 3 blocks of 65 and give 3 * 640
    // = 1920 bytes.
    result = uint64_t{input} / stream.blockAlign * stream.PcmBlockBytes();
  } else if (flags == ACM_STREAMSIZEF_DESTINATION) {
    // Rounded up to cover all the PCM asked for: 1000 bytes need 2 GSM blocks, 130 bytes.
    result = (uint64_t{input} + stream.PcmBlockBytes() - 1) / stream.PcmBlockBytes() * stream.blockAlign;
  } else {
    return MMSYSERR_INVALFLAG;
  }
  // A result of 0 means that not even one block fits. Counting in 64 bits lets a size too large
  // for a DWORD be noticed here.
  if (result == 0 || result > 0xFFFFFFFFu) return ACMERR_NOTPOSSIBLE;
  *output = static_cast<DWORD>(result);
  return MMSYSERR_NOERROR;
}

MMRESULT Decode(DecodeStream& stream, ACMSTREAMHEADER* header) {
  // Each conversion is a stream of its own (GSM carries its predictor from
  // block to block within one).
  platform::ffmpeg::Api().avcodec_flush_buffers(stream.context.get());
  // Stops at whichever runs out first, source blocks or destination room. An incomplete block at
  // the end is left over and does not show in cbSrcLengthUsed.
  const DWORD blocks = std::min(header->cbSrcLength / stream.blockAlign, header->cbDstLength / stream.PcmBlockBytes());
  for (DWORD i = 0; i < blocks; ++i) {
    const DWORD written = stream.DecodeBlock(header->pbSrc + static_cast<size_t>(i) * stream.blockAlign,
                                             header->pbDst + header->cbDstLengthUsed);
    if (written == 0) {
      // A damaged block plays as silence, so that what follows keeps its time.
      std::memset(header->pbDst + header->cbDstLengthUsed, 0, stream.PcmBlockBytes());
    }
    header->cbSrcLengthUsed += stream.blockAlign;
    header->cbDstLengthUsed += stream.PcmBlockBytes();
  }
  header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
  return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT acmFormatSuggest(HACMDRIVER, const WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                          DWORD flags) {
  if (!IsPcm16(source) || !destination) return MMSYSERR_INVALPARAM;
  // The caller must ask for ADPCM by tag; no other target is suggested.
  if (!(flags & ACM_FORMATSUGGESTF_WFORMATTAG) || destination->wFormatTag != WAVE_FORMAT_ADPCM)
    return ACMERR_NOTPOSSIBLE;
  // Checked before the first write, since the ADPCM record is longer than the WAVEFORMATEX the
  // parameter's type promises.
  if (size < sizeof(ADPCMWAVEFORMAT)) return MMSYSERR_INVALPARAM;
  auto* adpcm = reinterpret_cast<ADPCMWAVEFORMAT*>(destination);
  const int channels = source->nChannels;
  // Blocks grow with the rate, from 256 bytes a channel: 8000 Hz gives a factor of 0, raised to 1,
  // and 44100 Hz in stereo gives 256 * 2 * 4 = 2048.
  const int blockAlign = 256 * channels * std::max<DWORD>(1, source->nSamplesPerSec / 11025);
  const int samples = SamplesPerBlock(blockAlign, channels);
  adpcm->wfx.wFormatTag = WAVE_FORMAT_ADPCM;
  adpcm->wfx.nChannels = static_cast<WORD>(channels);
  adpcm->wfx.nSamplesPerSec = source->nSamplesPerSec;
  adpcm->wfx.nBlockAlign = static_cast<WORD>(blockAlign);
  // Bytes per second follow from the block: 44100 * 2048 / 2036 is 44359. The product is taken in
  // 64 bits so that high rates do not overflow it.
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
  if (filter || !source || !destination) return ACMERR_NOTPOSSIBLE;
  // Any source other than 16-bit PCM is tried as compressed data; OpenDecoder refuses the tags it
  // does not know.
  if (!IsPcm16(source)) return OpenDecoder(handle, source, destination);
  if (!IsAdpcmFor(destination, source)) return ACMERR_NOTPOSSIBLE;
  const AVCodec* codec = platform::ffmpeg::Api().avcodec_find_encoder(AV_CODEC_ID_ADPCM_MS);
  if (!codec) return ACMERR_NOTPOSSIBLE;
  auto stream = std::make_unique<AcmStream>();
  stream->channels = source->nChannels;
  stream->blockAlign = destination->nBlockAlign;
  stream->samplesPerBlock = SamplesPerBlock(stream->blockAlign, stream->channels);
  stream->context.reset(platform::ffmpeg::Api().avcodec_alloc_context3(codec));
  stream->frame.reset(platform::ffmpeg::Api().av_frame_alloc());
  stream->packet.reset(platform::ffmpeg::Api().av_packet_alloc());
  if (!stream->context || !stream->frame || !stream->packet) return MMSYSERR_NOMEM;
  AVCodecContext* context = stream->context.get();
  // The first sample format the encoder lists decides how EncodeBlock lays out the samples.
  stream->planar = codec->sample_fmts && platform::ffmpeg::Api().av_sample_fmt_is_planar(codec->sample_fmts[0]);
  context->sample_fmt = stream->planar ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
  context->sample_rate = static_cast<int>(source->nSamplesPerSec);
  platform::ffmpeg::Api().av_channel_layout_default(&context->ch_layout, stream->channels);
  AVDictionary* options = nullptr;
  // Asks the encoder for the caller's block size; its own default need not be the same.
  platform::ffmpeg::Api().av_dict_set_int(&options, "block_size", stream->blockAlign, 0);
  const int opened = platform::ffmpeg::Api().avcodec_open2(context, codec, &options);
  // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
  // not opening succeeded.
  platform::ffmpeg::Api().av_dict_free(&options);
  // Checks that the encoder settled on the same block as the caller's format. EncodeBlock relies
  // on it: a different frame size would not match the samples it fills in.
  if (opened < 0 || context->frame_size != stream->samplesPerBlock || context->block_align != stream->blockAlign)
    return ACMERR_NOTPOSSIBLE;
  AVFrame* frame = stream->frame.get();
  // Format, sample count and channel layout must be set before av_frame_get_buffer, which sizes
  // the buffer from them.
  frame->format = context->sample_fmt;
  frame->nb_samples = context->frame_size;
  platform::ffmpeg::Api().av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
  frame->sample_rate = context->sample_rate;
  if (platform::ffmpeg::Api().av_frame_get_buffer(frame, 0) < 0) return MMSYSERR_NOMEM;
  auto owner = std::make_unique<StreamHandle>();
  owner->encoder = std::move(stream);
  *handle = reinterpret_cast<HACMSTREAM>(owner.release());
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamSize(HACMSTREAM handle, DWORD input, DWORD* output, DWORD flags) {
  // A null handle falls through to the invalid-handle answer below, so that error comes before the
  // one for a missing output.
  if (!output && HandleOf(handle)) return MMSYSERR_INVALPARAM;
  if (DecodeStream* decoder = DecoderOf(handle)) return DecoderSize(*decoder, input, output, flags);
  AcmStream* stream = StreamOf(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  const uint64_t sourceBlock = stream->SourceBlockBytes();
  uint64_t result = 0;
  if (flags == ACM_STREAMSIZEF_SOURCE) {
    // Rounded up, because a tail is padded to a full block: with 1000 PCM bytes to a 256-byte
    // block, 1500 bytes need 2 blocks, 512 bytes.
    result = (input + sourceBlock - 1) / sourceBlock * stream->blockAlign;
  } else if (flags == ACM_STREAMSIZEF_DESTINATION) {
    // Rounded down, as a part block cannot be written: room for 600 bytes holds 2 blocks of 256
    // and takes 2000 PCM bytes.
    result = input / stream->blockAlign * sourceBlock;
  } else {
    return MMSYSERR_INVALFLAG;
  }
  if (result == 0 || result > 0xFFFFFFFFu) return ACMERR_NOTPOSSIBLE;
  *output = static_cast<DWORD>(result);
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamPrepareHeader(HACMSTREAM handle, ACMSTREAMHEADER* header, DWORD) {
  if (!HandleOf(handle)) return MMSYSERR_INVALHANDLE;
  if (!header || header->cbStruct < sizeof(ACMSTREAMHEADER) || !header->pbSrc || !header->pbDst)
    return MMSYSERR_INVALPARAM;
  // Preparing only checks and marks the header. The assignment also clears a DONE left from
  // earlier use.
  header->fdwStatus = ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM handle, ACMSTREAMHEADER* header, DWORD flags) {
  if (!HandleOf(handle)) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  // DONE is set again only at the end of a successful conversion. The counts restart at 0, so each
  // call reads and writes from the start of the buffers.
  header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_DONE;
  header->cbSrcLengthUsed = 0;
  header->cbDstLengthUsed = 0;
  if (DecodeStream* decoder = DecoderOf(handle)) return Decode(*decoder, header);
  AcmStream* stream = StreamOf(handle);
  // Each block stands alone; a new stream needs no reset of the encoder.
  const DWORD sourceBlock = stream->SourceBlockBytes();
  const bool end = (flags & ACM_STREAMCONVERTF_END) != 0;
  DWORD wholeBlocks = header->cbSrcLength / sourceBlock;
  const DWORD rest = header->cbSrcLength % sourceBlock;
  const DWORD room = header->cbDstLength / stream->blockAlign;
  wholeBlocks = std::min(wholeBlocks, room);
  for (DWORD i = 0; i < wholeBlocks; ++i) {
    const auto* samples = reinterpret_cast<const int16_t*>(header->pbSrc + static_cast<size_t>(i) * sourceBlock);
    // On failure the counts still tell which blocks were finished, and DONE stays clear.
    if (!stream->EncodeBlock(samples, header->pbDst + header->cbDstLengthUsed)) return ACMERR_NOTPOSSIBLE;
    header->cbSrcLengthUsed += sourceBlock;
    header->cbDstLengthUsed += stream->blockAlign;
  }
  // The tail of a stream fills one more block, padded with silence.
  const DWORD frameBytes = static_cast<DWORD>(stream->channels) * 2;
  // Cuts the rest to whole samples for all channels: 7 bytes in stereo leave a tail of 4.
  const DWORD tail = rest / frameBytes * frameBytes;
  // Padding is right only at the end of the stream, with room for one more block and every whole
  // block already encoded. Otherwise the rest stays unused and cbSrcLengthUsed tells the caller
  // where to go on.
  if (end && tail > 0 && wholeBlocks < room && wholeBlocks == header->cbSrcLength / sourceBlock) {
    // Zeroes the whole block each time, so nothing of an earlier tail remains behind the new one.
    stream->padded.assign(sourceBlock / 2, 0);
    std::memcpy(stream->padded.data(), header->pbSrc + header->cbSrcLengthUsed, tail);
    if (!stream->EncodeBlock(stream->padded.data(), header->pbDst + header->cbDstLengthUsed))
      return ACMERR_NOTPOSSIBLE;
    // Counts `rest`, not `tail`, so stray bytes of an incomplete sample are used up as well: 2500
    // bytes in blocks of 1000 end with all 2500 used and 3 blocks written.
    header->cbSrcLengthUsed += rest;
    header->cbDstLengthUsed += stream->blockAlign;
  }
  header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamUnprepareHeader(HACMSTREAM handle, ACMSTREAMHEADER* header, DWORD) {
  if (!HandleOf(handle)) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  // Only the PREPARED mark goes; DONE and the byte counts stay readable.
  header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamClose(HACMSTREAM handle, DWORD) {
  StreamHandle* stream = HandleOf(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  // Frees the codec context, frame and packet through their deleters, whichever direction the
  // stream has.
  delete stream;
  return MMSYSERR_NOERROR;
}
