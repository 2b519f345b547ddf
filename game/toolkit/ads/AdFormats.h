#pragma once
// What an ad network's adapter requests once its network has started: the formats that a
// bought ad removal turns off unless ads are removed, then the ones the player still asks for
// (rewarded, app-open), each list in order.
#include <initializer_list>

template <class Adapter>
using FormatRequest = void (Adapter::*)();

template <class Adapter>
void RequestFormats(Adapter& adapter, bool adsRemoved, std::initializer_list<FormatRequest<Adapter>> unlessRemoved,
                    std::initializer_list<FormatRequest<Adapter>> always) {
  if (!adsRemoved)
    for (FormatRequest<Adapter> request : unlessRemoved) (adapter.*request)();
  for (FormatRequest<Adapter> request : always) (adapter.*request)();
}
