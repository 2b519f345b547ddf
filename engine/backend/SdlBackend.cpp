#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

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
};

// Positions on a 1/64-pixel grid: projection leaves rounding noise (13.99999 for 14), and SDL's
// software path turns axis-aligned quads into blits with truncated sizes, which would lose a
// pixel column.
float Snap(float v) { return std::round(v * 64.0f) / 64.0f; }

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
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
};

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
    if (!im.renderer) throw std::runtime_error(std::string("SDL: cannot create the software renderer: ") + SDL_GetError());
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("SDL: cannot start video: ") + SDL_GetError());
    im.videoStarted = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    im.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, b->width_,
                                 b->height_, flags);
    if (!im.window) throw std::runtime_error(std::string("SDL: cannot open a window: ") + SDL_GetError());
    // Vsync keeps an uncapped game from spinning the processor.
    im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
    if (!im.renderer) throw std::runtime_error(std::string("SDL: cannot create a renderer: ") + SDL_GetError());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(im.renderer, &w, &h);
    if (w > 0 && h > 0) b->width_ = w, b->height_ = h;
  }
  SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
  im.token = std::make_shared<RendererToken>(RendererToken{im.renderer});
  Screen::SetSize(b->width_, b->height_);
  return b;
}

SdlBackend::~SdlBackend() {
  if (auto* m = Engine::FindModule<RenderModule>()) m->Detach(this);
  if (!impl_) return;
  Impl& im = *impl_;
  im.token.reset();  // textures that outlive us leave their SDL copies to the renderer
  if (im.capture) SDL_FreeSurface(im.capture);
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
  // Window coordinates to renderer pixels (they differ on high-density displays).
  auto toScreen = [&](int x, int y) {
    float sx = 1.0f, sy = 1.0f;
    if (im.window) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(im.window, &ww, &wh);
      if (ww > 0 && wh > 0) sx = static_cast<float>(width_) / ww, sy = static_cast<float>(height_) / wh;
    }
    return Vector2{x * sx, static_cast<float>(height_) - y * sy};
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && im.window) {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(im.renderer, &w, &h);
          if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
            Screen::SetSize(w, h);
          }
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
          Input::FeedPointerDown({e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_});
        }
        break;
      case SDL_FINGERMOTION:
        if (im.fingerDown && e.tfinger.fingerId == im.finger)
          Input::FeedPointerMove({e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_});
        break;
      case SDL_FINGERUP:
        if (im.fingerDown && e.tfinger.fingerId == im.finger) {
          im.fingerDown = false;
          Input::FeedPointerUp({e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_});
        }
        break;
      default:
        break;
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
    fresh->texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(),
                                       tex.height());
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

void SdlBackend::DrawTriangles(const DrawList& list, const DrawCommand& cmd, SDL_Texture* sdlTex, const Texture2D* tex) {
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
        im.verts.push_back({{Snap(v.position.x), Snap(H - v.position.y)},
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
      if (dst.w > 0 && dst.h > 0) {
        if (sdlTex && tex) {
          const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
          SDL_Rect src{static_cast<int>(std::lround(uv[0] * tw)), static_cast<int>(std::lround(uv[2] * th)), 0, 0};
          src.w = static_cast<int>(std::lround(uv[1] * tw)) - src.x;
          src.h = static_cast<int>(std::lround(uv[3] * th)) - src.y;
          if (src.w > 0 && src.h > 0) {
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

void SdlBackend::Present(const DrawList& list) {
  Impl& im = *impl_;
  uploadedLastFrame_ = 0;
  SDL_RenderSetClipRect(im.renderer, nullptr);
  const float H = static_cast<float>(height_);
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind == DrawCommand::Kind::Clear) {
      SDL_RenderSetClipRect(im.renderer, nullptr);
      SDL_SetRenderDrawColor(im.renderer, Channel(cmd.clearColor.r), Channel(cmd.clearColor.g),
                             Channel(cmd.clearColor.b), 255);
      SDL_RenderClear(im.renderer);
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
      SDL_RenderSetClipRect(im.renderer, &cr);
    } else {
      SDL_RenderSetClipRect(im.renderer, nullptr);
    }
    DrawTriangles(list, cmd, sdlTex, cmd.texture.get());
  }
  SDL_RenderSetClipRect(im.renderer, nullptr);
  if (im.window) {
    if (captureEachFrame_) {
      if (!im.capture || im.capture->w != width_ || im.capture->h != height_) {
        if (im.capture) SDL_FreeSurface(im.capture);
        im.capture = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
      }
      if (im.capture)
        SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, im.capture->pixels, im.capture->pitch);
    }
    SDL_RenderPresent(im.renderer);
  } else {
    SDL_RenderFlush(im.renderer);
  }
}

Color32 SdlBackend::ReadPixel(int x, int y) const {
  const Impl& im = *impl_;
  SDL_Surface* s = im.target ? im.target : im.capture;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(s->h - 1 - y) * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool SdlBackend::SaveScreenshot(const std::string& path) const {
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
