#include "platform/sim/TextConversion.h"

namespace sim {

std::string Narrow(const uint16_t* s, size_t n) {
  std::string r;
  r.reserve(n);
  for (size_t i = 0; i < n; ++i) r.push_back(s[i] < 256 ? static_cast<char>(s[i]) : '?');
  return r;
}

}  // namespace sim
