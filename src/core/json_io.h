#pragma once

#include "core/json_value.h"

#include <cstddef>
#include <string>

namespace kovela::core {

// Parses JSON text; `capacity` is how many bytes from `data` may be read, so that a buffer with
// room for the parser's padding is read in place instead of being copied.
// Throws JSONSyntaxError with the parser's message.
JSONValue parseJSON(const char* data, std::size_t size, std::size_t capacity);

// As parseJSON for a project document. When "rooms" holds rooms, the root's single-room
// mirrors "room" and "items" are left out, and the rooms of a large document are built on two
// threads.
JSONValue parseProjectJSON(const char* data, std::size_t size, std::size_t capacity);

// Appends `value` with sorted keys, two-space indentation and unescaped slashes.
// Throws PlanError "Nicht endliche Zahl" for NaN or infinity and then leaves `out` as it was.
void writeSorted(const JSONValue& value, std::string& out);

} // namespace kovela::core
