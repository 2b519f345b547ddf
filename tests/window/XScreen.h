#pragma once
// Reads pixels back from an X display. Kept apart from the tests: Xlib's macros (None, Bool,
// Status) clash with GoogleTest's names.
#include <string>
#include <vector>

namespace windowtest {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

class XScreen {
 public:
  XScreen() = default;
  ~XScreen() { Close(); }
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool Open(const std::string& display);
  void Close();
  // The screen's pixels in a rectangle (screen pixels, from the top-left), row by row; empty
  // when it cannot be read.
  std::vector<Rgb> Grab(int x, int y, int w, int h) const;

 private:
  void* display_ = nullptr;  // Display*
};

}  // namespace windowtest
