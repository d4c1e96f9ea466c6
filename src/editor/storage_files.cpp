/*
 * Decides by file name which entries of the storage folder are documents and which are remains of
 * interrupted writes, then lists the former and deletes the latter. Folder walks report errors
 * through error codes, so a missing folder yields an empty list or a count of zero. The cleanup
 * compares each file's write time with one cutoff taken at its start.
 */
#include "editor/storage_files.h"

#include <algorithm>
#include <system_error>

namespace kovela::editor::StorageFiles {

namespace fs = std::filesystem;

bool isListed(std::string_view name) {
    // ".json" alone has five characters, so at least one must come before it.
    return name.size() > 5 && name.front() != '.' && name.ends_with(".json");
}

bool isLeftoverTemporary(std::string_view name) {
    constexpr std::string_view marker = ".tmp-";
    // The shortest match has 13 characters, such as ".a.tmp-ABCDEF". The check also keeps the
    // subtraction below from wrapping around.
    if (name.size() < 1 + 1 + marker.size() + 6 || name.front() != '.') return false;
    return name.substr(name.size() - 6 - marker.size(), marker.size()) == marker;
}

std::vector<fs::path> versionFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // An error while stepping ends the walk and keeps the files found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (isListed(it->path().filename().string())) files.push_back(it->path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() > b.filename().string();
    });
    return files;
}

namespace {

int removeIn(const fs::path& folder, fs::file_time_type before) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Separate from the walk's own error, so one unreadable file is skipped without ending the
        // loop.
        std::error_code fileError;
        if (!isLeftoverTemporary(it->path().filename().string()) || !it->is_regular_file(fileError)) continue;
        fs::file_time_type written = fs::last_write_time(it->path(), fileError);
        // A younger one may belong to a write still under way in another process.
        if (fileError || written > before) continue;
        // A file that another process removed first is not counted.
        if (fs::remove(it->path(), fileError)) ++removed;
    }
    return removed;
}

} // namespace

int removeLeftovers(const fs::path& storage, std::chrono::seconds age) {
    const fs::file_time_type before = fs::file_time_type::clock::now() - age;
    int removed = removeIn(storage / "Drafts", before) + removeIn(storage / "Thumbnails", before);
    const fs::path versions = storage / "Versions";
    removed += removeIn(versions, before);
    std::error_code error;
    for (fs::directory_iterator it(versions, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // Goes one level down and skips symbolic links, so nothing is deleted in folders outside
        // the storage.
        if (it->is_directory(kindError) && !it->is_symlink(kindError))
            removed += removeIn(it->path(), before);
    }
    return removed;
}

std::optional<fs::path> changelog(const fs::path& resourceRoot) {
    // Installed beside the resources or with the documentation; in a source tree at its root.
    for (const fs::path& candidate : {resourceRoot / "CHANGELOG.md", resourceRoot / ".." / "CHANGELOG.md",
                                      resourceRoot / ".." / ".." / "doc" / "kovela" / "CHANGELOG.md",
                                      resourceRoot / ".." / ".." / "CHANGELOG.md"}) {
        std::error_code error;
        // The first match wins, and ".." is resolved in the text of the path:
        // "/a/res/../CHANGELOG.md" becomes "/a/CHANGELOG.md".
        if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

} // namespace kovela::editor::StorageFiles
