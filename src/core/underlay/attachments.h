#pragma once

#include "core/json_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// One file the project carries in its root member "attachments", keyed by the sha256 of its bytes.
struct Attachment {
    std::string name;
    std::string mime;
    std::string bytes;
};

namespace Attachments {

// Lower-case hex sha256 of `bytes`.
std::string sha256Hex(std::string_view bytes);
std::string base64Encode(std::string_view bytes);
// Nothing for text that is not base64.
std::optional<std::string> base64Decode(std::string_view text);

// The entry stored under `hash` in an "attachments" map, decoded; nothing when it is absent or
// its data is not base64.
std::optional<Attachment> find(const JSONObject& attachments, std::string_view hash);
// `attachments` with `file` added; returns the hash it is stored under.
std::string add(JSONObject& attachments, const Attachment& file);
// `attachments` without the entries whose hash is not in `used`.
JSONObject kept(const JSONObject& attachments, const std::vector<std::string>& used);

} // namespace Attachments
} // namespace kovela::core
