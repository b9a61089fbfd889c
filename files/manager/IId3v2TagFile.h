#pragma once
// The ID3v2 tag of one audio file as the file model reads and writes it.
// The tag reader and writer lives above the file model and registers its
// factory at start; without one no ID3v2 tag is read or written.

#include <memory>
#include <string>
#include <vector>

// Several values of one field as the user reads them, as other taggers show
// them: "Ann / Bob".
inline std::string JoinTagValues(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : " / ") + value;
  return joined;
}

class IId3v2TagFile {
 public:
  virtual ~IId3v2TagFile() = default;
  // True when the file starts with a readable tag.
  virtual bool IsPresent() = 0;
  // Texts in UTF-8, empty when the tag holds none: a text frame by id, the
  // year's four digits, the genre as written (`index` gets its number in
  // the standard list or -1) and the comment.
  virtual std::string GetTextFrame(const char* id) = 0;
  // Every value of the frame (version 2.4 keeps several).
  virtual std::vector<std::string> GetTextValues(const char* id) {
    std::string text = GetTextFrame(id);
    return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(text)};
  }
  virtual std::string GetYear() = 0;
  virtual std::string GetGenre(int* index) = 0;
  virtual std::string GetComment() = 0;
  // Text frames by id ("TIT2", "TALB", "TPE1", "TCON", "TRCK").
  virtual void SetTextFrame(const char* id, const std::string& text) = 0;
  virtual bool SetYear(const std::string& text) = 0;
  virtual void SetComment(const std::string& text) = 0;
  // The raw data of the first frame with the id; false when there is none.
  virtual bool GetFrameData(const char* id, std::string& data) = 0;
  // Replaces the data of the frame with the id, or adds such a frame.
  virtual void SetFrameData(const char* id, const std::string& data) = 0;
  virtual void RemoveFrame(const char* id) = 0;
  // True once the file holds the tag.
  virtual bool Save() = 0;
};

using Id3v2TagFileFactory = std::unique_ptr<IId3v2TagFile> (*)(const char* path);

// Registers (or, with null, withdraws) the factory.
void SetId3v2TagFileFactory(Id3v2TagFileFactory factory);
// The tag of the file at `path`; null without a factory.
std::unique_ptr<IId3v2TagFile> OpenId3v2TagFile(const char* path);
