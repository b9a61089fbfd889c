#include "thumbs/tags/ID3V2Tags.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "files/manager/IId3v2TagFile.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "thumbs/tags/ID3V2Coding.h"
#include "thumbs/tags/ID3V2CommentFrame.h"
#include "thumbs/tags/ID3V2Frame.h"
#include "thumbs/tags/ID3V2FrameIds.h"
#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2TextFrame.h"
#include "thumbs/tags/ID3V2YearFrame.h"
#include "thumbs/tags/TagFile.h"

namespace {

constexpr BYTE kUnsynchronised = 0x80;
constexpr BYTE kExtendedHeader = 0x40;
constexpr BYTE kFooter = 0x10;
constexpr DWORD kLargestSize = 0x0FFFFFFF;  // 28 bits of a synchsafe number
constexpr DWORD kGrowthPadding = 512;
// How far past the tag the first MPEG frame is looked for.
constexpr unsigned long long kAudioSearch = 1ULL << 20;
// Audio moved with the tag is read whole; beyond this the file is refused.
constexpr unsigned long long kLargestAudioFile = 0x7FFFFFFF;


void Log(const std::string& text) { OutputDebugString(("ID3v2: " + text + "\n").c_str()); }

bool FileExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }


// An MPEG-in-RIFF file whose chunk after "fmt " is not "data" has its audio
// where the tag reader cannot find it.
bool IsCorruptRiff(const std::vector<BYTE>& b) {
  if (b.size() < 51 || b[0] == 0) return false;
  if (std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4) || std::memcmp(&b[12], "fmt ", 4)) return false;
  if ((b[20] | (b[21] << 8)) != 0x55) return false;
  uint32_t chunk = 0;
  le::Get(b.data(), b.size(), 16, chunk);
  unsigned long long at = 20ULL + chunk;
  if (chunk > 16) at += b[36] | (b[37] << 8);
  return at + 4 <= b.size() && std::memcmp(&b[at], "data", 4) != 0;
}

}  // namespace

ID3V2Tags::ID3V2Tags(const char* path) : m_path(path ? path : ""), m_header(std::make_unique<ID3V2Header>()) {
  Read();
}

ID3V2Tags::~ID3V2Tags() = default;

bool ID3V2Tags::IsMpegFrameHeader(const BYTE* b) {
  if (b[0] != 0xFF || b[1] < 0xE0 || (b[1] & 0x06) == 0) return false;
  if (((b[2] >> 2) & 3) == 3) return false;
  const int bitrate = b[2] >> 4;
  return (bitrate >= 1 && bitrate <= 14) || (b[2] & 0x02);
}

void ID3V2Tags::Read() {
  TagFile file(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  unsigned long long fileSize = 0;
  BYTE head[10];
  if (!file.Size(fileSize) || fileSize < 3 || !file.ReadAt(0, 3, head) || std::memcmp(head, "ID3", 3) != 0) return;
  m_present = true;
  if (fileSize < 10 || !file.ReadAt(0, 10, head)) {
    m_present = false;
    m_unreadable = true;
    return;
  }
  auto header = std::make_unique<ID3V2Header>();
  header->version = head[3];
  header->revision = head[4];
  header->flags = head[5];
  header->size = ID3V2::ReadSynchsafe(head + 6);
  const int version = header->version;
  const bool footer = version == 4 && (header->flags & kFooter);
  const unsigned long long tagLength = header->size + 10ULL + (footer ? 10 : 0);
  if (tagLength > fileSize) {
    // A size past the end of the file names no tag that could be replaced.
    m_present = false;
    m_unreadable = true;
    return;
  }
  m_oldLength = tagLength;
  m_oldFooter = footer;
  bool broken = version < 2 || version > 4 || (version == 2 && (header->flags & kExtendedHeader));
  std::vector<BYTE> body;
  if (!broken) {
    body.resize(header->size);
    broken = !file.ReadAt(10, body.size(), body.data());
  }
  if (!broken && version != 4 && (header->flags & kUnsynchronised)) ID3V2::RemoveUnsynchronisation(body);

  size_t position = 0;
  if (!broken && version != 2 && (header->flags & kExtendedHeader)) {
    if (body.size() < 4) {
      broken = true;
    } else {
      const unsigned long long skip =
          version == 3 ? 4ULL + ((static_cast<DWORD>(body[0]) << 24) | (body[1] << 16) | (body[2] << 8) | body[3])
                       : ID3V2::ReadSynchsafe(body.data());
      if (skip < 4 || skip > body.size()) broken = true;
      position = static_cast<size_t>(skip);
    }
  }
  const size_t idLength = version == 2 ? 3 : 4;
  ID3V2Header* owner = header.get();
  // A damaged frame ends the frames: those before it are read, as other
  // readers do, and the tag is never written over.
  bool damagedFrame = false;
  while (!broken && position + idLength <= body.size()) {
    const BYTE* at = body.data() + position;
    if (std::all_of(at, at + idLength, [](BYTE b) { return b == 0; })) break;  // padding
    char id[5] = {};
    std::memcpy(id, at, idLength);
    if (!IsValidFrameId(id, version) && !IsWellFormedFrameId(id, version)) {
      damagedFrame = true;
      break;
    }
    size_t length = 0;
    ID3V2FrameOutcome outcome = ID3V2FrameOutcome::Broken;
    std::unique_ptr<ID3V2Frame> frame;
    if (version == 2) {
      frame.reset(ReadV22Frame(owner, at, body.size() - position, &length, &outcome));
    } else {
      frame.reset(MakeID3V2Frame(owner, id));
      outcome = frame->Read(at, body.size() - position, &length);
    }
    // A frame that runs past the tag's end is damage as much as one cut
    // short: what follows it cannot be told apart from its data.
    if (outcome == ID3V2FrameOutcome::Broken || length > body.size() - position) {
      damagedFrame = true;
      break;
    }
    position = length > body.size() - position ? body.size() : position + length;
    if (outcome == ID3V2FrameOutcome::Read && frame && frame->GetDataSize() > 0) owner->Add(frame.release());
  }

  // With no frame before the damage there is nothing to keep.
  if (damagedFrame && header->frames.empty()) broken = true;

  // Where the frames ended in the file, and where MPEG audio begins.
  const unsigned long long framesEnd = 10ULL + header->size - (body.size() - std::min(position, body.size()));
  const unsigned long long tagEnd = tagLength;
  long long audio = -1;
  if (!broken) {
    const unsigned long long limit = std::min(fileSize, tagEnd + kAudioSearch);
    std::vector<BYTE> window;
    // Past a damaged frame, only the tag's own size tells where it ends.
    const unsigned long long start = damagedFrame ? tagEnd : std::min(framesEnd, tagEnd);
    if (limit > start) {
      window.resize(static_cast<size_t>(limit - start));
      if (file.ReadAt(start, window.size(), window.data()))
        for (size_t i = 0; i + 4 <= window.size(); ++i)
          if (IsMpegFrameHeader(&window[i])) {
            audio = static_cast<long long>(start + i);
            break;
          }
    }
    if (audio > static_cast<long long>(tagEnd)) {
      // What lies between the frames and the audio must be padding.
      std::vector<BYTE> between(static_cast<size_t>(audio - tagEnd));
      if (file.ReadAt(framesEnd, between.size(), between.data())) {
        if (std::all_of(between.begin(), between.end(), [](BYTE b) { return b == 0; }))
          audio = static_cast<long long>(tagEnd);
        else if (IsCorruptRiff(between))
          Log("the file \"" + m_path + "\" is corrupt");
      }
    }
  }
  if (broken || audio != static_cast<long long>(tagEnd)) {
    m_present = false;
    m_unreadable = true;
    return;
  }
  m_header = std::move(header);
  m_unreadable = damagedFrame;
}

DWORD ID3V2Tags::GetTagLength() const { return m_present ? m_header->size + 10 : 0; }

ID3V2Frame* ID3V2Tags::FindFrame(const char* id) const {
  for (const auto& [key, frame] : m_header->frames)
    if (std::memcmp(frame->GetId(), id, 4) == 0) return frame;
  return nullptr;
}

ID3V2Frame* ID3V2Tags::CreateFrame(const char* id) { return new ID3V2Frame(m_header.get(), id); }

bool ID3V2Tags::AddFrame(ID3V2Frame* frame) {
  if (!frame || frame->GetDataSize() == 0 || !IsValidFrameId(frame->GetId(), 4)) return false;
  m_header->Add(frame);
  return true;
}

bool ID3V2Tags::RemoveFrame(ID3V2Frame* frame) {
  if (!frame) return false;
  char id[4];
  std::memcpy(id, frame->GetId(), 4);
  int removed = 0;
  for (auto it = m_header->frames.begin(); it != m_header->frames.end();) {
    if (std::memcmp(it->second->GetId(), id, 4) == 0) {
      delete it->second;
      it = m_header->frames.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed == 1;
}

std::string ID3V2Tags::GetTextFrame(const char* id) const {
  const ID3V2Frame* frame = FindFrame(id);
  const auto* text = dynamic_cast<const ID3V2TextFrame*>(frame);
  return text ? text->GetText() : std::string();
}

std::string ID3V2Tags::GetJoinedTextFrame(const char* id) const { return JoinTagValues(GetTextFrameValues(id)); }

std::vector<std::string> ID3V2Tags::GetTextFrameValues(const char* id) const {
  const auto* text = dynamic_cast<const ID3V2TextFrame*>(FindFrame(id));
  return text ? text->GetTexts() : std::vector<std::string>();
}

void ID3V2Tags::SetTextFrame(const char* id, const std::string& text) {
  if (auto* frame = dynamic_cast<ID3V2TextFrame*>(FindFrame(id))) {
    frame->SetText(text);
    return;
  }
  auto* frame = new ID3V2TextFrame(m_header.get(), id, text);
  if (!AddFrame(frame)) delete frame;
}

std::string ID3V2Tags::GetGenre(int* index) const {
  const std::string text = GetTextFrame("TCON");
  if (index) *index = GenreIndex(text);
  return text;
}

std::string ID3V2Tags::GetYear() const {
  for (const char* id : {"TYER", "TDRC"})
    if (const auto* frame = dynamic_cast<const ID3V2YearFrame*>(FindFrame(id))) return frame->GetText();
  return {};
}

bool ID3V2Tags::SetYear(const std::string& text) {
  if (text.empty()) {
    for (const char* id : {"TYER", "TDRC"})
      while (ID3V2Frame* frame = FindFrame(id)) RemoveFrame(frame);
    return true;
  }
  if (text.size() != 4) return false;
  bool found = false;
  for (const char* id : {"TYER", "TDRC"})
    if (auto* frame = dynamic_cast<ID3V2YearFrame*>(FindFrame(id))) {
      frame->SetText(text);
      found = true;
    }
  if (found || m_header->version == 2) return true;
  auto* frame = new ID3V2YearFrame(m_header.get(), m_header->version == 4 ? "TDRC" : "TYER", text);
  if (!AddFrame(frame)) delete frame;
  return true;
}

std::string ID3V2Tags::GetComment() const {
  const auto* frame = dynamic_cast<const ID3V2CommentFrame*>(FindFrame("COMM"));
  return frame ? frame->GetText() : std::string();
}

void ID3V2Tags::SetComment(const std::string& text) {
  if (auto* frame = dynamic_cast<ID3V2CommentFrame*>(FindFrame("COMM"))) {
    frame->SetText(text);
    return;
  }
  auto* frame = new ID3V2CommentFrame(m_header.get(), text);
  if (!AddFrame(frame)) delete frame;
}

std::string ID3V2Tags::MakeTempName() const {
  for (int n = 0; n < 1000; ++n) {
    const std::string name = m_path + "_" + std::to_string(n);
    if (!FileExists(name)) return name;
  }
  // Still beside the audio file, so that it lands on the same volume.
  std::random_device random;
  for (;;) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "_%08x%08x", random(), random());
    const std::string name = m_path + suffix;
    if (!FileExists(name)) return name;
  }
}

int ID3V2Tags::WriteTag() {
  ID3V2Header& header = *m_header;
  if (header.frames.empty()) return kNothingToWrite;
  if (m_unreadable) {
    // The file starts with a tag this reader could not take apart; a new
    // tag written now would either bury it or replace it, and with it the
    // frames the user's other programs wrote.
    Log("the tag of \"" + m_path + "\" cannot be read; it is left as it is");
    return kFailed;
  }
  if (header.version == 2) {
    header.version = 3;
    header.revision = 0;
    header.flags = 0;
  }
  // Written without unsynchronisation, extended header or footer.
  header.flags &= static_cast<BYTE>(~(kUnsynchronised | kExtendedHeader | kFooter));

  long long frameBytes = 0;
  for (const auto& [key, frame] : header.frames) frameBytes += frame->GetLength();
  const long long oldSize = m_present ? header.size : 0;
  const long long free = oldSize - frameBytes;
  const bool fits = m_present && free > 0 && !m_oldFooter;
  const long long padding = fits ? free : kGrowthPadding + frameBytes - oldSize;
  if (frameBytes + padding > kLargestSize) return kFailed;
  const DWORD newSize = static_cast<DWORD>(frameBytes + padding);

  std::string tag = "ID3";
  tag.push_back(static_cast<char>(header.version));
  tag.push_back(static_cast<char>(header.revision));
  tag.push_back(static_cast<char>(header.flags));
  for (int shift : {21, 14, 7, 0}) tag.push_back(static_cast<char>((newSize >> shift) & 0x7F));
  for (const auto& [key, frame] : header.frames) frame->Write(tag);
  tag.append(static_cast<size_t>(padding), '\0');

  // The tag passes through a file of its own beside the audio file first.
  const std::string temporary = MakeTempName();
  int result = kWritten;
  {
    TagFile out(temporary.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
    if (!out.WriteAt(0, tag.size(), reinterpret_cast<const BYTE*>(tag.data())) || !out.Close()) result = kFailed;
  }
  std::vector<BYTE> bytes;
  if (result == kWritten) {
    try {
      bytes.resize(tag.size());
    } catch (const std::bad_alloc&) {
      result = kNoMemory;
    }
  }
  if (result == kWritten) {
    TagFile in(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (!in.ReadAt(0, bytes.size(), bytes.data())) result = kFailed;
  }
  if (result == kWritten) {
    {
      // Tag and audio go to a new file that replaces the old one only when
      // complete, also when the tag keeps its room: a write cut short never
      // leaves a song with half a tag, and a player reading the song goes
      // on with the file it opened.
      std::string whole;
      {
        TagFile audio(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
        unsigned long long size = 0;
        if (!audio.Size(size) || size > kLargestAudioFile || size < m_oldLength) {
          result = kFailed;
        } else {
          try {
            whole.resize(bytes.size() + static_cast<size_t>(size - m_oldLength));
          } catch (const std::bad_alloc&) {
            result = kNoMemory;
          }
          if (result == kWritten) {
            std::memcpy(whole.data(), bytes.data(), bytes.size());
            if (!audio.ReadAt(m_oldLength, whole.size() - bytes.size(), reinterpret_cast<BYTE*>(&whole[bytes.size()])))
              result = kFailed;
          }
        }
      }
      if (result == kWritten && CRVIniFileIO::WriteFileAtomically(m_path.c_str(), whole, nullptr) != ERROR_SUCCESS)
        result = kFailed;
    }
  }
  if (!DeleteFile(temporary.c_str()) && FileExists(temporary)) Log("cannot delete " + temporary);
  if (result == kWritten) {
    header.size = newSize;
    m_present = true;
    m_oldLength = tag.size();
    m_oldFooter = false;
  }
  return result;
}
