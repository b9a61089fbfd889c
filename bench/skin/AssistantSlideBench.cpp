// A navigator's slide on the real clock: a column of five topics of 600
// pixels that fill the panel, one open at a time, moved with the default
// skin's values (ContentSliding 0.005, TopicBounceAcceleration 0.0025,
// TopicBounceFrictionFactor 0.3 a tick, topics 2 apart). Each iteration
// opens the next topic and runs the message loop until the panel's timer
// stops; its time is the slide's, from the click to the last frame, and
// the frames it drew are counted. The target: the skin's time (about half
// a second for the 540 pixels a topic opens by, and a third of a second for
// the topics behind it to settle) whatever else the machine does; a busy
// machine draws fewer frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/support/Comparison.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"

namespace {

constexpr int kTopics = 5;

class CountingPanel : public CRV_AssistantWnd {
 public:
  void OnPartsPlaced() override { ++frames; }
  int frames = 0;
};

// The skin's time of a slide: a topic opening by 540 pixels with constant
// acceleration, and the third of a second in which the skin's bounce lets
// the topics behind it settle.
const double kSkinMilliseconds = std::sqrt(2.0 * 540 / 0.005) + 1000.0 / 3;

struct Scene {
  CWnd top;
  CountingPanel panel;
  Scene() {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    top.CreateEx(0, AfxRegisterWndClass(0), "slide", WS_POPUP | WS_VISIBLE, 0, 0, 280, 700, nullptr, nullptr);
    CRV_AssistantCreateInfo info;
    info.apply = RVASSIST_APPLY_CREATE | RVASSIST_APPLY_FLAGS_TOPICS;
    top.GetClientRect(&info.rect);
    info.parent = &top;
    info.show = 1;
    info.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    info.optionFlags = RVASSIST_EXCLUSIVE | RVASSIST_ANIMATE_RESIZE | RVASSIST_INERTIA | RVASSIST_ANIMATE_MOVE |
                       RVASSIST_NO_SCROLLBARS;
    panel.Create(info);
    CRV_AssistantOptions& record = panel.GetOptionRecord();
    record.SetMotionParam(0, 0.005);
    record.SetMotionParam(3, 0.0025);
    record.SetMotionParam(4, std::pow(0.3, 1.0 / 30));
    record.SetIntParam(1, 2);
    for (int i = 0; i < kTopics; ++i) {
      CRV_AssistantTopicInfo topic;
      topic.extent = 600;
      topic.open = i == 0 ? 1 : 0;
      topic.fill = 1;
      panel.AddTopic(topic);
    }
  }
  ~Scene() {
    top.DestroyWindow();
    lumira::display::StopDisplay();
  }
  bool Moving() {
    RVAssistantTimerEntry entry;
    panel.GetTimerEntry(0, &entry);
    return entry.id != 0;
  }
  // Opens the next topic and runs the message loop until the panel's timer
  // stopped; the slide's milliseconds.
  double Slide() {
    panel.frames = 0;
    const auto start = std::chrono::steady_clock::now();
    panel.GetTopic(next)->Open(false);
    MSG msg;
    while (Moving() && GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    next = (next + 1) % kTopics;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  int next = 1;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_NavigatorSlide(benchmark::State& state) {
  Scene& scene = TheScene();
  int frames = 0;
  for (auto _ : state) {
    state.SetIterationTime(scene.Slide() / 1000);
    frames += scene.panel.frames;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavigatorSlide)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("skin/core/assistant a navigator's slide, ms from the click to the last frame",
                              "the skin's time of the slide", "<= 1.0");
  c.ours.value = [] { return TheScene().Slide(); };
  c.theirs.value = [] { return kSkinMilliseconds; };
  c.note = "540 pixels with the default skin's motion values";
  return c;
});

}  // namespace
