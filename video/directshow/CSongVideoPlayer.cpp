#include "video/directshow/CSongVideoPlayer.h"

#include "video/streams/IRVVideoStream.h"

void CSongVideoPlayer::GetFrameSize(int& width, int& height) {
  RVVideoStreamInfo info;
  width = height = 0;
  if (FAILED(m_video.GetStreamInfo(&info))) return;
  width = info.width;
  height = info.height;
}
