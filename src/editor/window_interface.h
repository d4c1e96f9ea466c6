#pragma once

#include "core/project.h"
#include "editor/model/model_import.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::editor {

// What the user gave for an own model in the import dialog.
struct OwnModelChoice {
    std::string name;
    std::string category;
    std::array<double, 3> size{}; // width, depth, height in metres
};

// What an editor needs from its window. The user interface implements it; tests fake it.
class WindowInterface {
public:
    virtual ~WindowInterface() = default;

    // The window's marker for unsaved changes.
    virtual void setDocumentEdited(bool edited) = 0;
    // Opens a new window on a project.
    virtual void openNewWindow(const core::Project& project) = 0;
    // The bytes of the system clipboard in a format, or none when it holds no such data.
    virtual std::optional<std::string> clipboardData(std::string_view format) = 0;
    // Clears the system clipboard and puts the bytes on it in a format.
    virtual void setClipboardData(std::string_view format, const std::string& bytes) = 0;

    // A modal save dialog. `fileType` is "org.kovela.project" for project folders, else a file
    // extension without the dot ("json", "csv", "dxf", "pdf", "png"). None when cancelled.
    virtual std::optional<std::filesystem::path> chooseSaveLocation(const std::string& proposedName,
                                                                    const std::string& fileType) = 0;
    // A modal open dialog for JSON files and project folders, several only when `multiple`.
    // Empty when cancelled.
    virtual std::vector<std::filesystem::path> chooseFilesToOpen(const std::string& message, bool multiple) = 0;
    // A modal open dialog for a venue plan (DXF, PDF, PNG, JPEG). None when cancelled.
    virtual std::optional<std::filesystem::path> chooseUnderlayFile() { return std::nullopt; }
    // Asks which page of a PDF of `pageCount` pages to use, from 1. None when cancelled.
    virtual std::optional<int> choosePdfPage(int pageCount) {
        (void)pageCount;
        return 1;
    }
    // Asks for the true length between two clicked points, in metres, proposing `measured`.
    // None when cancelled.
    virtual std::optional<double> askCalibrationLength(double measured) {
        (void)measured;
        return std::nullopt;
    }
    // A modal open dialog for an own model (.glb, .gltf, .obj, .fbx, .dae, .3ds, .stl, .ply).
    virtual std::optional<std::filesystem::path> chooseModelFile() { return std::nullopt; }
    // Shows the converted model with its measured size and asks name, category and real size.
    // None when cancelled.
    virtual std::optional<OwnModelChoice> confirmOwnModel(const ImportedModel& imported) {
        (void)imported;
        return std::nullopt;
    }
    // The file the window stands for.
    virtual void setRepresentedFile(const std::filesystem::path& file) = 0;
    // Adds a file to the system's list of recent documents.
    virtual void noteRecentDocument(const std::filesystem::path& file) = 0;
    // The opened-file notification: the window of project `projectID` now stands for `file`.
    virtual void projectOpened(const std::string& projectID, const std::filesystem::path& file) = 0;
    // The 3-D view's picture as PNG bytes; none when the window has no view or it gives no image.
    virtual std::optional<std::string> viewportPNG(bool highResolution) = 0;
};

} // namespace kovela::editor
