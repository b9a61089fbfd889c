#pragma once
// A song converted on the GUI thread plays on the playlist player's first
// deck while the engine renders offline; each block the engine mixes is
// what the encoder gets, with the song's effects and, unless bypassed, the
// master chain. The deck stops and the engine returns to the mode it had
// when the sound goes.

#include <cstdint>
#include <memory>

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/IConversionRenderer.h"

class CPlaybackService;
class CPlayEngine;
class CTessoSetup;
class IControllerPlaylistPlayer;

// The engine mixes the next `frames` offline into `out` as 16-bit stereo;
// false when it has no mix to give.
bool MixExportBlock(CPlayEngine& engine, int frames, int16_t* out);

class CSetupConversionSound : public IConversionSound {
 public:
  CSetupConversionSound(CPlayEngine& engine, bool bypassEffects) : m_engine(engine), m_bypass(bypassEffects) {}
  ~CSetupConversionSound() override;
  CSetupConversionSound(const CSetupConversionSound&) = delete;
  CSetupConversionSound& operator=(const CSetupConversionSound&) = delete;

  int Open(CConversionInfo& job) override;
  DWORD GetFrameCount() override { return m_frames; }
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override;

 private:
  CPlayEngine& m_engine;
  bool m_bypass;
  IControllerPlaylistPlayer* m_player = nullptr;
  bool m_engaged = false;
  bool m_wasOffline = false;
  // The deck's crossfade, given back when the sound goes; -1 untouched.
  CTessoSetup* m_setup = nullptr;
  int m_crossfadeMs = -1;
  DWORD m_frames = 0;
  DWORD m_done = 0;
};

// The renderer the playback service registers: songs and song setups play
// on deck 0 of the program's playlist player; other kinds are read as
// files.
class CSetupConversionRenderer : public IConversionRenderer {
 public:
  explicit CSetupConversionRenderer(CPlaybackService& service) : m_service(service) {}
  std::unique_ptr<IConversionSound> MakeSound(const CFileInfo& source, DWORD jobFlags, bool bypassEffects) override;

 private:
  CPlaybackService& m_service;
};
