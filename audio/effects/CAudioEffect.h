#pragma once
// The base of every audio effect: the equaliser, the volume, the format
// converters, the null effect and the effect chain, which is itself an
// effect. An effect is reference counted, carries a life state with flags,
// capabilities fixed at construction, three format codes (input,
// processing, output), a set of mode bits (on/off, bypass and remembered
// switches), named float parameters, an in-memory preset list, an optional
// edit record and a sample FIFO. It computes blocks pushed into it
// (Process) or pulled from it (Calc).
//
// One process-wide recursive lock serialises every operation of every
// effect and chain: the audio pump and conversion threads meet the GUI
// thread's parameter changes there, and effects call one another (chains
// their members, members their chain's fill callback) while holding it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/buffer/CMRList.h"
#include "audio/effects/AudioEffectTypes.h"
#include "platform/media/Mmio.h"

class CAudioScalarParameter;
class ChannelBufferList;
class SampleFifo;
struct AudioEffectEditRecord;
struct AudioEffectPreset;

// The process-wide effect lock.
std::recursive_mutex& AudioEffectLock();

// The state word: the life state in the low byte, flags above it.
class CAudioEffectState {
 public:
  enum : int {
    EFFECT_STATE_UNKNOWN = 0,
    EFFECT_CLOSED = 1,
    EFFECT_OPENED = 2,
    EFFECT_BARE_TEMPLATE = 3,
    EFFECT_HAS_PARAMETER = 4,
    EFFECT_INITIALIZED = 5,
    EFFECT_CALC = 6,
    EFFECT_CALC_ASYNCH = 7,
    EFFECT_SUSPENDED = 8,
  };
  enum : uint32_t {
    EFFECT_GLOBAL_PLAYING = 0x100,
    EFFECT_LOCAL_PLAYING = 0x200,
    kGlobalResources = 0x400,
    kLocalResources = 0x800,
    EFFECT_WAS_RESETED = 0x1000,
    EFFECT_DEFAULT = 0x2000,
    EFFECT_HAS_ASYNCH_FILL_FUNC = 0x4000,
    kModified = 0x8000,
    kTransientFlags = 0x30000,
  };

  uint32_t GetStateWord() const { return m_stateWord; }
  int GetLifeState() const { return static_cast<int>(m_stateWord & 0xFF); }
  // Values above 10 are kept as EFFECT_STATE_UNKNOWN; the flags stay.
  void SetLifeState(int state) {
    const uint32_t stored = state >= 0 && state <= 10 ? static_cast<uint32_t>(state & 15) : 0;
    m_stateWord = (m_stateWord & ~0xFFu) | stored;
  }
  void SetStateFlags(uint32_t bits) { m_stateWord |= bits & ~0xFFu; }
  void ClearStateFlags(uint32_t bits) { m_stateWord &= ~(bits & ~0xFFu); }
  bool TestStateFlags(uint32_t bits) const { return (m_stateWord & bits) != 0; }

 private:
  uint32_t m_stateWord = 0;
};

class CAudioEffect : public CAudioEffectState {
 public:
  // Capabilities.
  enum : uint32_t {
    kCanCalc = 0x01,
    kHasCalcBlock = 0x02,
    kMakesStereo = 0x08,
    kMakesFloat = 0x10,
    kHidden = 0x80,
    kNoBypass = 0x100,
    kNoOff = 0x200,
    kRemembersBypass = 0x800,
    kRemembersOn = 0x1000,
    kTakesChannelList = 0x10000,
    kInheritsRate = 0x20000,
  };
  // Mode bits.
  enum : uint16_t {
    kBypassed = 0x01,
    kSwitchedOff = 0x02,
    kRememberedBypass = 0x04,
    kRememberedOff = 0x08,
    kOnRemembered = 0x10,
    kBypassRemembered = 0x20,
    kDuplicating = 0x40,
  };
  // Duplicate flags.
  enum : int { kDuplicateCopy = 4, kDuplicateForEdit = 0x20 };
  // Kinds.
  enum : int { kSingleEffect = 0, kChainKind = 2 };
  // Identifiers of this folder's types.
  enum : int { kBaseId = 0, kChainId = 1, kNullId = 3, kShortFloatId = 15, kMonoStereoId = 17 };

  CAudioEffect(uint16_t modeBits, uint32_t capabilities);
  virtual ~CAudioEffect();
  CAudioEffect(const CAudioEffect&) = delete;
  CAudioEffect& operator=(const CAudioEffect&) = delete;

  // Reference counting and copies.
  virtual CAudioEffect* Duplicate(int flags);
  virtual int Release();
  virtual CAudioEffect* AddRefIf(bool flag);
  int GetReferenceCount() const { return m_references; }

  virtual void LockEffects();
  virtual void UnlockEffects();
  virtual CAudioEffect* FindEffect(int selector, int flags);
  virtual CAudioEffect* FindNextEffect(int selector, int flags);

  virtual const char* GetTypeName();
  virtual const char* GetDisplayName();
  virtual bool GetPresetKey(char* buffer, int size, int group);
  virtual int GetEffectId();
  virtual int GetKind();

  virtual int SetFormatValue(int type, int value);
  virtual int GetFormatValue(int type, int* out);
  int GetOutputFormatFor(int input) const;

  // Mode bits and switches.
  virtual uint16_t SetModeBits(uint16_t bits, bool notify);
  virtual uint16_t SetModeBit(uint16_t bits, bool notify);
  virtual uint16_t ClearModeBit(uint16_t bits, bool notify);
  virtual bool TestModeBit(uint16_t bits);
  virtual bool SetOn(bool on, bool self, bool remember);
  virtual int OnSetOn(bool on);
  virtual bool RestoreOn();
  virtual bool IsOn(bool deep);
  virtual bool SetBypass(bool bypass, bool self, bool remember);
  virtual bool RestoreBypass();
  virtual bool IsBypassed(bool deep);
  virtual bool IsModified(bool clear, bool deep);
  virtual bool WasReset(bool clear);
  virtual bool IsActive();
  virtual bool CanProcess(int arg);
  uint16_t GetModeBits() const { return m_modeBits; }

  // Parameters.
  virtual int GetParameterCount();
  virtual const char* GetParameterNameById(int identifier);
  virtual const char* GetParameterName(int index);
  virtual int GetParameterRangeById(int identifier, float* minimum, float* maximum, float* defaultValue);
  virtual int SetParameterRangeById(int identifier, float minimum, float maximum, float defaultValue);
  virtual int GetParameterRange(int index, float* minimum, float* maximum, float* defaultValue);
  virtual int SetParameterRange(int index, float minimum, float maximum, float defaultValue);
  virtual float GetParameterValueById(int identifier);
  virtual float GetParameterValue(int index);
  virtual int GetParameterId(int index);
  virtual void SetParameterValueById(int identifier, float value, bool notify, bool clamp);
  virtual void SetParameterValue(int index, float value, bool notify, bool clamp);
  virtual int SetParameterText(const char* text, int identifier);
  virtual float GetLevel(int index);

  // Playing.
  virtual int GlobalPlayStart(AudioPlayParams* params);
  virtual int GlobalPlayStop();
  virtual int LocalPlayStart(int flags);
  virtual int LocalPlayStop();
  virtual int OpenGlobalResources();
  virtual int CloseGlobalResources();
  virtual int OpenLocalResources();
  virtual int CloseLocalResources();
  virtual int ResetParameters();
  virtual void OnReset();
  virtual int GetBaseLatency();

  // Block processing.
  virtual int Process(void* data, int bytes, int inputBytes, AudioFillSource* fillSource,
                      ChannelBufferList* channels);
  virtual int CalcBlock(void* data, int bytes, ChannelBufferList* channels);
  virtual int Calc(void* data, int bytes, AudioFillSource* fillSource, ChannelBufferList* channels);
  virtual int ProduceBlock(void* data, int bytes, AudioBlockInfo* info, ChannelBufferList* channels);

  // Presets.
  virtual int GetPresetCount();
  virtual int GetMatchingPresetIndex();
  virtual const char* GetFirstPresetName();
  virtual const char* GetNextPresetName();
  virtual const char* GetPresetName(int index);
  virtual const char* GetMatchingPresetName(int* outIndex);
  virtual const char* FindMatchingPresetName(int ignored, int* outIndex);
  virtual const char* GetPresetDisplayName(int index, const char* storedName);
  virtual const char* GetFirstPresetDisplayName();
  virtual const char* GetNextPresetDisplayName();
  virtual const char* GetPresetDisplayNameAt(int index);
  virtual const char* GetMatchingPresetDisplayName(int* outIndex);
  virtual const char* FindMatchingPresetDisplayName(int ignored, int* outIndex);
  virtual void ApplyPreset(int index);
  virtual AudioEffectPreset* CreatePreset(const char* name, const float* values, const int* identifiers, int count);
  virtual void ClearPresets();
  virtual AudioEffectPreset* GetPreset(int index);
  virtual AudioEffectPreset* FindMatchingPreset(int* outIndex);
  virtual int AddPreset(const char* name, const float* values, const int* identifiers, int count);
  virtual int AddPresetValues(const char* name, const float* values, int count);
  virtual int InsertPreset(int position, const char* name, const float* values, const int* identifiers, int count);
  virtual int InsertPresetValues(int position, const char* name, const float* values, int count);

  virtual int OnParameterChanged(int identifier);
  virtual int ApplyUpdate(uint32_t mask, int extra);

  // State blobs.
  virtual const int32_t* GetState(int* outWords);
  virtual int SetState(const int32_t* words);
  virtual const uint8_t* GetExtraState(int* outBytes);
  virtual int SetExtraState(const uint8_t* bytes, int count);

  virtual int GetLoadClass();

  // Edit copies.
  virtual CAudioEffect* BeginEditInChain(CAudioEffChain* chain, int closeOnDuplicate);
  virtual CAudioEffect* BeginEdit(CAudioEffect** target, int closeOnDuplicate);
  virtual int AcceptEdit();
  virtual CAudioEffect* RevertEdit(CAudioEffect** target);
  virtual bool IsEditing();

  // Settings files: RIFF chunks (LIST "AFXE" with an "FXHD" header and a
  // LIST "AFXD" of "AFXP" records), written at the file's position, and ini
  // sections of "P%04d" keys. Each answers true on success.
  virtual bool WriteSettings(HMMIO file, int tag);
  virtual bool WriteParameterRecords(HMMIO file, int tag);
  bool WriteParameterRecord(HMMIO file, int index);
  bool WriteBufferRecord(HMMIO file, const void* data, int size, int identifier, int type);
  // Walks the LIST "AFXD" `list`; `header` is the effect's eight header words.
  virtual bool ReadSettings(HMMIO file, const MMCKINFO& list, const uint32_t* header);
  bool ReadParameterRecord(HMMIO file, int size);
  bool ReadBufferRecord(HMMIO file, const MMCKINFO& list);
  bool SaveSettingsToIniSection(const char* file, const char* section);
  bool SaveParameterToIni(const char* file, const char* section, int index);
  bool LoadSettingsFromIniSection(const char* file, const char* section);
  bool LoadParameterFromIni(const char* file, const char* section, int index);
  // The section is the preset key of `group` (negative: none).
  bool SaveSettingsToIni(const char* file, int group);
  bool LoadSettingsFromIni(const char* file, int group);
  // A type's hook around ini settings: 1 before saving, 0 after loading.
  virtual bool QueryReserved6(int phase);

  virtual bool Lock(int tag, bool wait);
  virtual bool Unlock(int tag);
  // The settings of `source` (or of its member of this effect's type).
  virtual int CopyFrom(CAudioEffect* source, int flags);

  // Capabilities: SetCapabilities(0) reads them.
  uint32_t SetCapabilities(uint32_t bits);
  uint32_t ClearCapabilities(uint32_t bits);
  bool TestCapabilities(uint32_t bits) const { return (m_capabilities & bits) != 0; }

  void RequestUpdate(uint32_t mask);
  int ApplyPendingUpdate();
  int OpenGlobal();
  int CloseGlobal();
  int OpenLocal();
  int CloseLocal();
  int ComputeLatency();
  int GetLatency(bool recompute);
  int GetLatencyBytes();
  int GetBufferedInputBytes();
  void EnsureFifo(int capacity, int initial);
  SampleFifo* GetFifo() { return m_fifo.get(); }
  const AudioPlayParams& GetPlayParams() const { return m_playParams; }
  uint32_t GetInputPosition() const { return m_inputPosition; }
  int32_t GetOutputPosition() const { return m_outputPosition; }

  int AddParameter(int identifier, const char* name, float minimum, float maximum, float defaultValue,
                   uint32_t flags);
  int GetParameterUserValue(int identifier);
  void SetParameterUserValue(int identifier, int value);
  uint32_t GetNormalizedParameterValue(int identifier);
  float SetNormalizedParameterValue(int identifier, uint32_t value);
  void SetPresetMatchTolerance(float tolerance) { m_presetTolerance = tolerance; }

  // The input of a pulling effect. `source` is copied for a chain member's
  // kind; other kinds are handed to each Calc.
  int SetFillSource(const AudioFillSource* source, int channel, AudioFillCallback callback);
  int ClearFillSource();
  int PullFromFill(void* buffer, int bytes, ChannelBufferList* channels);

  static int ConvertByteCount(int bytes, int toFormat, int fromFormat);
  static int ConvertInPlace(void* buffer, int bytes, int fromFormat, int toFormat);
  static int ConvertChannelsInPlace(ChannelBufferList* channels, int bytes, int fromFormat, int toFormat);
  int ValidateCalcArgs(void* data, int bytes, ChannelBufferList* channels);

  // The common work of both begin operations; and the end of an edit.
  CAudioEffect* CreateEditCopy(AudioEffectEditRecord* record);
  int CloseEdit(AudioEffectEditRecord* record);
  AudioEffectEditRecord* GetEditRecord() { return m_editRecord; }

 protected:
  // A chain's members take part in closing resources and in the latency.
  virtual void CloseMemberResources(bool global);
  virtual int MembersLatency();
  // Hands the FIFO over; the effect is left without one.
  std::unique_ptr<SampleFifo> DetachFifo();
  void AttachFifo(std::unique_ptr<SampleFifo> fifo, uint32_t inputPosition, int32_t outputPosition);
  void SetModifiedFlag() { SetStateFlags(kModified); }
  void SetEffectId(int id) { m_effectId = id; }
  int FillFromSource(void* buffer, int bytes);
  void FreeFillContext();
  CAudioScalarParameter* FindParameter(int identifier);

  AudioFillSource* m_fillSource = nullptr;
  int16_t m_references = 1;
  uint16_t m_modeBits;
  int32_t m_sampleRate = 44100;
  uint32_t m_capabilities;
  uint8_t m_inputFormat = kFormatNone;
  uint8_t m_processingFormat;
  uint8_t m_outputFormat = kFormatNone;
  uint32_t m_inputPosition = 0;
  int32_t m_outputPosition = 0;
  int32_t m_fillChannel = -1;
  uint32_t m_blockBytes = 0;
  AudioFillCallback m_fillCallback = nullptr;
  std::unique_ptr<AudioFillContext> m_fillContext;
  std::unique_ptr<SampleFifo> m_fifo;
  AudioPlayParams m_playParams;
  AudioEffectEditRecord* m_editRecord = nullptr;
  int32_t m_latencyFrames = -4;
  int32_t m_latencyBytes = -4;
  uint32_t m_pendingUpdates = 0;
  std::vector<std::unique_ptr<CAudioScalarParameter>> m_parameters;
  float m_levels[2] = {0.0f, 0.0f};
  int32_t m_presetNameCounter = 0;
  std::unique_ptr<CMRList<AudioEffectPreset>> m_presets;
  char m_name[64] = {};
  float m_presetTolerance = 0.000001f;
  std::vector<int32_t> m_stateBlob;

 private:
  int m_effectId = 3;
};

// Capabilities of the settings files.
enum : uint32_t { kEffectNotSaved = 0x2000, kEffectNotRebuilt = 0x40000 };

// The effect (or chain) of the LIST "AFXE" `list`, made through the factory
// and given its settings; null when it cannot be made or read.
CAudioEffect* ReadAudioEffect(HMMIO file, const MMCKINFO& list);

// A caller that holds the effect lock for a scope.
using AudioEffectLockGuard = std::lock_guard<std::recursive_mutex>;

// Holds an effect's LockEffects for a scope: the effect lock, and for a
// chain its walk position, given back on every way out.
class AudioEffectsWalk {
 public:
  explicit AudioEffectsWalk(CAudioEffect& effect) : m_effect(effect) { m_effect.LockEffects(); }
  ~AudioEffectsWalk() { m_effect.UnlockEffects(); }
  AudioEffectsWalk(const AudioEffectsWalk&) = delete;
  AudioEffectsWalk& operator=(const AudioEffectsWalk&) = delete;

 private:
  CAudioEffect& m_effect;
};
