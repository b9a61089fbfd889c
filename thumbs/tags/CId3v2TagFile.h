#pragma once
// The file model's view of an ID3v2 tag (IId3v2TagFile) over the tag reader
// and writer of this folder. RegisterId3v2TagFile makes it the file model's
// tag reader and writer; the program's entry calls it at start.

#include "files/manager/IId3v2TagFile.h"
#include "thumbs/tags/ID3V2Tags.h"

class CId3v2TagFile : public IId3v2TagFile {
 public:
  explicit CId3v2TagFile(const char* path) : m_tags(path) {}

  bool IsPresent() override { return m_tags.IsPresent(); }
  std::string GetTextFrame(const char* id) override { return m_tags.GetTextFrame(id); }
  std::vector<std::string> GetTextValues(const char* id) override { return m_tags.GetTextFrameValues(id); }
  std::string GetYear() override { return m_tags.GetYear(); }
  std::string GetGenre(int* index) override { return m_tags.GetGenre(index); }
  std::string GetComment() override { return m_tags.GetComment(); }
  void SetTextFrame(const char* id, const std::string& text) override { m_tags.SetTextFrame(id, text); }
  bool SetYear(const std::string& text) override { return m_tags.SetYear(text); }
  void SetComment(const std::string& text) override { m_tags.SetComment(text); }
  bool GetFrameData(const char* id, std::string& data) override;
  void SetFrameData(const char* id, const std::string& data) override;
  void RemoveFrame(const char* id) override;
  bool Save() override { return m_tags.WriteTag() == ID3V2Tags::kWritten; }

 private:
  ID3V2Tags m_tags;
};

void RegisterId3v2TagFile();
