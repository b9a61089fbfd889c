#pragma once
// The master effect chain: the play engine sends its final float stereo mix
// through a chain holding one graphic equaliser, and dialogs read and change
// the master effects by a small command code (MasterFXCommand), either on a
// chain they name or on the process-wide chain slot.

#include <cstdint>
#include <string>
#include <string_view>

#include "audio/effects/AudioEffectTypes.h"

class CAudioEffChain;

int GetDefaultSampleRate();
// The play parameters of every master effect.
AudioPlayParams MasterPlayParams();

// Releases the chain in `chainRef` (if any) and stores a new master chain.
void InitMasterAudioFXChain(CAudioEffChain** chainRef);
// Runs `frames` float stereo frames at `firstFrame` through the chain in
// place; a null chain does nothing.
void ProcessMasterFX(CAudioEffChain* chain, float* firstFrame, int frames);
bool StartMasterFX(CAudioEffChain* chain);
bool IsMasterFXPlaying(CAudioEffChain* chain);

struct MasterFXCommandRecord {
  // Commands.
  enum : int {
    kGetValue = 0,
    kGetRange = 1,
    kSetValue = 2,
    kGetPresetCount = 3,
    kGetPresetName = 4,
    kGetPresetDisplayName = 5,
    kGetMatchingPreset = 6,
    kApplyPreset = 7,
    kChainPlayStart = 8,
    kChainPlayStop = 9,
    kSwitch = 10,
    kIsOn = 11,
  };
  // The code of the equaliser's first band; bands 0 … 9 are codes 5 … 14.
  static constexpr int kFirstBandCode = 5;

  uint8_t create = 0;
  CAudioEffChain* chain = nullptr;
  int effectId = -1;
  int command = kGetValue;
  int code = -1;
  int chainSlot = 0;
  float parameter = -1.0f;
  uint8_t scaled = 0;
  float value = 0.0f;
  float answer = 0.0f;
  float answer2 = 0.0f;
  float answer3 = 0.0f;
  char text[260] = {};
};

// 0 on success, −2 on any failure. Answers go to `answerRecord`, or into
// `record` when it is null.
int MasterFXCommand(MasterFXCommandRecord* record, MasterFXCommandRecord* answerRecord = nullptr);

// Doubles every "&" so that a text shows literally in menus and controls.
// With `all` clear, a "&&" already there stays as it is. The text is UTF-8,
// where an "&" is never part of a longer character.
std::string EscapeAmpersands(std::string_view text, bool all);
