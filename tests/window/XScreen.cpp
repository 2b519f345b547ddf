/*
 * Grab copies a rectangle of the root window into colours scaled to 0-255, using the connection
 * that Open makes and Close ends.
 */
#include "XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace windowtest {

namespace {

// With mask 0xF800 the shift is 11 and the mask becomes 0x1F, so pixel 0x8000 gives 16 * 255 / 31,
// about 131.6.
double Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask would keep the loop below running forever.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1)) mask >>= 1, ++shift;
  return static_cast<double>((pixel >> shift) & mask) * 255.0 / static_cast<double>(mask);
}

}  // namespace

void XScreen::Close() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
  // Makes a second Close, such as the destructor's, do nothing.
  display_ = nullptr;
}

bool XScreen::Open(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  return display_ != nullptr;
}

std::vector<Rgb> XScreen::Grab(int x, int y, int w, int h) const {
  std::vector<Rgb> out;
  auto* d = static_cast<Display*>(display_);
  if (!d) return out;
  XImage* im =
      XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!im) return out;
  out.reserve(static_cast<size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const unsigned long p = XGetPixel(im, col, row);
      out.push_back({Channel(p, im->red_mask), Channel(p, im->green_mask), Channel(p, im->blue_mask)});
    }
  // The image is ours to free, once the last pixel is read.
  XDestroyImage(im);
  return out;
}

}  // namespace windowtest
