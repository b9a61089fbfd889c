#pragma once
// The rendering thread holds still for as long as the object lives, so
// that what it draws from (a photo being saved, a setup being loaded) does
// not change under it. Nothing without an application or its engine.

class IRenderingEngine;

class RenderingPause {
 public:
  RenderingPause();
  ~RenderingPause();
  RenderingPause(const RenderingPause&) = delete;
  RenderingPause& operator=(const RenderingPause&) = delete;

 private:
  IRenderingEngine* m_engine = nullptr;
};
