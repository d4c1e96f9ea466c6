#pragma once

#include <string>

namespace kovela::core {

// A fresh random (version 4) UUID in upper-case canonical form, 36 characters.
std::string newUUID();

} // namespace kovela::core
