#pragma once
// The numbers the progress windows are known by: their dialog templates
// (one per layout), their controls and their private messages.

#include "platform/kernel/Messages.h"

namespace progress_ids {

// Layouts, by dialog template.
constexpr UINT kSearch = 1511;             // two text lines, one bar, Cancel
constexpr UINT kSimplest = 3091;           // one text line
constexpr UINT kConvert = 3092;            // encoder: two bars, speed and times, Cancel and Close
constexpr UINT kSimple = 3093;             // two text lines
constexpr UINT kMessage = 3094;            // one text line, one bar, Cancel
constexpr UINT kTwoBars = 3100;            // one text line, two bars, Cancel and Close
constexpr UINT kOneBarTwoTexts = 3101;     // two text lines, one bar, Cancel
constexpr UINT kTwoBarsPicture = 3114;     // picture, two text lines, two bars, Cancel and Close
constexpr UINT kPortable = 32552;          // two text lines
constexpr UINT kTwoBarsTwoTexts = 32573;   // two text lines, two bars, Cancel and Close

// Controls.
constexpr int kText1 = 1006;
constexpr int kText2 = 4683;
constexpr int kTotalProgress = 4685;  // the second bar; the only bar of 1511, 3094 and 3101
constexpr int kSingleProgress = 4686;  // the main bar
constexpr int kCancel = 2;
constexpr int kClose = 1590;
constexpr int kFrame = 5409;
constexpr int kPicture = 5970;
constexpr int kStaticRemain = 4775;
constexpr int kStaticSpeed = 4776;
constexpr int kTimeRemain = 4774;
constexpr int kEncoderSpeed = 4773;
constexpr int kStaticUsed = 4778;
constexpr int kTimeUsed = 4682;

// Sent to a progress dialog: acts like its Cancel button.
constexpr UINT kCancelMessage = WM_USER + 6;
// Posted (or sent) to the main window: wParam a progress command, or 0 with
// lParam 1 to have a locked threaded dialog made on the GUI thread.
constexpr UINT kProgressCommandMessage = WM_USER + 381;

// Texts.
constexpr UINT kLastSongTimeText = 59574;  // "Time (last song):"

}  // namespace progress_ids
