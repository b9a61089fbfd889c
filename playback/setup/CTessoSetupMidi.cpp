// A song setup as its song's event route: the song's events reach the MIDI
// processor, whose tracks are the setup's 24 slots; the notes of the video
// slots hold a clip's note and trigger its effect scenes.

#include <algorithm>
#include <cstring>
#include <mutex>

#include "effects/core/CEffectBlock.h"
#include "effects/processor/CVidEffProcessor.h"
#include "playback/service/IPlaybackController.h"
#include "playback/service/IPlaybackServices.h"
#include "app/events/MainWindowMessages.h"
#include "playback/service/IPlaybackWindow.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/user/User.h"

using namespace songslot;

namespace {

constexpr int kCrossfaderChannel = 0;
constexpr int kCrossfaderController = 16;
constexpr int kCrossfaderEnd = 126;
constexpr int kHoldController = 64;
constexpr int kPendingNoteVelocity = 127;
// The clip notes of video slot 16 above its own go on to slot 17, as a
// note of the song's second video track.
constexpr WPARAM kSecondVideoTrack = 0x110000;
// The root key's note is kept within the keyboard's usual range.
constexpr int kLowestStoredNote = 24;
constexpr int kHighestStoredNote = 96;
// The eight effect scenes of a video slot lie on the notes root - 11 to
// root - 4.
constexpr int kFirstSceneBelowRoot = 11;
constexpr int kScenes = 8;
constexpr DWORD kVideoNoteWaitMs = 200;
constexpr UINT kFullscreenNoteOn = 1236;
constexpr UINT kFullscreenNoteOff = 1237;

int Note(DWORD message) { return static_cast<int>((message >> 8) & 0x7F); }
int Value(DWORD message) { return static_cast<int>((message >> 16) & 0x7F); }

}  // namespace

void CTessoSetup::SyncMidiTracks() {
  // The processor's tracks follow the slots only after a change: rebuilt
  // at every event, they cost each note the 24 slots.
  if (!m_tracksStale.exchange(false)) return;
  m_processor->ConfigureTracks([this](int t, TMidiTrack& track) {
    const CEffectSetupRecord& record = m_slots[t];
    const uint8_t* header = record.header;
    const int32_t type = GetInt(header, kType);
    const bool video = t == kVideoSlot1 || t == kVideoSlot2 || GetInt(header, kKind) == kKindVideo;
    track.triggerKind = GetInt(header, kUsed) ? 1 : 0;
    // A clip's notes come on channel 0, from the monitor's event buttons
    // and the video dialog alike; samples listen on their slot's channel.
    track.inputChannel = track.outputChannel = video ? 0 : (GetInt(header, kMidiChannel) & 0x0F);
    track.lowestNote = std::clamp(GetInt(header, kKeyLow), 0, 127);
    track.highestNote = std::clamp(GetInt(header, kKeyHigh), 0, 127);
    track.lowestVelocity = std::clamp(GetInt(header, kVelocityLow), 0, 127);
    track.highestVelocity = std::clamp(GetInt(header, kVelocityHigh), 0, 127);
    track.transpose = static_cast<int8_t>(header[kTranspose]);
    std::memcpy(track.valueMap.data(), header + kKeyMap, track.valueMap.size());
    track.flags = static_cast<DWORD>(GetInt(header, kTriggerFlags));
    track.outputKind = video                ? TMidiTrack::kVideoEffect
                       : type == kTypeMidi  ? TMidiTrack::kPort
                                            : TMidiTrack::kSampleVoice;
    // An audio object runs from the song's start and sounds from its key
    // note on; a sample plays while its note is held.
    track.playMode = type == kTypeAudioObject ? TMidiTrack::kKeyNoteStart : TMidiTrack::kPlayWhileHeld;
    track.keyNote = std::clamp(GetInt(header, kRootKey), 0, 127);
    track.videoEffect = t;
    track.slot = &m_playSlots[static_cast<size_t>(t)];
    if (record.audio[kAudioFlags] & kAudioNoteOnPending) track.stateBits |= TMidiTrack::kNoteOnsPending;
  });
}

void CTessoSetup::DispatchMidiEvent(int, DWORD message, LONGLONG dueTime) {
  if ((message & 0xF0) == 0xB0) {
    const int channel = static_cast<int>(message & 0x0F);
    const int controller = Note(message);
    const int value = Value(message);
    if (channel == kCrossfaderChannel && controller == kCrossfaderController) {
      if (m_engine) m_engine->SetCrossfade(std::min(value, kCrossfaderEnd));
    } else if (controller == kHoldController) {
      m_processor->SetHoldController(channel, value);
    }
    return;
  }
  SendMidiEvent(message, dueTime);
}

DWORD CTessoSetup::TranslateMidiInput(int, DWORD message, LONGLONG now) {
  SyncMidiTracks();
  return m_processor->FilterInput(message, now);
}

void CTessoSetup::SendMidiEvent(DWORD message, LONGLONG dueTime) {
  SyncMidiTracks();
  m_processor->ProcessEvent(message, dueTime);
}

void CTessoSetup::SendEngineEvent(DWORD message, LONGLONG dueTime, BOOL) {
  if (IsBusy()) return;
  SendMidiEvent(message, dueTime);
}

void CTessoSetup::SendPendingNoteOns(LONGLONG time) {
  MarkTracksStale();
  for (int slot = 0; slot < kSlots; ++slot) {
    CEffectSetupRecord& record = m_slots[slot];
    if (!GetInt(record.header, kUsed) || GetInt(record.header, kType) != kTypeAudioObject ||
        !(record.audio[kAudioFlags] & kAudioNoteOnPending))
      continue;
    record.audio[kAudioFlags] &= ~kAudioNoteOnPending;
    const DWORD channel = static_cast<DWORD>(GetInt(record.header, kMidiChannel) & 0x0F);
    const DWORD root = static_cast<DWORD>(std::clamp(GetInt(record.header, kRootKey), 0, 127));
    SendMidiEvent(0x90u | channel | root << 8 | static_cast<DWORD>(kPendingNoteVelocity) << 16, time);
  }
}

void CTessoSetup::OnVideoNote(DWORD message, int slot, int song, BOOL on) {
  PlayVideoNote(message, slot, song, on != FALSE);
}

void CTessoSetup::OnVideoNoteOn(DWORD event, int slot, int song) { PlayVideoNote(event, slot, song, true); }

void CTessoSetup::OnVideoNoteOff(DWORD event, int slot, int song) { PlayVideoNote(event, slot, song, false); }

bool CTessoSetup::IsCurrentDeck() const {
  IPlaybackController* controller = playback::GetController();
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  return player && controller->GetSetup(player->GetCurrentDeck()) == this;
}

void CTessoSetup::PlayVideoNote(DWORD event, int slot, int song, bool on) {
  if (!InRange(slot)) return;
  const int note = Note(event);
  CEffectSetupRecord& record = m_slots[slot];
  const int root = GetInt(record.header, kRootKey);
  // The window's thread must not hang on a setup that the rendering
  // engine holds while it loads: a note that finds it busy is lost.
  if (LockSetup(kVideoNoteWaitMs) != 0) return;
  if (note == root) {
    // The preview's clip gives way to the song's.
    ReleaseVideoSlots(kVideoPreviewSlot, kVideoPreviewSlot);
    SetInt(record.header, kStoredNote, on ? std::clamp(note, kLowestStoredNote, kHighestStoredNote) : 0);
    SetInt(record.header, kStoredVelocity, on ? Value(event) : 0);
    SetInt(record.header, kNoteHeld, on ? 1 : 0);
  } else if (const int scene = note - root + kFirstSceneBelowRoot; scene >= 0 && scene < kScenes) {
    // The rendering engine's effect processing takes the trigger with the
    // next frame; the effects that act on the note itself hear it now.
    record.block.SlotRecord(scene, effectblock::kSlotTrigger) = on ? effectblock::kTriggerOn : effectblock::kTriggerOff;
    const CEffectMask mask = record.block.GetSlotMask(scene);
    if (on)
      CVidEffProcessor::BroadcastTriggerOn(mask, &record.block);
    else
      CVidEffProcessor::BroadcastTriggerOff(mask, &record.block);
  }
  UnlockSetup();
  IPlaybackWindow* window = playback::GetWindow();
  if (note == root && window && IsCurrentDeck())
    if (HWND view = window->GetFullscreenWindow())
      ::PostMessage(view, on ? kFullscreenNoteOn : kFullscreenNoteOff, 0, static_cast<LPARAM>(event));
  if (slot != kVideoSlot1 || note == root) return;
  if (HWND handle = window ? window->GetHandle() : nullptr)
    ::PostMessage(handle, on ? mainmsg::kMidiNoteOn : mainmsg::kMidiNoteOff,
                        static_cast<WPARAM>(song) + kSecondVideoTrack, static_cast<LPARAM>(event));
}
