// The playlist player's side of the main window's transport: which list it
// plays, the decks' states and times, winding and seeking.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/records/PlayerFileRecord.h"
#include "playback/midi/CMidiSong.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"

namespace {
// Deck positions count frames at 44.1 kHz, so 44100 of them make 1000 ms.
constexpr double kFramesPerMs = 44.1;
}  // namespace

// The number is copied out under the lock, so it can be out of date as soon as the caller has it.
int CPlaylistPlayer::GetCurrentDeck() {
  std::lock_guard hold(m_currentLock);
  return m_currentDeck;
}

bool CPlaylistPlayer::IsDeckBusy(int deck) { return DeckIsBusy(deck); }

// Gives 0 for stopped, 2 for paused and 1 for every other play state, so a state in between also
// counts as playing.
int CPlaylistPlayer::GetDeckTransport(int deck) {
  switch (PlayState(deck)) {
    case CMidiSong::kStopped:
      return 0;
    case CMidiSong::kPaused:
      return 2;
    default:
      return 1;
  }
}

void CPlaylistPlayer::ToggleDeck(int deck, INT64 time) { ToggleDeckPlay(deck, time < 0 ? Now() : time); }

void CPlaylistPlayer::PauseResumeDeck(int deck) {
  // A stopped deck has nothing to pause.
  if (GetDeckTransport(deck) != 0) PauseDeck(deck);
}

// A negative time stands for now and also passes TRUE as the last argument; a given time, 0
// included, passes FALSE.
int CPlaylistPlayer::PlayDeckEntry(int deck, INT64 time) {
  return PlayEntryOnDeck(0, deck, time < 0 ? Now() : time, time < 0 ? TRUE : FALSE);
}

int CPlaylistPlayer::LoadDeckEntry(int deck) { return PrepareDeck(deck); }

// Only the sign of the direction counts: 5 has the same effect as 1.
void CPlaylistPlayer::SetDeckWinding(int deck, int direction) {
  if (CTessoSetup* setup = GetDeck(deck)) setup->SetScrub(direction > 0 ? 1 : direction < 0 ? -1 : 0);
}

int CPlaylistPlayer::GetDeckWinding(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  const int direction = setup ? setup->GetScrub() : 0;
  return direction > 0 ? 1 : direction < 0 ? -1 : 0;
}

void CPlaylistPlayer::WindDeck(int deck, int frames) {
  if (CTessoSetup* setup = GetDeck(deck)) setup->ScrubStep(frames);
}

// Returns false and leaves `times` untouched when the deck has no setup or its song has no length.
// The position is real playing time: 88200 frames past the play start at a tempo ratio of 2.0 give
// 88200 / 2.0 / 44.1 = 1000 ms.
bool CPlaylistPlayer::GetDeckTimes(int deck, TDeckTimes& times) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup || setup->GetSongLength() <= 0) return false;
  // The ratio is a divisor below, so zero or a negative value falls back to normal tempo.
  const double ratio = setup->GetTempoRatio() > 0 ? setup->GetTempoRatio() : 1.0;
  times.lengthMs = setup->GetPlayDurationMs();
  // A position still ahead of the play start counts as 0, not as a negative time.
  const LONGLONG played = std::max<LONGLONG>(setup->GetPosition() - setup->GetPlayStart(), 0);
  times.positionMs = std::min<INT64>(static_cast<INT64>(played / ratio / kFramesPerMs), times.lengthMs);
  // A stream without an end (a radio station) has no place to seek to.
  times.seekable = setup->GetPlayEnd() > setup->GetPlayStart();
  return true;
}

void CPlaylistPlayer::SeekDeck(int deck, float fraction) {
  CTessoSetup* setup = GetDeck(deck);
  // NaN has to be turned away here, because std::clamp would hand it on unchanged.
  if (!setup || !std::isfinite(fraction)) return;
  setup->SetPositionByPercent(std::clamp(fraction, 0.0f, 1.0f) * 100.0f);
}

// Empty for a stopped deck even if it holds a file; GetDeckLoadedFile answers whatever the play
// state.
std::string CPlaylistPlayer::GetDeckFile(int deck) {
  if (PlayState(deck) == CMidiSong::kStopped) return {};
  return GetDeckLoadedFile(deck);
}

std::string CPlaylistPlayer::GetDeckLoadedFile(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return {};
  const uint8_t* record = setup->GetSlotFileRecord(CTessoSetup::kAudioTrackSlot);
  if (!record) return {};
  const char* path = reinterpret_cast<const char*>(record + PlayerFileRecord::FullPath);
  // The length is bounded by the field's size, so a path that fills the field without a closing
  // zero is not read past its end.
  return std::string(path, strnlen(path, PlayerFileRecord::PathSize));
}

std::vector<std::string> CPlaylistPlayer::GetDeckVideoFiles(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  return setup ? setup->GetVideoFilesInUse() : std::vector<std::string>{};
}

void CPlaylistPlayer::SetDeckRate(int deck, float percent) {
  if (CTessoSetup* setup = GetDeck(deck); setup && std::isfinite(percent)) setup->SetTempoAdjust(percent);
}

// The deck is stopped first, so that it is not emptied in the middle of playing.
void CPlaylistPlayer::ReleaseDeck(int deck) {
  StopDeck(deck, -1);
  EmptyDeck(deck);
}

bool CPlaylistPlayer::PlayDeckComment(int deck, const std::string& path) {
  CTessoSetup* setup = GetDeck(deck);
  return setup && setup->PlayComment(path);
}

void CPlaylistPlayer::StopDeckComment(int deck) {
  if (CTessoSetup* setup = GetDeck(deck)) setup->StopComment();
}

bool CPlaylistPlayer::IsDeckCommentPlaying(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  return setup && setup->IsCommentPlaying();
}
