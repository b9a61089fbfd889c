/*
 * Decodes a Vorbis stream through vorbisfile, which reaches the file only through the four
 * callbacks here. Open hands the file handle to the decoder, builds the 16-bit format record,
 * works out the byte length and copies the comments, so ReadTags later works from those copies
 * without touching the file. Read keeps m_position in step with the decoder and seeks only when
 * the caller asks for another place. Close releases everything and also serves as the clean-up of
 * a failed Open.
 */
#include "audio/files/COggVorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <cstring>

#include "files/manager/GenreLists.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/media/Acm.h"

namespace {

// Goes into the record's m_metadataSource once a title, artist, album or genre was taken; a year,
// description or track number alone does not set it.
constexpr DWORD kOggVorbisFileTagsFromFile = 2;
// A comment longer than this is no tag a record keeps.
constexpr size_t kMaxCommentBytes = 64 * 1024;
// Together with the length cap this bounds what Open copies: 1024 comments of 64 KB are 64 MB at
// the most.
constexpr int kMaxComments = 1024;

// vorbisfile reads through the platform's file functions, so paths keep
// their drive form.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  const size_t wanted = size * count;
  // A zero size would divide by zero in the return below, and the upper limit is checked before
  // the count is narrowed to a DWORD.
  if (size == 0 || wanted > 0x7FFFFFFF) return 0;
  DWORD got = 0;
  if (!ReadFile(static_cast<HANDLE>(source), buffer, static_cast<DWORD>(wanted), &got, nullptr)) return 0;
  // Counts whole items as fread does: 10 bytes read with a size of 4 answer 2.
  return got / size;
}

// Follows fseek: 0 on success, -1 on failure. The offset stays 64 bits wide all the way to the
// file pointer.
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  const DWORD method = whence == SEEK_CUR ? FILE_CURRENT : whence == SEEK_END ? FILE_END : FILE_BEGIN;
  LARGE_INTEGER distance{};
  distance.QuadPart = offset;
  return SetFilePointerEx(static_cast<HANDLE>(source), distance, nullptr, method) ? 0 : -1;
}

// Runs from ov_clear, which is how the handle gets closed after a successful open.
int CloseCallback(void* source) { return CloseHandle(static_cast<HANDLE>(source)) ? 0 : EOF; }

long TellCallback(void* source) {
  // A move by zero from the current place changes nothing and reports the position.
  LARGE_INTEGER zero{};
  LARGE_INTEGER position{};
  if (!SetFilePointerEx(static_cast<HANDLE>(source), zero, &position, FILE_CURRENT)) return -1;
  return static_cast<long>(position.QuadPart);
}

}  // namespace

struct COggVorbisFile::Decoder {
  OggVorbis_File file{};
  int channels = 0;
};

COggVorbisFile::COggVorbisFile(LPCSTR path) : CQZFile(path) {}

// Has to stand where Decoder is a complete type, since m_decoder deletes one.
COggVorbisFile::~COggVorbisFile() { Close(); }

int COggVorbisFile::Open(HWND, int, int) {
  Close();
  HANDLE handle = CreateFile(m_path ? m_path : "", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return kErrorOpen;
  auto decoder = std::make_unique<Decoder>();
  // The order is fixed by ov_callbacks: read, seek, close, tell.
  const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
  if (ov_open_callbacks(handle, &decoder->file, nullptr, 0, callbacks) != 0) {
    // On failure vorbisfile leaves the source to its caller.
    CloseHandle(handle);
    return kErrorOpen;
  }
  // From here on the decoder owns the handle, so the failures below call Close and must not close
  // the handle themselves.
  m_decoder = std::move(decoder);
  const vorbis_info* info = ov_info(&m_decoder->file, -1);
  const ogg_int64_t frames = ov_pcm_total(&m_decoder->file, -1);
  // The limit of 255 channels keeps the block size, two bytes per channel, within a WORD; a
  // negative total means vorbisfile could not tell the length.
  if (!info || info->channels <= 0 || info->channels > 255 || info->rate <= 0 || frames < 0) {
    Close();
    return kErrorOpen;
  }
  // Allocated with calloc because SetFormat releases the record with free.
  auto* format = static_cast<WAVEFORMATEX*>(std::calloc(1, sizeof(WAVEFORMATEX)));
  if (!format) {
    Close();
    return kErrorMemory;
  }
  m_decoder->channels = info->channels;
  const WORD align = static_cast<WORD>(2 * info->channels);
  *format = {WAVE_FORMAT_PCM, static_cast<WORD>(info->channels), static_cast<DWORD>(info->rate),
             static_cast<DWORD>(info->rate) * align, align, 16, 0};
  SetFormat(format);
  m_position = 0;
  // PCM frames times block size: 441000 stereo frames of 4 bytes make 1764000 bytes.
  m_length = static_cast<uint64_t>(frames) * align;
  const long bitRate = ov_bitrate(&m_decoder->file, -1);
  m_bitRate = bitRate > 0 ? static_cast<double>(bitRate) : 0.0;
  if (const vorbis_comment* comments = ov_comment(&m_decoder->file, -1)) {
    for (int i = 0; i < comments->comments && i < kMaxComments; ++i) {
      if (!comments->user_comments[i] || comments->comment_lengths[i] < 0) continue;
      const size_t length = std::min<size_t>(static_cast<size_t>(comments->comment_lengths[i]), kMaxCommentBytes);
      m_comments.emplace_back(comments->user_comments[i], length);
    }
  }
  return 0;
}

void COggVorbisFile::Close() {
  // ov_clear works on the structure inside the decoder, so it comes before the reset that deletes
  // it.
  if (m_decoder) ov_clear(&m_decoder->file);
  m_decoder.reset();
  m_comments.clear();
  SetFormat(nullptr);
  m_position = m_length = 0;
  m_bitRate = 0;
}

DWORD COggVorbisFile::Read(DWORD position, DWORD count, void* destination) {
  if (!m_decoder || !m_format || !destination) return 0;
  if (position != m_position) {
    // Byte positions become frame numbers: byte 4000 of a stereo stream is frame 1000.
    if (ov_pcm_seek(&m_decoder->file, static_cast<ogg_int64_t>(position / m_format->nBlockAlign)) != 0) return 0;
    m_position = position;
  }
  auto* out = static_cast<char*>(destination);
  DWORD done = 0;
  int section = 0;
  while (done < count) {
    // Keeps the request within the int that ov_read takes.
    const int wanted = static_cast<int>(std::min<DWORD>(count - done, 0x40000000));
    // Asks for little-endian (0), two-byte (2), signed (1) samples. One call may deliver far less
    // than wanted, hence the loop; zero or an error ends it.
    const long got = ov_read(&m_decoder->file, out + done, wanted, 0, 2, 1, &section);
    if (got <= 0) break;
    done += static_cast<DWORD>(got);
  }
  m_position += done;
  return done;
}

bool COggVorbisFile::KeyIs(const std::string& key, const char* name) { return _stricmp(key.c_str(), name) == 0; }

// The genre is emptied first, even when there are no comments. When a key occurs twice the later
// value wins, and the result is true as soon as the file had comments, known keys or not.
bool COggVorbisFile::ReadTags(CFileInfo* info) {
  if (!info) return false;
  info->SetGenre("");
  if (m_comments.empty()) return false;
  bool named = false;
  for (const std::string& comment : m_comments) {
    // Only the first equals sign splits, so "TITLE=a=b" gives the title "a=b".
    const size_t equals = comment.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = comment.substr(0, equals);
    const std::string value = comment.substr(equals + 1);
    if (KeyIs(key, "TITLE")) {
      info->SetTitle(value.c_str());
      named = true;
    } else if (KeyIs(key, "ARTIST")) {
      info->SetArtist(value.c_str());
      named = true;
    } else if (KeyIs(key, "ALBUM")) {
      info->SetAlbum(value.c_str());
      named = true;
    } else if (KeyIs(key, "DATE")) {
      info->SetYear(value.c_str());
    } else if (KeyIs(key, "DESCRIPTION")) {
      info->SetComment(value.c_str());
    } else if (KeyIs(key, "GENRE")) {
      char* end = nullptr;
      // The end pointer tells numbers from names: for "17" it moves on, for "Rock" it stays at the
      // start. A number outside the accepted range takes neither branch and leaves the genre as it
      // was.
      const long index = std::strtol(value.c_str(), &end, 10);
      if (end != value.c_str() && index >= 0 && index <= GenreListSize) {
        // The one index past the list clears the genre, as the record's setter does for a missing name.
        info->SetGenre(GetGenreName(static_cast<UINT>(index), FileTypeMp3));
        named = true;
      } else if (end == value.c_str() && !value.empty()) {
        // Taggers write the genre's name, as Vorbis comments are meant to
        // hold it; only this program's own writer puts the list's number.
        info->SetGenre(value.c_str());
        named = true;
      }
    } else if (KeyIs(key, "TRACKNUMBER")) {
      // Parsing stops at the first character that is no digit, so "3/12" gives track 3.
      info->SetTrackNumber(static_cast<WORD>(std::strtoul(value.c_str(), nullptr, 10)));
    }
  }
  if (named) info->m_metadataSource = kOggVorbisFileTagsFromFile;
  return true;
}
