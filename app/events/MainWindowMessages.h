#pragma once
// The private messages the main window answers, by value. Worker threads and
// other subsystems post or send them to the main window's handle.
#include "platform/base/WinTypes.h"

namespace mainmsg {

constexpr UINT kMidiNoteOn = 0x4D0;
constexpr UINT kMidiNoteOff = 0x4D1;
constexpr UINT kUnused4D2 = 0x4D2;
constexpr UINT kFullscreenClosed = 0x4D6;
constexpr UINT kListDropExternal = 0x4DE;
constexpr UINT kListDrop = 0x4DF;
constexpr UINT kTimeDisplay = 0x4E6;
constexpr UINT kSetupChanged = 0x4E7;
constexpr UINT kRefreshSetupDisplays = 0x4EB;
constexpr UINT kDriveListNotify = 0x4ED;
constexpr UINT kLoadingMessage = 0x4F0;
constexpr UINT kFolderText = 0x4FC;
constexpr UINT kDriveRemoved = 0x4FE;
constexpr UINT kMediumArrived = 0x4FF;
constexpr UINT kMediumCheck = 0x500;
constexpr UINT kOpenPath = 0x503;
constexpr UINT kExitRequest = 0x504;
constexpr UINT kUnused51D = 0x51D;
constexpr UINT kRefreshListeners = 0x541;
constexpr UINT kStaticControlId = 0x54F;
constexpr UINT kSlideshowStep = 0x552;
constexpr UINT kFullscreenAgain = 0x553;
constexpr UINT kSetFullscreen = 0x554;
constexpr UINT kStepActiveList = 0x555;
constexpr UINT kFileChanged = 0x556;
constexpr UINT kSwitchMode = 0x558;
constexpr UINT kInfoRequest = 0x55F;
constexpr UINT kOpenCategoryEntry = 0x560;
constexpr UINT kImageRelay1 = 0x561;
constexpr UINT kImageRelay2 = 0x562;
// A double click on the comment over the picture: its options.
constexpr UINT kPictureTextOptions = 0x563;
constexpr UINT kMediaScanEvent = 0x564;
constexpr UINT kHelpWizardTopic = 0x566;
constexpr UINT kHelpTooltip = 0x567;
constexpr UINT kHelpWizardNotify = 0x568;
constexpr UINT kScanNewFiles = 0x571;
constexpr UINT kShowVideoMonitorFlag = 0x572;
constexpr UINT kUnused574 = 0x574;
// The playlist player starts a video entry on table wParam: the monitor
// shows it unless full screen does.
constexpr UINT kShowVideoEntry = 0x575;
// The playlist player started an entry of list wParam; lParam is the
// entry's path (NewMessageText), which the window frees.
constexpr UINT kPlayerEntryStarted = 0x576;
constexpr UINT kStatusText = 0x579;
constexpr UINT kNetworkDrive = 0x57A;
constexpr UINT kProgressCommand = 0x57D;
constexpr UINT kOpenNewsText = 0x57F;
constexpr UINT kInvoke = 0x580;
constexpr UINT kSliderReleased = 0x9004;
constexpr UINT kMouseRelayFirst = 0x900A;
constexpr UINT kMouseRelayLast = 0x9010;
constexpr UINT kMouseRelayOffset = 7;
constexpr UINT kEmptyNotify = 0x901A;
constexpr UINT kLinkAction = 0x9025;

// Status text (0x579): wParam bits.
constexpr UINT kTextKindMask = 0x0F;
constexpr UINT kTextOwned = 0x10;
constexpr UINT kTextDisplayShift = 5;
constexpr UINT kTextToStatusLine = 0x80;

}  // namespace mainmsg

namespace mainmsg {

// Texts that travel with a message and that the main window frees (0x503,
// 0x57F, 0x579 kind 0 with the owned bit) are made with new char[].
char* NewMessageText(const char* text);
void DeleteMessageText(LPARAM text);

// The help tooltip's record (0x567): a help number and its text, in which
// the two characters "\n" stand for a line break.
struct CHelpTipRecord {
  int number;
  const char* text;
};

}  // namespace mainmsg
