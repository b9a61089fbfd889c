// The settings files of effects and chains. Records are written field by
// field, little-endian, floats as IEEE single. Files from users' drives are
// outside input: every chunk size is checked against its record, nesting
// and member counts are bounded, and values that are not numbers are
// refused.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CAudioEffect.h"
#include "audio/effects/CAudioParameter.h"
#include "platform/base/LittleEndian.h"
#include "platform/registry/Profile.h"

namespace {

constexpr FOURCC kEffectList = mmioFOURCC('A', 'F', 'X', 'E');
constexpr FOURCC kDataList = mmioFOURCC('A', 'F', 'X', 'D');
constexpr FOURCC kHeaderChunk = mmioFOURCC('F', 'X', 'H', 'D');
constexpr FOURCC kParameterChunk = mmioFOURCC('A', 'F', 'X', 'P');
constexpr FOURCC kBlockList = mmioFOURCC('F', 'X', 'U', 'L');
constexpr FOURCC kBlockHeader = mmioFOURCC('F', 'X', 'U', 'H');
constexpr FOURCC kBlockData = mmioFOURCC('F', 'X', 'U', 'D');
constexpr int kHeaderBytes = 32;
// A record is a 4-byte id, the 20-byte name field, four floats (minimum, maximum, default, value)
// and a 4-byte user value: 4 + 20 + 16 + 4 = 44. So the value starts at byte 36 and the user value
// at byte 40, where ReadParameterRecord takes them.
constexpr int kRecordBytes = 44;
constexpr int kBlockHeaderBytes = 12;
constexpr int kNameField = 20;
constexpr int kStoredNameLength = 18;
constexpr uint32_t kRebuiltIdFlag = 0x10000000;
constexpr uint32_t kHeaderMark = 0x80000000u;
constexpr uint16_t kUnsavedModeBit = 0x800;
// Files from this version on carry the capabilities to restore.
constexpr uint32_t kCapabilityVersion = 0x7160501;
constexpr int kMaxNesting = 8;
constexpr int kMaxMembers = 256;

void PutFloat(std::vector<uint8_t>& out, float value) { le::Put(out, std::bit_cast<uint32_t>(value)); }

// The word at `at` of a record already read whole (its size checked).
uint32_t Get32(const uint8_t* record, size_t at) {
  uint32_t value = 0;
  // The bound given is the end of this one word, not of the record, so a short record goes
  // unnoticed here.
  le::Get(record, at + 4, at, value);
  return value;
}

float GetFloat(const uint8_t* record, size_t at) { return std::bit_cast<float>(Get32(record, at)); }

// The chunk is created with size 0, and mmioAscend puts in the real size and a pad byte after odd
// data. So the ascend runs even when the write failed, and the result is true only if both worked.
bool WriteChunk(HMMIO file, FOURCC id, const void* data, int size) {
  MMCKINFO chunk{};
  chunk.ckid = id;
  if (mmioCreateChunk(file, &chunk, 0) != MMSYSERR_NOERROR) return false;
  const bool written = size == 0 || mmioWrite(file, static_cast<const char*>(data), size) == size;
  return mmioAscend(file, &chunk, 0) == MMSYSERR_NOERROR && written;
}

// A LIST chunk open for writing; Close answers whether it was made and
// closed.
class ListChunk {
 public:
  ListChunk(HMMIO file, FOURCC type) : m_file(file) {
    m_chunk.fccType = type;
    m_open = mmioCreateChunk(file, &m_chunk, MMIO_CREATELIST) == MMSYSERR_NOERROR;
  }
  bool IsOpen() const { return m_open; }
  bool Close() {
    if (!m_open) return false;
    m_open = false;
    return mmioAscend(m_file, &m_chunk, 0) == MMSYSERR_NOERROR;
  }
  // Closes a list that an early return left open. Locals are destroyed in reverse order, so an
  // inner list is closed before the one around it.
  ~ListChunk() {
    if (m_open) mmioAscend(m_file, &m_chunk, 0);
  }
  ListChunk(const ListChunk&) = delete;
  ListChunk& operator=(const ListChunk&) = delete;

 private:
  HMMIO m_file;
  MMCKINFO m_chunk{};
  bool m_open = false;
};

bool WriteHeader(HMMIO file, const uint32_t (&words)[8]) {
  std::vector<uint8_t> bytes;
  for (const uint32_t word : words) le::Put(bytes, word);
  return WriteChunk(file, kHeaderChunk, bytes.data(), kHeaderBytes);
}

// The chain readers nest; each level counts here.
thread_local int t_nesting = 0;

// Holds one level while it lives, so each return path of ReadAudioEffect gives its level back.
struct Nesting {
  Nesting() { ++t_nesting; }
  ~Nesting() { --t_nesting; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
};

// Walks a LIST "AFXD": records, data blocks and, for a chain, members.
bool WalkDataList(CAudioEffect& effect, HMMIO file, const MMCKINFO& list, CAudioEffChain* chain) {
  int members = 0;
  for (;;) {
    MMCKINFO chunk{};
    // A failed descend is taken as the end of the list, so running out of chunks is the successful
    // way out.
    if (mmioDescend(file, &chunk, &list, 0) != MMSYSERR_NOERROR) return true;
    bool read = true;
    if (chunk.ckid == kParameterChunk) {
      read = effect.ReadParameterRecord(file, static_cast<int>(chunk.cksize));
    } else if (chunk.ckid == FOURCC_LIST && chunk.fccType == kBlockList) {
      read = effect.ReadBufferRecord(file, chunk);
    } else if (chain && chunk.ckid == FOURCC_LIST && chunk.fccType == kEffectList) {
      // The count rises before the test, so member 257 is refused unread. A member that cannot be
      // read or added fails the whole chain.
      CAudioEffect* member = ++members <= kMaxMembers ? ReadAudioEffect(file, chunk) : nullptr;
      read = member && chain->AddEffect(member) >= 0;
    }
    if (!read) return false;
    // The ascend seeks to the chunk's end however much of it was read; this is how unknown chunks
    // and the tail of a longer record are passed over.
    if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) return false;
  }
}

bool RestoreCapabilities(CAudioEffect& effect, const uint32_t* header) {
  if (header[0] < kCapabilityVersion) return true;
  if (header[5] == 0) return false;
  effect.ClearCapabilities(0xFFFFFFFFu);
  effect.SetCapabilities(header[5]);
  // Setting 0 adds no bits and is used to read the set back: exactly the stored bits must now be
  // in force.
  return effect.SetCapabilities(0) == header[5];
}

}  // namespace

bool CAudioEffect::WriteSettings(HMMIO file, int tag) {
  if (TestCapabilities(kEffectNotSaved)) return true;
  if (!file) return false;
  // The flag shares a word with the id: 101 (0x65) would be stored as 0x10000065. ReadAudioEffect
  // masks the bit off again, so no id may use it.
  const auto id = static_cast<uint32_t>(GetEffectId()) | (TestCapabilities(kEffectNotRebuilt) ? kRebuiltIdFlag : 0);
  const uint32_t header[8] = {0,
                              0,
                              static_cast<uint32_t>(GetParameterCount()),
                              id,
                              static_cast<uint32_t>(m_modeBits & ~kUnsavedModeBit),
                              m_capabilities,
                              kHeaderMark,
                              kHeaderMark};
  ListChunk effect(file, kEffectList);
  if (!effect.IsOpen() || !WriteHeader(file, header)) return false;
  ListChunk data(file, kDataList);
  if (!data.IsOpen()) return false;
  const bool records = WriteParameterRecords(file, tag);
  // The inner list has to close before the outer one, and both are closed even when a record
  // failed.
  return data.Close() && effect.Close() && records;
}

bool CAudioEffect::WriteParameterRecords(HMMIO file, int) {
  for (int i = 0; i < GetParameterCount(); ++i) {
    if (m_parameters[static_cast<size_t>(i)]->GetFlags() & CAudioParameter::kNotStored) continue;
    if (!WriteParameterRecord(file, i)) return false;
  }
  int bytes = 0;
  const uint8_t* extra = GetExtraState(&bytes);
  // Type 0, the last argument, is what makes ReadBufferRecord hand the block to SetExtraState;
  // blocks of other types are read and dropped.
  if (extra && bytes > 0) return WriteBufferRecord(file, extra, bytes, 0, 0);
  return true;
}

bool CAudioEffect::WriteParameterRecord(HMMIO file, int index) {
  if (index < 0 || index >= GetParameterCount()) return false;
  const int id = GetParameterId(index);
  float minimum = 0.0f;
  float maximum = 0.0f;
  float defaultValue = 0.0f;
  GetParameterRangeById(id, &minimum, &maximum, &defaultValue);
  std::vector<uint8_t> record;
  le::Put(record, static_cast<int32_t>(id));
  const char* name = GetParameterName(index);
  const size_t length = name ? std::min<size_t>(std::strlen(name), kStoredNameLength) : 0;
  record.insert(record.end(), name, name + length);
  // Brings the record to byte 24 whatever the name's length. For "eq band 3" the nine characters
  // fill bytes 4 to 12 and zeros fill 13 to 23; a null name leaves twenty zeros.
  record.resize(4 + kNameField, 0);
  PutFloat(record, minimum);
  PutFloat(record, maximum);
  PutFloat(record, defaultValue);
  PutFloat(record, GetParameterValueById(id));
  le::Put(record, static_cast<int32_t>(GetParameterUserValue(id)));
  return WriteChunk(file, kParameterChunk, record.data(), kRecordBytes);
}

// Writes a 12-byte header (identifier, size, type) and then the data. ReadBufferRecord accepts
// only this order, and only if the header's size equals that of the data chunk, so an empty block
// still gets its data chunk.
bool CAudioEffect::WriteBufferRecord(HMMIO file, const void* data, int size, int identifier, int type) {
  if (size < 0 || (size > 0 && !data)) return false;
  ListChunk block(file, kBlockList);
  if (!block.IsOpen()) return false;
  std::vector<uint8_t> header;
  le::Put(header, static_cast<int32_t>(identifier));
  le::Put(header, static_cast<int32_t>(size));
  le::Put(header, static_cast<int32_t>(type));
  const bool written = WriteChunk(file, kBlockHeader, header.data(), kBlockHeaderBytes) &&
                       WriteChunk(file, kBlockData, data, size);
  return block.Close() && written;
}

bool CAudioEffect::ReadSettings(HMMIO file, const MMCKINFO& list, const uint32_t* header) {
  return header && WalkDataList(*this, file, list, nullptr) && RestoreCapabilities(*this, header);
}

bool CAudioEffect::ReadParameterRecord(HMMIO file, int size) {
  if (size != 0 && size < kRecordBytes) return false;
  uint8_t record[kRecordBytes];
  if (mmioRead(file, reinterpret_cast<char*>(record), kRecordBytes) != kRecordBytes) return false;
  const auto id = static_cast<int32_t>(Get32(record, 0));
  const float value = GetFloat(record, 36);
  if (!std::isfinite(value)) return false;
  CAudioScalarParameter* parameter = id >= 0 ? FindParameter(id) : nullptr;
  // A record for a parameter that this effect lacks or does not store is skipped as a success, so
  // it does not stop the rest of the file from loading.
  if (!parameter || (parameter->GetFlags() & CAudioParameter::kNotStored)) return true;
  // An equal value is not set again, which spares the notification. The user value is stored
  // either way.
  if (value != GetParameterValueById(id)) SetParameterValueById(id, value, true, true);
  SetParameterUserValue(id, static_cast<int32_t>(Get32(record, 40)));
  return true;
}

bool CAudioEffect::ReadBufferRecord(HMMIO file, const MMCKINFO& list) {
  MMCKINFO header{};
  if (mmioDescend(file, &header, &list, 0) != MMSYSERR_NOERROR || header.ckid != kBlockHeader ||
      header.cksize != kBlockHeaderBytes)
    return false;
  uint8_t words[kBlockHeaderBytes];
  if (mmioRead(file, reinterpret_cast<char*>(words), kBlockHeaderBytes) != kBlockHeaderBytes) return false;
  if (mmioAscend(file, &header, 0) != MMSYSERR_NOERROR) return false;
  // This length must match the data chunk's own size and end within the list; the sum is done in
  // 64 bits so that it cannot wrap. For a list with its data at 100 and a size of 60, the end is
  // 160: block data starting at 132 may have 28 bytes, and 29 are refused.
  const uint32_t length = Get32(words, 4);
  MMCKINFO data{};
  if (mmioDescend(file, &data, &list, 0) != MMSYSERR_NOERROR || data.ckid != kBlockData || data.cksize != length)
    return false;
  // The data must lie inside its list before anything is allocated for it.
  if (static_cast<uint64_t>(data.dwDataOffset) + length > static_cast<uint64_t>(list.dwDataOffset) + list.cksize)
    return false;
  std::vector<uint8_t> bytes(length);
  if (length > 0 && mmioRead(file, reinterpret_cast<char*>(bytes.data()), static_cast<LONG>(length)) !=
                        static_cast<LONG>(length))
    return false;
  if (mmioAscend(file, &data, 0) != MMSYSERR_NOERROR) return false;
  if (Get32(words, 8) != 0) return true;
  return SetExtraState(bytes.data(), static_cast<int>(length)) == 0;
}

bool CAudioEffChain::WriteSettings(HMMIO file, int tag) {
  if (TestCapabilities(kEffectNotSaved)) return true;
  if (!file) return false;
  AudioEffectsWalk walk(*this);
  // The members to write are picked before the header is written, because its third word gives the
  // number of members saved, not the number in the chain.
  std::vector<CAudioEffect*> saved;
  for (CAudioEffect* member : Members())
    if (!member->TestCapabilities(kEffectNotSaved)) saved.push_back(member);
  const uint32_t header[8] = {0,
                              0,
                              static_cast<uint32_t>(saved.size()),
                              static_cast<uint32_t>(GetEffectId()),
                              m_modeBits,
                              m_capabilities,
                              0,
                              0};
  ListChunk chain(file, kEffectList);
  if (!chain.IsOpen() || !WriteHeader(file, header)) return false;
  ListChunk data(file, kDataList);
  if (!data.IsOpen()) return false;
  bool written = WriteParameterRecords(file, tag);
  // After a failure the remaining members are skipped, but control still reaches the Close calls,
  // so both lists end properly.
  for (CAudioEffect* member : saved) written = written && member->WriteSettings(file, tag);
  return data.Close() && chain.Close() && written;
}

// Passing the chain makes WalkDataList read member lists too. Each goes through ReadAudioEffect,
// which calls ReadSettings in turn, so chains inside chains recurse up to kMaxNesting.
bool CAudioEffChain::ReadSettings(HMMIO file, const MMCKINFO& list, const uint32_t* header) {
  return header && WalkDataList(*this, file, list, this) && RestoreCapabilities(*this, header);
}

// The caller must already have descended into `list`. On success it receives the new effect; if
// reading fails after the creation, the effect is released here and null is returned.
CAudioEffect* ReadAudioEffect(HMMIO file, const MMCKINFO& list) {
  if (!file || list.ckid != FOURCC_LIST || list.fccType != kEffectList) return nullptr;
  Nesting level;
  if (t_nesting > kMaxNesting) return nullptr;
  MMCKINFO chunk{};
  if (mmioDescend(file, &chunk, &list, 0) != MMSYSERR_NOERROR || chunk.ckid != kHeaderChunk ||
      chunk.cksize < kHeaderBytes)
    return nullptr;
  uint8_t bytes[kHeaderBytes];
  if (mmioRead(file, reinterpret_cast<char*>(bytes), kHeaderBytes) != kHeaderBytes) return nullptr;
  if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) return nullptr;
  uint32_t header[8];
  for (int i = 0; i < 8; ++i) header[i] = Get32(bytes, 4 * static_cast<size_t>(i));
  // The stored capability word decides this before anything is created. For a member, the null
  // returned here makes the surrounding chain fail as well.
  if (header[5] & kEffectNotRebuilt) return nullptr;
  CAudioEffect* effect = CreateAudioEffect(static_cast<int>(header[3] & ~kRebuiltIdFlag), nullptr);
  if (!effect) return nullptr;
  MMCKINFO data{};
  bool read = mmioDescend(file, &data, &list, 0) == MMSYSERR_NOERROR && data.ckid == FOURCC_LIST &&
              data.fccType == kDataList && effect->ReadSettings(file, data, header) &&
              mmioAscend(file, &data, 0) == MMSYSERR_NOERROR;
  if (read) effect->SetModeBits(static_cast<uint16_t>(header[4]), true);
  if (!read) {
    effect->Release();
    return nullptr;
  }
  return effect;
}

// Asked with 1 before an ini save and with 0 after an ini load; an answer of false fails either
// one.
bool CAudioEffect::QueryReserved6(int) { return true; }

bool CAudioEffect::SaveParameterToIni(const char* file, const char* section, int index) {
  if (index < 0 || index >= GetParameterCount()) return false;
  if (m_parameters[static_cast<size_t>(index)]->GetFlags() & CAudioParameter::kNotStored) return true;
  const int id = GetParameterId(index);
  char key[16];
  std::snprintf(key, sizeof key, "P%04d", id);
  const char* name = GetParameterName(index);
  char value[128];
  // Gives text such as "3.500000,-1,eq band 3". Only six decimals are kept, and the name is not
  // read back by LoadParameterFromIni.
  std::snprintf(value, sizeof value, "%lf,%d,%.19s", static_cast<double>(GetParameterValueById(id)),
                GetParameterUserValue(id), name ? name : "");
  return WritePrivateProfileString(section, key, value, file) != FALSE;
}

bool CAudioEffect::SaveSettingsToIniSection(const char* file, const char* section) {
  if (!file || !*file || !section || !*section) return false;
  if (!QueryReserved6(1)) return false;
  bool saved = true;
  // The call stands before the &&, so one parameter that fails does not keep the others from being
  // saved.
  for (int i = 0; i < GetParameterCount(); ++i) saved = SaveParameterToIni(file, section, i) && saved;
  return saved;
}

bool CAudioEffect::LoadParameterFromIni(const char* file, const char* section, int index) {
  if (index < 0 || index >= GetParameterCount()) return false;
  if (m_parameters[static_cast<size_t>(index)]->GetFlags() & CAudioParameter::kNotStored) return true;
  const int id = GetParameterId(index);
  char key[16];
  std::snprintf(key, sizeof key, "P%04d", id);
  char text[201] = {};
  GetPrivateProfileString(section, key, "", text, sizeof text, file);
  float value = 0.0f;
  int user = 0;
  float minimum = 0.0f;
  float maximum = 0.0f;
  float defaultValue = 0.0f;
  GetParameterRangeById(id, &minimum, &maximum, &defaultValue);
  // A missing key leaves the text empty and sscanf returns EOF, which is below 1, so the default
  // is set with user value 0; "nan" ends the same way. "2.5" alone fills one field and gives 2.5
  // with user value 0.
  const int fields = std::sscanf(text, "%f,%d", &value, &user);
  if (fields < 1 || !std::isfinite(value)) {
    value = defaultValue;
    user = 0;
  } else if (fields < 2) {
    user = 0;
  }
  // An edited file may hold any number; the parameter keeps to its range.
  SetParameterValueById(id, value, true, true);
  SetParameterUserValue(id, user);
  return true;
}

bool CAudioEffect::LoadSettingsFromIniSection(const char* file, const char* section) {
  if (!file || !*file || !section || !*section) return false;
  // A missing key is no failure, so loading from a section that does not exist resets the stored
  // parameters to their defaults and still passes this loop.
  for (int i = 0; i < GetParameterCount(); ++i)
    if (!LoadParameterFromIni(file, section, i)) return false;
  return QueryReserved6(0);
}

bool CAudioEffect::SaveSettingsToIni(const char* file, int group) {
  char section[128];
  return GetPresetKey(section, sizeof section, group) && SaveSettingsToIniSection(file, section);
}

bool CAudioEffect::LoadSettingsFromIni(const char* file, int group) {
  char section[128];
  return GetPresetKey(section, sizeof section, group) && LoadSettingsFromIniSection(file, section);
}

int CAudioEffect::CopyFrom(CAudioEffect* source, int flags) {
  if (!source) return kEffectBadArgument;
  AudioEffectLockGuard lock(AudioEffectLock());
  // With bit 0x40 the source itself is copied, whatever its id. Without it, an effect with this
  // one's id is wanted: the source if it matches, otherwise one found inside it.
  const int wanted = flags & 0x40 ? source->GetEffectId() : GetEffectId();
  CAudioEffect* member = source->GetEffectId() == wanted ? source : source->FindEffect(wanted, 0);
  if (!member) return kEffectNoChain;
  // The copy requires EFFECT_OPENED, so local resources are closed first. They stay closed
  // afterwards, on success and failure alike.
  if (TestStateFlags(kLocalResources)) CloseLocal();
  if (GetLifeState() != EFFECT_OPENED) return kEffectFailed;
  // Both states are noted before either bit is cleared, since source and member may be the same
  // object. While the bit is clear, SetModeBits below cannot pass it on to this effect; it is put
  // back at the end.
  const bool sourceDuplicating = source->TestModeBit(kDuplicating);
  const bool memberDuplicating = member->TestModeBit(kDuplicating);
  source->ClearModeBit(kDuplicating, false);
  member->ClearModeBit(kDuplicating, false);
  for (int i = 0; i < member->GetParameterCount() && i < GetParameterCount(); ++i)
    SetParameterValue(i, member->GetParameterValue(i), true, false);
  const uint32_t capabilities = member->SetCapabilities(0);
  // Clearing first makes the set an exact copy; otherwise bits that only this effect had would
  // remain.
  ClearCapabilities(0xFFFFFFFFu);
  if (capabilities) SetCapabilities(capabilities);
  SetModeBits(member->GetModeBits(), true);
  if (member->TestStateFlags(EFFECT_DEFAULT)) SetStateFlags(EFFECT_DEFAULT);
  if (!member->IsModified(false, false)) ClearStateFlags(kModified);
  if (sourceDuplicating) source->SetModeBit(kDuplicating, false);
  if (memberDuplicating) member->SetModeBit(kDuplicating, false);
  member->SetFormatValue(1, m_sampleRate);
  return 0;
}
