// Text conversion for the strings of templates and resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

// UTF-16 below 256 as the byte, anything else as '?'.
std::string Narrow(const uint16_t* s, size_t n);

}  // namespace sim
