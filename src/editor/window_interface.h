#pragma once

#include "project.h"

#include <optional>
#include <string>
#include <string_view>

namespace kovela {

// What an editor needs from its window. The user interface implements it; tests fake it.
class WindowInterface {
public:
    virtual ~WindowInterface() = default;

    // The window's marker for unsaved changes.
    virtual void setDocumentEdited(bool edited) = 0;
    // Opens a new window on a project.
    virtual void openNewWindow(const Project& project) = 0;
    // The bytes of the system clipboard in a format, or none when it holds no such data.
    virtual std::optional<std::string> clipboardData(std::string_view format) = 0;
    // Clears the system clipboard and puts the bytes on it in a format.
    virtual void setClipboardData(std::string_view format, const std::string& bytes) = 0;
};

} // namespace kovela
