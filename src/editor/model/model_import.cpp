/*
 * Converts a model file to GLB in a child process, kovela-cli, and gathers both files, the
 * measured extent and a guessed unit. ModelImport::convert blocks until the child has ended, while
 * ModelConversion lets the event loop run and signals the end; both use the same helpers in the
 * same order: check the source, make a temporary folder, set up and start the child, read the
 * result. The folder must outlive the child and the reading, since the output lies in it. Failures
 * travel as PlanError, which ModelConversion keeps as text until take() throws it.
 */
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
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kovela::editor {

namespace fs = std::filesystem;

namespace {

// A project file holds its attachments in base64 and opens up to 200 MB; both files together
// must leave room for the plan.
constexpr std::uint64_t kMaxStoredBytes = 120u << 20;

// Gives Text::tr the context "ModelImport", the same one the direct translate calls name.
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

// Goes by the extension alone, in any case: "Chair.STL" gives model/stl. The contents are not
// looked at.
std::string mimeOf(const fs::path& path) {
    std::string ext = path.extension().string();
    // tolower is defined for unsigned char values only; a negative char from a UTF-8 name would be
    // out of its range.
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
    // Without an application object Linux tells the path. On failure the path is empty, and
    // converter() then ends with the bare name "kovela-cli".
    return fs::read_symlink("/proc/self/exe", error);
}

// The file's size; refuses what is no file or too large before a process starts.
std::uintmax_t checkSource(const fs::path& path) {
    std::string name = path.filename().string();
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        refuse(QCoreApplication::translate("ModelImport", "„%1“ ist keine lesbare Datei.").arg(qt(name)));
    // Checked here too, so that a file of gigabytes is refused before a process starts.
    std::uintmax_t size = fs::file_size(path, error);
    if (error || size > core::ModelLimits::sourceBytes)
        refuse(QCoreApplication::translate("ModelImport",
                                           "„%1“ ist zu groß; Modelle dürfen höchstens 1 GB groß sein.")
                   .arg(qt(name)));
    // readResult counts this size against the storage limit before it reads the original.
    return size;
}

void checkFolder(const QTemporaryDir& folder) {
    if (!folder.isValid()) refuse(Text::tr("Kein Platz für den Import: %1").arg(folder.errorString()));
}

// The one place that names the output: setUp hands it to the child and readResult opens it.
fs::path outputIn(const QTemporaryDir& folder) {
    return fs::path(QFile::encodeName(folder.path()).toStdString()) / "model.glb";
}

void setUp(QProcess& child, const fs::path& program, const fs::path& path, const QTemporaryDir& folder) {
    child.setWorkingDirectory(folder.path());
    child.setProgram(QFile::decodeName(program.c_str()));
    // The source path is made absolute because the child works in the temporary folder, where a
    // relative one would point elsewhere.
    child.setArguments({"model", "convert", QFile::decodeName(fs::absolute(path).c_str()),
                        QFile::decodeName(outputIn(folder).c_str())});
    // A child that reads its input gets the end of file at once instead of waiting.
    child.setStandardInputFile(QProcess::nullDevice());
    // The converter's refusals are shown in the window: in its language, also one chosen in the menu.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE is the first variable systemLanguage() reads, so it outranks an inherited LC_ALL or
    // LANG.
    environment.insert(QStringLiteral("LANGUAGE"),
                       currentLanguage() == Language::German ? QStringLiteral("de") : QStringLiteral("en"));
    child.setProcessEnvironment(environment);
}

QString startFailure(const fs::path& program) {
    return Text::tr("Der Modellimport kann nicht starten (%1).").arg(QFile::decodeName(program.c_str()));
}

// Whole seconds appear without a fraction, others with one digit, cut off and not rounded: 30000
// gives "30", 1500 gives "1.5" and 1250 gives "1.2", before shownNumber adapts the text.
QString timeoutMessage(const fs::path& path, int timeoutMs) {
    std::string seconds = std::to_string(timeoutMs / 1000);
    if (timeoutMs % 1000) seconds += "." + std::to_string(timeoutMs % 1000 / 100);
    return Text::tr("Der Import von „%1“ dauerte länger als %2 s und wurde abgebrochen.")
        .arg(qt(path.filename().string()), qt(core::shownNumber(seconds)));
}

// After the child ended by itself: its failure, or the model it wrote.
ImportedModel readResult(const fs::path& path, std::uintmax_t size, const QTemporaryDir& folder,
                         QProcess& child) {
    std::string name = path.filename().string();
    // Asked before the exit code, which means nothing after a crash.
    if (child.exitStatus() == QProcess::CrashExit)
        refuse(Text::tr("Der Import von „%1“ ist abgestürzt; die Datei kann nicht gelesen werden.")
                   .arg(qt(name)));
    if (child.exitCode() != 0) {
        QString message = QString::fromUtf8(child.readAllStandardError()).trimmed();
        // Only the last line of the error output is shown, without the program's prefix. The
        // trimming above matters: after a final line break the last section would be empty.
        message = message.section('\n', -1).remove("kovela-cli: ");
        refuse(message.isEmpty() ? Text::tr("Der Import von „%1“ ist fehlgeschlagen.").arg(qt(name))
                                 : message);
    }

    ImportedModel result;
    // "chair.obj" is stored beside its conversion "chair.glb".
    result.converted = {fs::path(name).replace_extension(".glb").string(), "model/gltf-binary",
                        readAll(outputIn(folder), core::ModelLimits::convertedBytes,
                                Text::tr("Das umgewandelte Modell ist zu groß.").toStdString())};
    result.model = core::ConvertedModels::read(result.converted.bytes);
    // Checked before the original is read, so that a source of up to 1 GB is not loaded just to be
    // refused. 30 MB of original with 100 MB of conversion make 130 and are too much.
    if (std::uint64_t(size) + result.converted.bytes.size() > kMaxStoredBytes)
        refuse(Text::tr("„%1“ ist zu groß für ein Projekt: Original und Umwandlung dürfen zusammen höchstens "
                        "120 MB groß sein.")
                   .arg(qt(name)));
    // Reads with a limit of its own, as the file may have grown since its size was taken.
    result.original = {name, mimeOf(path),
                       readAll(path, kMaxStoredBytes, Text::tr("Die Datei ist zu groß.").toStdString())};
    std::array<float, 3> extent = result.model.bounds().size();
    result.measured = {extent[0], extent[1], extent[2]};
    // The longest of the three sides alone decides the unit.
    result.unit = core::CustomCatalog::guessUnit(
        std::max({result.measured[0], result.measured[1], result.measured[2]}));
    result.suggestedName = path.stem().string();
    return result;
}

} // namespace

// The source's y points up, so depth comes from z and height from y: {2000, 750, 900} at 0.001 m a
// unit gives width 2.0, depth 0.9 and height 0.75.
std::array<double, 3> ImportedModel::guessedSize() const {
    return {measured[0] * unit.metres, measured[2] * unit.metres, measured[1] * unit.metres};
}

ModelImportOptions ModelImport::defaultOptions() {
    ModelImportOptions options;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("KOVELA_MODEL_CONVERT_TIMEOUT_MS", &ok);
    // An unset variable, text that is no number, zero and negative values keep the default.
    if (ok && ms > 0) options.timeoutMs = ms;
    return options;
}

// Looks in a fixed order: KOVELA_CLI, taken without checking that the file exists, this program
// itself when it is the converter, its own folder, then src/cli below each parent folder.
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
    // Nothing was found: the path beside the program is returned all the same, so that the start
    // fails with a message naming it.
    return beside;
}

ImportedModel ModelImport::convert(const fs::path& path, const ModelImportOptions& options) {
    std::uintmax_t size = checkSource(path);
    // Declared before the child, so that the child is destroyed first and the folder is removed
    // after it.
    QTemporaryDir folder;
    checkFolder(folder);
    fs::path program = options.converter.empty() ? converter() : options.converter;

    QProcess child;
    setUp(child, program, path, folder);
    child.start();
    if (!child.waitForStarted(10000)) refuse(startFailure(program));
    if (!child.waitForFinished(options.timeoutMs)) {
        child.kill();
        // Waits for the killed child to be gone before the folder is deleted.
        child.waitForFinished(5000);
        refuse(timeoutMessage(path, options.timeoutMs));
    }
    return readResult(path, size, folder, child);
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
        // Room for "#rrggbb" and its terminating zero. A component of 0.5 becomes 127.5, is
        // rounded to 128 and printed as 80.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", int(std::lround(c[0] * 255)),
                      int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)));
        m.entry.color = hex;
    }
    m.entry.layer = "furniture";
    m.category = category;
    return m;
}

// Throws only before the child exists, for a refused source or an unusable folder. From the start
// on, each outcome goes through childEnded or fail.
ModelConversion::ModelConversion(const fs::path& path, const ModelImportOptions& options, QObject* parent)
    : QObject(parent), m_file(path), m_options(options) {
    m_size = checkSource(path);
    m_folder = std::make_unique<QTemporaryDir>();
    checkFolder(*m_folder);
    m_program = options.converter.empty() ? ModelImport::converter() : options.converter;

    m_child = new QProcess(this);
    setUp(*m_child, m_program, path, *m_folder);
    m_limit = new QTimer(this);
    m_limit->setSingleShot(true);
    // The message says it took longer than the limit; a coarse timer may fire 5 % early.
    m_limit->setTimerType(Qt::PreciseTimer);
    m_limit->setInterval(options.timeoutMs);
    // Only marks the timeout and kills; the child's end then arrives in childEnded, which turns
    // the mark into the message.
    connect(m_limit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_child->kill();
    });
    connect(m_child, &QProcess::finished, this, &ModelConversion::childEnded);
    connect(m_child, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // The other process errors are left alone here: a crash is followed by QProcess::finished,
        // a failed start is not.
        if (error == QProcess::FailedToStart) fail(startFailure(m_program).toStdString());
    });
    // Comes after the connections, since a failure to start may be signalled from within this
    // call.
    m_child->start();
    m_limit->start();
}

ModelConversion::~ModelConversion() {
    // Nothing of the child reaches this half-destroyed object, or the store that owns it.
    if (m_child && m_child->state() != QProcess::NotRunning) {
        // Must precede the kill: waitForFinished emits the child's signals and would call
        // childEnded.
        m_child->disconnect(this);
        m_child->kill();
        m_child->waitForFinished(5000);
    }
}

qint64 ModelConversion::processId() const {
    return m_child && m_child->state() != QProcess::NotRunning ? m_child->processId() : 0;
}

// Hands the model over once: it is moved out and cleared, so that a second call throws the general
// failure message.
ImportedModel ModelConversion::take() {
    if (!m_result)
        refuse(m_error.empty()
                   ? Text::tr("Der Import von „%1“ ist fehlgeschlagen.").arg(qt(m_file.filename().string()))
                   : qt(m_error));
    ImportedModel result = std::move(*m_result);
    m_result.reset();
    return result;
}

void ModelConversion::childEnded() {
    if (m_done) return;
    m_limit->stop();
    // Tested before readResult, which would report the killed child as a crash.
    if (m_timedOut) return fail(timeoutMessage(m_file, m_options.timeoutMs).toStdString());
    // An exception must not leave a slot that the event loop calls, so the failure is kept for
    // take().
    try {
        m_result = readResult(m_file, m_size, *m_folder, *m_child);
    } catch (const std::exception& failure) {
        m_error = failure.what();
    }
    // The result has been read into memory by now, so the temporary files can go.
    m_folder.reset();
    m_done = true;
    report();
}

// The first outcome counts; once m_done is set, a later one changes nothing.
void ModelConversion::fail(std::string message) {
    if (m_done) return;
    m_limit->stop();
    m_error = std::move(message);
    m_folder.reset();
    m_done = true;
    report();
}

void ModelConversion::report() {
    // Queued, so that a failure while starting still reaches whoever connects after the constructor.
    QMetaObject::invokeMethod(this, &ModelConversion::finished, Qt::QueuedConnection);
}

} // namespace kovela::editor
