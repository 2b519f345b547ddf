#!/usr/bin/env python3
"""Measures the painted layers' drawings into content/anim/coverage.json: per layer, the share (in
percent) of its texels that are not transparent when untouched. make-levels.py sets each painter's
completion share from it. The drawings are decoded by SDL2_image, the decoder the game loads them
with, so the share is the one the painter counts. Run it through scripts/make-content (after
make-art.py, before make-levels.py).
"""
import ctypes
import ctypes.util
import json
import os
import sys

from scenekit import content_dir, level_table

LAYERS = ["mud", "foam", "paint"]
SDL_PIXELFORMAT_RGBA32 = 0x16762004  # bytes R, G, B, A in memory on a little-endian machine


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def library(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f"make-coverage.py: lib{name} not found (it is a build dependency: scripts/deps)")
    return ctypes.CDLL(path)


sdl, image = library("SDL2-2.0"), library("SDL2_image-2.0")
image.IMG_Load.restype = ctypes.POINTER(Surface)
image.IMG_Load.argtypes = [ctypes.c_char_p]
sdl.SDL_ConvertSurfaceFormat.restype = ctypes.POINTER(Surface)
sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.POINTER(Surface), ctypes.c_uint32, ctypes.c_uint32]
sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(Surface)]
sdl.SDL_GetError.restype = ctypes.c_char_p


def share(path):
    raw = image.IMG_Load(path.encode())
    if not raw:
        sys.exit(f"make-coverage.py: cannot decode {path}: {sdl.SDL_GetError().decode()}")
    s = sdl.SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)
    sdl.SDL_FreeSurface(raw)
    if not s:
        sys.exit(f"make-coverage.py: cannot convert {path}: {sdl.SDL_GetError().decode()}")
    w, h, pitch = s.contents.w, s.contents.h, s.contents.pitch
    data = ctypes.string_at(s.contents.pixels, pitch * h)
    sdl.SDL_FreeSurface(s)
    opaque = sum(1 for y in range(h) for a in data[y * pitch + 3:y * pitch + 4 * w:4] if a)
    return 100.0 * opaque / (w * h)


def main():
    sprites = content_dir("sprites", "game")
    cars = range(level_table()["cars"])
    # One decimal, as the shares have always been written.
    coverage = {f"car{c}_{layer}": float(f"{share(os.path.join(sprites, f'car{c}_{layer}.svg')):.1f}")
                for c in cars for layer in LAYERS}
    os.makedirs(content_dir("anim"), exist_ok=True)
    with open(content_dir("anim", "coverage.json"), "w") as f:
        json.dump(coverage, f, indent=1)


if __name__ == "__main__":
    main()
