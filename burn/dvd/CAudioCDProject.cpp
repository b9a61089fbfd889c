/*
 * Collects wave files as audio tracks and writes them to a disc through libburn or to a BIN and
 * CUE pair. BurnOnRecorder checks the recorder and the total length, then hands an image address
 * to WriteCueImage or builds an AudioCdSession and writes it on a grabbed drive. The two Describe
 * methods build that same session without a drive, so they report what a burn would send. Grabbed
 * drives and libburn objects are held by small owner types that free them on each way out.
 */
#include "burn/dvd/CAudioCDProject.h"

#include <libburn/libburn.h>

// libburn declares itself inside a namespace when compiled as C++.
using namespace burn;  // NOLINT

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "burn/dvd/CdAudioWave.h"
#include "burn/dvd/LibBurn.h"
#include "burn/kinds/BurnResult.h"
#include "burn/support/CBurnSupport.h"
#include "platform/files/PathConversion.h"

namespace {

// Falls back to the path as given when it cannot be converted, and to an empty string for null.
std::string AudioCdLinuxPath(const char* path) {
  std::string linux;
  if (path && platform::ToLinuxPath(path, linux)) return linux;
  return path ? path : "";
}

constexpr int kProfileCdR = 0x09;
constexpr int kProfileCdRw = 0x0a;

// A grabbed drive, released when it goes.
struct AudioCdDrive {
  burn_drive_info* info = nullptr;
  burn_drive* drive = nullptr;
  explicit AudioCdDrive(const char* address) {
    if (burn_drive_scan_and_grab(&info, const_cast<char*>(address), 1) == 1 && info) drive = info[0].drive;
  }
  // The drive pointer was taken from the info array, so the drive is released before the array is
  // freed.
  ~AudioCdDrive() {
    if (drive) burn_drive_release(drive, 0);
    if (info) burn_drive_info_free(info);
  }
  AudioCdDrive(const AudioCdDrive&) = delete;
  AudioCdDrive& operator=(const AudioCdDrive&) = delete;
};

CString AudioCdRecorderText(const char* format, const char* address) {
  CString text;
  text.Format(format, address);
  return text;
}

// Why the grabbed drive cannot take an audio CD now; empty when it can.
CString WhyNoAudioDisc(const AudioCdDrive& grabbed, const char* address) {
  if (!grabbed.drive) return BurnResultText(BURN_ERR_OPEN_RECORDER);
  if (!grabbed.info[0].write_cdr)
    return AudioCdRecorderText("The recorder \"%s\" cannot write CDs, so it cannot make audio CDs.", address);
  int profile = 0;
  char name[80] = {};
  burn_disc_get_profile(grabbed.drive, &profile, name);
  // Both answers are needed: a blank DVD fails on its profile, a used CD-R on its status.
  if ((profile != kProfileCdR && profile != kProfileCdRw) || burn_disc_get_status(grabbed.drive) != BURN_DISC_BLANK)
    return CString("Please insert a blank CD-R or CD-RW into the recorder for the audio CD.");
  return CString();
}

}  // namespace

// CD-TEXT of the default block is ISO-8859-1: UTF-8 letters of that range
// become their byte, any other letter '?', and a field stays within what a
// player shows.
std::string CdTextLatin1(const std::string& utf8) {
  constexpr size_t kLongest = 160;
  std::string out;
  for (size_t i = 0; i < utf8.size() && out.size() < kLongest; ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += c < 0x20 ? ' ' : static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      // Two bytes become one: for "é", C3 A9, (C3 & 03) << 6 gives C0 and A9 & 3F gives 29,
      // together E9.
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else if (c >= 0xC0) {
      // The continuation bytes are skipped, so a letter of three or four bytes gives a single '?'.
      // A stray continuation byte (80 to BF) matches no branch and is dropped.
      out += '?';
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

// Serves tracks and sessions alike, since libburn's two setters take the same arguments. A text
// that is empty after conversion sets no field at all.
template <typename Target, typename Setter>
void SetCdTextField(Target* target, Setter setter, const char* field, const std::string& utf8) {
  std::string text = CdTextLatin1(utf8);
  if (text.empty()) return;
  std::vector<unsigned char> payload(text.begin(), text.end());
  // The terminating null is part of the payload and counts in the length handed over.
  payload.push_back(0);
  setter(target, 0, 0, const_cast<char*>(field), payload.data(), static_cast<int>(payload.size()), 0);
}

// Reads a field back up to the null byte that SetCdTextField appended. A field that was not set
// gives an empty string.
template <typename Target, typename Getter>
std::string CdTextField(Target* target, Getter getter, const char* field) {
  unsigned char* payload = nullptr;
  int length = 0;
  if (getter(target, 0, 0, const_cast<char*>(field), &payload, &length, 0) <= 0 || !payload || length <= 0)
    return std::string();
  return std::string(reinterpret_cast<const char*>(payload));
}

// The libburn disc of a project: one session, one audio track per file.
class AudioCdSession {
 public:
  // Each early return leaves `ready` false, and the destructor frees whatever had been created by
  // then. Users must check `ready` before they touch the session.
  explicit AudioCdSession(const CAudioCDProject& project) {
    if (!InitBurnLibraries()) return;
    disc = burn_disc_create();
    session = burn_session_create();
    if (!disc || !session || !burn_disc_add_session(disc, session, BURN_POS_END)) return;
    for (const CAudioCDProject::Track& wave : project.m_tracks) {
      burn::burn_source* file = burn_file_source_new(wave.path.c_str(), nullptr);
      if (!file) return;
      // Only the sound: the wave header would play as a click.
      burn::burn_source* source =
          burn_offst_source_new(file, nullptr, static_cast<off_t>(wave.offset), static_cast<off_t>(wave.bytes), 0);
      // The offset source holds its own reference to the file source, so ours can go at once. The
      // same is true of the track and its source below.
      burn_source_free(file);
      if (!source) return;
      burn_track* track = burn_track_create();
      if (!track) {
        burn_source_free(source);
        return;
      }
      // Noted before the next step that can fail, so that the destructor also frees a track that
      // never reached the session.
      tracks.push_back(track);
      // Pad: a song rarely ends on a sector's end.
      burn_track_define_data(track, 0, 0, 1, BURN_AUDIO);
      const bool attached = burn_track_set_source(track, source) == BURN_SOURCE_OK;
      burn_source_free(source);
      if (!attached || !burn_session_add_track(session, track, BURN_POS_END)) return;
      // A recorder writes the CD-TEXT that the image's CUE sheet holds.
      SetCdTextField(track, burn_track_set_cdtext, "TITLE", wave.text.title);
      SetCdTextField(track, burn_track_set_cdtext, "PERFORMER", wave.text.performer);
    }
    SetCdTextField(session, burn_session_set_cdtext, "TITLE", project.m_albumText.title);
    SetCdTextField(session, burn_session_set_cdtext, "PERFORMER", project.m_albumText.performer);
    ready = !tracks.empty();
  }
  ~AudioCdSession() {
    // libburn counts references, so each object created here needs its own free even after it was
    // added to its parent.
    for (burn_track* track : tracks) burn_track_free(track);
    if (session) burn_session_free(session);
    if (disc) burn_disc_free(disc);
  }
  AudioCdSession(const AudioCdSession&) = delete;
  AudioCdSession& operator=(const AudioCdSession&) = delete;

  // Set last, when each wave file has become a track of the session and there is at least one.
  bool ready = false;
  burn_disc* disc = nullptr;
  burn_session* session = nullptr;
  std::vector<burn_track*> tracks;
};

// Reads the head of the file and its size, from which FindCdAudioData tells where the sound lies.
// Only path, offset and length are kept, and the sound is read from the file again at burn time,
// so the file must stay in place unchanged until then.
BOOL CAudioCDProject::AddTrack(const char* path, CdText text) {
  const std::string linux = AudioCdLinuxPath(path);
  std::FILE* file = std::fopen(linux.c_str(), "rb");
  if (!file) return FALSE;
  std::vector<unsigned char> head(kCdAudioHeadLimit);
  const size_t read = std::fread(head.data(), 1, head.size(), file);
  const bool sized = std::fseek(file, 0, SEEK_END) == 0;
  // A failed seek gives -1, which the check below refuses together with an empty file.
  const long size = sized ? std::ftell(file) : -1;
  std::fclose(file);
  CdAudioData data;
  if (size <= 0 || !FindCdAudioData(head.data(), read, static_cast<uint64_t>(size), data)) return FALSE;
  m_tracks.push_back(Track{linux, data.offset, data.bytes, std::move(text)});
  return TRUE;
}

long CAudioCDProject::GetTrackSectors(int index) const {
  if (index < 0 || index >= GetTrackCount()) return 0;
  const uint64_t bytes = m_tracks[static_cast<size_t>(index)].bytes;
  // Rounds up to whole sectors: 2,353 bytes give (2,353 + 2,351) / 2,352 = 2, while 2,352 bytes
  // give 1.
  return static_cast<long>((bytes + kSectorBytes - 1) / kSectorBytes);
}

long CAudioCDProject::GetDiscSectors() const {
  // The pre-gap counts once for the disc, not per track: two tracks of 75 sectors make 150 + 75 +
  // 75 = 300. A project without tracks has length 0.
  long sectors = m_tracks.empty() ? 0 : kLeadPregapSectors;
  for (int i = 0; i < GetTrackCount(); ++i) sectors += GetTrackSectors(i);
  return sectors;
}

std::vector<CAudioCDProject::SessionTrack> CAudioCDProject::DescribeSession() const {
  AudioCdSession session(*this);
  std::vector<SessionTrack> layout;
  if (!session.ready) return layout;
  int count = 0;
  // The array belongs to the session, so its data is copied into the layout before the session
  // goes out of scope.
  burn_track** tracks = burn_session_get_tracks(session.session, &count);
  for (int i = 0; i < count; ++i)
    layout.push_back(SessionTrack{burn_track_get_mode(tracks[i]), burn_track_get_sectors(tracks[i]),
                                  CdTextField(tracks[i], burn_track_get_cdtext, "TITLE"),
                                  CdTextField(tracks[i], burn_track_get_cdtext, "PERFORMER")});
  return layout;
}

CAudioCDProject::CdText CAudioCDProject::DescribeAlbumText() const {
  AudioCdSession session(*this);
  if (!session.ready) return {};
  return {CdTextField(session.session, burn_session_get_cdtext, "TITLE"),
          CdTextField(session.session, burn_session_get_cdtext, "PERFORMER")};
}

CString CAudioCDProject::WhyNoAudioRecorder(const char* address) {
  if (!address || !*address) return BurnResultText(BURN_ERR_NO_RECORDER);
  // An image file gets the disc as BIN and CUE files.
  if (!ImageFileOfAddress(address).empty()) return CString();
  if (!InitBurnLibraries()) return BurnResultText(BURN_ERR_INIT);
  // The drive is held only for this check and is free again when the function returns.
  AudioCdDrive grabbed(address);
  return WhyNoAudioDisc(grabbed, address);
}

int CAudioCDProject::BurnOnRecorder(const char* address, BOOL simulate, CString& why) {
  why = WhyNoAudioRecorder(address);
  if (!why.IsEmpty()) return BURN_ERR_OPEN_RECORDER;
  if (!FitsOnDisc()) return BURN_ERR_WRITE;
  // libburn's image-file drive takes no audio.
  if (const std::string image = ImageFileOfAddress(address); !image.empty()) {
    // Nothing is written for a simulation on an image file; it reports the same result as a
    // simulation that went well on a drive.
    if (simulate) return BURN_SIMULATION_ONLY;
    const size_t slash = image.find_last_of('/');
    const size_t dot = image.find_last_of('.');
    // Only a dot after the last slash starts an extension: "/a/disc.iso" gives the base "/a/disc",
    // while "/a.b/disc" is kept whole.
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? image.substr(0, dot)
                                 : image;
    return WriteCueImage(base + ".cue", why);
  }
  bool earlierFatal = false;
  // Takes out and drops what the engine reported earlier, so that the text fetched after a failed
  // write belongs to this burn.
  TakeBurnEngineFailures(earlierFatal);
  AudioCdDrive grabbed(address);
  // The first check let the drive go again, so the disc may have changed; it is checked once more
  // on the grab that does the burning.
  why = WhyNoAudioDisc(grabbed, address);
  if (!why.IsEmpty()) return BURN_ERR_OPEN_RECORDER;
  AudioCdSession session(*this);
  if (!session.ready) return BURN_ERR_CREATE_FILE;

  burn_write_opts* options = burn_write_opts_new(grabbed.drive);
  if (!options) return BURN_ERR_MEMORY;
  // Frees the options on each return below. Being declared after the drive and the session, it is
  // destroyed before them.
  struct OptionsFree {
    burn_write_opts* options;
    ~OptionsFree() { burn_write_opts_free(options); }
  } freeOptions{options};
  burn_write_opts_set_perform_opc(options, 0);
  // An audio CD is closed: players read only closed discs.
  burn_write_opts_set_multi(options, 0);
  burn_write_opts_set_simulate(options, simulate ? 1 : 0);
  burn_write_opts_set_underrun_proof(options, 1);
  char reasons[BURN_REASONS_LEN] = {};
  // libburn chooses the write type from the options and the disc together, so this call comes
  // after the options are set. When no type fits, the reasons it wrote become the message.
  if (burn_write_opts_auto_write_type(options, session.disc, reasons, 0) == BURN_WRITE_NONE) {
    why = reasons;
    return BURN_ERR_SPEED;
  }
  // The call only starts the write, which goes on in libburn's own thread. Options, session and
  // drive must therefore live until the wait below has ended, and only then does
  // burn_drive_wrote_well speak for this burn.
  burn_disc_write(options, session.disc);
  WaitForBurnWrite(grabbed.drive, m_progress);
  if (burn_drive_wrote_well(grabbed.drive) != 1) {
    bool fatal = false;
    why = TakeBurnEngineFailures(fatal).c_str();
    return BURN_ERR_WRITE;
  }
  if (m_progress) m_progress(100);
  return simulate ? BURN_SIMULATION_ONLY : BURN_OK;
}

namespace {

constexpr size_t kCdTextBytes = 80;

// A CUE sheet's text is quoted and has no escapes: quotes and line breaks
// become harmless, and CD-TEXT fields stay short.
std::string CueText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (out.size() >= kCdTextBytes) break;
    // The cast to unsigned keeps the bytes of UTF-8 letters, negative in a signed char, from
    // counting as control characters.
    out += c == '"' ? '\'' : static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out;
}

// Minutes, seconds and sectors of 1/75 second: 4,660 sectors are 4,660 / 4,500 = 1 minute, 62 % 60
// = 2 seconds and 4,660 % 75 = 10, so "01:02:10".
std::string CueTime(uint64_t sectors) {
  // Room for three 64-bit numbers, so that no time is ever cut.
  char text[64];
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu",
                static_cast<unsigned long long>(sectors / (60 * CAudioCDProject::kSectorsPerSecond)),
                static_cast<unsigned long long>(sectors / CAudioCDProject::kSectorsPerSecond % 60),
                static_cast<unsigned long long>(sectors % CAudioCDProject::kSectorsPerSecond));
  return text;
}

void AddCdText(std::string& cue, const CAudioCDProject::CdText& text, const char* indent) {
  if (!text.title.empty()) cue += std::string(indent) + "TITLE \"" + CueText(text.title) + "\"\n";
  if (!text.performer.empty()) cue += std::string(indent) + "PERFORMER \"" + CueText(text.performer) + "\"\n";
}

bool CopyTrackData(std::FILE* out, const std::string& wave, uint64_t offset, uint64_t bytes) {
  std::FILE* in = std::fopen(wave.c_str(), "rb");
  if (!in) return false;
  bool ok = std::fseek(in, static_cast<long>(offset), SEEK_SET) == 0;
  std::vector<char> block(size_t{1} << 20);
  // Copies in blocks of 1 MiB. A short read fails the copy, so a wave file that was cut after
  // AddTrack does not pass unnoticed.
  for (uint64_t left = bytes; ok && left > 0;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    ok = std::fread(block.data(), 1, want, in) == want && std::fwrite(block.data(), 1, want, out) == want;
    left -= want;
  }
  std::fclose(in);
  // The outer remainder turns a full sector of padding into none: 5,000 bytes leave 296 over and
  // need 2,056 zeros, while 2,352 bytes need (2,352 - 0) % 2,352 = 0.
  const uint64_t padding = (CAudioCDProject::kSectorBytes - bytes % CAudioCDProject::kSectorBytes) %
                           CAudioCDProject::kSectorBytes;
  for (uint64_t i = 0; ok && i < padding; ++i) ok = std::fputc(0, out) != EOF;
  return ok;
}

bool WriteWhole(const std::string& path, const std::string& text) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Closing flushes the last bytes, so its result counts as well. It stands first so that the file
  // is closed even after a failed write.
  return std::fclose(out) == 0 && written;
}

}  // namespace

// Both files grow under ".part" names and are renamed once both are complete. Until then an
// earlier image under the final names stays as it was.
int CAudioCDProject::WriteCueImage(const std::string& cuePath, CString& why) const {
  why.Empty();
  const size_t dot = cuePath.find_last_of('.');
  const std::string binPath = (dot == std::string::npos ? cuePath : cuePath.substr(0, dot)) + ".bin";
  const size_t slash = binPath.find_last_of('/');
  const std::string binName = slash == std::string::npos ? binPath : binPath.substr(slash + 1);
  // Tells of the final name, not the temporary one, and removes both temporaries; one that does
  // not exist yet is simply not found.
  const auto fail = [&](const std::string& path) {
    why.Format("The file \"%s\" could not be written.", path.c_str());
    std::remove((binPath + ".part").c_str());
    std::remove((cuePath + ".part").c_str());
    return BURN_ERR_CREATE_FILE;
  };
  if (m_tracks.empty()) return fail(cuePath);
  std::string cue = "REM COMMENT \"Audio CD\"\n";
  AddCdText(cue, m_albumText, "");
  cue += "FILE \"" + CueText(binName) + "\" BINARY\n";
  std::FILE* bin = std::fopen((binPath + ".part").c_str(), "wb");
  if (!bin) return fail(binPath);
  uint64_t start = 0;
  bool written = true;
  for (size_t i = 0; i < m_tracks.size() && written; ++i) {
    const Track& track = m_tracks[i];
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", i + 1);
    cue += std::string("  TRACK ") + number + " AUDIO\n";
    AddCdText(cue, track.text, "    ");
    // Counted from the start of the BIN file, which holds no pre-gap: the first track is at
    // 00:00:00, and after a track of 150 sectors the next is at 00:02:00.
    cue += "    INDEX 01 " + CueTime(start) + "\n";
    written = CopyTrackData(bin, track.path, track.offset, track.bytes);
    // Advances by whole sectors, matching the padding CopyTrackData appends. If the two rounded
    // differently, the indexes of later tracks would miss their sound.
    start += static_cast<uint64_t>(GetTrackSectors(static_cast<int>(i)));
    // Stops at 99 until the files have their final names: three tracks report 33, 66 and 99.
    if (m_progress) m_progress(static_cast<int>((i + 1) * 99 / m_tracks.size()));
  }
  // The close comes first in the condition, so the file is closed before `fail` removes it.
  if (std::fclose(bin) != 0 || !written) return fail(binPath);
  if (!WriteWhole(cuePath + ".part", cue)) return fail(cuePath);
  // The BIN file goes first, so that a new CUE sheet does not appear before the data it names.
  if (std::rename((binPath + ".part").c_str(), binPath.c_str()) != 0) return fail(binPath);
  if (std::rename((cuePath + ".part").c_str(), cuePath.c_str()) != 0) return fail(cuePath);
  if (m_progress) m_progress(100);
  return BURN_OK;
}
