/*
 * Drives a world in a window: events are pumped, the world moves in fixed steps, and each frame is
 * drawn at a point between the last two steps. Run does this in real time and keeps the time not
 * yet stepped in an accumulator, whose remainder becomes the alpha for Present; StepFrame does one
 * step and one frame without waiting. Step stores the old poses in history_ just before the world
 * moves, and Present hands that history to the scene drawer. The screen size set by FitScreen is
 * the basis for both canvas scaling and pointer positions.
 */
#include "window/WindowLoop.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "window/AudioMixer.h"
#include "window/DeviceInput.h"
#include "window/SceneDrawer.h"
#include "window/WidgetList.h"

namespace window {

namespace {

using Clock = std::chrono::steady_clock;

// Steps a slow frame may catch up with before the game runs slower than the clock instead.
constexpr int kMaxStepsPerFrame = 4;

// Seconds on a steady clock, which changes to the system time do not move. Only differences
// between two calls mean anything.
double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

ImU32 ToImGui(const engine::Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

// Quads are in pixels while ImGui draws in points: at 0.5 points per pixel, x 200 becomes 100. The
// background list lies behind ImGui's windows, so the debug window stays on top.
void DrawWidgets(const std::vector<WidgetQuad>& widgets, ImFont* font, float pointsPerPixel) {
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  for (const WidgetQuad& w : widgets) {
    const ImVec2 min(w.rect.x * pointsPerPixel, w.rect.y * pointsPerPixel);
    const ImVec2 max((w.rect.x + w.rect.width) * pointsPerPixel, (w.rect.y + w.rect.height) * pointsPerPixel);
    if (w.clipped) {
      // The last argument intersects with the clip already in force. The push must be matched by
      // the pop at the end of the loop body, or later widgets would be cut as well.
      list->PushClipRect(
          ImVec2(w.clip.x * pointsPerPixel, w.clip.y * pointsPerPixel),
          ImVec2((w.clip.x + w.clip.width) * pointsPerPixel, (w.clip.y + w.clip.height) * pointsPerPixel), true);
    }
    if (w.kind == WidgetQuad::Kind::Box) {
      list->AddRectFilled(min, max, ToImGui(w.color));
    } else {
      const float size = w.fontPixels * pointsPerPixel;
      const float wrap = max.x - min.x;
      // Measured with the same wrap width that AddText gets, so both break lines alike. The
      // alignment then shares out the space left over: a text 80 wide in a box of 200 at fraction
      // 0.5 starts 60 in.
      const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, w.text.c_str());
      const ImVec2 at(min.x + (wrap - extent.x) * engine::HorizontalFraction(w.alignment),
                      min.y + (max.y - min.y - extent.y) * engine::VerticalFraction(w.alignment));
      list->AddText(font, size, at, ToImGui(w.color), w.text.c_str(), nullptr, wrap);
    }
    if (w.clipped) list->PopClipRect();
  }
}

}  // namespace

// SceneDrawer needs a current OpenGL context when it is built, so window_ has to be initialised
// before scene_; the order of declaration in the class decides this, not the order written here.
WindowLoop::WindowLoop(engine::World& world, const std::filesystem::path& contentRoot, const WindowOptions& options)
    : world_(world),
      window_(std::make_unique<GameWindow>(options)),
      scene_(std::make_unique<SceneDrawer>()),
      audio_(std::make_unique<AudioMixer>(contentRoot)),
      input_(std::make_shared<DeviceInput>()) {
  world_.Subsystem<engine::InputSystem>().AddSource(input_);
  world_.Subsystem<engine::Application>().SetHeadless(false);
  FitScreen();
}

// Takes the device back out of the world's input, since the world is only referenced and lives on
// after the loop.
WindowLoop::~WindowLoop() { world_.Subsystem<engine::InputSystem>().RemoveSource(*input_); }

int WindowLoop::drawnRenderers() const { return scene_->drawnRenderers(); }

void WindowLoop::FitScreen() {
  SDL_Window* sdl = window_->sdlWindow();
  int width = 0;
  int height = 0;
  // The drawable size is in pixels and can exceed the window's size in points on a dense display.
  SDL_GL_GetDrawableSize(sdl, &width, &height);
  auto& screen = world_.Subsystem<engine::Screen>();
  if (screen.width() != width || screen.height() != height) screen.SetResolution(width, height);
  screen.ResetSafeArea();
  // The smaller ratio wins, so a layout made for the default size fits both ways: twice the width
  // but 1.5 times the height gives 1.5. World canvases are passed over below, as their scale
  // depends on the camera.
  const float fit = std::min(static_cast<float>(screen.width()) / engine::Screen::kDefaultWidth,
                             static_cast<float>(screen.height()) / engine::Screen::kDefaultHeight);
  for (engine::Canvas* canvas : world_.Subsystem<engine::EventSystem>().canvases()) {
    if (canvas->isRootCanvas() && canvas->renderMode() != engine::RenderMode::WorldSpace &&
        canvas->scaleFactor() != fit) {
      canvas->SetScaleFactor(fit);
    }
  }
}

void WindowLoop::PumpEvents() {
  // Runs on each pump, not only on a resize, so a canvas added since then gets its scale too.
  FitScreen();
  auto& events = world_.Subsystem<engine::EventSystem>();
  const float pixelsPerPoint = 1.0f / window_->pointsPerPixel();
  // From SDL's points with y down to screen pixels with y up: at 0.5 points per pixel and height
  // 1440, (100, 50) becomes (200, 1340). The height is read on each call, so a resize earlier in
  // the same batch counts.
  const auto toScreen = [&](float x, float y) {
    const float height = static_cast<float>(world_.Subsystem<engine::Screen>().height());
    return engine::Vector2(x * pixelsPerPoint, height - y * pixelsPerPoint);
  };
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // The device input sees each event before the interface does, and neither keeps it from the
    // other.
    input_->Handle(event);
    switch (event.type) {
      case SDL_QUIT:
        world_.Subsystem<engine::Application>().Quit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) world_.Subsystem<engine::Application>().Quit();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreen();
        break;
      case SDL_KEYDOWN:
        // Key repeats are ignored, so holding the key calls onEscape once.
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && event.key.repeat == 0 && onEscape) onEscape();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events as well; their mouse copies are left out.
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        events.PointerDown(toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0,
                           event.button.button == SDL_BUTTON_RIGHT    ? engine::PointerButton::Right
                           : event.button.button == SDL_BUTTON_MIDDLE ? engine::PointerButton::Middle
                                                                      : engine::PointerButton::Left);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        events.PointerMove(toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        events.PointerUp(toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const auto& screen = world_.Subsystem<engine::Screen>();
        // SDL gives finger positions as fractions of the window with y down: (0.25, 0.1) on 1000 x
        // 500 becomes (250, 450).
        const engine::Vector2 point(event.tfinger.x * static_cast<float>(screen.width()),
                                    (1.0f - event.tfinger.y) * static_cast<float>(screen.height()));
        // Pointer 0 is the mouse; fingers take the ids after it.
        const int id = 1 + static_cast<int>(event.tfinger.fingerId % 16);
        if (event.type == SDL_FINGERDOWN) events.PointerDown(point, id);
        if (event.type == SDL_FINGERMOTION) events.PointerMove(point, id);
        if (event.type == SDL_FINGERUP) events.PointerUp(point, id);
        break;
      }
      default:
        break;
    }
  }
}

// Records the transforms that SceneDrawer draws from, the renderers' and the camera's. A transform
// listed twice does no harm, as it is stored again with the same pose.
void WindowLoop::Step() {
  std::vector<const engine::Transform*> drawn;
  for (const engine::MeshRenderer* renderer : world_.FindObjectsByType<engine::MeshRenderer>()) {
    drawn.push_back(&renderer->transform());
  }
  if (const engine::Camera* camera = engine::Camera::Main(world_)) drawn.push_back(&camera->transform());
  // Must come before the step; afterwards the old poses are gone and there would be nothing to
  // blend from.
  history_.Capture(drawn);
  world_.Step(kFrameStep);
}

void WindowLoop::DrawDebugWidget() {
  if (!showDebug) return;
  // The lower left corner: the game's own buttons sit along the top.
  ImGui::SetNextWindowPos(ImVec2(8.0f, ImGui::GetIO().DisplaySize.y - 8.0f), 0, ImVec2(0.0f, 1.0f));
  ImGui::SetNextWindowBgAlpha(0.5f);
  ImGui::Begin("Debug", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  // The frame time is 0 until two frames have been shown.
  const double fps = times_.frame > 0.0 ? 1.0 / times_.frame : 0.0;
  ImGui::Text("frame %.1f ms (%.0f fps)", times_.frame * 1000.0, fps);
  ImGui::Text("step %.1f ms  draw %.1f ms", times_.step * 1000.0, times_.draw * 1000.0);
  ImGui::End();
}

// Canvases are updated before CollectWidgets reads their rectangles, and widgets follow the scene
// so that they lie over it. The draw and frame times are stored at the end, so the debug window
// shows those of the previous frame.
void WindowLoop::Present(float alpha) {
  const double start = Now();
  window_->BeginFrame();
  scene_->Draw(world_, history_, alpha, window_->drawableWidth(), window_->drawableHeight());
  world_.Subsystem<engine::EventSystem>().UpdateCanvases();
  DrawWidgets(CollectWidgets(world_, window_->drawableHeight()), window_->textFont(), window_->pointsPerPixel());
  DrawDebugWidget();
  window_->EndFrame();
  audio_->Update(world_);
  const double end = Now();
  times_.draw = end - start;
  // A negative lastShown_ means there is no earlier frame to measure from.
  if (lastShown_ >= 0.0) times_.frame = end - lastShown_;
  lastShown_ = end;
}

void WindowLoop::StepFrame() {
  PumpEvents();
  const double start = Now();
  Step();
  times_.step = Now() - start;
  // Alpha 1 shows the world exactly as the step left it.
  Present(1.0f);
}

// Returns the number of world steps, not of pictures drawn; frameLimit counts the same way, and a
// negative one means no limit.
long long WindowLoop::Run(long long frameLimit) {
  auto& application = world_.Subsystem<engine::Application>();
  long long frames = 0;
  double accumulated = kFrameStep;  // the first frame steps at once
  double last = Now();
  while (!application.isQuitting() && (frameLimit < 0 || frames < frameLimit)) {
    PumpEvents();
    if (application.isQuitting()) break;
    const double now = Now();
    // A long stall counts as four steps at most, so the world does not race to catch up
    // afterwards.
    accumulated += std::min(now - last, static_cast<double>(kMaxStepsPerFrame * kFrameStep));
    last = now;
    const double stepStart = Now();
    int steps = 0;
    // With 2.3 steps' worth of time, two are run and 0.3 is left, which becomes alpha 0.3. The
    // limit is tested here again so that catching up cannot overshoot it.
    while (accumulated >= kFrameStep && steps < kMaxStepsPerFrame && (frameLimit < 0 || frames < frameLimit)) {
      Step();
      accumulated -= kFrameStep;
      ++frames;
      ++steps;
      if (application.isQuitting()) break;
    }
    times_.step = Now() - stepStart;
    // A limit or a quit can end the steps early with more than one step's time left; the cut keeps
    // alpha at 1 or below.
    accumulated = std::min(accumulated, static_cast<double>(kFrameStep));
    Present(static_cast<float>(accumulated / kFrameStep));
    const int rate = application.targetFrameRate() > 0 ? application.targetFrameRate() : kDefaultFrameRate;
    // Counted from the start of the frame, so work comes off the wait: at 50 frames a second, 12
    // ms of work leaves 8 ms of sleep. A late frame does not wait.
    const double next = now + 1.0 / rate;
    const double wait = next - Now();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return frames;
}

}  // namespace window
