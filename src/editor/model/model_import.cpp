#include "editor/model/model_import.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/translation.h"
#include "editor/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kovela::editor {

namespace fs = std::filesystem;

namespace {

// A project file holds its attachments in base64 and opens up to 200 MB; both files together
// must leave room for the plan.
constexpr std::uint64_t kMaxStoredBytes = 120u << 20;

struct Text {
    Q_DECLARE_TR_FUNCTIONS(ModelImport)
};

[[noreturn]] void refuse(const QString& message) {
    throw core::PlanError(message.toStdString());
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

std::string readAll(const fs::path& path, std::uint64_t limit, const std::string& tooLarge) {
    core::FileBytes bytes = core::readFile(path, limit, tooLarge);
    return std::string(bytes.data(), bytes.size());
}

std::string mimeOf(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".glb") return "model/gltf-binary";
    if (ext == ".gltf") return "model/gltf+json";
    if (ext == ".obj") return "model/obj";
    if (ext == ".stl") return "model/stl";
    return "application/octet-stream";
}

fs::path executablePath() {
    if (QCoreApplication::instance())
        return fs::path(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

} // namespace

std::array<double, 3> ImportedModel::guessedSize() const {
    return {measured[0] * unit.metres, measured[2] * unit.metres, measured[1] * unit.metres};
}

ModelImportOptions ModelImport::defaultOptions() {
    ModelImportOptions options;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("KOVELA_MODEL_CONVERT_TIMEOUT_MS", &ok);
    if (ok && ms > 0) options.timeoutMs = ms;
    return options;
}

fs::path ModelImport::converter() {
    if (qEnvironmentVariableIsSet("KOVELA_CLI"))
        return fs::path(QFile::encodeName(qEnvironmentVariable("KOVELA_CLI")).toStdString());
    fs::path self = executablePath();
    if (self.filename() == "kovela-cli") return self;
    std::error_code error;
    fs::path beside = self.parent_path() / "kovela-cli";
    if (fs::exists(beside, error)) return beside;
    // The build tree: src/app/kovela, src/cli/kovela-cli; tests and benchmarks elsewhere.
    for (fs::path dir = self.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        fs::path candidate = dir / "src" / "cli" / "kovela-cli";
        if (fs::exists(candidate, error)) return candidate;
    }
    return beside;
}

ImportedModel ModelImport::convert(const fs::path& path, const ModelImportOptions& options) {
    std::string name = path.filename().string();
    std::error_code error;
    if (!fs::is_regular_file(path, error)) refuse(Text::tr("„%1“ ist keine lesbare Datei.").arg(qt(name)));
    // Checked here too, so that a file of gigabytes is refused before a process starts.
    std::uintmax_t size = fs::file_size(path, error);
    if (error || size > core::ModelLimits::sourceBytes)
        refuse(Text::tr("„%1“ ist zu groß; Modelle dürfen höchstens 1 GB groß sein.").arg(qt(name)));

    QTemporaryDir folder;
    if (!folder.isValid()) refuse(Text::tr("Kein Platz für den Import: %1").arg(folder.errorString()));
    fs::path out = fs::path(QFile::encodeName(folder.path()).toStdString()) / "model.glb";
    fs::path program = options.converter.empty() ? converter() : options.converter;

    QProcess child;
    child.setWorkingDirectory(folder.path());
    child.setProgram(QFile::decodeName(program.c_str()));
    child.setArguments(
        {"model", "convert", QFile::decodeName(fs::absolute(path).c_str()), QFile::decodeName(out.c_str())});
    child.setStandardInputFile(QProcess::nullDevice());
    // The converter's refusals are shown in the window: in its language, also one chosen in the menu.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"),
                       currentLanguage() == Language::German ? QStringLiteral("de") : QStringLiteral("en"));
    child.setProcessEnvironment(environment);
    child.start();
    if (!child.waitForStarted(10000))
        refuse(Text::tr("Der Modellimport kann nicht starten (%1).").arg(QFile::decodeName(program.c_str())));
    if (!child.waitForFinished(options.timeoutMs)) {
        child.kill();
        child.waitForFinished(5000);
        std::string seconds = std::to_string(options.timeoutMs / 1000);
        if (options.timeoutMs % 1000) seconds += "." + std::to_string(options.timeoutMs % 1000 / 100);
        refuse(Text::tr("Der Import von „%1“ dauerte länger als %2 s und wurde abgebrochen.")
                   .arg(qt(name), qt(core::shownNumber(seconds))));
    }
    if (child.exitStatus() == QProcess::CrashExit)
        refuse(Text::tr("Der Import von „%1“ ist abgestürzt; die Datei kann nicht gelesen werden.")
                   .arg(qt(name)));
    if (child.exitCode() != 0) {
        QString message = QString::fromUtf8(child.readAllStandardError()).trimmed();
        message = message.section('\n', -1).remove("kovela-cli: ");
        refuse(message.isEmpty() ? Text::tr("Der Import von „%1“ ist fehlgeschlagen.").arg(qt(name))
                                 : message);
    }

    ImportedModel result;
    result.converted = {fs::path(name).replace_extension(".glb").string(), "model/gltf-binary",
                        readAll(out, core::ModelLimits::convertedBytes,
                                Text::tr("Das umgewandelte Modell ist zu groß.").toStdString())};
    result.model = core::ConvertedModels::read(result.converted.bytes);
    if (std::uint64_t(size) + result.converted.bytes.size() > kMaxStoredBytes)
        refuse(Text::tr("„%1“ ist zu groß für ein Projekt: Original und Umwandlung dürfen zusammen höchstens "
                        "120 MB groß sein.")
                   .arg(qt(name)));
    result.original = {name, mimeOf(path),
                       readAll(path, kMaxStoredBytes, Text::tr("Die Datei ist zu groß.").toStdString())};
    std::array<float, 3> extent = result.model.bounds().size();
    result.measured = {extent[0], extent[1], extent[2]};
    result.unit = core::CustomCatalog::guessUnit(
        std::max({result.measured[0], result.measured[1], result.measured[2]}));
    result.suggestedName = path.stem().string();
    return result;
}

core::CustomModel ModelImport::entry(const ImportedModel& imported, const std::string& name,
                                     const std::string& category, const std::array<double, 3>& size) {
    core::CustomModel m;
    m.entry.name = name;
    m.entry.w = size[0];
    m.entry.d = size[1];
    m.entry.h = size[2];
    // The first material's colour stands for the model where a colour is shown (lists, the plan).
    m.entry.color = "#8ca59b";
    if (!imported.model.materials.empty()) {
        const auto& c = imported.model.materials.front().baseColor;
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", int(std::lround(c[0] * 255)),
                      int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)));
        m.entry.color = hex;
    }
    m.entry.layer = "furniture";
    m.category = category;
    return m;
}

} // namespace kovela::editor
