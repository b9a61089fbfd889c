// Block processing of an effect: the push entry Process, the pull entry
// Calc, the input sources they read and the in-place format widening.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/buffer/WideningPrimitives.h"
#include "audio/effects/CAudioEffect.h"
#include "audio/effects/ChannelBufferList.h"
#include "audio/effects/SampleFifo.h"

namespace {

// Runs an effect over blocks of samples. Process takes pushed input: in the FIFO modes it queues
// the bytes and asks Calc for output, in the in-place mode it calls CalcBlock directly. Calc
// chooses an active or a bypassed path; the active one goes through ProduceBlock, which fetches
// input from the callback or the FIFO and then calls CalcBlock. Formats are widened once as
// callback input arrives and once at the end of Calc. The life state, both position counters and
// m_fillSource are shared on the way.
AudioFillSource* CopyFillSource(const AudioFillSource& source) {
  if (!source.data || source.dataSize <= 0) return nullptr;
  auto* copy = new AudioFillSource(source);
  auto* data = new uint8_t[static_cast<size_t>(source.dataSize)];
  std::memcpy(data, source.data, static_cast<size_t>(source.dataSize));
  copy->data = data;
  copy->owned = true;
  return copy;
}

void FreeFillSource(AudioFillSource* source) {
  if (!source || !source->owned) return;
  if (source->release) source->release(source->data);
  delete[] static_cast<uint8_t*>(source->data);
  delete source;
}

uint32_t PlayMode(const AudioPlayParams& params) { return params.flags & kPlayModeMask; }

bool IsFifoMode(uint32_t mode) { return mode == kPlayFifo || mode == kPlayFifoLatency; }

}  // namespace

void CAudioEffect::FreeFillContext() {
  // A lent source is left alone; only a copy made for the context is freed, and that before the
  // context pointing to it.
  if (m_fillContext && m_fillContext->ownSource) FreeFillSource(m_fillContext->source);
  m_fillContext.reset();
}

int CAudioEffect::SetFillSource(const AudioFillSource* source, int channel, AudioFillCallback callback) {
  FreeFillContext();
  if (callback) m_fillCallback = callback;
  FreeFillSource(m_fillSource);
  m_fillSource = nullptr;
  if (!source || channel < 0) {
    m_fillCallback = nullptr;
    return kEffectBadArgument;
  }
  if (source->kind > AudioFillSource::kChainMember) return kEffectBadSource;
  m_fillContext = std::make_unique<AudioFillContext>();
  m_fillChannel = channel;
  m_fillContext->fillChannel = channel;
  m_fillContext->callback = m_fillCallback;
  // Only a chain member's source is copied into the context. For other kinds context->source stays
  // null, and FillFromSource lends it m_fillSource for each call.
  if (source->kind == AudioFillSource::kChainMember) {
    m_fillContext->source = CopyFillSource(*source);
    m_fillContext->ownSource = m_fillContext->source != nullptr;
  }
  SetStateFlags(EFFECT_HAS_ASYNCH_FILL_FUNC);
  return 0;
}

int CAudioEffect::ClearFillSource() {
  if (m_fillContext && m_fillSource && m_fillSource->kind != AudioFillSource::kChainMember) FreeFillContext();
  ClearStateFlags(EFFECT_HAS_ASYNCH_FILL_FUNC);
  m_fillCallback = nullptr;
  FreeFillSource(m_fillSource);
  m_fillSource = nullptr;
  m_fillChannel = -1;
  return 0;
}

int CAudioEffect::PullFromFill(void* buffer, int bytes, ChannelBufferList* channels) {
  if (channels) buffer = channels->GetChannel(0, 0);
  if (!buffer) return kEffectBadArgument;
  if (bytes == 0) return 0;
  int answer;
  const uint32_t mode = PlayMode(m_playParams);
  if (mode == kPlayPull) {
    answer = FillFromSource(buffer, bytes);
  } else if (IsFifoMode(mode)) {
    if (!m_fifo) {
      answer = kEffectNotReady;
    } else if (uint8_t* run = m_fifo->Read(bytes)) {
      std::memcpy(buffer, run, static_cast<size_t>(bytes));
      answer = 0;
    } else {
      answer = kEffectUnderrun;
    }
  } else {
    answer = kEffectBadMode;
  }
  // Calc ignores the answer when it fills the rest of a bypassed block, so a failed fetch must
  // leave silence and not old buffer contents.
  if (answer < 0 && bytes > 0) std::memset(buffer, 0, static_cast<size_t>(bytes));
  return answer;
}

// Fills the buffer with processing-format audio that the callback delivers in the input format.
// The buffer must hold the full processing size, as the callback's smaller block is widened where
// it lies.
int CAudioEffect::FillFromSource(void* buffer, int bytes) {
  if (!buffer || bytes == 0) return kEffectBadArgument;
  if (GetLifeState() != EFFECT_CALC_ASYNCH && !TestStateFlags(EFFECT_LOCAL_PLAYING)) return kEffectNotReady;
  if (!m_fillContext || !m_fillCallback) return kEffectNotReady;
  AudioFillContext* context = m_fillContext.get();
  const int in = m_inputFormat;
  const int processing = m_processingFormat;
  context->target = buffer;
  // With mono 16-bit input and stereo float processing, 1024 bytes are 128 frames of 8, so the
  // callback is asked for 256.
  context->bytesWanted = in != processing ? ConvertByteCount(bytes, in, processing) : bytes;
  // Counted in processing bytes, as Calc counts m_outputPosition, so that the two can be compared.
  m_inputPosition += static_cast<uint32_t>(bytes);
  context->inputFormat = in;
  context->integerSamples = IsFloatFormat(in) ? 0 : 1;
  context->floatSamples = IsFloatFormat(in) ? 1 : 0;
  if (context->bytesWanted <= 0) return kEffectFailed;
  const bool lent = context->source == nullptr;
  if (lent) context->source = m_fillSource;
  const bool memberSource = context->source && context->source->kind == AudioFillSource::kChainMember;
  const int called = m_fillCallback(context);
  // The callback may itself change the source and so free this context; once that has happened,
  // context must not be touched.
  if (m_fillContext.get() != context) return kEffectNotReady;
  if (lent) context->source = nullptr;
  // A chain member's callback returns an effect code, where zero or more is success. From other
  // callbacks nonzero is success and zero a failure.
  const int answer = memberSource ? called : (called ? 0 : kEffectFailed);
  if (answer >= 0 && in != processing) return ConvertInPlace(buffer, bytes, in, processing);
  return answer;
}

// The target format comes first here, while ConvertInPlace takes the source format first. The
// product is made in 64 bits; when the formats differ and one has no frame size the result is 0,
// which Calc refuses.
int CAudioEffect::ConvertByteCount(int bytes, int toFormat, int fromFormat) {
  if (toFormat == fromFormat) return bytes;
  const int to = BytesPerFrame(toFormat);
  const int from = BytesPerFrame(fromFormat);
  if (bytes == 0 || to == 0 || from == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(bytes) * to / from);
}

// The byte count is the size after widening, not before: 1024 bytes of stereo float are 128
// frames, whatever the source format. The buffer must have room for that size.
int CAudioEffect::ConvertInPlace(void* buffer, int bytes, int fromFormat, int toFormat) {
  const int perFrame = BytesPerFrame(toFormat);
  if (perFrame == 0) return kEffectBadFormat;
  if (fromFormat == toFormat) return 0;
  if (!buffer) return kEffectBadArgument;
  const int frames = bytes / perFrame;
  auto* floats = static_cast<float*>(buffer);
  auto* shorts = static_cast<int16_t*>(buffer);
  switch (toFormat) {
    case kFormatMonoFloat:
      if (fromFormat != kFormatMono16) return kEffectNotAllowed;
      ShortToFloatInPlace(floats, shorts, frames);
      return 0;
    case kFormatStereo16:
      if (fromFormat != kFormatMono16) return kEffectNotAllowed;
      MonoToStereo16InPlace(shorts, frames);
      return 0;
    case kFormatStereoFloat:
      if (fromFormat == kFormatMono16) {
        ShortToFloatInPlace(floats, shorts, frames);
        MonoToStereo32InPlace(buffer, frames);
      } else if (fromFormat == kFormatMonoFloat) {
        MonoToStereo32InPlace(buffer, frames);
      } else if (fromFormat == kFormatStereo16) {
        ShortToFloatInPlace(floats, shorts, frames * 2);
      } else {
        return kEffectNotAllowed;
      }
      return 0;
    default:
      // Nothing narrows: no float to 16-bit, no stereo to mono.
      return kEffectNotAllowed;
  }
}

int CAudioEffect::ConvertChannelsInPlace(ChannelBufferList* channels, int bytes, int fromFormat, int toFormat) {
  if (!channels) return kEffectBadArgument;
  int answer = 0;
  for (int i = 0; i < channels->GetChannelCount(); ++i) {
    const int size = std::min(bytes, channels->GetLength());
    answer = ConvertInPlace(channels->GetChannel(i, 0), size, fromFormat, toFormat);
  }
  return answer;
}

// Zero means the arguments are usable. A channel list needs kTakesChannelList on a single effect,
// and its length has to cover the bytes asked for.
int CAudioEffect::ValidateCalcArgs(void* data, int bytes, ChannelBufferList* channels) {
  int size = bytes;
  if (channels) {
    if (GetKind() == kSingleEffect && !TestCapabilities(kTakesChannelList)) return kEffectNotAllowed;
    size = channels->GetLength();
    data = channels->GetChannel(0, 0);
  }
  return data && bytes > 0 && size >= bytes ? 0 : kEffectBadFormat;
}

int CAudioEffect::CalcBlock(void*, int, ChannelBufferList*) { return 0; }

int CAudioEffect::Process(void* data, int bytes, int inputBytes, AudioFillSource* fillSource,
                          ChannelBufferList* channels) {
  int size = bytes;
  if (channels) {
    size = channels->GetLength();
    data = channels->GetChannelCount() > 0 ? channels->GetChannel(0, 0) : nullptr;
  }
  if (!data || size < 4) return kEffectBadArgument;
  if (inputBytes < 0) inputBytes = size;
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioFillSource* savedSource = m_fillSource;
  // Borrowed for this call only. Every path below runs through to the end, where the old source is
  // put back, on failure too.
  if (fillSource) m_fillSource = fillSource;
  int answer = 0;
  const int state = GetLifeState();
  if (state != EFFECT_OPENED && state != EFFECT_CALC_ASYNCH) {
    answer = kEffectFailed;
  } else if (!TestStateFlags(EFFECT_GLOBAL_PLAYING)) {
    answer = kEffectNotReady;
  } else if (!TestStateFlags(EFFECT_LOCAL_PLAYING)) {
    LocalPlayStart(0);
  }
  auto* bytesOut = static_cast<uint8_t*>(data);
  const uint32_t mode = PlayMode(m_playParams);
  if (answer == 0 && TestStateFlags(EFFECT_LOCAL_PLAYING)) {
    // Answers with the byte count once the queue has reached the latency and Calc succeeds; before
    // that, Push's 0 goes back and data is left as it was.
    if (mode & kPlayFifo) {
      if (!m_fifo) {
        answer = kEffectNotReady;
      } else if ((answer = m_fifo->Push(data, inputBytes)) == 0 && m_fifo->Count() >= GetLatencyBytes()) {
        const int computed = Calc(data, bytes, fillSource, nullptr);
        answer = computed < 0 ? computed : bytes;
      }
    } else if (mode & kPlayFifoLatency) {
      if (GetLifeState() == EFFECT_CALC_ASYNCH) {
        answer = kEffectWrongState;
      } else if (!m_fifo) {
        answer = kEffectNotReady;
      } else if ((answer = m_fifo->Push(data, inputBytes)) == 0) {
        const int latency = GetLatencyBytes();
        // Output starts with silence until input reaches the latency. With a latency of 1000 and
        // blocks of 400, the first two are all silence; the third has 200 bytes of it and 200
        // left, and Calc runs because 1200 queued bytes cover 200 + 1000.
        const bool priming = static_cast<int64_t>(m_inputPosition) < latency;
        const int silence = priming ? std::min(latency - static_cast<int>(m_inputPosition), size) : 0;
        m_inputPosition += static_cast<uint32_t>(inputBytes);
        if (silence > 0) std::memset(bytesOut, 0, static_cast<size_t>(silence));
        answer = size;
        const int rest = size - silence;
        if (rest > 0 && (!priming || m_fifo->Count() >= rest + latency)) {
          const int computed = Calc(bytesOut + silence, rest, fillSource, nullptr);
          if (computed == kEffectUnderrun) {
            // Start again behind the effect's latency: silence, then the
            // newest input still buffered.
            CloseLocal();
            ComputeLatency();
            const int primed = GetLatencyBytes();
            const int buffered = m_fifo->Count();
            // With 1000 to prime and 600 buffered, the queue is refilled with 400 zeros and those
            // 600 bytes; with 1400 buffered, the last 1000 are kept and no zeros are added.
            const int kept = std::min(buffered, primed);
            std::vector<uint8_t> newest(static_cast<size_t>(kept));
            if (kept > 0) {
              uint8_t* run = m_fifo->Read(buffered);
              if (run) std::memcpy(newest.data(), run + buffered - kept, static_cast<size_t>(kept));
              m_fifo->Rewind();
            }
            if (uint8_t* area = primed > 0 ? m_fifo->Reserve(primed, 0) : nullptr) {
              std::memset(area, 0, static_cast<size_t>(primed - kept));
              if (kept > 0) std::memcpy(area + primed - kept, newest.data(), static_cast<size_t>(kept));
              m_fifo->Commit(area, primed);
            }
            // Takes the old bytes off the front, so that the refill committed behind them is what
            // stays.
            if (buffered > 0) m_fifo->Consume(buffered, nullptr, 1);
            // Only the added zeros count as new input; the kept bytes were counted when they were
            // pushed.
            m_inputPosition += static_cast<uint32_t>(primed - kept);
          } else if (computed < 0) {
            answer = computed;
          }
        }
      }
    } else if (mode & kPlayInPlace) {
      if (m_modeBits & kSwitchedOff) {
        answer = 0;
      } else if (!TestCapabilities(kHasCalcBlock)) {
        answer = kEffectNotAllowed;
      } else if (inputBytes <= 0) {
        answer = kEffectBadArgument;
      } else {
        const int before = GetLifeState();
        // CreateEditCopy refuses an effect in this state. The former state is put back whatever
        // CalcBlock answers.
        SetLifeState(EFFECT_CALC);
        const int computed = CalcBlock(data, inputBytes, channels);
        SetLifeState(before);
        answer = computed < 0 ? computed : inputBytes;
      }
    } else {
      answer = kEffectBadMode;
    }
  }
  m_fillSource = savedSource;
  return answer;
}

int CAudioEffect::Calc(void* data, int bytes, AudioFillSource* fillSource, ChannelBufferList* channels) {
  int size = bytes;
  if (channels) {
    size = channels->GetLength();
    data = channels->GetChannel(0, 0);
  }
  if (size == 0) return 1;
  if (!data || size < 4) return kEffectBadArgument;
  if (!TestCapabilities(kCanCalc)) return kEffectNotAllowed;
  AudioEffectLockGuard lock(AudioEffectLock());
  const int savedState = GetLifeState();
  AudioFillSource* savedSource = m_fillSource;
  if (fillSource) m_fillSource = fillSource;
  // This can only be null if no source was swapped in, so there is nothing to restore. The FIFO
  // modes need a source set as well.
  if (!m_fillSource) return kEffectNotReady;
  const uint32_t mode = PlayMode(m_playParams);
  int error = 0;
  // Calc has to start from the open state, which also keeps it from being entered again while a
  // block is computed.
  if (!TestStateFlags(EFFECT_LOCAL_PLAYING) || savedState != EFFECT_OPENED) {
    error = kEffectNotReady;
  } else if (mode == kPlayPull && !TestStateFlags(EFFECT_HAS_ASYNCH_FILL_FUNC)) {
    error = kEffectNotReady;
  } else if (mode != kPlayPull && !IsFifoMode(mode)) {
    error = kEffectBadMode;
  }
  const bool chain = GetKind() != kSingleEffect;
  bool active;
  bool bypassedForCall = false;
  if (chain) {
    active = IsActive();
  } else if (m_modeBits & kSwitchedOff) {
    active = false;
  } else if (!TestStateFlags(kLocalResources)) {
    active = !IsBypassed(true) && CanProcess(0);
  } else {
    active = true;
    // The effect still holds local resources, so it stays on the active path with bypass switched
    // on for this call; undoBypass takes it back on both ways out.
    if (!CanProcess(0) && !IsBypassed(true)) {
      SetBypass(true, false, false);
      bypassedForCall = true;
    }
  }
  const auto undoBypass = [&] {
    if (bypassedForCall) SetBypass(false, false, false);
  };
  int blockBytes = size;
  // The size counts output bytes, but the work is done in processing bytes: 1024 of stereo float
  // need 512 of mono float. An active chain keeps the size, because its output is not converted
  // below.
  if (!chain || !active) blockBytes = ConvertByteCount(size, m_processingFormat, m_outputFormat);
  if (blockBytes == 0 || error) {
    undoBypass();
    m_fillSource = savedSource;
    return blockBytes == 0 ? kEffectNotAllowed : error;
  }
  m_blockBytes = static_cast<uint32_t>(blockBytes);
  auto* bytesOut = static_cast<uint8_t*>(data);
  int answer = 0;
  if (active) {
    if (!TestStateFlags(kGlobalResources)) OpenGlobal();
    if (!TestStateFlags(kLocalResources)) OpenLocal();
    SetLifeState(EFFECT_CALC_ASYNCH);
    if (m_fifo) m_fifo->Begin();
    AudioBlockInfo info;
    answer = ProduceBlock(data, blockBytes, &info, channels);
    // The target belongs to the caller of Calc and must not be kept after the block.
    if (m_fillContext) {
      m_fillContext->target = nullptr;
      m_fillContext->bytesWanted = 0;
    }
    if (m_fifo) {
      m_fifo->End();
      // The block size is taken as the amount of input used only at rate 1 and without a
      // discontinuity.
      if (std::fabs(info.rateFactor - 1.0) >= 0.000001 || info.discontinuity) {
        m_fifo->Consume(-1, nullptr, 1);
      } else {
        // Turns ProduceBlock's general failure into the code that makes Process start again behind
        // the latency.
        if (IsFifoMode(mode) && (m_fifo->GetStateFlags() & SampleFifo::kUnderrun)) answer = kEffectUnderrun;
        if (answer >= 0) m_fifo->Consume(blockBytes, &info, BytesPerFrame(m_processingFormat));
      }
    }
    m_outputPosition += blockBytes;
    SetLifeState(savedState);
  } else {
    CloseLocal();
    // Rewind comes before Count, so that bytes handed out but not consumed are counted again.
    const int buffered = m_fifo ? (m_fifo->Rewind(), m_fifo->Count()) : 0;
    if (buffered > 0) {
      // The delayed samples go out first, so switching off loses none.
      const int take = std::min(buffered, blockBytes);
      std::memcpy(bytesOut, m_fifo->Read(take), static_cast<size_t>(take));
      m_fifo->Consume(take, nullptr, 1);
      if (m_fifo->Count() == 0) m_fifo->Consume(-1, nullptr, 1);
      m_outputPosition += take;
      // With 300 bytes waiting and a block of 1000, 300 come from the FIFO and 700 from
      // PullFromFill.
      if (take < blockBytes) {
        PullFromFill(bytesOut + take, blockBytes - take, nullptr);
        m_outputPosition += blockBytes - take;
      }
      // Set so that the gap between the positions equals what is still queued: 1500 waiting less a
      // block of 1000 leaves 500.
      m_inputPosition = static_cast<uint32_t>(m_outputPosition + m_fifo->Count());
    } else {
      answer = PullFromFill(data, blockBytes, channels);
      m_outputPosition += blockBytes;
    }
  }
  m_blockBytes = 0;
  undoBypass();
  if (answer >= 0 && !(chain && active) && m_processingFormat != m_outputFormat) {
    // Takes size and not blockBytes, since ConvertInPlace counts bytes in the target format.
    answer = channels ? ConvertChannelsInPlace(channels, size, m_processingFormat, m_outputFormat)
                      : ConvertInPlace(data, size, m_processingFormat, m_outputFormat);
  }
  m_fillSource = savedSource;
  return answer;
}

// Fetches and computes in one buffer: CalcBlock finds its input in data and is called only if the
// fetch answered 0.
int CAudioEffect::ProduceBlock(void* data, int bytes, AudioBlockInfo*, ChannelBufferList* channels) {
  const int valid = ValidateCalcArgs(data, bytes, channels);
  if (valid) return valid;
  if (channels) data = channels->GetChannel(0, 0);
  int answer;
  const uint32_t mode = PlayMode(m_playParams);
  if (mode == kPlayPull) {
    answer = PullFromFill(data, bytes, channels);
  } else if (IsFifoMode(mode)) {
    if (!m_fifo) m_fifo = std::make_unique<SampleFifo>();
    uint8_t* run = m_fifo->Read(bytes);
    if (run) {
      std::memcpy(data, run, static_cast<size_t>(bytes));
      answer = 0;
    } else {
      answer = kEffectFailed;
    }
  } else {
    answer = kEffectFailed;
  }
  if (answer != 0) return answer;
  if (!TestCapabilities(kHasCalcBlock)) return kEffectNotAllowed;
  const int before = GetLifeState();
  SetLifeState(EFFECT_CALC);
  answer = CalcBlock(data, bytes, channels);
  SetLifeState(before);
  return answer;
}
