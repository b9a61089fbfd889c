#pragma once
// The write statement. Values are held as optionals (texts copied); an
// execution runs in the connection's retry frame, and a failed attempt is
// rolled back to the savepoint set after the path work, so it leaves no
// partial rows while the statement's earlier executions (and the mark of a
// file missing on disk) stay and are committed before the retry decision.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/write/IRVDBWrite.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CBoundSql;

class CWrite : public CRVDBObject<IRVDBWrite> {
 public:
  CWrite();
  ~CWrite() override;

  uint32_t Commit() override;
  uint32_t Execute() override;
  uint32_t Reset() override;
  uint32_t ExecuteToAllMatchingFiles(IRVDBCondition* condition) override;
  uint32_t GetFileID(int* id) override;
  uint32_t SetFileID(int id) override;
  uint32_t SetPath(const char* path) override;
  uint32_t SetFileName(const char* name) override;
  uint32_t SetDirectory(const char* directory) override;
  uint32_t SetDrive(const char* drive) override;
  uint32_t SetVolumeSerial(int serial) override;
  uint32_t SetLocation(int location) override;
  uint32_t SetDirectoryType(int type) override;
  uint32_t SetVolumeName(const char* name) override;
  uint32_t SetFilesystemName(const char* name) override;
  uint32_t SetDirFlags(int flags) override;
  uint32_t ClearDirFlags(int flags) override;
  uint32_t SetHardLinkTarget(const char* path) override;
  uint32_t SetFilesize(int64_t size) override;
  uint32_t SetLastWriteTime(const FILETIME* time) override;
  uint32_t SetCreationTime(const FILETIME* time) override;
  uint32_t SetJpxLastWrite(const FILETIME* time) override;
  uint32_t SetUserSort(int sort) override;
  uint32_t SetArtist(const char* artist) override;
  uint32_t SetAlbum(const char* album) override;
  uint32_t SetGenre(const char* genre) override;
  uint32_t SetComment(const char* comment) override;
  uint32_t SetTitle(const char* title) override;
  uint32_t SetTrackNr(int16_t track) override;
  uint32_t AddUsageCount(int amount) override;
  uint32_t SetMediaCreationTime(const SYSTEMTIME* time) override;
  uint32_t SetUserRating(const BYTE* rating) override;
  uint32_t SetMetaDataSource(int source) override;
  uint32_t SetStreamlen(int64_t length) override;
  uint32_t SetTempo(float tempo) override;
  uint32_t SetAutoLoudness(float loudness) override;
  uint32_t SetStreamStart(int64_t position) override;
  uint32_t SetStreamEnd(int64_t position) override;
  uint32_t SetInMarker(int64_t position) override;
  uint32_t SetOutMarker(int64_t position) override;
  uint32_t SetBitrate(float bitrate) override;
  uint32_t SetBitrateType(int type) override;
  uint32_t SetSPInstr(const char* name, const char* group) override;
  uint32_t SetSPStyle(const char* name, const char* group) override;
  uint32_t SetResolution(int horizontal, int vertical) override;
  uint32_t SetAspectRatio(float ratio) override;
  uint32_t ClearFileFlags(int flags) override;
  uint32_t SetFileFlags(int flags) override;
  uint32_t AddFACFlags(int flags) override;
  uint32_t SetBackupOf(const char* sourcePath, int copy) override;
  uint32_t MarkBackupTime() override;
  uint32_t SetUser(int toCurrentUser) override;
  uint32_t SetLocSonvex(const int64_t* id) override;

  // A comment is kept to this many bytes, cut on a character boundary.
  static constexpr size_t kMaxComment = 1023;
  // A title, artist, album or genre is kept to this many characters, the
  // size of its column in stored catalogues; a longer one failed the row.
  static constexpr size_t kMaxTag = 250;

 private:
  struct Values;
  using Tag = std::pair<std::string, std::optional<std::string>>;

  void PrepareTransaction();
  void ResetValues();
  void Execute_intern(bool& savepointSet);
  void CompletePath();
  void CreateOrFind();
  void WriteDirFlags(const CBoundSql& where);
  void CheckBackupInformation();
  void WriteFileColumns();
  void WriteInformation();
  void ExecuteToAllMatchingFiles_intern(const std::string& condition);
  // The assignments files can share, in statement order.
  void AppendUsageAndRating(CBoundSql& set) const;
  void AppendFlagsAndTags(CBoundSql& set) const;
  std::string FacAssignment(bool replace) const;
  // Runs the text through the statement prepared for it (prepared on first
  // use, kept with the transaction); its rows are read from the result.
  fb::FbStatement& Run(const CBoundSql& sql, const char* tracePrefix);
  void DropStatements();
  bool CommitBeforeRelease();

  std::unique_ptr<fb::FbTransaction> transaction_;
  // For the folder rows, which build their own texts.
  std::unique_ptr<fb::FbStatement> statement_;
  std::unordered_map<std::string, std::unique_ptr<fb::FbStatement>> prepared_;
  std::unique_ptr<Values> values_;
  std::optional<int32_t> lastFileId_;
};

}  // namespace rvdba
