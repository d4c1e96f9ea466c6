/*
 * Finds the folder of the shipped resources and the folder for stored data, and loads the catalog,
 * templates and version data from the former. Resource data is read on first use and kept in
 * function-local statics, so later changes on disk go unseen by the running process. The storage
 * folder is likewise settled once from the command line, but an override guarded by a mutex takes
 * precedence over it. Identifiers become folder names through an escaping that also bounds their
 * length.
 */
#include "editor/app_resources.h"

#include "core/file_io.h"
#include "core/json_io.h"
#include "core/project.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>

#include <mutex>
#include <system_error>

namespace kovela::editor {

namespace fs = std::filesystem;

namespace {

// A draft's name, ".json" and the atomic write's temporary form ("." + name + ".tmp-XXXXXX")
// must all stay within the 255 bytes of a file name.
constexpr std::size_t kMaxStorageName = 255 - 5 - 12;

// A missing, oversized or malformed file all end as nullopt, so callers can fall back without
// handling exceptions but cannot tell the causes apart.
std::optional<core::JSONValue> readJSON(const fs::path& path) {
    try {
        core::FileBytes bytes = core::readFile(
            path, core::Project::maxDocumentBytes,
            QCoreApplication::translate("AppResources", "Die Datei ist größer als 200 MB.").toStdString());
        return core::parseJSON(bytes.data(), bytes.size(), bytes.capacity());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

fs::path executableDir() {
    if (QCoreApplication::instance())
        return fs::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    // Without a Qt application object the directory comes from the /proc link; if that cannot be
    // read, the result is an empty path rather than an exception.
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

const AppResources::Location& location() {
    static const AppResources::Location found = AppResources::rootFor(executableDir(), KOVELA_SOURCE_DIR);
    return found;
}

void createSubfolders(const fs::path& storage) {
    // Errors are dropped here, so a folder that cannot be created shows up only when something
    // later uses it.
    std::error_code ignored;
    fs::create_directories(storage / "Drafts", ignored);
    fs::create_directories(storage / "Versions", ignored);
}

// The arguments are read once: a process keeps its storage folder for its whole life.
const fs::path& processStorage() {
    static const fs::path folder = [] {
        // The first call fixes the folder, so the application object must exist by then: with an
        // empty argument list a self-check flag would be missed for the rest of the process.
        QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
        fs::path storage = AppResources::storageFor(arguments);
        createSubfolders(storage);
        return storage;
    }();
    return folder;
}

std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold overrideMutex for as long as they use the returned reference.
std::optional<fs::path>& storageOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

// The ranges are spelled out so that the result does not depend on the locale. The dot is left
// out, so ".." is stored as "%2E%2E" and cannot lead to the parent folder.
bool plainByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

AppResources::Location AppResources::rootFor(const fs::path& executableDir, const fs::path& sourceTree) {
    // For an executable in /usr/bin this gives /usr/share/kovela/KovelaResources; the ".." is
    // resolved in the text alone, without following links.
    fs::path installed = (executableDir / ".." / "share" / "kovela" / "KovelaResources").lexically_normal();
    std::error_code error;
    // The catalog file marks a usable installation. If it is absent or cannot be checked, the
    // source tree is used instead.
    if (fs::exists(installed / "catalog.json", error)) return {installed, true};
    return {sourceTree / "resources" / "KovelaResources", false};
}

const fs::path& AppResources::root() {
    return location().folder;
}

bool AppResources::resourcesInsideApp() {
    return location().insideApp;
}

std::shared_ptr<const std::vector<core::CatalogEntry>> AppResources::catalog() {
    static const std::shared_ptr<const std::vector<core::CatalogEntry>> entries =
        std::make_shared<const std::vector<core::CatalogEntry>>(core::loadCatalog(root() / "catalog.json"));
    return entries;
}

std::vector<core::JSONValue> AppResources::loadTemplates(const fs::path& folder) {
    std::vector<core::JSONValue> list;
    for (const char* name : {"native-templates.json", "templates.json"}) {
        std::optional<core::JSONValue> value = readJSON(folder / name);
        // One unusable file does not cost the entries of the other; native templates come first in
        // the list.
        if (!value || !value->isArray()) continue;
        core::JSONArray array = value->array();
        list.insert(list.end(), array.begin(), array.end());
    }
    return list;
}

const std::vector<core::JSONValue>& AppResources::templates() {
    static const std::vector<core::JSONValue> list = loadTemplates(root());
    return list;
}

std::vector<AppResources::ProjectTemplate>
AppResources::usableTemplates(const std::vector<core::JSONValue>& templates) {
    std::vector<ProjectTemplate> list;
    for (const core::JSONValue& value : templates) {
        try {
            // Keeps the raw template next to its decoded project. Since failures are skipped,
            // positions here need not match those in the input list.
            list.push_back({value, core::Project::decode(value["state"].sorted())});
        } catch (const std::exception&) {
            // A template whose plan does not decode is left out; the others stay.
        }
    }
    return list;
}

const std::vector<AppResources::ProjectTemplate>& AppResources::usableTemplates() {
    static const std::vector<ProjectTemplate> list = usableTemplates(templates());
    return list;
}

core::JSONValue AppResources::loadVersionData(const fs::path& folder) {
    // An empty object stands in for an unreadable file, so the program still starts and versionOf
    // yields an empty string.
    return readJSON(folder / "version.json").value_or(core::JSONValue(core::JSONObject()));
}

std::string AppResources::versionOf(const core::JSONValue& data) {
    const core::JSONValue& version = data["version"];
    return version.isString() ? std::string(version.string()) : std::string();
}

const core::JSONValue& AppResources::versionData() {
    static const core::JSONValue data = loadVersionData(root());
    return data;
}

const std::string& AppResources::version() {
    static const std::string text = versionOf(versionData());
    return text;
}

std::optional<fs::path> AppResources::selfCheckOutput(const QStringList& arguments) {
    bool selfCheck = false;
    for (const char* flag : {"--ui-smoke", "--display-smoke", "--campus-smoke"})
        selfCheck = selfCheck || arguments.contains(QString::fromLatin1(flag));
    if (!selfCheck) return std::nullopt;
    // An option is never the folder, so a trailing option cannot send the files elsewhere.
    for (qsizetype i = arguments.size() - 1; i >= 1; --i)
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(QLatin1Char('-')))
            return fs::path(QFile::encodeName(arguments[i]).toStdString());
    return fs::path("/tmp/kovela-smoke");
}

fs::path AppResources::storageFor(const QStringList& arguments) {
    // Self-check runs get their own folder, which keeps them away from the user's drafts and
    // versions.
    if (std::optional<fs::path> output = selfCheckOutput(arguments)) return *output / "TestSupport";
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return fs::path(QFile::encodeName(data).toStdString()) / "Kovela";
}

fs::path AppResources::storage() {
    {
        // The override is copied out under the lock, so a later change cannot affect the returned
        // path. The block ends the lock before processStorage, which may have to create folders.
        std::lock_guard lock(overrideMutex());
        if (storageOverride()) return *storageOverride();
    }
    return processStorage();
}

void AppResources::setStorageOverride(std::optional<fs::path> folder) {
    // The subfolders are attempted before the override becomes visible to storage(). Passing
    // nullopt returns to the process folder.
    if (folder) createSubfolders(*folder);
    std::lock_guard lock(overrideMutex());
    storageOverride() = std::move(folder);
}

std::string AppResources::storageName(std::string_view identifier) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Plain identifiers pass unchanged; "%" is encoded too, so no two identifiers share a name.
    std::string name;
    name.reserve(identifier.size());
    for (char c : identifier) {
        // char may be signed, and a negative value would give a wrong index into hex after the
        // shift.
        auto byte = static_cast<unsigned char>(c);
        if (plainByte(byte)) {
            name += c;
        } else {
            // Each other byte grows to three characters: "a/b" becomes "a%2Fb".
            name += '%';
            name += hex[byte >> 4];
            name += hex[byte & 15];
        }
    }
    if (name.size() <= kMaxStorageName) return name;

    // The hash covers the whole identifier, not the shortened name, so long identifiers with the
    // same beginning still get different names.
    QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(identifier.data(), qsizetype(identifier.size())),
                                 QCryptographicHash::Sha256)
            .toHex()
            .toUpper();
    // Leaves room for "~" and the 64 hex digits: 238 - 1 - 64 = 173 characters of the readable
    // name remain. If the cut falls after "%2", the loop drops both characters.
    std::size_t keep = kMaxStorageName - 1 - static_cast<std::size_t>(digest.size());
    // Never cut an escape in two.
    while (keep > 0 && (name[keep - 1] == '%' || (keep >= 2 && name[keep - 2] == '%')))
        --keep;
    name.resize(keep);
    name += '~'; // never part of a plain or encoded name
    name.append(digest.constData(), static_cast<std::size_t>(digest.size()));
    return name;
}

fs::path AppResources::versionsFolder(std::string_view projectID) {
    // Only builds the path; the project's own folder is not created here.
    return storage() / "Versions" / storageName(projectID);
}

} // namespace kovela::editor
