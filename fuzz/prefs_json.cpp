// libFuzzer target: the stored-value readers (see PrefsJsonInput.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/PrefsJsonInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glossmend::fuzz::PrefsJsonInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
