#include "ui/progress/ProgressTemplates.h"

#include <vector>

#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "ui/progress/ProgressIds.h"

namespace {

using lumira::user::DialogDescription;
using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;
namespace ids = progress_ids;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

DialogItemDescription Item(int id, const char* cls, short x, short y, short cx, short cy, DWORD style = 0,
                           const char* title = "") {
  DialogItemDescription item;
  item.id = static_cast<DWORD>(id);
  item.className = cls;
  item.style = kChild | style;
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  item.title = title;
  return item;
}

DialogItemDescription Text(int id, short y) { return Item(id, "Static", 10, y, 200, 10, SS_LEFT); }
DialogItemDescription Bar(int id, short y) { return Item(id, "Static", 10, y, 200, 8); }
DialogItemDescription Cancel(short y) { return Item(ids::kCancel, "Button", 160, y, 50, 14, WS_TABSTOP, "Cancel"); }
DialogItemDescription Close(short y) { return Item(ids::kClose, "Button", 105, y, 50, 14, WS_TABSTOP, "Close"); }
// The frame is the skin's to show; plain, it would hide what lies under it.
DialogItemDescription Frame(short height) {
  DialogItemDescription frame = Item(ids::kFrame, "Static", 4, 4, 212, height - 8);
  frame.style &= ~WS_VISIBLE;
  return frame;
}

// Items in the order the dialog registers their names, so that the tab
// order follows the layout.
std::vector<DialogItemDescription> ItemsOf(UINT id, short& height) {
  switch (id) {
    case ids::kSearch:
    case ids::kOneBarTwoTexts:
      height = 76;
      return {Text(ids::kText1, 10), Text(ids::kText2, 24), Bar(ids::kTotalProgress, 38), Cancel(54), Frame(height)};
    case ids::kSimplest:
      height = 30;
      return {Text(ids::kText1, 10), Frame(height)};
    case ids::kConvert:
      height = 122;
      return {Cancel(100),
              Text(ids::kText1, 10),
              Item(ids::kStaticRemain, "Static", 10, 64, 90, 10, SS_LEFT, "Time remaining:"),
              Item(ids::kStaticSpeed, "Static", 10, 76, 90, 10, SS_LEFT, "Speed:"),
              Item(ids::kTimeRemain, "Static", 100, 64, 110, 10, SS_LEFT),
              Item(ids::kEncoderSpeed, "Static", 100, 76, 110, 10, SS_LEFT),
              Close(100),
              Bar(ids::kTotalProgress, 50),
              Bar(ids::kSingleProgress, 38),
              Text(ids::kText2, 24),
              Item(ids::kStaticUsed, "Static", 10, 88, 90, 10, SS_LEFT, "Time used:"),
              Item(ids::kTimeUsed, "Static", 100, 88, 110, 10, SS_LEFT),
              Frame(height)};
    case ids::kSimple:
    case ids::kPortable:
      height = 44;
      return {Text(ids::kText1, 10), Text(ids::kText2, 24), Frame(height)};
    case ids::kMessage:
      height = 62;
      return {Text(ids::kText1, 10), Bar(ids::kTotalProgress, 24), Cancel(40), Frame(height)};
    case ids::kTwoBars:
      height = 74;
      return {Cancel(52), Text(ids::kText1, 10), Close(52), Bar(ids::kTotalProgress, 36),
              Bar(ids::kSingleProgress, 24), Frame(height)};
    case ids::kTwoBarsPicture:
      height = 88;
      return {Item(ids::kPicture, "Static", 10, 10, 24, 24), Text(ids::kText2, 24), Cancel(66), Text(ids::kText1, 10),
              Close(66), Bar(ids::kTotalProgress, 50), Bar(ids::kSingleProgress, 38), Frame(height)};
    case ids::kTwoBarsTwoTexts:
      height = 88;
      return {Cancel(66), Text(ids::kText1, 10), Text(ids::kText2, 24), Close(66), Bar(ids::kTotalProgress, 50),
              Bar(ids::kSingleProgress, 38), Frame(height)};
    default:
      return {};
  }
}

}  // namespace

bool EnsureProgressTemplate(UINT dialogId) {
  short height = 0;
  std::vector<DialogItemDescription> items = ItemsOf(dialogId, height);
  if (items.empty()) return false;
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, dialogId)) return true;
  DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
  d.cx = 220;
  d.cy = height;
  d.title = "Progress";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = std::move(items);
  table.Register(ResourceTable::Kind::Dialog, dialogId, d.Build());
  return true;
}
