/*
 * Turns the service's parsed answer elements into the program's records. Each reader first checks
 * the root's name and fails on a wrong one; the list readers then skip children with another name
 * or no valid id and keep the rest. Optional numbers fall back to a default and texts are cut to
 * the record's field size, so one odd attribute does not cost the whole answer.
 */
#include "online/client/AlbumAnswers.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace wlb {

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

int32_t IntOr(const AnswerElement& element, const char* key, int32_t low, int32_t fallback) {
  int32_t value = fallback;
  return element.IntAttribute(key, low, kMaxInt, value) ? value : fallback;
}

// The record fields end with their terminating zero; WriteRecord cuts as
// well, but a record read back must match what the list shows.
std::string Field(const AnswerElement& element, const char* key, size_t bytes) {
  std::string text = element.Attribute(key);
  // One byte is left for the terminating zero: a 30-byte field keeps 29 bytes of text.
  if (text.size() >= bytes) text.resize(bytes - 1);
  return text;
}

}  // namespace

bool UInt64Attribute(const AnswerElement& element, const char* key, uint64_t& value) {
  const std::string text = element.Attribute(key);
  // strtoull would accept leading blanks and a sign, and turn "-1" into the largest 64-bit value,
  // so the text must begin with a digit.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
  // Overflow sets errno, and *end is non-zero when anything follows the digits, as in "12MB".
  // `value` then keeps what it held.
  if (errno || !end || *end) return false;
  value = parsed;
  return true;
}

// An answer without any folder is still a success with an empty list; false means that the root
// was something else.
bool ReadFoldersAnswer(const AnswerElement& root, std::vector<TWLBFolder>& folders) {
  folders.clear();
  if (root.name != "folders") return false;
  for (const AnswerElement& child : root.children) {
    TWLBFolder folder;
    if (child.name != "folder" || !child.IntAttribute("id", 1, kMaxInt, folder.id)) continue;
    folder.name = Field(child, "name", 30);
    folder.description = Field(child, "description", 255);
    folder.albumCount = IntOr(child, "albums", 0, 0);
    folders.push_back(std::move(folder));
  }
  return true;
}

bool ReadAlbumsAnswer(const AnswerElement& root, std::vector<TWLBAlbumRecord>& albums) {
  albums.clear();
  if (root.name != "albums") return false;
  for (const AnswerElement& child : root.children) {
    TWLBAlbumRecord album;
    // Unlike folders and items, an album may have the id 0.
    if (child.name != "album" || !child.IntAttribute("id", 0, kMaxInt, album.id)) continue;
    album.folderId = IntOr(child, "folder", 0, 0);
    album.name = Field(child, "name", 30);
    album.description = Field(child, "description", 255);
    const std::string types = child.Attribute("types");
    size_t slot = 0;
    // Entries that are empty, not numbers or outside 0 to 1000 take no slot: "3,,7" fills the
    // first two slots with 3 and 7. Codes beyond the last slot are dropped.
    for (size_t at = 0; at < types.size() && slot < album.contentTypes.size();) {
      const size_t comma = types.find(',', at);
      const std::string one = types.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      char* end = nullptr;
      errno = 0;
      const long code = std::strtol(one.c_str(), &end, 10);
      if (!one.empty() && !errno && end && !*end && code >= 0 && code <= 1000)
        album.contentTypes[slot++] = static_cast<int32_t>(code);
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
    albums.push_back(std::move(album));
  }
  return true;
}

bool ReadMediaElement(const AnswerElement& item, TWLBMedia& media) {
  media = TWLBMedia{};
  if (item.name != "item" || !item.IntAttribute("id", 1, kMaxInt, media.id)) return false;
  media.name = Field(item, "name", 100);
  media.description = Field(item, "description", 255);
  media.type = IntOr(item, "type", 0, 0);
  // The result is ignored on purpose of being optional: a missing or malformed size leaves the
  // value from the reset above.
  UInt64Attribute(item, "size", media.fileSize);
  UInt64Attribute(item, "duration", media.durationSeconds);
  media.width = IntOr(item, "width", 0, 0);
  media.height = IntOr(item, "height", 0, 0);
  media.bitRate = IntOr(item, "bitrate", 0, 0);
  media.frameRate = IntOr(item, "framerate", 0, 0);
  media.videoBitRate = IntOr(item, "videobitrate", 0, 0);
  return true;
}

bool ReadMediaAnswer(const AnswerElement& root, std::vector<TWLBMedia>& media) {
  media.clear();
  if (root.name != "media") return false;
  for (const AnswerElement& child : root.children) {
    TWLBMedia one;
    if (ReadMediaElement(child, one)) media.push_back(std::move(one));
  }
  return true;
}

bool ReadCreatedAnswer(const AnswerElement& root, int32_t& id) {
  return root.name == "created" && root.IntAttribute("id", 1, kMaxInt, id);
}

// The order counts as read even when its page is missing or too long, so a caller has to expect an
// empty page.
bool ReadOrderAnswer(const AnswerElement& root, int32_t& id, std::string& page) {
  if (root.name != "order" || !root.IntAttribute("id", 1, kMaxInt, id)) return false;
  page = root.Attribute("page");
  // A longer address is none the program could hand on whole.
  if (page.size() > 2047) page.clear();
  return true;
}

bool ReadStorageAnswer(const AnswerElement& root, uint64_t& total, uint64_t& used) {
  // `total` may already be set when `used` fails, so both values count only after a true result.
  return root.name == "storage" && UInt64Attribute(root, "total", total) && UInt64Attribute(root, "used", used);
}

}  // namespace wlb
