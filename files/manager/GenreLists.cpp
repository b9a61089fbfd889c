/*
 * Translates between genre names and numbers, where a number is the name's position in its list.
 * Audio and play lists share a constant table; video and pictures each have a growing list that
 * AddGenre extends and the two look-ups read. The media class of the given type picks the list.
 */
#include "files/manager/GenreLists.h"

#include <cstring>
#include <deque>
#include <string>

#include "files/model/MediaTypes.h"

namespace {

// Reordering or inserting names would change the meaning of numbers already stored in files.
const char* const kAudioGenres[GenreListSize] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal",
    "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip",
    "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
    "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk",
    "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
    "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk",
    "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass",
    "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
    "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet",
    "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall",
};

// Names live as long as the process; a deque keeps their texts in place.
std::deque<std::string> g_video;
std::deque<std::string> g_picture;

std::deque<std::string>* ListOf(UINT mediaClass) {
  if (mediaClass == MediaClassVideo) return &g_video;
  if (mediaClass == MediaClassPicture) return &g_picture;
  return nullptr;
}

}  // namespace

const char* GetGenreName(UINT index, DWORD type) {
  const UINT mediaClass = GetMediaClassOfType(type);
  if (mediaClass == MediaClassAudio || mediaClass == MediaClassPlaylist) {
    // Only the low byte counts here: 273 gives 17, "Rock". FindGenre's 0xFFFF becomes 255, which
    // is past the table and gives null.
    index %= 256;
    return index < GenreListSize ? kAudioGenres[index] : nullptr;
  }
  const std::deque<std::string>* list = ListOf(mediaClass);
  return list && index < list->size() ? (*list)[index].c_str() : nullptr;
}

DWORD FindGenre(const char* text, DWORD type) {
  const UINT mediaClass = GetMediaClassOfType(type);
  // This comes before the null test, so class 0 yields 0 even without a text. That 0 is also a
  // valid index, so callers must tell the two apart by type.
  if (mediaClass == MediaClassOther) return 0;
  if (!text) return 0xFFFF;
  if (mediaClass == MediaClassAudio || mediaClass == MediaClassPlaylist) {
    for (int i = 0; i < GenreListSize; ++i)
      if (std::strcmp(kAudioGenres[i], text) == 0) return static_cast<DWORD>(i);
    return 0xFFFF;
  }
  const std::deque<std::string>* list = ListOf(mediaClass);
  if (!list) return 0xFFFF;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == text) return static_cast<DWORD>(i);
  return 0xFFFF;
}

// Audio and play lists have no growing list and get -1. Equal names are not looked for: adding one
// twice gives two indexes, of which FindGenre returns the lower.
int AddGenre(const char* text, DWORD type) {
  std::deque<std::string>* list = ListOf(GetMediaClassOfType(type));
  if (!list || !text) return -1;
  // With 126 names stored the text is not added, and the result 125 is the index of the last name
  // already held.
  if (list->size() >= GenreListSize) return GenreListSize - 1;
  list->emplace_back(text);
  return static_cast<int>(list->size() - 1);
}
