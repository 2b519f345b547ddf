#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

class TextAppend : public test::EngineTest {};

// Typing grows a text piece by piece; the text must grow in place, not be copied each time.
TEST_F(TextAppend, AddsToTheEndInPlace) {
  auto* text = Create<Text>("Label");
  text->SetText("<color=red>a");
  text->AppendText("b</color>");
  EXPECT_EQ(text->text(), "<color=red>ab</color>");

  text->AppendText("");
  EXPECT_EQ(text->text(), "<color=red>ab</color>");

  std::string grown;
  for (int i = 0; i < 1000; ++i) grown += "x";
  text->SetText("");
  for (int i = 0; i < 1000; ++i) text->AppendText("x");
  EXPECT_EQ(text->text(), grown);
  const char* before = text->text().data();
  const size_t room = text->text().capacity() - text->text().size();
  for (size_t i = 0; i < room; ++i) text->AppendText("y");
  EXPECT_EQ(text->text().data(), before);  // no new buffer while there was room
}

}  // namespace
}  // namespace engine
