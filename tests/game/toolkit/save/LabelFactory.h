#pragma once
// A UI text to bind, and a way to destroy it.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

struct TestLabel {
  std::unique_ptr<engine::Text> owner;
  engine::Handle<engine::Text> handle;
  const std::string& Text() const { return handle->text(); }
  void Destroy() { owner.reset(); }
};

inline TestLabel MakeLabel() {
  TestLabel l;
  l.owner = std::make_unique<engine::Text>();
  l.handle = l.owner.get();
  return l;
}
