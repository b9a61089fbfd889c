/*
 * Turns listener calls into text, so a test can press a button and compare the calls that arrive
 * with a list it wrote down. One object implements three listener interfaces, so it can be added
 * to the header and the footer at once and their calls land in one list in order of arrival. The
 * recorder does not empty that list itself: a test clears it before the press it wants to look at.
 */
#pragma once
// Stands where the photo-edit command hub listens: every call it gets is
// written down as "name value".
#include <string>
#include <vector>

#include "engine/executor/PhotoFXListeners.h"

namespace optimize_test {

class Recorder : public INaviOptiBasicDlgListener, public IKDTNaviHdrOptiListener, public IKDTNaviFooterOptiListener {
 public:
  std::vector<std::string> calls;
  void Add(const char* name, int value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
  void Add(const char* name) { calls.emplace_back(name); }

  void ToggleAutoExposure() override { Add("AutoExposure"); }
  void SetGamma(int v) override { Add("Gamma", v); }
  void SetShadows(int v) override { Add("Shadows", v); }
  void SetMidtones(int v) override { Add("Midtones", v); }
  void SetLights(int v) override { Add("Lights", v); }
  void SetBrightness(int v) override { Add("Brightness", v); }
  void ToggleAutoColor() override { Add("AutoColor"); }
  void ToggleAutoSharpen() override { Add("AutoSharpen"); }
  void SetSharpness(int v) override { Add("Sharpness", v); }
  void SetContrast(int v) override { Add("Contrast", v); }
  void ToggleHorizon() override { Add("Horizon"); }
  void ToggleCropRectangle() override { Add("Crop"); }
  void SetAspectKind(int kind) override { Add("Aspect", kind); }
  void AssignCropRectangle() override { Add("AssignCrop"); }
  void ResetImageArea() override { Add("ResetArea"); }
  void RemoveRedEyesAutomatically() override { Add("RedEyeAuto"); }
  void SetRedEyeMode(int on) override { Add("RedEyeMode", on); }
  // Packs both numbers into one entry: 12 and 34 become "RedEyeSize 12034". Pairs stay distinct
  // while b is 0 to 999; (1, 1000) and (2, 0) would both give 2000.
  void StartManualRedEye(int a, int b) override { Add("RedEyeSize", a * 1000 + b); }

  void ToggleBypass() override { Add("Bypass"); }
  void SetDestructiveMode(int on) override { Add("Destructive", on); }
  int Undo() override {
    Add("Undo");
    return 1;
  }
  int Redo() override {
    Add("Redo");
    return 1;
  }

  void ResetEffects() override { Add("Reset"); }
  void FixEffects() override { Add("Fix"); }
  void ApplyToAll() override { Add("ApplyAll"); }
  void RevertToOriginal() override { Add("Revert"); }
  // Answers without writing an entry, so a caller that asks does not disturb the list a test
  // compares.
  bool HasKeptOriginal() override { return keptOriginal; }
  bool keptOriginal = false;
};

}  // namespace optimize_test
