#pragma once
// What the news feed's host gives the news feed control: the button, the
// texts of the news center, the control bindings, the saved marks and the
// service's news address; the control copies it.

#include <cstdint>
#include <string>
#include <vector>

class CWnd;

// One item's saved marks: its id and its flags word.
struct NewsFeedMark {
  int32_t id = -1;
  uint32_t flags = 0;
  bool operator==(const NewsFeedMark&) const = default;
};
using NewsFeedMarks = std::vector<NewsFeedMark>;

struct tagsRVNewsFeedSettings {
  // Flag bits.
  static constexpr uint32_t kHideRead = 0x8;
  static constexpr uint32_t kBelowRightAligned = 0x40;
  static constexpr uint32_t kPlacement4 = 0x100;
  static constexpr uint32_t kPlacement2 = 0x200;
  static constexpr uint32_t kNewsTextWhenEmpty = 0x400;
  static constexpr uint32_t kTeaserFromStart = 0x800;
  static constexpr uint32_t kListing = 0x1000;

  CWnd* anchor = nullptr;  // a CRV_UniButton
  CWnd* mainWindow = nullptr;
  std::string newsText;
  std::string type3Text;
  std::string type2Text;
  std::string type1Text;
  std::string skinFolder;
  std::string centerIni;
  std::string columnSpec;
  std::string emptyHint;
  std::string linkText;
  int32_t centerTemplateId = 0;
  int32_t linkCursorId = 0;
  // The news center's list, title caption, description caption, help,
  // previous, next, update and delete, in this order.
  int32_t controlIds[8] = {};
  const NewsFeedMarks* savedMarks = nullptr;
  std::string productNumber;
  std::string newsUrl;
  std::string installDate;  // month/day/year
  uint32_t flags = 0;
};
