/*
 * Keeps the digest, size and writer process of a coming photo in one section of the side file.
 * Note writes and flushes it, Withdraw takes it out, and Settle compares it with the photo to
 * remove the side file, leave the note or withdraw it.
 */
#include "imaging/sidefile/FoldedEdits.h"

#include <string>

#include "platform/files/FileDigest.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/kernel/Threads.h"

namespace folded_edits {

namespace {

constexpr const char* kSection = "FoldedIntoPhoto";
constexpr const char* kDigest = "MD5";
constexpr const char* kSize = "Size";
constexpr const char* kWriter = "Writer";

}  // namespace

bool Note(CRVIniFile& side, const char* newPhoto) {
  platform::FileDigest digest;
  // The digest is taken before the first write, so an unreadable photo leaves no note behind.
  if (!side.IsOpen() || !newPhoto || !platform::ReadFileDigest(newPhoto, digest)) return false;
  return side.WriteString(kSection, kDigest, digest.md5.c_str()) &&
         side.WriteString(kSection, kSize, std::to_string(digest.size).c_str()) &&
         side.WriteInt(kSection, kWriter, static_cast<int>(GetCurrentProcessId())) && side.Flush();
}

void Withdraw(CRVIniFile& side) {
  if (!side.IsOpen() || !side.HasSection(kSection)) return;
  side.WriteString(kSection, nullptr, nullptr);
  side.Flush();
}

bool Settle(CRVIniFile& side, const char* photo) {
  if (!side.IsOpen() || !photo || !side.HasSection(kSection)) return false;
  const std::string md5 = side.GetString(kSection, kDigest, "").GetString();
  const std::string size = side.GetString(kSection, kSize, "").GetString();
  platform::FileDigest digest;
  // A note without a digest never matches; otherwise digest and size must both agree before the
  // edits are deleted.
  if (!md5.empty() && platform::ReadFileDigest(photo, digest) && digest.md5 == md5 &&
      std::to_string(digest.size) == size) {
    side.DeleteFile();
    return true;
  }
  // A writer still at work may yet replace the photo; only a gone one's
  // note is stale.
  const int writer = side.GetInt(kSection, kWriter, 0);
  // A missing writer reads as 0 and counts as gone.
  if (writer > 0 &&
      (writer == static_cast<int>(GetCurrentProcessId()) || platform::ProcessControl::IsRunning(writer)))
    return false;
  Withdraw(side);
  return false;
}

}  // namespace folded_edits
