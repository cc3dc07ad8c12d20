/*
 * Owns the SDL window, its OpenGL context and the ImGui context, and frames the drawing done in
 * between. BeginFrame sizes and binds an offscreen framebuffer; what is drawn before EndFrame
 * lands there, and EndFrame adds the interface, copies the result to the window and swaps. Capture
 * reads the same framebuffer, which keeps its contents after the swap. All of it needs this
 * window's context to be current.
 */
#include "window/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "window/Gl.h"
#include "window/WindowError.h"

namespace window {

namespace {

// Shared by the start and the constructor's early failure paths, so those undo exactly what was
// started.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
// Large enough that text drawn big stays sharp; smaller sizes scale it down.
constexpr float kTextFontPixels = 64.0f;
// Tried in order; the first that loads is used.
constexpr const char* kTextFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/TTF/DejaVuSans.ttf"};

}  // namespace

// A constructor that throws gets no destructor call, so each failure path below cleans up what
// exists by then.
GameWindow::GameWindow(const WindowOptions& options) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    throw WindowError(fmt::format("no display to open a window on ({})", SDL_GetError()));
  }
  // With no display SDL falls back to drawing nowhere; only someone who asks for that by name gets it.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(kSubsystems);
    throw WindowError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY reach none)");
  }
  // These must be set before the window is created, since its pixel format is chosen from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    // Copied before the cleanup, whose own SDL calls may replace the error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw WindowError(fmt::format("cannot open a window ({})", why));
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    throw WindowError(fmt::format("no OpenGL 3.3 core context ({})", why));
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself

  IMGUI_CHECKVERSION();
  imgui_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Added first, so it is font 0: ImGui's default for widgets and the fallback for textFont_
  // below.
  io.Fonts->AddFontDefault();
  for (const char* font : kTextFonts) {
    std::error_code ec;
    // ImGui asserts on a font file it can't open, so missing ones are skipped beforehand.
    if (!std::filesystem::is_regular_file(font, ec)) continue;
    textFont_ = io.Fonts->AddFontFromFileTTF(font, kTextFontPixels);
    if (textFont_ != nullptr) break;
  }
  if (textFont_ == nullptr) textFont_ = io.Fonts->Fonts[0];
  ImGui::StyleColorsDark();
  sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!sdlBackend_ || !glBackend_) {
    // window_ is set by now, so Release can do the whole cleanup; the two flags tell it which
    // backends started.
    Release();
    throw WindowError("the interface drawing could not start");
  }
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

GameWindow::~GameWindow() { Release(); }

// The order matters: GL objects and the GL backend go while the context lives, both backends
// before the ImGui context that holds their data, and the GL context before its window. Clearing
// window_ makes a second call return at once.
void GameWindow::Release() {
  if (window_ == nullptr) return;
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  if (imgui_ != nullptr) ImGui::DestroyContext(imgui_);
  imgui_ = nullptr;
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  // The video and event subsystems stay up for the rest of the process: quitting them unloads the display's
  // OpenGL driver, which keeps allocations of its own that would then show as leaks nobody can name.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// On a high-density display a window 540 points wide with 1080 pixels gives 0.5. The pixel width
// is the one last stored, at construction or by BeginFrame.
float GameWindow::pointsPerPixel() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return width_ > 0 ? static_cast<float>(w) / static_cast<float>(width_) : 1.0f;
}

// The GL names are made once; a size change just gives the renderbuffers new storage.
void GameWindow::ResizeTarget() {
  if (framebuffer_ != 0 && targetWidth_ == width_ && targetHeight_ == height_) return;
  if (framebuffer_ == 0) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw WindowError("the offscreen framebuffer is incomplete");
  }
  // Recorded after the completeness check, so a size that failed is tried again on the next call.
  targetWidth_ = width_;
  targetHeight_ = height_;
}

void GameWindow::BeginFrame() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  // A zero-sized attachment would make the framebuffer incomplete, so a window reporting no area
  // still gets one pixel.
  width_ = std::max(width_, 1);
  height_ = std::max(height_, 1);
  ResizeTarget();
  // Needed even after ResizeTarget, which returns without binding when the size is unchanged.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  ImGui::SetCurrentContext(imgui_);
  // The backends go first because ImGui::NewFrame reads the display size and time step that the
  // SDL one fills in.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void GameWindow::EndFrame() {
  ImGui::Render();
  glViewport(0, 0, width_, height_);
  // Draws into whichever framebuffer is bound, so framebuffer_ must still be bound when EndFrame
  // is called.
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
}

// Returns an empty screenshot before the first frame. It uses the target's size, not the window's,
// as that is what the framebuffer really holds.
Screenshot GameWindow::Capture() const {
  Screenshot shot;
  if (framebuffer_ == 0) return shot;
  shot.width = targetWidth_;
  shot.height = targetHeight_;
  const auto row = static_cast<std::size_t>(shot.width) * 4;
  std::vector<std::uint8_t> upsideDown(row * static_cast<std::size_t>(shot.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Packs rows without padding, matching the row size computed above whatever alignment was set
  // before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  shot.rgba.resize(upsideDown.size());
  // OpenGL's first row is the bottom one, so rows are copied in reverse: with a height of 960, row
  // 0 comes from row 959.
  for (int y = 0; y < shot.height; ++y) {
    std::copy_n(upsideDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(shot.height - 1 - y)),
                row, shot.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  return shot;
}

}  // namespace window
