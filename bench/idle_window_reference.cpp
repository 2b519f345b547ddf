// The reference for a level idling in a window: a plain SDL program that draws the sprites of
// a level's still frame (Level_1's by default) 60 times a second in full, with the hint hand
// pulsing as the game's does, the way a small SDL game would: image textures drawn with
// SDL_RenderCopyF, other triangles with SDL_RenderGeometry, one SDL_RenderPresent a frame.
//
//   idle_window_reference [--renderer default|software] [--scene scenes/Level_1.json]
//                         [--seconds N]
//
// The engine is used once, at the start, to learn what the level draws (textures and the
// screen triangles of one frame); after that only SDL runs. bench/idle_window.sh measures the
// CPU share of this program and of the game side by side.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Keeps the draw list of the last frame.
struct KeepList final : engine::RenderSurface {
  engine::DrawList list;
  void Present(const engine::DrawList& l) override { list = l; }
};

engine::DrawList LevelFrame(const std::string& scene) {
  char pattern[] = "/tmp/glossmend-reference-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  engine::Log::SetEnabled(false);
  engine::DrawList out;
  {
    engine::Engine::Options o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.dataDir = dir;
    engine::Engine eng(o);
    KeepList keep;
    eng.GetModule<engine::RenderModule>()->Attach(&keep);
    eng.sceneManager().LoadSceneFileNow(scene);
    auto* clock = static_cast<engine::ManualClock*>(&eng.clock());
    for (int i = 0; i < 30; ++i) {
      clock->Advance(1.0 / 60);
      eng.Frame();
    }
    eng.GetModule<engine::RenderModule>()->Detach(&keep);
    out = keep.list;
  }
  std::filesystem::remove_all(dir);
  return out;
}

// One textured quad or a batch of triangles of the level's frame, in SDL's terms.
struct Piece {
  SDL_Texture* texture = nullptr;
  bool quad = false;
  SDL_FRect dst{};
  SDL_Rect src{};  // texels, rows from the top
  SDL_Color tint{255, 255, 255, 255};
  std::vector<SDL_Vertex> vertices;  // when not a quad
  bool hand = false;                 // pulses
};

SDL_Color ColorOf(const engine::Color& c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

int main(int argc, char** argv) {
  std::string renderer = "default", scene = "scenes/Level_1.json";
  double seconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--renderer") renderer = value;
    else if (key == "--scene") scene = value;
    else if (key == "--seconds") seconds = std::atof(value.c_str());
  }
  const engine::DrawList list = LevelFrame(scene);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Glossmend reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, renderer == "software" ? SDL_RENDERER_SOFTWARE : 0);
  if (!window || !r) {
    std::cerr << "SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r, &info);
  std::cout << "renderer " << info.name << "\n" << std::flush;

  // Textures as an SDL program loads images: rows from the top.
  std::map<const engine::Texture2D*, SDL_Texture*> textures;
  auto textureOf = [&](const engine::Texture2D* t) -> SDL_Texture* {
    if (!t) return nullptr;
    auto& slot = textures[t];
    if (slot) return slot;
    slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
    std::vector<uint8_t> rows(static_cast<size_t>(t->width()) * t->height() * 4);
    auto raw = t->GetRawTextureData();
    const size_t pitch = static_cast<size_t>(t->width()) * 4;
    for (int y = 0; y < t->height(); ++y)
      std::memcpy(&rows[y * pitch], raw.data() + (t->height() - 1 - y) * pitch, pitch);
    SDL_UpdateTexture(slot, nullptr, rows.data(), static_cast<int>(pitch));
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    return slot;
  };

  std::vector<Piece> pieces;
  SDL_Color clear{0, 0, 0, 255};
  for (const engine::DrawCommand& cmd : list.commands) {
    if (cmd.kind == engine::DrawCommand::Kind::Clear) {
      clear = ColorOf(cmd.clearColor);
      continue;
    }
    SDL_Texture* tex = textureOf(cmd.texture.get());
    const bool hand = cmd.texture && cmd.texture->name == "hand_hint";
    const int* idx = list.indices.data() + cmd.firstIndex;
    Piece batch;
    batch.texture = tex;
    batch.hand = hand;
    for (int k = 0; k + 2 < cmd.indexCount; k += 3) {
      // Two triangles of an upright quad: one copy.
      if (k + 5 < cmd.indexCount) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
        for (int j = 0; j < 6; ++j) {
          const auto& p = list.vertices[idx[k + j]].position;
          const auto& uv = list.vertices[idx[k + j]].uv;
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
          u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x), v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
        }
        bool upright = true;
        for (int j = 0; j < 6; ++j) {
          const auto& p = list.vertices[idx[k + j]].position;
          upright &= (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1);
        }
        if (upright && x1 > x0 && y1 > y0) {
          Piece q;
          q.texture = tex;
          q.quad = true;
          q.hand = hand;
          q.dst = {x0, kHeight - y1, x1 - x0, y1 - y0};
          if (cmd.texture) {
            const float w = static_cast<float>(cmd.texture->width()), h = static_cast<float>(cmd.texture->height());
            q.src = {static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround((1 - v1) * h)),
                     static_cast<int>(std::lround((u1 - u0) * w)), static_cast<int>(std::lround((v1 - v0) * h))};
          }
          q.tint = ColorOf(list.vertices[idx[k]].color);
          pieces.push_back(q);
          k += 3;
          continue;
        }
      }
      for (int j = 0; j < 3; ++j) {
        const engine::UIVertex& v = list.vertices[idx[k + j]];
        batch.vertices.push_back({{v.position.x, kHeight - v.position.y}, ColorOf(v.color), {v.uv.x, 1.0f - v.uv.y}});
      }
    }
    if (!batch.vertices.empty()) pieces.push_back(std::move(batch));
  }
  int quads = 0;
  for (auto& p : pieces) quads += p.quad ? 1 : 0;
  std::cout << "sprites " << quads << ", triangle batches " << pieces.size() - quads << "\n" << std::flush;

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto deadline = start;
  for (bool running = true; running;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds > 0 && t >= seconds) break;
    const float pulse = 1.0f + 0.15f * static_cast<float>(std::sin(t * 2 * M_PI));
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r);
    for (const Piece& p : pieces) {
      if (p.quad) {
        SDL_FRect dst = p.dst;
        if (p.hand) {
          const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
          dst.w *= pulse, dst.h *= pulse;
          dst.x = cx - dst.w / 2, dst.y = cy - dst.h / 2;
        }
        if (p.texture) {
          SDL_SetTextureColorMod(p.texture, p.tint.r, p.tint.g, p.tint.b);
          SDL_SetTextureAlphaMod(p.texture, p.tint.a);
          SDL_RenderCopyF(r, p.texture, &p.src, &dst);
        } else {
          SDL_SetRenderDrawColor(r, p.tint.r, p.tint.g, p.tint.b, p.tint.a);
          SDL_RenderFillRectF(r, &dst);
        }
      } else {
        if (p.texture) {
          SDL_SetTextureColorMod(p.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(p.texture, 255);
        }
        SDL_RenderGeometry(r, p.texture, p.vertices.data(), static_cast<int>(p.vertices.size()), nullptr, 0);
      }
    }
    SDL_RenderPresent(r);
    deadline += std::chrono::microseconds(16667);
    const auto now = Clock::now();
    if (deadline > now) std::this_thread::sleep_until(deadline);
    else deadline = now;
  }
  for (auto& [t, tex] : textures) SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
