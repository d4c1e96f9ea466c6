#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace kovela::editor {

// The files of the storage folder as the sheets list them, and its upkeep.
namespace StorageFiles {

// A listed storage file: ends in ".json" (exact case) and does not begin with ".", so that the
// temporary file of an atomic write (".name.tmp-XXXXXX") is never taken for one.
bool isListed(std::string_view fileName);
// The temporary form of an atomic write: "." + name + ".tmp-" + six characters.
bool isLeftoverTemporary(std::string_view fileName);

// The version files of a folder, newest first (file names in descending order); empty when the
// folder is missing or cannot be listed.
std::vector<std::filesystem::path> versionFiles(const std::filesystem::path& folder);

// Removes the leftover temporary files older than `age` from storage/"Drafts",
// storage/"Versions" and its project folders, and storage/"Thumbnails". Returns how many went.
int removeLeftovers(const std::filesystem::path& storage, std::chrono::seconds age = std::chrono::hours(1));

// The change log "CHANGELOG.md": inside the resource folder, beside it, or at the root of the
// source tree it belongs to; none when there is none.
std::optional<std::filesystem::path> changelog(const std::filesystem::path& resourceRoot);

} // namespace StorageFiles
} // namespace kovela::editor
