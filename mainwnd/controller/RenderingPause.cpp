/*
 * Pauses the application's rendering engine on construction and resumes that same engine on
 * destruction, doing neither when the cast or the engine lookup yields null.
 */
#include "mainwnd/controller/RenderingPause.h"

#include "app/core/CKestruneApp.h"
#include "app/core/IRenderingEngine.h"
#include "foundation/config/IApplicationObject.h"

RenderingPause::RenderingPause() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  m_engine = app ? app->GetRenderingEngine() : nullptr;
  if (m_engine) m_engine->PauseRendering();
}

RenderingPause::~RenderingPause() {
  if (m_engine) m_engine->ResumeRendering();
}
