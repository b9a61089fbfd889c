#pragma once
// Records, entries and an answering question box for the playlist tests.

#include <set>
#include <string>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/user/UserTypes.h"
#include "playback/playlist/CSetupPlaylist.h"

namespace playlisttest {

// A record of a file that need not exist: a song (".mp3") or a picture
// (".jpg") of `ms` milliseconds.
inline CFileInfo* Record(const std::string& path, INT64 ms = 0) {
  auto* record = new CFileInfo;
  record->SetPath(path.c_str());
  record->SetType(GetFileTypeOfExtension(path.c_str()));
  if (ms) record->SetLen(ms * 10000);
  return record;
}

inline int Add(CSetupPlaylist& list, const std::string& path, int position = -1, INT64 ms = 0) {
  CFileInfo* record = Record(path, ms);
  record->AddRef();
  const int result = list.InsertMediaFile(record, position < 0 ? list.Count() : position, 0, nullptr);
  record->Release();
  return result;
}

// Answers every question with `answer` and keeps the texts.
class AnsweringBox : public IQuestionBox {
 public:
  explicit AnsweringBox(int answer = IDNO) : m_answer(answer) { SetQuestionBox(this); }
  ~AnsweringBox() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    texts.emplace_back(text);
    return m_answer;
  }
  int AskRemembered(UINT messageId, const char* text, UINT style) override {
    ids.push_back(messageId);
    return Ask(text, style);
  }
  bool IsTurnedOff(UINT messageId) override { return turnedOff.count(messageId) > 0; }
  void Inform(const char* text) override { texts.emplace_back(text); }
  int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& text : texts) n += text.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> texts;
  // The ids of the questions that offer "do not show again".
  std::vector<UINT> ids;
  // The questions the user turned off.
  std::set<UINT> turnedOff;

 private:
  int m_answer;
};

}  // namespace playlisttest
