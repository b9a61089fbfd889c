#pragma once
// The request to end the session when the program exits. The program never
// makes one, and this desktop offers no way for it to end the session, so
// ShutdownWindows answers false for every request.

// 0 none, 1 log off, 2 power off, 3 reboot, 4 shut down.
void SetShutdownRequest(int mode, bool force);
int GetShutdownRequest();
// Acts on the request at exit; false: nothing was done.
bool ShutdownWindows();
