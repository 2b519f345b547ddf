#pragma once
// A UI text: drawn in the graphic's colour with optional colour tags (see RichText.h) in a
// TrueType font (DejaVu Sans unless `font` names another under the content folder).
#include <string>

#include "engine/render/Graphics.h"  // TextAnchor
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  // UTF-8. Lengths and indices that game code counts are in 16-bit units (see Utf16.h).
  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }

  int fontSize = 14;  // pixels at canvas scale 1
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;  // colour tags are markup; off: drawn as written
  std::string font;      // content-relative path of a .ttf; empty: the default font

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  static constexpr auto TextField() { return &Text::text_; }  // scene field

 private:
  std::string text_;
};

}  // namespace engine
