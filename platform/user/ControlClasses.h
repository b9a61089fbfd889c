#pragma once
// Each standard control registers its class; RegisterStandardControls
// calls them all once.

namespace lumira::user {

bool RegisterStaticClass();
bool RegisterButtonClass();
bool RegisterEditClass();
bool RegisterListBoxClass();
bool RegisterComboBoxClass();
bool RegisterScrollBarClass();
bool RegisterUpDownClass();
bool RegisterHeaderClass();
bool RegisterListViewClass();
bool RegisterToolTipClass();
bool RegisterTreeViewClass();
bool RegisterTrackBarClass();
bool RegisterTabClass();
bool RegisterStatusBarClass();
bool RegisterMonthCalClass();
bool RegisterDateTimeClass();
bool RegisterComboBoxExClass();
bool RegisterAnimateClass();
bool RegisterProgressClass();

}  // namespace lumira::user
