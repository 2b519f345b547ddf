#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/backend/WindowFit.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Outlives nothing: textures check it before freeing their SDL copy, so a texture that outlives
// its backend never touches a destroyed renderer.
struct RendererToken {
  SDL_Renderer* renderer = nullptr;
};

class SdlTexture final : public GpuResource {
 public:
  ~SdlTexture() override {
    if (auto t = token.lock(); t && texture) SDL_DestroyTexture(texture);
  }
  SDL_Texture* texture = nullptr;
  std::weak_ptr<RendererToken> token;
  int width = 0, height = 0;
  int scaleMode = -1;
  // Headless: the texels as last uploaded (rows bottom-up, as in Texture2D), which the surface
  // copier below reads; what was written but not applied stays unseen, as on a real GPU.
  std::vector<uint8_t> applied;
};

// Positions on a 1/64-pixel grid: projection leaves rounding noise (13.99999 for 14), and SDL's
// software path turns axis-aligned quads into blits with truncated sizes, which would lose a
// pixel column.
float Snap(float v) { return std::round(v * 64.0f) / 64.0f; }

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Headless copies of textured rectangles, straight into the RGBA surface. SDL's software
// renderer makes one or two frame-sized scratch surfaces for every flipped or smoothly scaled
// copy (hundreds of kilobytes, freed again at once); this allocates nothing. Blending and colour
// modulation follow SDL's own arithmetic, so both paths give the same pixels.
struct RectCopy {
  const uint8_t* texels;  // RGBA, rows bottom-up
  int texW, texH;
  float u0, u1, v0, v1;  // texture coordinates at the rectangle's left, right, top and bottom
  SDL_FRect dst;         // surface pixels, top-left origin
  SDL_Rect clip;         // already inside the surface
  bool smooth;
  uint8_t mod[4];
  int at[4];  // byte of red, green, blue and alpha in a target pixel
};

// Where red, green, blue and alpha sit in a pixel of a 4-byte surface (a window's own format,
// say), or false for a format CopyRect cannot write.
bool ChannelBytes(const SDL_Surface* s, int at[4]) {
  if (!s || s->format->BytesPerPixel != 4) return false;
  const Uint32 masks[4] = {
      s->format->Rmask, s->format->Gmask, s->format->Bmask,
      s->format->Amask ? s->format->Amask : ~(s->format->Rmask | s->format->Gmask | s->format->Bmask)};
  for (int k = 0; k < 4; ++k) {
    int shift = 0;
    while (shift < 32 && ((masks[k] >> shift) & 0xFF) != 0xFF) shift += 8;
    if (shift >= 32) return false;
    at[k] = SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
  }
  return true;
}

// `columns` is scratch kept by the caller: per pixel column, the two texel columns and the weight
// of the second (8 bits).
void CopyRect(SDL_Surface* target, const RectCopy& c, std::vector<int>& columns) {
  auto* base = static_cast<uint8_t*>(target->pixels);
  // Pixels whose centres lie inside the rectangle.
  const int x0 = std::max(c.clip.x, static_cast<int>(std::ceil(c.dst.x - 0.5f)));
  const int x1 = std::min(c.clip.x + c.clip.w, static_cast<int>(std::ceil(c.dst.x + c.dst.w - 0.5f)));
  const int y0 = std::max(c.clip.y, static_cast<int>(std::ceil(c.dst.y - 0.5f)));
  const int y1 = std::min(c.clip.y + c.clip.h, static_cast<int>(std::ceil(c.dst.y + c.dst.h - 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;
  // The texel span the rectangle shows: the smooth filter clamps at its edges.
  const float tw = static_cast<float>(c.texW), th = static_cast<float>(c.texH);
  const int spanX0 = std::clamp(static_cast<int>(std::lround(std::min(c.u0, c.u1) * tw)), 0, c.texW - 1);
  const int spanX1 = std::clamp(static_cast<int>(std::lround(std::max(c.u0, c.u1) * tw)) - 1, spanX0, c.texW - 1);
  const int spanY0 = std::clamp(static_cast<int>(std::lround(std::min(c.v0, c.v1) * th)), 0, c.texH - 1);
  const int spanY1 = std::clamp(static_cast<int>(std::lround(std::max(c.v0, c.v1) * th)) - 1, spanY0, c.texH - 1);
  // Texel coordinate of a pixel centre, split into the two texels around it and a weight.
  auto split = [&](float t, int lo, int hi, int& a, int& b, int& w) {
    if (!c.smooth) {
      a = b = std::clamp(static_cast<int>(std::floor(t)), lo, hi);
      w = 0;
      return;
    }
    const float s = t - 0.5f;
    const int i = static_cast<int>(std::floor(s));
    w = static_cast<int>(std::lround((s - static_cast<float>(i)) * 256.0f));
    a = std::clamp(i, lo, hi);
    b = std::clamp(i + 1, lo, hi);
  };
  const int width = x1 - x0;
  columns.resize(static_cast<size_t>(width) * 3);
  for (int px = x0; px < x1; ++px) {
    const float fx = (static_cast<float>(px) + 0.5f - c.dst.x) / c.dst.w;
    int* col = &columns[static_cast<size_t>(px - x0) * 3];
    split((c.u0 + (c.u1 - c.u0) * fx) * tw, spanX0, spanX1, col[0], col[1], col[2]);
    col[0] *= 4;
    col[1] *= 4;
  }
  const size_t texPitch = static_cast<size_t>(c.texW) * 4;
  const bool plain = c.mod[0] == 255 && c.mod[1] == 255 && c.mod[2] == 255 && c.mod[3] == 255;
  for (int py = y0; py < y1; ++py) {
    const float fy = (static_cast<float>(py) + 0.5f - c.dst.y) / c.dst.h;
    int ra = 0, rb = 0, wy = 0;
    split((c.v0 + (c.v1 - c.v0) * fy) * th, spanY0, spanY1, ra, rb, wy);
    const uint8_t* rowA = c.texels + static_cast<size_t>(ra) * texPitch;
    const uint8_t* rowB = c.texels + static_cast<size_t>(rb) * texPitch;
    uint8_t* d = base + static_cast<size_t>(py) * target->pitch + static_cast<size_t>(x0) * 4;
    for (int i = 0; i < width; ++i, d += 4) {
      const int* col = &columns[static_cast<size_t>(i) * 3];
      const uint8_t *t00 = rowA + col[0], *t10 = rowA + col[1], *t01 = rowB + col[0], *t11 = rowB + col[1];
      const int wx = col[2];
      auto sample = [&](int k) {
        const int top = t00[k] * (256 - wx) + t10[k] * wx;
        const int bottom = t01[k] * (256 - wx) + t11[k] * wx;
        return (top * (256 - wy) + bottom * wy + 32768) >> 16;
      };
      // Alpha first: a fully transparent texel (most of a painter's reveal layer) costs no more.
      int a = sample(3);
      if (!plain) a = a * c.mod[3] / 255;
      if (a == 0) continue;
      int src[3] = {sample(0), sample(1), sample(2)};
      if (!plain)
        for (int k = 0; k < 3; ++k) src[k] = src[k] * c.mod[k] / 255;
      const int* at = c.at;
      if (a == 255) {
        d[at[0]] = static_cast<uint8_t>(src[0]);
        d[at[1]] = static_cast<uint8_t>(src[1]);
        d[at[2]] = static_cast<uint8_t>(src[2]);
        d[at[3]] = 255;
      } else if (a > 0) {
        for (int k = 0; k < 3; ++k) d[at[k]] = static_cast<uint8_t>(src[k] * a / 255 + (255 - a) * d[at[k]] / 255);
        d[at[3]] = static_cast<uint8_t>(a + (255 - a) * d[at[3]] / 255);
      }
    }
  }
}

}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Window whose frames are captured: the game's frame, drawn at its own size and then scaled
  // into the window. Otherwise the frame is drawn straight into the window.
  SDL_Texture* frame = nullptr;
  // Window without a GPU: its own pixels in memory, which our software renderer draws into and
  // SDL sends to the display, only the rectangles that changed.
  SDL_Surface* windowSurface = nullptr;
  PixelRect letterbox;  // window: where the frame goes, in drawable pixels
  DrawList kept;        // draw on demand: the last presented list, not drawn yet;
                        // window: the last list drawn
  bool keptPending = false;
  bool redraw = true;              // window: shown, resized or exposed since the last drawing
  SDL_Surface* target = nullptr;   // headless: the surface drawn into
  SDL_Surface* capture = nullptr;  // window: copy of the last frame, when asked for
  std::shared_ptr<RendererToken> token;
  bool videoStarted = false;
  bool minimized = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  // Scratch of DrawTriangles, kept from call to call so that a frame allocates nothing.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<int> remap;    // per draw-list vertex: its place in `verts`, or -1; all -1 between batches
  std::vector<int> sources;  // per entry of `verts`: its draw-list vertex
  std::vector<int> columns;  // CopyRect's per-column texels
  // The frame being drawn: frame pixels to output pixels (x' = offsetX + x * scaleX, y' from
  // the top likewise), the surface that rectangle copies write straight into (nullptr: SDL
  // copies them), and the clip that every command stays inside.
  float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
  bool identity = true;
  SDL_Surface* copyTarget = nullptr;
  int copyAt[4] = {0, 1, 2, 3};
  bool baseClipped = false;
  SDL_Rect baseClip{};
};

namespace {

bool IsInvisibleDriver(const char* name) {
  return name &&
         (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "evdev") == 0);
}

const char* EnvOf(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// A renderer named in SDL_RENDER_DRIVER is the user's choice; otherwise a GPU renderer is tried
// only where there is a GPU device to run it on.
bool WantsGpuRenderer() {
  if (const char* driver = EnvOf("SDL_RENDER_DRIVER")) return std::strcmp(driver, "software") != 0;
  std::error_code ec;
  return std::filesystem::exists("/dev/dri", ec);
}

// Whether an OpenGL renderer runs on one of Mesa's CPU rasterisers.
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const auto* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
  if (!name) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, cpu)) return true;
  return false;
}

}  // namespace

void SdlBackend::StartDisplay() {
  // A driver named in SDL_VIDEODRIVER is the user's own choice, the dummy one included. Otherwise
  // only the drivers of a display that is there are tried: SDL's own fallback would end on an
  // invisible offscreen window.
  if (EnvOf("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw NoDisplayError(SDL_GetError());
    return;
  }
  std::string why;
  for (auto [driver, variable] : {std::pair{"x11", "DISPLAY"}, std::pair{"wayland", "WAYLAND_DISPLAY"}}) {
    if (!EnvOf(variable)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      if (!IsInvisibleDriver(SDL_GetCurrentVideoDriver())) return;
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    why += (why.empty() ? "" : "; ") + std::string(variable) + "=" + EnvOf(variable) + ": " + SDL_GetError();
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  throw NoDisplayError(why.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : why);
}

NoDisplayError::NoDisplayError(const std::string& why)
    : std::runtime_error("no display found (" + why + "); run with --headless to play without one") {}

PixelRect SdlBackend::FitOnDisplay(int display, int gameW, int gameH, const Borders& borders) {
  SDL_Rect usable{0, 0, gameW, gameH};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    SDL_GetDisplayBounds(display, &usable);
  return FitWindow({usable.x, usable.y, usable.w, usable.h}, borders, gameW, gameH);
}

void SdlBackend::UpdateLetterbox() {
  Impl& im = *impl_;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(im.renderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(im.window, &w, &h);
  im.letterbox = Letterbox(w, h, width_, height_);
}

PixelRect SdlBackend::letterbox() const { return impl_->letterbox; }

Color32 SdlBackend::ReadWindowPixel(int x, int y) {
  Impl& im = *impl_;
  uint8_t p[4] = {0, 0, 0, 0};
  if (!im.window || x < 0 || y < 0) return {0, 0, 0, 0};
  const SDL_Rect r{x, y, 1, 1};
  SDL_SetRenderTarget(im.renderer, nullptr);
  if (SDL_RenderReadPixels(im.renderer, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return {0, 0, 0, 0};
  return {p[0], p[1], p[2], p[3]};
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& o) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->impl_ = std::make_unique<Impl>();
  Impl& im = *b->impl_;
  b->headless_ = o.headless;
  b->width_ = std::max(o.width, 1);
  b->height_ = std::max(o.height, 1);
  if (o.headless) {
    // The dummy driver gives an event queue without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("SDL: cannot start video: ") + SDL_GetError());
    im.videoStarted = true;
    im.target = SDL_CreateRGBSurfaceWithFormat(0, b->width_, b->height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!im.target) throw std::runtime_error(std::string("SDL: cannot create the surface: ") + SDL_GetError());
    im.renderer = SDL_CreateSoftwareRenderer(im.target);
    if (!im.renderer)
      throw std::runtime_error(std::string("SDL: cannot create the software renderer: ") + SDL_GetError());
  } else {
    StartDisplay();
    im.videoStarted = true;
    // Hidden until placed: the window appears once, at its final size and place.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // Made where it fits on the display a centred window opens on (X11 may not move a window
    // that was never shown).
    const PixelRect fit = FitOnDisplay(0, b->width_, b->height_, Borders{});
    im.window = SDL_CreateWindow(o.title.c_str(), fit.x, fit.y, fit.w, fit.h, flags);
    if (!im.window) throw std::runtime_error(std::string("SDL: cannot open a window: ") + SDL_GetError());
    SDL_ShowWindow(im.window);
    // Decorations are known only once the window manager has framed it: fit again with them.
    Borders borders;
    if (SDL_GetWindowBordersSize(im.window, &borders.top, &borders.left, &borders.bottom, &borders.right) == 0 &&
        (borders.top || borders.left || borders.bottom || borders.right)) {
      const int display = std::max(0, SDL_GetWindowDisplayIndex(im.window));
      const PixelRect framed = FitOnDisplay(display, b->width_, b->height_, borders);
      SDL_SetWindowSize(im.window, framed.w, framed.h);
      SDL_SetWindowPosition(im.window, framed.x, framed.y);
    }
    SDL_SetWindowMinimumSize(im.window, std::max(1, b->width_ / 8), std::max(1, b->height_ / 8));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (WantsGpuRenderer()) {
      im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      // A GL driver that rasterises on the CPU costs more than our own software drawing.
      if (im.renderer && !EnvOf("SDL_RENDER_DRIVER") && RasterisesOnTheCpu(im.renderer)) {
        SDL_DestroyRenderer(im.renderer);
        im.renderer = nullptr;
      }
    }
    if (!im.renderer) b->OpenWindowSurface();
    b->UpdateLetterbox();
  }
  SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
  im.token = std::make_shared<RendererToken>(RendererToken{im.renderer});
  Screen::SetSize(b->width_, b->height_);
  return b;
}

void SdlBackend::OpenWindowSurface() {
  Impl& im = *impl_;
  // The window's pixels in plain memory (not a streaming texture of a GL renderer): what we draw
  // goes to the display as it is.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  im.windowSurface = SDL_GetWindowSurface(im.window);
  if (!im.windowSurface) throw std::runtime_error(std::string("SDL: cannot draw into the window: ") + SDL_GetError());
  im.renderer = SDL_CreateSoftwareRenderer(im.windowSurface);
  if (!im.renderer) throw std::runtime_error(std::string("SDL: cannot create a renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::ReopenWindowSurface() {
  Impl& im = *impl_;
  // The old surface went with the old size, and the renderer with it: its textures are sent
  // again on their next draw (a new token tells them).
  im.token = std::make_shared<RendererToken>();
  SDL_DestroyRenderer(im.renderer);  // frees its textures, the captured frame among them
  im.renderer = nullptr;
  im.frame = nullptr;
  OpenWindowSurface();
  im.token->renderer = im.renderer;
}

SdlBackend::~SdlBackend() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Detach(this);
  if (!impl_) return;
  Impl& im = *impl_;
  im.token.reset();  // textures that outlive us leave their SDL copies to the renderer
  if (im.capture) SDL_FreeSurface(im.capture);
  if (im.frame) SDL_DestroyTexture(im.frame);
  if (im.renderer) SDL_DestroyRenderer(im.renderer);
  if (im.target) SDL_FreeSurface(im.target);
  if (im.window) SDL_DestroyWindow(im.window);
  if (im.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::Attach() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Attach(this);
}

void SdlBackend::SetCaptureEachFrame(bool on) { captureEachFrame_ = on; }

void SdlBackend::PumpEvents() {
  Impl& im = *impl_;
  SDL_Event e;
  // Window coordinates (points) to drawable pixels (they differ on high-density displays), then
  // through the letterbox to the game's frame.
  auto toDrawable = [&](float x, float y) {
    if (!im.window) return Vector2{x, y};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(im.window, &ww, &wh);
    SDL_GetRendererOutputSize(im.renderer, &pw, &ph);
    if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return Vector2{x, y};
    return Vector2{x * static_cast<float>(pw) / ww, y * static_cast<float>(ph) / wh};
  };
  auto toScreen = [&](int x, int y) {
    Vector2 d = toDrawable(static_cast<float>(x), static_cast<float>(y));
    if (!im.window) return Vector2{d.x, static_cast<float>(height_) - d.y};
    return DrawableToGame(d, im.letterbox, width_, height_);
  };
  // Touch positions come normalised to the window.
  auto fingerToScreen = [&](float fx, float fy) {
    if (!im.window) return Vector2{fx * width_, (1.0f - fy) * height_};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(im.window, &ww, &wh);
    return DrawableToGame(toDrawable(fx * ww, fy * wh), im.letterbox, width_, height_);
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && im.window) {
          if (im.windowSurface) ReopenWindowSurface();
          UpdateLetterbox();  // the game's frame keeps its size; only its place in the window moves
          im.redraw = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          im.redraw = true;
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          Application::Quit();
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          if (!im.minimized) {
            im.minimized = true;
            Application::NotifyPause(true);
          }
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          if (im.minimized) {
            im.minimized = false;
            Application::NotifyPause(false);
          }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          Application::NotifyFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Application::NotifyFocus(false);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerDown(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerUp(toScreen(e.button.x, e.button.y));
        break;
      // Touch: only the first finger is the pointer.
      case SDL_FINGERDOWN:
        if (!im.fingerDown) {
          im.fingerDown = true;
          im.finger = e.tfinger.fingerId;
          Input::FeedPointerDown(fingerToScreen(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (im.fingerDown && e.tfinger.fingerId == im.finger)
          Input::FeedPointerMove(fingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (im.fingerDown && e.tfinger.fingerId == im.finger) {
          im.fingerDown = false;
          Input::FeedPointerUp(fingerToScreen(e.tfinger.x, e.tfinger.y));
        }
        break;
      default: break;
    }
  }
}

long long SdlBackend::UploadTexture(Texture2D& tex) {
  Impl& im = *impl_;
  if (tex.width() == 0 || tex.height() == 0) return 0;
  auto* gpu = dynamic_cast<SdlTexture*>(tex.gpuTexture.get());
  RectInt r;
  if (!gpu || gpu->token.lock() != im.token || gpu->width != tex.width() || gpu->height != tex.height()) {
    auto fresh = std::make_unique<SdlTexture>();
    fresh->texture =
        SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(), tex.height());
    if (!fresh->texture) {
      Log::Error("SDL: cannot create a texture for '" + tex.name + "': " + SDL_GetError());
      return 0;
    }
    SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
    fresh->token = im.token;
    fresh->width = tex.width();
    fresh->height = tex.height();
    gpu = fresh.get();
    tex.gpuTexture = std::move(fresh);
    tex.TakeUploadRect();
    r = {0, 0, tex.width(), tex.height()};
  } else {
    r = tex.TakeUploadRect();
    if (r.Empty()) return 0;
  }
  // Our rows run bottom-up and so do the SDL texture's: v maps straight to SDL's texture
  // coordinate, and the flip happens only in screen positions.
  auto data = tex.GetRawTextureData();
  SDL_Rect sr{r.x, r.y, r.width, r.height};
  SDL_UpdateTexture(gpu->texture, &sr, data.data() + (static_cast<size_t>(r.y) * tex.width() + r.x) * 4,
                    tex.width() * 4);
  if (im.target || im.windowSurface) {
    gpu->applied.resize(static_cast<size_t>(tex.width()) * tex.height() * 4);
    for (int y = r.y; y < r.y + r.height; ++y) {
      const size_t at = (static_cast<size_t>(y) * tex.width() + r.x) * 4;
      std::memcpy(gpu->applied.data() + at, data.data() + at, static_cast<size_t>(r.width) * 4);
    }
  }
  return static_cast<long long>(r.width) * r.height;
}

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Two triangles that make an axis-aligned rectangle whose texture coordinates run along its
// axes, in one colour: drawn as a copy, which the software renderer maps texel for pixel
// (its triangle filler samples textures a little off). Fills `dst` (SDL coordinates), the
// texture-coordinate box and the flips.
bool AsRect(const DrawList& list, const int* t, float H, SDL_FRect& dst, float uv[4], bool& flipH, bool& flipV,
            Color& color) {
  int ids[4], n = 0;
  for (int k = 0; k < 6; ++k) {
    bool seen = false;
    for (int j = 0; j < n; ++j) seen |= ids[j] == t[k];
    if (!seen) {
      if (n == 4) return false;
      ids[n++] = t[k];
    }
  }
  if (n != 4) return false;
  // The shared edge must be the diagonal, else the triangles overlap.
  int shared[2], ns = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j)
      if (t[i] == t[j] && ns < 2) shared[ns++] = t[i];
  if (ns != 2) return false;
  const UIVertex& a = list.vertices[ids[0]];
  float x0 = a.position.x, x1 = a.position.x, y0 = a.position.y, y1 = a.position.y;
  for (int i = 1; i < 4; ++i) {
    const Vector2& p = list.vertices[ids[i]].position;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (Near(x0, x1) || Near(y0, y1)) return false;
  float uAtX0 = 0, uAtX1 = 0, vAtY0 = 0, vAtY1 = 0;
  bool hasX0 = false, hasX1 = false, hasY0 = false, hasY1 = false;
  for (int i = 0; i < 4; ++i) {
    const UIVertex& v = list.vertices[ids[i]];
    if (v.color != a.color) return false;
    bool atX0 = Near(v.position.x, x0), atX1 = Near(v.position.x, x1);
    bool atY0 = Near(v.position.y, y0), atY1 = Near(v.position.y, y1);
    if (!(atX0 || atX1) || !(atY0 || atY1)) return false;
    float& u = atX0 ? uAtX0 : uAtX1;
    bool& hu = atX0 ? hasX0 : hasX1;
    if (hu && !Near(u, v.uv.x)) return false;
    u = v.uv.x, hu = true;
    float& w = atY0 ? vAtY0 : vAtY1;
    bool& hw = atY0 ? hasY0 : hasY1;
    if (hw && !Near(w, v.uv.y)) return false;
    w = v.uv.y, hw = true;
  }
  const Vector2 d0 = list.vertices[shared[0]].position, d1 = list.vertices[shared[1]].position;
  if (Near(d0.x, d1.x) || Near(d0.y, d1.y)) return false;
  if (!(hasX0 && hasX1 && hasY0 && hasY1)) return false;
  dst = {Snap(x0), Snap(H - y1), Snap(x1) - Snap(x0), Snap(H - y0) - Snap(H - y1)};
  flipH = uAtX1 < uAtX0;
  // Texture rows run with v, screen rows against y: an upright image needs a vertical flip.
  flipV = vAtY1 > vAtY0;
  uv[0] = std::min(uAtX0, uAtX1), uv[1] = std::max(uAtX0, uAtX1);
  uv[2] = std::min(vAtY0, vAtY1), uv[3] = std::max(vAtY0, vAtY1);
  color = a.color;
  return true;
}

}  // namespace

void SdlBackend::DrawTriangles(const DrawList& list, const DrawCommand& cmd, SDL_Texture* sdlTex,
                               const Texture2D* tex) {
  Impl& im = *impl_;
  const float H = static_cast<float>(height_);
  im.verts.clear();
  std::vector<int>& idx = im.indices;
  std::vector<int>& remap = im.remap;
  idx.clear();
  if (remap.size() < list.vertices.size()) remap.resize(list.vertices.size(), -1);
  auto flush = [&] {
    if (!idx.empty())
      SDL_RenderGeometry(im.renderer, sdlTex, im.verts.data(), static_cast<int>(im.verts.size()), idx.data(),
                         static_cast<int>(idx.size()));
    im.verts.clear();
    idx.clear();
    for (int source : im.sources) remap[static_cast<size_t>(source)] = -1;
    im.sources.clear();
  };
  auto addTriangle = [&](const int* t) {
    for (int k = 0; k < 3; ++k) {
      int& at = remap[static_cast<size_t>(t[k])];
      if (at < 0) {
        at = static_cast<int>(im.verts.size());
        const UIVertex& v = list.vertices[t[k]];
        im.verts.push_back(
            {{Snap(im.offsetX + v.position.x * im.scaleX), Snap(im.offsetY + (H - v.position.y) * im.scaleY)},
             {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
             {v.uv.x, v.uv.y}});
        im.sources.push_back(t[k]);
      }
      idx.push_back(at);
    }
  };
  const int* t = list.indices.data() + cmd.firstIndex;
  const int count = cmd.indexCount;
  for (int k = 0; k + 2 < count;) {
    SDL_FRect dst;
    float uv[4];
    bool fh = false, fv = false;
    Color c;
    if (k + 5 < count && AsRect(list, t + k, H, dst, uv, fh, fv, c)) {
      flush();
      if (!im.identity)
        dst = {Snap(im.offsetX + dst.x * im.scaleX), Snap(im.offsetY + dst.y * im.scaleY), Snap(dst.w * im.scaleX),
               Snap(dst.h * im.scaleY)};
      if (dst.w > 0 && dst.h > 0) {
        if (sdlTex && tex) {
          const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
          SDL_Rect src{static_cast<int>(std::lround(uv[0] * tw)), static_cast<int>(std::lround(uv[2] * th)), 0, 0};
          src.w = static_cast<int>(std::lround(uv[1] * tw)) - src.x;
          src.h = static_cast<int>(std::lround(uv[3] * th)) - src.y;
          auto* gpu = static_cast<SdlTexture*>(tex->gpuTexture.get());
          if (src.w > 0 && src.h > 0 && im.copyTarget && gpu && !gpu->applied.empty()) {
            SDL_RenderFlush(im.renderer);  // what SDL has queued lies under this copy
            SDL_Rect clip{0, 0, im.copyTarget->w, im.copyTarget->h};
            if (SDL_RenderIsClipEnabled(im.renderer)) {
              SDL_Rect cr;
              SDL_RenderGetClipRect(im.renderer, &cr);
              SDL_IntersectRect(&clip, &cr, &clip);
            }
            RectCopy copy{gpu->applied.data(),
                          gpu->width,
                          gpu->height,
                          fh ? uv[1] : uv[0],
                          fh ? uv[0] : uv[1],
                          fv ? uv[3] : uv[2],
                          fv ? uv[2] : uv[3],
                          dst,
                          clip,
                          tex->filterMode != FilterMode::Point,
                          {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)},
                          {im.copyAt[0], im.copyAt[1], im.copyAt[2], im.copyAt[3]}};
            CopyRect(im.copyTarget, copy, im.columns);
          } else if (src.w > 0 && src.h > 0) {
            SDL_SetTextureColorMod(sdlTex, Channel(c.r), Channel(c.g), Channel(c.b));
            SDL_SetTextureAlphaMod(sdlTex, Channel(c.a));
            int flip = (fh ? SDL_FLIP_HORIZONTAL : 0) | (fv ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(im.renderer, sdlTex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
          }
        } else if (!sdlTex) {
          SDL_SetRenderDrawColor(im.renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
          SDL_RenderFillRectF(im.renderer, &dst);
        }
      }
      k += 6;
      continue;
    }
    addTriangle(t + k);
    k += 3;
  }
  flush();
  if (sdlTex) {
    SDL_SetTextureColorMod(sdlTex, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTex, 255);
  }
}

void SdlBackend::SetDrawOnDemand(bool on) {
  drawOnDemand_ = on;
  if (!on) DrawKept();
}

void SdlBackend::DrawKept() {
  Impl& im = *impl_;
  if (!im.keptPending) return;
  im.keptPending = false;
  Draw(im.kept);
}

void SdlBackend::Present(const DrawList& list) {
  Impl& im = *impl_;
  if (drawOnDemand_) {
    im.kept = list;  // copies into the buffers of the last one: no allocation once grown
    im.keptPending = true;
    uploadedLastFrame_ = 0;  // nothing went up for this frame
    return;
  }
  Draw(list);
}

namespace {

bool SameVertex(const UIVertex& a, const UIVertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.texture == b.texture && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
         a.clipped == b.clipped && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
         a.clip.height == b.clip.height && a.clearColor.r == b.clearColor.r && a.clearColor.g == b.clearColor.g &&
         a.clearColor.b == b.clearColor.b && a.clearColor.a == b.clearColor.a;
}

enum class Change { None, Area, Everything };

// What `list` would draw differently from `last`: nothing (the same triangles over textures with
// nothing new to upload), only inside `area` (the same commands and triangles, some vertices
// moved or recoloured, some textures changed; frame pixels, bottom-left origin), or anything.
Change Compare(const DrawList& list, const DrawList& last, Rect& area) {
  if (list.vertices.size() != last.vertices.size() || list.indices != last.indices ||
      list.commands.size() != last.commands.size())
    return Change::Everything;
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto grow = [&](const Vector2& p) {
    if (!any) x0 = x1 = p.x, y0 = y1 = p.y, any = true;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& cmd = list.commands[i];
    if (!SameCommand(cmd, last.commands[i])) return Change::Everything;
    if (cmd.kind == DrawCommand::Kind::Clear) continue;
    const bool textureChanged = cmd.texture && (!cmd.texture->uploadRect().Empty() || !cmd.texture->gpuTexture);
    const int* t = list.indices.data() + cmd.firstIndex;
    for (int k = 0; k + 2 < cmd.indexCount; k += 3) {
      const size_t a = static_cast<size_t>(t[k]), b = static_cast<size_t>(t[k + 1]), c = static_cast<size_t>(t[k + 2]);
      if (!textureChanged && SameVertex(list.vertices[a], last.vertices[a]) &&
          SameVertex(list.vertices[b], last.vertices[b]) && SameVertex(list.vertices[c], last.vertices[c]))
        continue;
      for (size_t v : {a, b, c}) grow(list.vertices[v].position), grow(last.vertices[v].position);
    }
  }
  if (!any) return Change::None;
  area = {x0, y0, x1 - x0, y1 - y0};
  return Change::Area;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
  return r;
}

}  // namespace

void SdlBackend::Draw(const DrawList& list) {
  Impl& im = *impl_;
  uploadedLastFrame_ = 0;
  // A window with captured frames draws the frame at its own size first; any other window
  // draws it straight into the letterbox.
  if (im.window && captureEachFrame_ && !im.frame) {
    im.frame = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!im.frame) Log::Error("SDL: cannot create the frame texture: " + std::string(SDL_GetError()));
  }
  const bool viaFrame = im.window && captureEachFrame_ && im.frame;
  const bool direct = im.window && !viaFrame;
  const SDL_Rect box{im.letterbox.x, im.letterbox.y, im.letterbox.w, im.letterbox.h};
  // A window redraws only what changed: nothing at all when the picture is still, and in its own
  // pixels (which keep what was drawn) only the area that changed.
  bool partial = false;
  SDL_Rect area = box;
  if (im.window) {
    Rect changed;
    const Change change = im.redraw ? Change::Everything : Compare(list, im.kept, changed);
    if (change == Change::None) return;
    if (change == Change::Area && direct && im.windowSurface && width_ > 0 && height_ > 0) {
      const float sx = static_cast<float>(box.w) / width_, sy = static_cast<float>(box.h) / height_;
      // One pixel around it for what filtering spreads.
      const int ax0 = static_cast<int>(std::floor(box.x + changed.x * sx)) - 1;
      const int ax1 = static_cast<int>(std::ceil(box.x + changed.XMax() * sx)) + 1;
      const int ay0 = static_cast<int>(std::floor(box.y + (height_ - changed.YMax()) * sy)) - 1;
      const int ay1 = static_cast<int>(std::ceil(box.y + (height_ - changed.y) * sy)) + 1;
      area = Intersection(SDL_Rect{ax0, ay0, ax1 - ax0, ay1 - ay0}, box);
      partial = true;
      if (area.w <= 0 || area.h <= 0) {
        im.kept = list;
        return;
      }
    }
    im.kept = list;
    im.redraw = false;
  }
  if (direct) {
    im.scaleX = width_ > 0 ? static_cast<float>(box.w) / width_ : 1.0f;
    im.scaleY = height_ > 0 ? static_cast<float>(box.h) / height_ : 1.0f;
    im.offsetX = static_cast<float>(box.x);
    im.offsetY = static_cast<float>(box.y);
    im.identity = im.scaleX == 1.0f && im.scaleY == 1.0f && box.x == 0 && box.y == 0;
    im.copyTarget = ChannelBytes(im.windowSurface, im.copyAt) ? im.windowSurface : nullptr;
    im.baseClipped = true;
    im.baseClip = area;
    if (!partial) {
      // The bars around the letterbox.
      SDL_RenderSetClipRect(im.renderer, nullptr);
      SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
      SDL_RenderClear(im.renderer);
    }
  } else {
    im.scaleX = im.scaleY = 1.0f;
    im.offsetX = im.offsetY = 0.0f;
    im.identity = true;
    im.copyTarget = im.target;
    im.copyAt[0] = 0, im.copyAt[1] = 1, im.copyAt[2] = 2, im.copyAt[3] = 3;
    im.baseClipped = false;
    if (im.frame) SDL_SetRenderTarget(im.renderer, im.frame);
  }
  auto setClip = [&](const SDL_Rect* clip) {
    if (!im.baseClipped) {
      SDL_RenderSetClipRect(im.renderer, clip);
      return true;
    }
    const SDL_Rect r = clip ? Intersection(*clip, im.baseClip) : im.baseClip;
    if (r.w <= 0 || r.h <= 0) return false;
    SDL_RenderSetClipRect(im.renderer, &r);
    return true;
  };
  setClip(nullptr);
  const float H = static_cast<float>(height_);
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind == DrawCommand::Kind::Clear) {
      setClip(nullptr);
      SDL_SetRenderDrawColor(im.renderer, Channel(cmd.clearColor.r), Channel(cmd.clearColor.g),
                             Channel(cmd.clearColor.b), 255);
      // Clearing ignores the clip: inside the letterbox it is a filled rectangle.
      if (im.baseClipped) SDL_RenderFillRect(im.renderer, &im.baseClip);
      else SDL_RenderClear(im.renderer);
      continue;
    }
    SDL_Texture* sdlTex = nullptr;
    if (cmd.texture) {
      uploadedLastFrame_ += UploadTexture(*cmd.texture);
      auto* gpu = dynamic_cast<SdlTexture*>(cmd.texture->gpuTexture.get());
      if (!gpu) continue;
      sdlTex = gpu->texture;
      int mode = cmd.texture->filterMode == FilterMode::Point ? 0 : 1;
      if (gpu->scaleMode != mode) {
        SDL_SetTextureScaleMode(sdlTex, mode == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        gpu->scaleMode = mode;
      }
    }
    if (cmd.clipped) {
      SDL_Rect cr{static_cast<int>(std::floor(cmd.clip.x)), static_cast<int>(std::floor(H - cmd.clip.YMax())),
                  static_cast<int>(std::ceil(cmd.clip.width)), static_cast<int>(std::ceil(cmd.clip.height))};
      if (cr.w <= 0 || cr.h <= 0) continue;
      if (!im.identity) {
        const int x0 = static_cast<int>(std::floor(im.offsetX + cr.x * im.scaleX));
        const int y0 = static_cast<int>(std::floor(im.offsetY + cr.y * im.scaleY));
        const int x1 = static_cast<int>(std::ceil(im.offsetX + (cr.x + cr.w) * im.scaleX));
        const int y1 = static_cast<int>(std::ceil(im.offsetY + (cr.y + cr.h) * im.scaleY));
        cr = {x0, y0, x1 - x0, y1 - y0};
      }
      if (!setClip(&cr)) continue;
    } else {
      setClip(nullptr);
    }
    DrawTriangles(list, cmd, sdlTex, cmd.texture.get());
  }
  SDL_RenderSetClipRect(im.renderer, nullptr);
  if (viaFrame) {
    if (captureEachFrame_) {
      if (!im.capture || im.capture->w != width_ || im.capture->h != height_) {
        if (im.capture) SDL_FreeSurface(im.capture);
        im.capture = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
      }
      if (im.capture)
        SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, im.capture->pixels, im.capture->pitch);
    }
    // The frame into the window, letterboxed on black.
    SDL_SetRenderTarget(im.renderer, nullptr);
    SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
    SDL_RenderClear(im.renderer);
    SDL_RenderCopy(im.renderer, im.frame, nullptr, &box);
  }
  if (!im.window) {
    SDL_RenderFlush(im.renderer);
  } else if (im.windowSurface) {
    SDL_RenderFlush(im.renderer);
    if (partial) SDL_UpdateWindowSurfaceRects(im.window, &area, 1);
    else SDL_UpdateWindowSurface(im.window);
  } else {
    SDL_RenderPresent(im.renderer);
  }
}

Color32 SdlBackend::ReadPixel(int x, int y) {
  DrawKept();
  const Impl& im = *impl_;
  SDL_Surface* s = im.target ? im.target : im.capture;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(s->h - 1 - y) * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  DrawKept();
  const Impl& im = *impl_;
  SDL_Surface* s = im.target ? im.target : im.capture;
  if (!s) {
    Log::Error("Screenshot: no frame was captured for '" + path + "'");
    return false;
  }
  if (IMG_SavePNG(s, path.c_str()) != 0) {
    Log::Error("Screenshot: cannot write '" + path + "': " + std::string(IMG_GetError()));
    return false;
  }
  return true;
}

}  // namespace engine
