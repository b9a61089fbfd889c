#pragma once
// Offers sending the selection to a phone or player to the main window's
// "Send to mobile device" command.

void RegisterMobileExport();
