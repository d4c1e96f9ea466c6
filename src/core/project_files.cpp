#include "project_files.h"

#include "file_io.h"

namespace kovela::ProjectFiles {

Project load(const std::filesystem::path& path) {
    std::error_code error;
    bool folder = std::filesystem::is_directory(path, error);
    std::filesystem::path file = folder ? path / "project.json" : path;
    FileBytes bytes = readFile(file, Project::maxDocumentBytes, "Die Projektdatei ist größer als 200 MB.");
    return Project::decode(bytes.data(), bytes.size(), bytes.capacity());
}

} // namespace kovela::ProjectFiles
