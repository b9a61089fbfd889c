#pragma once
// The records and codes every audio effect, chain and caller shares: the
// one-byte sample formats, the play parameters, the input sources of a
// pulling effect, and the int answers of the effect operations (0 or a count
// for success, negative for failures).

#include <cstdint>

class CAudioEffect;
class CAudioEffChain;

// Format codes: bit 0 float samples, bit 1 stereo, plus 4; 0 is "not set".
enum : uint8_t {
  kFormatNone = 0,
  kFormatMono16 = 4,
  kFormatMonoFloat = 5,
  kFormatStereo16 = 6,
  kFormatStereoFloat = 7,
};

// 2, 4, 4 or 8 bytes per frame for formats 4 … 7; 0 for any other code.
int BytesPerFrame(int format);
inline bool IsFloatFormat(int format) { return (format & 1) != 0; }
inline bool IsStereoFormat(int format) { return (format & 2) != 0; }

// Answers of the effect operations.
enum : int {
  kEffectOk = 0,
  kEffectNotAllowed = -1,
  kEffectFailed = -2,
  kEffectBadArgument = -3,
  kEffectNotReady = -4,
  kEffectWrongState = -6,
  kEffectNoChain = -7,
  kEffectBadFormat = -8,
  kEffectNoName = -11,
  kEffectNoValues = -12,
  kEffectBadMode = -14,
  kEffectUnderrun = -15,
  kEffectBadSource = -16,
  kEffectReservedId = -17,
};

// Play modes, bits 4-7 of AudioPlayParams::flags.
enum : uint32_t {
  kPlayPull = 0x10,
  kPlayInPlace = 0x20,
  kPlayFifo = 0x40,
  kPlayFifoLatency = 0x80,
  kPlayModeMask = 0xF0,
};

struct AudioPlayParams {
  uint32_t flags = kPlayPull;
  // Raised to the minimum by GlobalPlayStart; nothing else reads it.
  int32_t preferredBlockBytes = -1;
  int32_t minimumBlockBytes = -1;
  // 0 or less keeps the effect's rate.
  int32_t sampleRate = 0;
  int32_t reserved = 0;
};

struct AudioFillContext;
// A pulling effect's input: fills context->target with context->bytesWanted
// bytes in context->inputFormat. For a chain member's source the answer is
// an effect answer; for any other source a truth value.
using AudioFillCallback = int (*)(AudioFillContext* context);

// Where a pulling effect's input comes from. Kind 5 is a chain member's own
// source, whose data is the pair {chain, member}.
struct AudioFillSource {
  static constexpr uint32_t kChainMember = 5;
  uint32_t kind = 0;
  void* data = nullptr;
  int32_t dataSize = 0;
  // The record and its data belong to the holder and go with it.
  bool owned = false;
  void (*release)(void* data) = nullptr;
};

// The data of a kind 5 source.
struct AudioChainMember {
  CAudioEffChain* chain = nullptr;
  CAudioEffect* member = nullptr;
};

// What a fill callback is handed for one pull.
struct AudioFillContext {
  // The context's own copy for kind 5, otherwise lent for one pull.
  AudioFillSource* source = nullptr;
  bool ownSource = false;
  int inputFormat = 0;
  AudioFillCallback callback = nullptr;
  void* target = nullptr;
  int bytesWanted = 0;
  int integerSamples = 0;
  int floatSamples = 0;
  int fillChannel = 0;
};

// Filled by ProduceBlock for Calc: a factor other than 1 means the block
// consumed its input at another rate.
struct AudioBlockInfo {
  float rateFactor = 1.0f;
  uint8_t discontinuity = 0;
};
