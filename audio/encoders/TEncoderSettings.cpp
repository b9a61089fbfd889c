/*
 * Keeps the settings of every encoder type in one record: a type number and a raw byte area whose
 * layout depends on that type. InitEncoderSettings fills the area from the settings store or from
 * the defaults here, and the bit rate functions then read or change it by switching on the type.
 * Fields are reached by offset through GetAreaInt, SetAreaInt and their float counterparts, which
 * fix the byte order. The ACM bit rate also lives in a process-wide atomic, because the rate list
 * is asked for by type alone, without a record.
 */
#include "audio/encoders/TEncoderSettings.h"

#include <atomic>
#include <cstring>

#include "audio/encoders/ACMCodecs.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CWaveEncoder.h"
#include "audio/encoders/WMACodecFormats.h"

namespace {

struct TypeEntry {
  const char* name;  // null: "unknown encoder"
  const char* key;   // null: nothing stored
  DWORD storedSize;
  const char* extension;
};

// Indexed directly by type number, so the order of the rows must follow the encoder types: row 1
// is the wave file, row 9 Ogg Vorbis. An empty extension means that the type has none or that
// GetEncoderFileExtension takes it from the area.
const TypeEntry kTypes[kEncoderTypeCount] = {
    {"no encoder selected", nullptr, 0, ""},
    {"Wavefile (*.WAV)", "Wave", 1, "wav"},
    {nullptr, "MP2 Q-Design", 36, "mpg"},
    {nullptr, "MP3 Q-Design", 36, "mp3"},
    {"MP3 Standard (*.MP3)", "MP3 Blade", 12, "mp3"},
    {"MP3 L.A.M.E. (*.MP3)", "MP3 Lame", 52, "mp3"},
    {"MP3 GOGO (*.MP3)", "MP3 Gogo", 36, "mp3"},
    {"MP3 Original (*.MP3)", "MP3 Qh", 56, "mp3"},
    {"MS Audio (*.WMA)", "MS Audio", 28, "wma"},
    {"Ogg Vorbis (*.OGG)", "OGG Vorbis", 20, "ogg"},
    {nullptr, "MP3 Pro", 28, "mp3"},
    {nullptr, nullptr, 0, "rvs"},
    {nullptr, "JPG", 320, ""},
    {"Microsoft ACM (*.WAV)", "ACM", 8, ""},
    {nullptr, "MP3 Qh-ACM", 308, "mp3"},
    {nullptr, "AAC", 16, ""},
    {nullptr, "AAC LTP", 16, ""},
    {nullptr, "AAC Plus", 16, ""},
    {nullptr, "FLAC", 16, "flac"},
};

constexpr DWORD kWaveRate = 1411200;
// Bit rate, then the sample rate range that SetEncoderBitRate moves to: 0 for 32000 Hz and up, 1
// for the range between, 2 for 12000 Hz and below. The row order is also the index order of
// GetEncoderBitRateAt.
constexpr DWORD kLameRates[18][2] = {{8000, 2},   {16000, 2},  {24000, 2},  {32000, 1},  {40000, 1},  {48000, 1},
                                     {56000, 1},  {64000, 0},  {80000, 0},  {96000, 0},  {112000, 0}, {128000, 0},
                                     {144000, 0}, {160000, 0}, {192000, 0}, {224000, 0}, {256000, 0}, {320000, 0}};
// Bit rate, then 1 where the sample rate should be 32000 Hz or more and 0 where it should be
// lower.
constexpr DWORD kGogoRates[18][2] = {{8000, 0},   {16000, 0},  {24000, 0},  {32000, 0},  {40000, 0},  {48000, 0},
                                     {56000, 0},  {64000, 0},  {80000, 1},  {96000, 1},  {112000, 1}, {128000, 1},
                                     {144000, 0}, {160000, 1}, {192000, 1}, {224000, 1}, {256000, 1}, {320000, 1}};
// Bit rate, sample rate and channel count, which are stored together.
constexpr DWORD kQHRates[18][3] = {
    {8000, 11025, 1},   {16000, 11025, 1},  {24000, 22050, 1},  {32000, 22050, 1},  {40000, 22050, 1},
    {48000, 22050, 2},  {56000, 22050, 2},  {64000, 22050, 2},  {80000, 22050, 2},  {96000, 44100, 2},
    {112000, 44100, 2}, {128000, 44100, 2}, {144000, 44100, 2}, {160000, 44100, 2}, {192000, 44100, 2},
    {224000, 44100, 2}, {256000, 44100, 2}, {320000, 44100, 2}};
constexpr DWORD kOggRates[8] = {64000, 80000, 96000, 128000, 160000, 192000, 256000, 360000};

// The single entry in the ACM rate list. WriteACMDefault and SetEncoderBitRate update it along
// with the area's own field.
std::atomic<DWORD> g_acmBitRate{kWaveRate};

void LameDefaults(BYTE* a) {
  using namespace lame_area;
  SetAreaInt(a, kSampleRate, 44100);
  SetAreaInt(a, kBitRate, 192000);
  SetAreaInt(a, kMode, 1);
  SetAreaInt(a, kMaxBitRate, 192000);
  SetAreaInt(a, kPrivate, 0);
  SetAreaInt(a, kCrc, 1);
  SetAreaInt(a, kCopyright, 0);
  SetAreaInt(a, kOriginal, 0);
  SetAreaInt(a, kVbrKind, 0);
  SetAreaInt(a, kVbrHeader, 0);
  SetAreaInt(a, kVbrQuality, 0);
  SetAreaInt(a, kAverageBitRate, 192000);
  SetAreaInt(a, kNoReservoir, 0);
}

void GogoDefaults(BYTE* a) {
  using namespace gogo_area;
  // Clears the 36 bytes that kTypes lists as this type's stored size; the rest of the area is left
  // alone.
  std::memset(a, 0, 36);
  SetAreaInt(a, kSampleRate, 44100);
  SetAreaInt(a, kBitRate, 192000);
  SetAreaInt(a, kReserved, 2);
  SetAreaInt(a, kMode, 1);
  SetAreaInt(a, kPsycho, 1);
  SetAreaInt(a, kLowPass, 1);
}

void QHDefaults(BYTE* a) {
  using namespace qh_area;
  SetAreaInt(a, kMode, 2);
  SetAreaInt(a, kPadding, 1);
  // Bits 1 to 7 and the "original" bit 9 on; bit 0 and the copyright bit 8
  // off; higher bits kept.
  DWORD options = static_cast<DWORD>(GetAreaInt(a, kOptions));
  // For example 0x1101 becomes 0x12FE: the low bit and bit 8 go, bits 1 to 7 and 9 come on, and
  // bit 12 survives.
  options = (options | 0x2FEu) & ~0x101u;
  a[kVbr] = 0;
  a[kQuality] = 100;
  SetAreaInt(a, kChannels, 2);
  SetAreaInt(a, kBitRate, 192000);
  SetAreaInt(a, kSampleRate, 44100);
  SetAreaInt(a, kOptions, static_cast<int32_t>(options));
}

void WMADefaults(BYTE* a) {
  std::memset(a, 0, 28);
  // Takes the first 128000 bit/s format in the codec's list. If there is none, the format fields
  // stay zero from the memset.
  for (const TWMACodecFormat& format : GetWMACodecFormats())
    if (format.bitRate == 128000) {
      SetAreaInt(a, wma_area::kSampleRate, format.sampleRate);
      SetAreaInt(a, wma_area::kBitRate, format.bitRate);
      SetAreaInt(a, wma_area::kChannels, format.channels);
      break;
    }
  SetAreaInt(a, wma_area::kAllowPlay, 1);
  SetAreaInt(a, wma_area::kAllowTransfer, 1);
  SetAreaInt(a, wma_area::kAllowCopy, 1);
}

void OggDefaults(BYTE* a) {
  // -1 leaves the bound open, so only the nominal rate steers the encoder.
  SetAreaInt(a, ogg_area::kMinBitRate, -1);
  SetAreaInt(a, ogg_area::kMaxBitRate, -1);
  SetAreaInt(a, ogg_area::kNominalBitRate, 128000);
}

// Writes the 18 bytes of a WAVEFORMATEX field by field in little-endian order, so the target
// inside the area needs no alignment.
void PutWaveFormat(BYTE* at, WORD tag, WORD channels, DWORD rate, DWORD bytesPerSecond, WORD align, WORD bits) {
  const auto put16 = [](BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
  };
  put16(at, tag);
  put16(at + 2, channels);
  SetAreaInt(at, 4, static_cast<int32_t>(rate));
  SetAreaInt(at, 8, static_cast<int32_t>(bytesPerSecond));
  put16(at + 12, align);
  put16(at + 14, bits);
  // The cbSize field: no extra format bytes follow.
  put16(at + 16, 0);
}

}  // namespace

// The record's flat form is the type in four little-endian bytes, then the whole area. FromBytes
// reads the same layout and takes the type as it comes, so the functions that index kTypes check
// its range themselves.
std::array<BYTE, TEncoderSettings::kRecordSize> TEncoderSettings::ToBytes() const {
  std::array<BYTE, kRecordSize> bytes{};
  SetAreaInt(bytes.data(), 0, static_cast<int32_t>(type));
  std::memcpy(bytes.data() + 4, area, kAreaSize);
  return bytes;
}

TEncoderSettings TEncoderSettings::FromBytes(const BYTE* bytes) {
  TEncoderSettings record;
  record.type = static_cast<DWORD>(GetAreaInt(bytes, 0));
  std::memcpy(record.area, bytes + 4, kAreaSize);
  return record;
}

int32_t GetAreaInt(const BYTE* area, int offset) {
  const BYTE* p = area + offset;
  // Assembled byte by byte, so any offset works whatever its alignment. The casts come before the
  // shifts because a top byte of 0x80 or more would not fit a signed int. Bytes 00 EE 02 00 give
  // 0x0002EE00, which is 192000.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void SetAreaInt(BYTE* area, int offset, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  BYTE* p = area + offset;
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

float GetAreaFloat(const BYTE* area, int offset) {
  const auto bits = static_cast<uint32_t>(GetAreaInt(area, offset));
  float value;
  // Copies the bit pattern, not the number, so a float survives a round trip through the area
  // exactly.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void SetAreaFloat(BYTE* area, int offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  SetAreaInt(area, offset, static_cast<int32_t>(bits));
}

DWORD GetCurrentACMBitRate() { return g_acmBitRate.load(); }
void SetCurrentACMBitRate(DWORD rate) { g_acmBitRate.store(rate); }

namespace {

// Gives the destination format the values its codec really offers for its
// tag, channels and rate; a format the codec already offers whole (the
// user's choice of a bit rate, say) stays as it is.
void CompleteDestination(BYTE* area) {
  using namespace acm_area;
  WAVEFORMATEX format{};
  // Copied out because the area gives no alignment guarantee for a WAVEFORMATEX.
  std::memcpy(&format, area + kDestination, sizeof format);
  if (IsOfferedACMFormat(format)) return;
  // Completion works in a zeroed buffer of the full destination size, leaving room for the codec's
  // extra bytes. The area is overwritten only on success, so a failed lookup keeps the previous
  // format.
  BYTE whole[kDestinationSize] = {};
  std::memcpy(whole, area + kDestination, sizeof format);
  if (CompleteACMFormat(reinterpret_cast<WAVEFORMATEX*>(whole), format.wFormatTag, kDestinationSize) ==
      MMSYSERR_NOERROR)
    std::memcpy(area + kDestination, whole, kDestinationSize);
}

}  // namespace

// Fills the ACM area with a 44100 Hz stereo 16-bit source and either the same PCM or a codec
// format as the destination. The source's 176400 bytes per second times 8 give the 1411200 of
// kWaveRate. The process-wide ACM rate is reset too, so calling this affects more than the given
// area.
void WriteACMDefault(BYTE* area, bool codecDefault) {
  using namespace acm_area;
  PutWaveFormat(area + kSource, 1, 2, 44100, 176400, 4, 16);
  std::memset(area + kDestination, 0, kDestinationSize);
  if (codecDefault) {
    // A starting point of 7000 bytes per second, or 56000 bit/s; CompleteDestination replaces it
    // with the codec's own values if it finds a match.
    PutWaveFormat(area + kDestination, 0x0055, 2, 22050, 7000, 1, 0);
    CompleteDestination(area);
  } else {
    PutWaveFormat(area + kDestination, 1, 2, 44100, 176400, 4, 16);
  }
  SetAreaInt(area, kDriver, 0);
  SetAreaInt(area, kPcmDriver, 0);
  area[kUncompressed] = 0;
  area[kNoFormatLine] = 0;
  SetAreaInt(area, kBitRate, static_cast<int32_t>(kWaveRate));
  SetCurrentACMBitRate(kWaveRate);
}

// Prepares the record for a type. Stored settings win; when there are none, the defaults are
// written and the type is marked in use. codecDefault matters to ACM alone, where it bypasses the
// store. Types without a case keep the area's present bytes and change just the type number.
void InitEncoderSettings(DWORD type, TEncoderSettings* record, bool codecDefault) {
  if (!record) return;
  CEncsSetProc& store = CEncsSetProc::Get();
  BYTE* area = record->area;
  switch (type) {
    case kEncoderWave:
      InitWaveEncoderSettings(area);
      break;
    case kEncoderLame:
    case kEncoderGogo:
    case kEncoderQH:
    case kEncoderMSAudio:
    case kEncoderOggVorbis:
      if (!store.LoadSettings(type, area)) {
        if (type == kEncoderLame) LameDefaults(area);
        if (type == kEncoderGogo) GogoDefaults(area);
        if (type == kEncoderQH) QHDefaults(area);
        if (type == kEncoderMSAudio) WMADefaults(area);
        if (type == kEncoderOggVorbis) OggDefaults(area);
        store.MarkInUse(type);
      }
      // Runs after loading as well as after the defaults, so a stored value for this field never
      // takes effect.
      if (type == kEncoderGogo) SetAreaInt(area, gogo_area::kPsycho, 1);
      break;
    case kEncoderACM:
      if (codecDefault) {
        WriteACMDefault(area, true);
      } else if (store.LoadSettings(type, area)) {
        // A stored destination may not match what the codec offers whole, so it is completed again
        // after each load.
        CompleteDestination(area);
      } else {
        WriteACMDefault(area, false);
        store.MarkInUse(type);
      }
      break;
    case kEncoderNone:
    case kEncoderBlade:
    case kEncoderPicture:
      *record = TEncoderSettings{};
      break;
    default:
      break;
  }
  // Set last, because the reset of the whole record above would wipe it.
  record->type = type;
}

// Stores a new bit rate and adjusts the fields that depend on it. 1 means that the type has a case
// here, not that the rate was accepted: for LAME, GOGO and MS Audio an unlisted rate leaves the
// area unchanged. A null record or another type gives 0.
int SetEncoderBitRate(DWORD rate, TEncoderSettings* record) {
  if (!record) return 0;
  BYTE* a = record->area;
  switch (record->type) {
    case kEncoderWave:
      return 1;
    case kEncoderLame:
      for (const auto& row : kLameRates) {
        if (row[0] != rate) continue;
        SetAreaInt(a, lame_area::kBitRate, static_cast<int32_t>(rate));
        // Halving or doubling keeps the rate within its family. From 44100, a bit rate of 48000
        // gives 22050 and one of 8000 gives 11025; from 11025, one of 128000 gives 44100. The test
        // for s > 0 keeps a zero rate from looping forever.
        int32_t s = GetAreaInt(a, lame_area::kSampleRate);
        if (row[1] == 0) {
          while (s > 0 && s < 32000) s *= 2;
        } else if (row[1] == 1) {
          if (s >= 32000)
            s /= 2;
          else if (s <= 12000)
            s *= 2;
        } else {
          while (s > 12000) s /= 2;
        }
        SetAreaInt(a, lame_area::kSampleRate, s);
        break;
      }
      return 1;
    case kEncoderGogo:
      for (const auto& row : kGogoRates) {
        if (row[0] != rate) continue;
        SetAreaInt(a, gogo_area::kBitRate, static_cast<int32_t>(rate));
        const int32_t s = GetAreaInt(a, gogo_area::kSampleRate);
        // One step up or down: 22050 becomes 44100 for 128000 bit/s, and 44100 becomes 22050 for
        // 64000.
        if (row[1] && s < 32000) SetAreaInt(a, gogo_area::kSampleRate, s * 2);
        if (!row[1] && s >= 32000) SetAreaInt(a, gogo_area::kSampleRate, s / 2);
        break;
      }
      return 1;
    case kEncoderQH: {
      // The fallback for a rate outside the table, so this type ends up with a listed combination
      // in any case.
      DWORD channels = 2, sampleRate = 22050, stored = 64000;
      for (const auto& row : kQHRates)
        if (row[0] == rate) {
          stored = rate;
          sampleRate = row[1];
          channels = row[2];
          break;
        }
      SetAreaInt(a, qh_area::kBitRate, static_cast<int32_t>(stored));
      SetAreaInt(a, qh_area::kChannels, static_cast<int32_t>(channels));
      SetAreaInt(a, qh_area::kSampleRate, static_cast<int32_t>(sampleRate));
      return 1;
    }
    case kEncoderMSAudio:
      // Compared in whole kilobits, since codec rates need not be round: 128016 matches 128000.
      // The first match wins when several formats share a rate.
      for (const TWMACodecFormat& format : GetWMACodecFormats())
        if (static_cast<DWORD>(format.bitRate) / 1000 == rate / 1000) {
          SetAreaInt(a, wma_area::kSampleRate, format.sampleRate);
          SetAreaInt(a, wma_area::kBitRate, format.bitRate);
          SetAreaInt(a, wma_area::kChannels, format.channels);
          break;
        }
      return 1;
    case kEncoderOggVorbis:
      SetAreaInt(a, ogg_area::kNominalBitRate, static_cast<int32_t>(rate));
      // Drops a minimum above the new nominal rate: with 96000 stored, a rate of 64000 resets it
      // to -1. As unsigned, -1 is larger than any real rate, hence the second test.
      if (static_cast<DWORD>(GetAreaInt(a, ogg_area::kMinBitRate)) > rate &&
          GetAreaInt(a, ogg_area::kMinBitRate) != -1)
        SetAreaInt(a, ogg_area::kMinBitRate, -1);
      // Here the unsigned view of -1 helps: an open maximum is never below the rate and stays
      // open.
      if (static_cast<DWORD>(GetAreaInt(a, ogg_area::kMaxBitRate)) < rate) SetAreaInt(a, ogg_area::kMaxBitRate, -1);
      return 1;
    case kEncoderACM:
      SetAreaInt(a, acm_area::kBitRate, static_cast<int32_t>(rate));
      SetCurrentACMBitRate(rate);
      return 1;
    default:
      return 0;
  }
}

DWORD GetEncoderBitRate(const TEncoderSettings* record) {
  if (!record) return 0;
  switch (record->type) {
    case kEncoderWave:
      return kWaveRate;
    case kEncoderLame:
      return static_cast<DWORD>(GetAreaInt(record->area, lame_area::kBitRate));
    case kEncoderGogo:
      return static_cast<DWORD>(GetAreaInt(record->area, gogo_area::kBitRate));
    case kEncoderMSAudio:
      return static_cast<DWORD>(GetAreaInt(record->area, wma_area::kBitRate));
    case kEncoderQH:
      return static_cast<DWORD>(GetAreaInt(record->area, qh_area::kBitRate));
    case kEncoderOggVorbis:
      // The nominal rate is reported even when the area is set to encode by quality.
      return static_cast<DWORD>(GetAreaInt(record->area, ogg_area::kNominalBitRate));
    case kEncoderACM:
      return static_cast<DWORD>(GetAreaInt(record->area, acm_area::kBitRate));
    default:
      return 0;
  }
}

int GetEncoderBitRateCount(DWORD type) {
  switch (type) {
    case kEncoderWave:
    case kEncoderACM:
      return 1;
    case kEncoderLame:
    case kEncoderGogo:
    case kEncoderQH:
      // Must equal the row count of the three tables, as the 8 below must equal that of kOggRates;
      // GetEncoderBitRateAt relies on these counts as its bounds.
      return 18;
    case kEncoderMSAudio:
      return static_cast<int>(GetWMACodecFormats().size());
    case kEncoderOggVorbis:
      return 8;
    default:
      return 0;
  }
}

DWORD GetEncoderBitRateAt(DWORD type, int index) {
  // Wave and ACM have one rate each and return it for any index, before the range check.
  if (type == kEncoderWave) return kWaveRate;
  if (type == kEncoderACM) return GetCurrentACMBitRate();
  if (index < 0 || index >= GetEncoderBitRateCount(type)) return 0;
  const auto i = static_cast<size_t>(index);
  switch (type) {
    case kEncoderLame:
      return kLameRates[i][0];
    case kEncoderGogo:
      return kGogoRates[i][0];
    case kEncoderQH:
      return kQHRates[i][0];
    case kEncoderMSAudio:
      return static_cast<DWORD>(GetWMACodecFormats()[i].bitRate);
    case kEncoderOggVorbis:
      return kOggRates[i];
    default:
      return 0;
  }
}

DWORD GetEncoderBitRateText(DWORD type, int index, CString& text) {
  const DWORD rate = GetEncoderBitRateAt(type, index);
  text.Empty();
  // A nonzero rate shows that the index was in range, so the lookup below needs no check of its
  // own. 128000 bit/s at 44100 Hz stereo reads "128 kBit 44kHz st". Other types get an empty text
  // and the caller has just the returned rate.
  if (type == kEncoderMSAudio && rate) {
    const TWMACodecFormat& format = GetWMACodecFormats()[static_cast<size_t>(index)];
    text.Format("%i kBit %ikHz %s", static_cast<int>(rate / 1000), format.sampleRate / 1000,
                format.channels == 1 ? "mo" : "st");
  }
  return rate;
}

int GetEncoderDisplayName(CString& text, DWORD type) {
  const char* name = type < kEncoderTypeCount ? kTypes[type].name : nullptr;
  text = name ? name : "unknown encoder";
  return 1;
}

CString GetEncoderFileExtension(const TEncoderSettings* record) {
  if (!record || record->type >= kEncoderTypeCount) return CString();
  // The AAC rows have no extension in kTypes; the integer at offset 12 picks it, and values other
  // than 0 and 1 give an empty string.
  if (record->type >= 15 && record->type <= 17) {
    const int32_t kind = GetAreaInt(record->area, 12);
    return kind == 0 ? CString("mp4") : kind == 1 ? CString("aac") : CString();
  }
  if (record->type == kEncoderPicture) {
    // One byte more than is copied, so the text ends in a zero even when all 248 bytes are used.
    char extension[249] = {};
    std::memcpy(extension, record->area + 56, 248);
    return CString(extension);
  }
  return CString(kTypes[record->type].extension);
}

// False for a type out of range or one that stores nothing, such as 0 and 11; the outputs are then
// untouched. Either pointer may be null when the caller wants just the other value.
bool GetStoredSettingsKey(DWORD type, DWORD* size, CString* key) {
  if (type >= kEncoderTypeCount || !kTypes[type].key) return false;
  if (size) *size = kTypes[type].storedSize;
  if (key) *key = kTypes[type].key;
  return true;
}
