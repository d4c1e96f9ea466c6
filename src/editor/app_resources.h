#pragma once

#include "core/catalog.h"
#include "core/json_value.h"
#include "core/project.h"

#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::editor {

// The program's read-only resource folder and its writable storage folder. Everything is
// worked out once, on first use, from any thread.
class AppResources {
public:
    AppResources() = delete;

    // The resource folder: share/kovela/KovelaResources beside the installed binary when it
    // holds catalog.json, else the source tree's resources/KovelaResources.
    static const std::filesystem::path& root();
    // Whether root() is the installed folder.
    static bool resourcesInsideApp();
    // The entries of root/catalog.json; empty when it is missing or does not decode.
    static std::shared_ptr<const std::vector<core::CatalogEntry>> catalog();
    // native-templates.json followed by templates.json.
    static const std::vector<core::JSONValue>& templates();
    // A template whose plan decodes, with that plan.
    struct ProjectTemplate {
        core::JSONValue value;
        core::Project plan;
    };
    // The templates whose "state" decodes, in list order: what the gallery offers and every
    // count of templates shows. Worked out once.
    static const std::vector<ProjectTemplate>& usableTemplates();
    static std::vector<ProjectTemplate> usableTemplates(const std::vector<core::JSONValue>& templates);
    // root/version.json; an empty object when it is missing or not JSON.
    static const core::JSONValue& versionData();
    // The "version" text of versionData(), else "".
    static const std::string& version();

    // The storage folder holding "Drafts" and "Versions", chosen from the process arguments.
    static std::filesystem::path storage();
    // Points storage() at another folder (creating its "Drafts" and "Versions"); none goes
    // back to the process's own folder. For tests, which must never touch the user's drafts.
    static void setStorageOverride(std::optional<std::filesystem::path> folder);

    // The rules above on given inputs.
    struct Location {
        std::filesystem::path folder;
        bool insideApp = false;
    };
    static Location rootFor(const std::filesystem::path& executableDir,
                            const std::filesystem::path& sourceTree);
    static std::vector<core::JSONValue> loadTemplates(const std::filesystem::path& folder);
    static core::JSONValue loadVersionData(const std::filesystem::path& folder);
    static std::string versionOf(const core::JSONValue& data);
    // The output folder of a self-check process: the last argument after the program path that
    // is not an option, else "/tmp/kovela-smoke"; none without a self-check flag.
    static std::optional<std::filesystem::path> selfCheckOutput(const QStringList& arguments);
    // A self-check process keeps its drafts and versions in its output folder + "/TestSupport",
    // never in the user's; any other process in the user's data folder + "/Kovela". Creates
    // nothing.
    static std::filesystem::path storageFor(const QStringList& arguments);

    // A file or folder name for a project identifier that cannot leave its folder: letters,
    // digits, "-" and "_" stay, every other byte becomes %XX; names longer than 238 bytes
    // keep their start and end in "~" and the SHA-256 of the identifier.
    static std::string storageName(std::string_view identifier);
    // storage/"Versions"/storageName(projectID): where the versions of a project live.
    static std::filesystem::path versionsFolder(std::string_view projectID);
};

} // namespace kovela::editor
