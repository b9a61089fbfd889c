#pragma once
// The MPEG player component's defaults, written at every start: splitter
// and MPEG-2-only modes off, precision and the overlay mixer on. Nothing is
// written when its key cannot be opened.

void SetMpegPlayerDefaults();
