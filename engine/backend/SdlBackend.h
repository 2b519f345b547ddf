#pragma once
// The SDL2 backend: a resizable window (or, headless, SDL's dummy video driver with a software
// renderer drawing into an RGBA surface), pointer input, and drawing of the rendering module's
// draw lists with SDL_RenderGeometry. Textures are uploaded on first draw and then only in
// their applied changed rectangle.
//
// The game's frame has a fixed size (the options' width × height, which is what Screen says).
// In a window it is scaled into the window, letterboxed: the window opens as large as fits the
// usable area of its display (never above the frame's size, decorations included) and may be
// resized at will. It is drawn straight into the window (or, while every frame is captured, into
// a texture of its own size that is then scaled in). Without a GPU (no /dev/dri, or a GL driver
// that rasterises on the CPU) the window is drawn by our software renderer into its own pixels,
// and only the area that changed since the last frame is drawn and sent to the display; a
// still picture costs nothing. SDL_RENDER_DRIVER, when set, picks the renderer.
//
// Window events: mouse and touch go to Input (origin bottom-left, mapped through the letterbox
// into the frame), minimise and restore to Application::NotifyPause(true / false), closing to
// Application::Quit().
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backend/WindowFit.h"
#include "engine/core/Math.h"
#include "engine/render/RenderModule.h"

struct SDL_Texture;

namespace engine {

// No display to open a window on: no DISPLAY or WAYLAND_DISPLAY, or none that answers. The
// window mode never falls back on an invisible driver (only SDL_VIDEODRIVER names one).
class NoDisplayError : public std::runtime_error {
 public:
  explicit NoDisplayError(const std::string& why);
};

struct BackendOptions {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Glossmend";
  bool resizable = true;
};

class SdlBackend final : public RenderSurface {
 public:
  // Throws NoDisplayError when there is no display for a window, std::runtime_error with SDL's
  // message when the window or renderer cannot be made.
  static std::unique_ptr<SdlBackend> Create(const BackendOptions& options);
  ~SdlBackend() override;  // detaches from the rendering module

  // Attaches to the running engine's rendering module (no-op without an engine).
  void Attach();

  void PumpEvents() override;
  void Present(const DrawList& list) override;

  int width() const { return width_; }
  int height() const { return height_; }
  bool headless() const override { return headless_; }

  // Window mode keeps a copy of each presented frame for ReadPixel and SaveScreenshot only when
  // asked (reading the frame back costs time); headless mode always has it.
  void SetCaptureEachFrame(bool on);

  // Drawing on demand (headless runs that write one screenshot): Present only keeps the list,
  // and it is drawn when a pixel or the screenshot is read. Off by default.
  void SetDrawOnDemand(bool on);

  // The last presented frame: one pixel (origin bottom-left; transparent black outside) and a
  // PNG file. SaveScreenshot returns false (with an error line) when the file cannot be written.
  Color32 ReadPixel(int x, int y);
  bool SaveScreenshot(const std::string& path);

  // Window: where the frame goes in the window's drawable pixels.
  PixelRect letterbox() const;
  // Window: one pixel of what the window shows (drawable pixels, top-left origin; transparent
  // black outside). Tests.
  Color32 ReadWindowPixel(int x, int y);

  // Uploads what changed in `texture` since its last upload (Present does this for every
  // texture it draws). Returns the number of texels sent.
  long long UploadTexture(Texture2D& texture);
  long long uploadedTexelsLastFrame() const { return uploadedLastFrame_; }

  struct Impl;

 private:
  SdlBackend() = default;
  static void StartDisplay();
  static PixelRect FitOnDisplay(int display, int gameW, int gameH, const Borders& borders);
  void UpdateLetterbox();
  void OpenWindowSurface();
  void ReopenWindowSurface();
  void Draw(const DrawList& list);
  void DrawKept();
  void DrawTriangles(const DrawList& list, const DrawCommand& cmd, SDL_Texture* sdlTex, const Texture2D* tex);
  std::unique_ptr<Impl> impl_;
  int width_ = 0;
  int height_ = 0;
  bool headless_ = false;
  bool captureEachFrame_ = false;
  bool drawOnDemand_ = false;
  long long uploadedLastFrame_ = 0;
};

}  // namespace engine
