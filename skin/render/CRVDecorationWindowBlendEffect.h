#pragma once
// Shows a decoration window and fades its opacity up to a target, and later
// fades it back to the opacity it had when the effect was made and hides it.
// A new fade replaces the effect's own running fade and continues from the
// opacity reached; fades of other effects are never touched, so several
// dialogs may darken and brighten at once.
//
// An effect that goes away takes its running fade and its listener with it,
// so no animation event reaches it afterwards. GUI thread only.

#include <string>

#include "foundation/properties/Property.h"
#include "gfx/dib/SmartPointer.h"
#include "skin/render/AnimationBase.h"
#include "skin/render/IRVDecorationWindowEffect.h"

class CRV_DecorationWindow;
class CRV_LayeredWindow;

class CRVDecorationWindowBlendEffect : public IRVDecorationWindowEffect,
                                      public rvlibs::animation::IAnimationBaseEventListener {
 public:
  template <typename T, int Access>
  using Prop = conceptual::Property<CRVDecorationWindowBlendEffect, T, Access>;

  // Reads the window's opacity now: BlendOut returns to it.
  CRVDecorationWindowBlendEffect(SmartPointer<CRV_DecorationWindow> window, bool blendOutOnDestroy);
  ~CRVDecorationWindowBlendEffect() override;
  CRVDecorationWindowBlendEffect(const CRVDecorationWindowBlendEffect&) = delete;
  CRVDecorationWindowBlendEffect& operator=(const CRVDecorationWindowBlendEffect&) = delete;

  void BlendIn() override;
  void BlendOut() override;

  // Each setter stores only; the value counts from the next BlendIn or BlendOut.
  virtual void SetTargetAlpha(unsigned char alpha);
  virtual unsigned char GetTargetAlpha() const;
  virtual void SetBlendInDuration(unsigned int milliseconds);
  virtual unsigned int GetBlendInDuration() const;
  virtual void SetBlendInDelay(unsigned int milliseconds);
  virtual unsigned int GetBlendInDelay() const;
  virtual void SetBlendOutDuration(unsigned int milliseconds);
  virtual unsigned int GetBlendOutDuration() const;
  virtual void SetBlendOutDelay(unsigned int milliseconds);
  virtual unsigned int GetBlendOutDelay() const;
  virtual void SetAnimated(bool animated);
  virtual bool GetAnimated() const;
  // The steps a finished fade-in should have had: its duration over the tick interval.
  virtual double GetExpectedSteps() const;
  // The steps received since the last animated BlendIn.
  virtual double GetCountedSteps() const;

  void OnAnimationStep(rvlibs::animation::AnimationBaseEventSender* sender,
                       const rvlibs::animation::AnimationEvent* event) override;
  void OnAnimationFinished(rvlibs::animation::AnimationBaseEventSender* sender,
                           const rvlibs::animation::AnimationEvent* event) override;

  Prop<unsigned char, 3> TargetAlpha;
  Prop<unsigned int, 3> BlendInDuration;
  Prop<unsigned int, 3> BlendInDelay;
  Prop<unsigned int, 3> BlendOutDuration;
  Prop<unsigned int, 3> BlendOutDelay;
  Prop<bool, 3> Animated;
  Prop<double, 1> ExpectedSteps;
  Prop<double, 1> CountedSteps;

 private:
  using Fade = rvlibs::animation::AnimationBase<short, CRV_LayeredWindow>;

  void StartFade(unsigned int duration, unsigned char to, unsigned int delay);
  // Stops listening to the last fade; with `remove` also takes it out of the manager.
  void LetGoOfFade(bool remove);
  void ShowDecoration(int command);

  CRVDecorationWindowBlendEffect* m_self = nullptr;  // the properties' owner word
  SmartPointer<CRV_DecorationWindow> m_window;
  unsigned char m_targetAlpha = 100;
  unsigned char m_savedAlpha = 0;
  unsigned int m_blendInDuration = 200;
  unsigned int m_blendInDelay = 0;
  unsigned int m_blendOutDuration = 200;
  unsigned int m_blendOutDelay = 0;
  bool m_shown = false;
  bool m_animated = true;
  bool m_blendOutOnDestroy;
  unsigned int m_countedSteps = 0;
  unsigned int m_expectedSteps = 0;
  std::string m_fadeName;       // this effect's own: replacing never reaches another effect's fade
  SmartPointer<Fade> m_fade;    // the last fade started, to let go of it
};
