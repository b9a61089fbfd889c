#pragma once
// The bulk copy and clear of picture rows, frame buffers and audio blocks.
// The runtime's copy and fill already choose the processor's best path, so
// these add only the callers' contract: a count of 0 or less does nothing.

void FastCopyMemory(void* destination, const void* source, int byteCount);
void FastZeroMemory(void* destination, int byteCount);
