#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <stdexcept>
#include <unordered_map>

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
  std::vector<SDL_Vertex> verts;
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
    im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED);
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
  if (auto* m = RenderModule::Current()) m->Detach(this);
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
  if (auto* m = RenderModule::Current()) m->Attach(this);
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
    im.verts.clear();
    std::vector<int> idx;
    idx.reserve(cmd.indexCount);
    // Compact the vertices this command uses.
    std::unordered_map<int, int> remap;
    for (int k = 0; k < cmd.indexCount; ++k) {
      int src = list.indices[cmd.firstIndex + k];
      auto [it, added] = remap.emplace(src, static_cast<int>(im.verts.size()));
      if (added) {
        const UIVertex& v = list.vertices[src];
        im.verts.push_back({{v.position.x, H - v.position.y},
                            {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                            {v.uv.x, v.uv.y}});
      }
      idx.push_back(it->second);
    }
    SDL_RenderGeometry(im.renderer, sdlTex, im.verts.data(), static_cast<int>(im.verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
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
