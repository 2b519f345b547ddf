#pragma once
// A UI text: drawn in the graphic's colour with optional colour tags (see RichText.h) in a
// TrueType font (DejaVu Sans unless `font` holds another). Scene files name the font by its
// content path; it is opened when the scene loads, so a missing or broken font fails the load.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"  // TextAnchor
#include "engine/scene/Declaration.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  GLOSSMEND_DECLARE(Text) { GLOSSMEND_MEMBERS(text_, fontSize, alignment, richText, font); }

 public:
  // UTF-8. Lengths and indices that game code counts are in 16-bit units (see Utf16.h).
  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  // Adds to the end in place: growing a text piece by piece costs the pieces, not the whole text.
  void AppendText(std::string_view more) { text_.append(more); }

  int fontSize = 14;  // pixels at canvas scale 1
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;        // colour tags are markup; off: drawn as written
  std::shared_ptr<Font> font;  // shared asset; null: the default font

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

 private:
  std::string text_;
};

}  // namespace engine
