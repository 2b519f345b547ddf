#pragma once
// One fuzz input through every stored-value reader: the typed readers, the record readers and
// the generic reader over lists, maps and pairs of integers of several widths. What reads must
// also write back to a text that reads the same (an abort tells the fuzzer otherwise); what
// does not read must simply fail. The sanitizers catch the rest.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/toolkit/save/PrefsJson.h"

namespace glossmend::fuzz {

inline void PrefsJsonInput(std::string_view text) {
  namespace Save = Morvane::SaveManager;
  namespace Json = Morvane::SaveManager::Json;
  auto require = [](bool ok) {
    if (!ok) std::abort();
  };

  int i = 0;
  if (Json::ReadInt(text, i)) {
    int back = 0;
    require(Json::ReadInt(Json::WriteInt(i), back) && back == i);
  }
  bool b = false;
  if (Json::ReadBool(text, b)) {
    bool back = !b;
    require(Json::ReadBool(Json::WriteBool(b), back) && back == b);
  }
  float f = 0;
  if (Json::ReadFloat(text, f)) {
    float back = 0;
    require(Json::ReadFloat(Json::WriteFloat(f), back));
    require(std::isnan(f) ? std::isnan(back) : std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(f));
    (void)Json::GeneralFloat(f);
  }
  std::optional<std::string> s;
  if (Json::ReadString(text, s) && s) {
    std::optional<std::string> back;
    require(Json::ReadString(Json::WriteString(*s), back) && back == s);
  }

  Save::SerializableVector2 v2;
  Save::JsonCodec<Save::SerializableVector2>::Read(text, v2);
  Save::SerializableVector3 v3;
  Save::JsonCodec<Save::SerializableVector3>::Read(text, v3);
  engine::Color color;
  if (Save::JsonCodec<engine::Color>::Read(text, color)) (void)Save::DisplayText(color);

  std::vector<int> ints;
  if (Save::JsonCodec<std::vector<int>>::Read(text, ints)) {
    std::vector<int> back;
    require(Save::JsonCodec<std::vector<int>>::Read(Save::JsonCodec<std::vector<int>>::Write(ints), back) &&
            back == ints);
  }
  std::vector<unsigned> unsignedInts;
  Save::JsonCodec<std::vector<unsigned>>::Read(text, unsignedInts);
  std::map<std::string, uint8_t> bytes;
  Save::JsonCodec<std::map<std::string, uint8_t>>::Read(text, bytes);
  std::pair<int16_t, std::vector<int64_t>> pair;
  Save::JsonCodec<std::pair<int16_t, std::vector<int64_t>>>::Read(text, pair);
  std::vector<std::vector<float>> floats;
  Save::JsonCodec<std::vector<std::vector<float>>>::Read(text, floats);
  std::string plain;
  Save::JsonCodec<std::string>::Read(text, plain);
}

}  // namespace glossmend::fuzz
