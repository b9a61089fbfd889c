#pragma once
// Makes CVCMFile the reader through which the file-system manager opens
// video files for frames.
void RegisterVideoFiles();
