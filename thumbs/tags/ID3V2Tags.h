#pragma once
// The ID3v2 tag at the start of an audio file (in practice an MP3 file):
// read in versions 2.2 to 2.4 when MPEG audio follows it, changed in memory,
// and written back as version 2.3 or 2.4. A tag that fits its old room is
// written in place; otherwise tag and audio go to a new file beside the old
// one, which replaces it only when complete.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class ID3V2Frame;
class ID3V2Header;

class ID3V2Tags {
 public:
  static constexpr int kWritten = 0;
  static constexpr int kFailed = 1;
  static constexpr int kNothingToWrite = 3;
  static constexpr int kNoMemory = 101;

  explicit ID3V2Tags(const char* path);
  virtual ~ID3V2Tags();
  ID3V2Tags(const ID3V2Tags&) = delete;
  ID3V2Tags& operator=(const ID3V2Tags&) = delete;

  int WriteTag();
  // size + 10 while a tag is present, else 0.
  DWORD GetTagLength() const;
  bool IsPresent() const { return m_present; }
  // The file starts with "ID3" but its tag could not be read whole
  // (damaged, cut short, of an unknown version, or not followed by MPEG
  // audio); such a tag is never written over, and WriteTag answers kFailed.
  // A tag whose frames end in a damaged one is present with the frames
  // before it, if there are any.
  bool IsUnreadable() const { return m_unreadable; }
  const ID3V2Header& GetHeader() const { return *m_header; }

  ID3V2Frame* FindFrame(const char* id) const;
  // A plain frame of this tag, not yet added.
  ID3V2Frame* CreateFrame(const char* id);
  // Takes a frame with data and a valid id; false (the caller keeps it) otherwise.
  bool AddFrame(ID3V2Frame* frame);
  // Removes and destroys every frame with the frame's id; true when that
  // was exactly one.
  bool RemoveFrame(ID3V2Frame* frame);

  std::string GetTitle() const { return GetTextFrame("TIT2"); }
  std::string GetArtist() const { return GetTextFrame("TPE1"); }
  std::string GetAlbum() const { return GetTextFrame("TALB"); }
  std::string GetTrack() const { return GetTextFrame("TRCK"); }
  void SetTitle(const std::string& text) { SetTextFrame("TIT2", text); }
  void SetArtist(const std::string& text) { SetTextFrame("TPE1", text); }
  void SetAlbum(const std::string& text) { SetTextFrame("TALB", text); }
  void SetTrack(const std::string& text) { SetTextFrame("TRCK", text); }
  std::string GetTextFrame(const char* id) const;
  // All the values of the frame, joined by " / " (JoinTagValues).
  std::string GetJoinedTextFrame(const char* id) const;
  std::vector<std::string> GetTextFrameValues(const char* id) const;
  void SetTextFrame(const char* id, const std::string& text);
  // The TCON text; `index`, when given, receives its genre index or -1.
  std::string GetGenre(int* index = nullptr) const;
  void SetGenre(const std::string& text) { SetTextFrame("TCON", text); }
  std::string GetYear() const;
  // False for a text that is neither empty nor 4 characters long.
  bool SetYear(const std::string& text);
  std::string GetComment() const;
  void SetComment(const std::string& text);

  // The MPEG audio frame header test on four bytes.
  static bool IsMpegFrameHeader(const BYTE* bytes);

 private:
  void Read();
  std::string MakeTempName() const;

  std::string m_path;
  std::unique_ptr<ID3V2Header> m_header;
  bool m_present = false;
  bool m_unreadable = false;
  // Bytes of the tag (used or not) at the start of the file, which a
  // written tag replaces; 0 when there is none.
  unsigned long long m_oldLength = 0;
  bool m_oldFooter = false;
};
