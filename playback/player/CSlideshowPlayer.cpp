#include "playback/player/CSlideshowPlayer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/pump/IAudioPumpTick.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Errors.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"

namespace {

bool IsVisual(const CFileInfo* file) {
  if (!file) return false;
  const UINT mediaClass = file->GetMediaClass();
  return mediaClass == MediaClassPicture || mediaClass == MediaClassVideo;
}

bool IsListboxList(int listId) {
  return listId == CSlideshowPlayer::kExplorerList || listId == CSlideshowPlayer::kDatabaseList;
}

// The entry's own slide settings, else the default record's.
CSlideshowParameter SlideParameter(const CPlaylistEntry* entry) {
  const CSlideshowParameter* own = entry ? entry->GetSlideshowParameter() : nullptr;
  return own ? CSlideshowParameter(*own) : CSlideshowParameter(CSlideshowParameter::Default());
}

// 100-ns units to frames at 44,100 Hz, and back.
int64_t FramesOfLength(INT64 length) { return static_cast<int64_t>(static_cast<double>(length) * 0.00441); }
INT64 LengthOfFrames(int64_t frames) { return frames * 100000 / 441; }

}  // namespace

CSlideshowPlayer::CSlideshowPlayer(ISlideshowHost& host) : m_host(host) {}
CSlideshowPlayer::CSlideshowPlayer(std::unique_ptr<ISlideshowHost> host) : m_ownHost(std::move(host)), m_host(*m_ownHost) {}
CSlideshowPlayer::~CSlideshowPlayer() = default;

void CSlideshowPlayer::OnAudioBlock(int frames) {
  if (!Running.load() || frames <= 0) return;
  // A film slide that waited for its deck's load is asked for again, once.
  if (int loading = kFilmLoading; m_filmWait.load() == kFilmLoading && !m_host.IsVideoSlideLoading() &&
                                   m_filmWait.compare_exchange_strong(loading, kFilmLoaded))
    m_host.PostNextSlide();
  const int32_t before = Countdown.fetch_sub(frames);
  // Only the block in which the countdown passes zero asks; it then stays
  // negative until the next slide arms it again.
  if (before >= 0 && before < frames) m_host.PostNextSlide();
}

void CSlideshowPlayer::RequestNextSlide() {
  if (Running.load()) m_host.PostNextSlide();
}

void CSlideshowPlayer::Arm(int32_t frames) {
  // The clock step asks only when it sees the count run out from zero or
  // above: a slide without time gives way at the next block, and no count
  // may start below zero, where no block would ever ask again.
  frames = std::max(frames, 0);
  const bool carry = Running.load() && frames > 0 && frames != kNoLimit;
  int32_t old = Countdown.load();
  int32_t armed;
  // One operation, so that a block the pump takes off meanwhile cannot
  // carry the count past zero unseen.
  do {
    armed = frames;
    // The time the last slide overran is taken off this one, so that the
    // changes keep their beat on the clock. A change later than a whole
    // slide (a window thread busy for seconds on a loaded machine) lets
    // go of whole slide lengths of it, which no slide could give back.
    if (carry && old < 0) armed = frames - static_cast<int32_t>(-static_cast<int64_t>(old) % frames);
  } while (!Countdown.compare_exchange_weak(old, armed));
}

void CSlideshowPlayer::AddToCountdown(int64_t delta) {
  const int32_t step = static_cast<int32_t>(std::clamp<int64_t>(delta, std::numeric_limits<int32_t>::min() / 2,
                                                                std::numeric_limits<int32_t>::max() / 2));
  const int32_t before = Countdown.fetch_add(step);
  if (before >= 0 && static_cast<int64_t>(before) + step <= 0) m_host.PostNextSlide();
}

int64_t CSlideshowPlayer::GetDefaultDuration() const { return CSlideshowParameter::Default().DurationInSamples; }

CSetupPlaylist* CSlideshowPlayer::GetModel() {
  if (IsListboxList(ListId)) return m_listboxSlides.get();
  if (ListId == kAlbumList) return m_host.GetPlaylist(kAlbumList);
  return nullptr;
}

void CSlideshowPlayer::SetDefaultDuration(int64_t frames, bool applyToAll) {
  CSlideshowParameter& defaults = CSlideshowParameter::Default();
  const int64_t old = defaults.DurationInSamples;
  defaults.DurationInSamples = frames;
  // The next start of the program shows its slides for the same time.
  if (frames != old) CSlideshowParameter::StoreDefault();
  if (!Running.load()) return;
  if (applyToAll)
    if (CSetupPlaylist* model = GetModel())
      for (int i = 0; i < model->Count(); ++i) {
        CPlaylistEntry* entry = model->GetEntry(i);
        CFileInfo* file = entry ? entry->GetFileInfo(TRUE) : nullptr;
        if (!file || file->GetType() != CPlaylistEntry::kPictureType) continue;
        // Each picture takes the larger of the new duration and its own
        // length; no picture's length carries over to the next.
        const int64_t duration = std::max(frames, FramesOfLength(file->m_length));
        file->SetLen(LengthOfFrames(duration));
        CSlideshowParameter parameter = SlideParameter(entry);
        parameter.DurationInSamples = duration;
        entry->SetSlideshowParameter(&parameter);
      }
  if (frames != old) AddToCountdown(frames - old);
}

bool CSlideshowPlayer::FindInListbox(int listId, bool fromGivenOnly, const char* file, bool& listboxExists) {
  CFileInfoArray items;
  std::vector<bool> selected;
  listboxExists = m_host.CollectListItems(listId, items, selected);
  if (!listboxExists) return false;
  CFileInfoArray visual;
  std::vector<bool> visualSelected;
  for (int i = 0; i < items.GetCount(); ++i)
    if (IsVisual(items.GetAt(i))) {
      visual.Add(items.GetAt(i));
      visualSelected.push_back(i < static_cast<int>(selected.size()) && selected[static_cast<size_t>(i)]);
    }
  if (visual.GetCount() == 0) return false;
  int first = -1;
  const bool given = file && *file;
  if (given)
    for (int i = 0; i < visual.GetCount() && first < 0; ++i)
      if (_stricmp(visual.GetAt(i)->GetPath(), file) == 0) first = i;
  if (first < 0 && !(fromGivenOnly && given)) {
    for (int i = 0; i < visual.GetCount() && first < 0; ++i)
      if (visualSelected[static_cast<size_t>(i)]) first = i;
    if (first < 0 && !fromGivenOnly) first = 0;
  }
  if (first < 0) return false;
  auto slides = std::make_unique<CSetupPlaylist>(listId);
  for (int i = 0; i < visual.GetCount(); ++i) slides->InsertMediaFile(visual.GetAt(i), slides->Count(), 0, nullptr);
  // The model may leave out a file it cannot take: the slide is found by
  // its path.
  const int index = slides->FindEntryByPath(visual.GetAt(first)->GetPath());
  if (index < 0) return false;
  slides->SetPosition(index, 2);
  m_listboxSlides = std::move(slides);
  return true;
}

bool CSlideshowPlayer::FindInPlaylist(bool fromGivenOnly) {
  CSetupPlaylist* album = m_host.GetPlaylist(kAlbumList);
  if (!album || album->Count() == 0) return false;
  int slot = album->GetPosition(2);
  if (slot < 1) slot = 0;
  const auto visualAt = [&](int i) {
    CPlaylistEntry* entry = album->GetEntry(i);
    return entry && IsVisual(entry->GetFileInfo(TRUE));
  };
  if (slot < album->Count() && visualAt(slot)) {
    album->SetPosition(slot, 2);
    return true;
  }
  if (fromGivenOnly) return false;
  for (int step = 0; step < album->Count(); ++step) {
    const int i = (slot + step) % album->Count();
    if (visualAt(i)) {
      album->SetPosition(i, 2);
      return true;
    }
  }
  return false;
}

int CSlideshowPlayer::Start(bool showMessage, bool fromGivenOnly, bool tryOtherList, bool item, const char* file) {
  (void)item;
  if (Running.load()) return 1;
  int list = m_host.GetActiveListId();
  bool found = false;
  for (int attempt = 0; attempt < 2 && !found; ++attempt) {
    bool listboxExists = false;
    if (IsListboxList(list)) {
      found = FindInListbox(list, fromGivenOnly, file, listboxExists);
    } else if (tryOtherList && !fromGivenOnly && list != kAlbumList) {
      list = kExplorerList;
      found = FindInListbox(list, fromGivenOnly, file, listboxExists);
    }
    if (!found && (tryOtherList || list == kAlbumList)) {
      found = FindInPlaylist(fromGivenOnly);
      if (found) list = kAlbumList;
    }
    if (found || fromGivenOnly || !tryOtherList) break;
    list = list != kAlbumList ? kAlbumList : kExplorerList;
    tryOtherList = false;
  }
  int result = 0;
  OutputDebugString(("Slideshow: " + std::string(found ? "starts over list " : "finds no slide, last list ") +
                     std::to_string(list) + "\n").c_str());
  if (found) {
    ListId = list;
    Running = 1;
    result = ShowCurrent(PeekNext().c_str());
    if (result) {
      // The slides are counted on the rendered sound: the output runs even
      // without music, and a pump that rested while nothing sounded wakes.
      if (!m_host.StartClock()) OutputDebugString("Slideshow: the sound output does not run\n");
      WakeAudioPump();
      m_host.ShowText(kStartedText, "Slideshow started ...", kTextMs);
    } else {
      Running = 0;
    }
  } else if (showMessage) {
    m_host.OfferPictureChoice();
  }
  m_host.SlideshowChanged();
  return result;
}

int CSlideshowPlayer::ShowCurrent(const char* next) {
  CSetupPlaylist* model = GetModel();
  CPlaylistEntry* entry = model ? model->GetEntry(std::max(0, model->GetPosition(2))) : nullptr;
  CFileInfo* file = entry ? entry->GetFileInfo(TRUE) : nullptr;
  if (!file) return 0;
  if (file->GetMediaClass() == MediaClassVideo) return PlayVideoSlide(file->GetPath(), ListId);
  return ShowPicture(file->GetPath(), ListId, SlideParameter(entry), next);
}

int CSlideshowPlayer::ShowPicture(const char* file, int listId, const CSlideshowParameter& parameter, const char* next) {
  if (listId == 0) listId = Running.load() ? ListId : m_host.GetActiveListId();
  if (!file || !m_host.ShowSlide(file, listId, next ? next : "", parameter)) return 0;
  // A picture chosen meanwhile takes the place of a film that waited.
  m_filmWait = kNoFilmWait;
  int32_t duration = static_cast<int32_t>(parameter.DurationInSamples);
  // A panorama stays until the pan has crossed it once. A very long pass
  // still ends by itself: the longest count short of the no-limit mark.
  if (const std::optional<int> ms = m_host.GetMotionRunTimeMs(file))
    duration = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(*ms) * 441 / 10, kNoLimit - 1));
  Arm(duration);
  return 1;
}

int CSlideshowPlayer::PlayVideoSlide(const char* file, int listId) {
  Arm(kNoLimit);
  const std::string name = file ? file : "";
  switch (m_host.PlayVideoSlide(file, listId)) {
    case ISlideshowHost::VideoStart::kPlays:
      m_filmWait = kNoFilmWait;
      break;
    case ISlideshowHost::VideoStart::kLoading:
      OutputDebugString(("Slideshow: the film " + name + " waits for its deck, which still loads\n").c_str());
      m_filmWait = kFilmLoading;
      break;
    case ISlideshowHost::VideoStart::kCannotPlay:
      // A video that cannot play gives way to the next slide at once, so
      // that the slideshow does not wait for an end that never comes.
      m_filmWait = kNoFilmWait;
      OutputDebugString(("Slideshow: the film " + name + " cannot play; the next slide follows\n").c_str());
      RequestNextSlide();
      break;
  }
  return 1;
}

std::string CSlideshowPlayer::PeekNext() {
  CSetupPlaylist* model = GetModel();
  if (!model) return std::string();
  CFileInfo* next = model->NextPicture(FALSE);
  // A picture is loaded ahead; a video plays from its deck.
  return next && next->GetMediaClass() == MediaClassPicture ? std::string(next->GetPath()) : std::string();
}

HRESULT CSlideshowPlayer::NextSlide() {
  if (!Running.load()) return S_OK;
  if (ListId != kExplorerList && ListId != kAlbumList && ListId != kDatabaseList) {
    Stop();
    return E_UNEXPECTED;
  }
  CSetupPlaylist* model = GetModel();
  // The film slide whose deck has finished loading plays now; a change
  // asked for while it still loaded (a key) passes over it.
  if (m_filmWait.exchange(kNoFilmWait) == kFilmLoaded) {
    OutputDebugString("Slideshow: the film slide's deck has loaded\n");
    const std::string following = PeekNext();
    ShowCurrent(following.c_str());
    return S_OK;
  }
  CFileInfo* next = model ? model->NextPicture(TRUE) : nullptr;
  if (!next) {
    Stop();
    return E_UNEXPECTED;
  }
  if (next->GetType() == CPlaylistEntry::kPictureType) m_host.ResumeDecks();
  // How late the GUI thread answers the clock, which the next slide gives
  // back: the pace of a slideshow can be read off the log. A video's end
  // or a key asks before the count has run out.
  const int32_t left = Countdown.load();
  OutputDebugString((left <= 0 ? "Slideshow: the next slide, " + std::to_string(-static_cast<int64_t>(left)) +
                                     " frames after its time\n"
                               : std::string("Slideshow: the next slide, asked before its time\n"))
                        .c_str());
  const std::string following = PeekNext();
  ShowCurrent(following.c_str());
  if (!model->NextPicture(FALSE)) m_host.ShowText(kFinalText, "Final photo...", kTextMs);
  return S_OK;
}

int CSlideshowPlayer::JumpToFile(const char* file, int listId) {
  if (listId != ListId) return 1;
  if (listId != kAlbumList && !IsListboxList(listId)) return 0;
  CSetupPlaylist* model = GetModel();
  if (!model || !file) return 0;
  const int current = std::max(0, model->GetPosition(2));
  CPlaylistEntry* entry = model->GetEntry(current);
  if (entry && _stricmp(entry->GetFileInfo(TRUE)->GetPath(), file) == 0) return 1;
  const int index = model->FindEntryByPath(file);
  if (index < 0) return 0;
  model->SetPosition(index, 2);
  return ShowPicture(file, listId, SlideParameter(model->GetEntry(index)), PeekNext().c_str()) ? 1 : 0;
}

int CSlideshowPlayer::Stop() {
  m_filmWait = kNoFilmWait;
  if (Running.exchange(0)) {
    std::string stoppedOn;
    if (CSetupPlaylist* model = GetModel())
      if (CPlaylistEntry* entry = model->GetEntry(std::max(0, model->GetPosition(2))))
        if (CFileInfo* file = entry->GetFileInfo(TRUE)) stoppedOn = file->GetPath();
    // A start and its stop pair up in the log: a toggle that came twice
    // shows as a stop with no slide after the start. The slide it stands
    // on may still be fading in on the screen.
    OutputDebugString(("Slideshow: stops over list " + std::to_string(ListId) +
                       (stoppedOn.empty() ? std::string() : " on " + stoppedOn) + "\n")
                          .c_str());
    if (!stoppedOn.empty()) m_host.SelectStoppedSlide(stoppedOn.c_str(), ListId);
    m_host.EndVideo();
    m_host.ShowText(kStoppedText, "Slideshow stopped ...", kTextMs);
  }
  m_host.SlideshowChanged();
  return 1;
}
