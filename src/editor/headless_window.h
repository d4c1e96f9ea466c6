/*
 * Lets the editor run without a user interface: window notices are swallowed, the file choosers
 * answer with no path, and the clipboard is one in-memory slot.
 */
#pragma once

#include "editor/window_interface.h"

namespace kovela::editor {

// No screen, no dialogs: an in-memory clipboard, and every dialog is cancelled.
class HeadlessWindow : public WindowInterface {
public:
    void setDocumentEdited(bool) override {}
    void openNewWindow(const core::Project&) override {}
    // Bytes come back only for exactly the format last written. The optional keeps "nothing
    // written yet" apart from "zero bytes written".
    std::optional<std::string> clipboardData(std::string_view format) override {
        if (format != m_format) return std::nullopt;
        return m_data;
    }
    // A new write replaces format and bytes together, so two formats are not held side by side.
    void setClipboardData(std::string_view format, const std::string& bytes) override {
        m_format = std::string(format);
        m_data = bytes;
    }
    std::optional<std::filesystem::path> chooseSaveLocation(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::filesystem::path> chooseFilesToOpen(const std::string&, bool) override { return {}; }
    void setRepresentedFile(const std::filesystem::path&) override {}
    void noteRecentDocument(const std::filesystem::path&) override {}
    void projectOpened(const std::string&, const std::filesystem::path&) override {}
    std::optional<std::string> viewportPNG(bool) override { return std::nullopt; }

private:
    std::string m_format;
    std::optional<std::string> m_data;
};

} // namespace kovela::editor
