#pragma once

#include <string>

#include "window/Screenshot.h"

struct SDL_Window;
struct ImFont;
struct ImGuiContext;

namespace window {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Redoubt";
};

// An SDL window with an OpenGL 3.3 core context and Dear ImGui over SDL2 and OpenGL 3 for text and widgets.
// Each frame is drawn into an offscreen framebuffer of the drawable's size, so a screenshot reads exactly what
// was drawn, then copied to the window. Throws WindowError when there is no display or no such context.
class GameWindow {
 public:
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // In pixels.
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  // Window (event) coordinates per drawable pixel.
  float pointsPerPixel() const;

  // Binds the frame's framebuffer (resized to the drawable) and starts an ImGui frame.
  void BeginFrame();
  // Draws ImGui's frame, copies the framebuffer to the window and shows it.
  void EndFrame();
  // The last frame drawn.
  Screenshot Capture() const;

  // The font texts are drawn with (a scalable outline font when the system has one).
  ImFont* textFont() const { return textFont_; }

 private:
  void ResizeTarget();
  void Release();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  ImGuiContext* imgui_ = nullptr;
  ImFont* textFont_ = nullptr;
  bool sdlBackend_ = false;
  bool glBackend_ = false;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace window
