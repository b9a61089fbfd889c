#pragma once
// The ID3v2 tag of one audio file as the tag writer of the file model uses
// it. The tag reader and writer lives above the file model and registers
// its factory at start; without one no ID3v2 tag is written.

#include <memory>
#include <string>

class IId3v2TagFile {
 public:
  virtual ~IId3v2TagFile() = default;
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
