#pragma once

#include "core/model/converted_model.h"
#include "core/model/custom_catalog.h"
#include "core/underlay/attachments.h"

#include <QObject>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QProcess;
class QTemporaryDir;
class QTimer;

namespace kovela::editor {

struct ModelImportOptions {
    // The converter (kovela-cli); empty: ModelImport::converter().
    std::filesystem::path converter;
    // How long the converter may take; KOVELA_MODEL_CONVERT_TIMEOUT_MS overrides the default.
    int timeoutMs = 30000;
};

// A model file converted in a child process: both files to store and what the dialog shows.
struct ImportedModel {
    core::Attachment original;
    core::Attachment converted;
    core::ConvertedModel model;
    // The extent in source units (x, y up, z) and the unit it most likely is.
    std::array<double, 3> measured{};
    core::ModelUnit unit;
    std::string suggestedName; // the file name without its extension
    // The measured size in metres by the guessed unit: width, depth, height.
    std::array<double, 3> guessedSize() const;
};

namespace ModelImport {

// The default timeout with the environment's override.
ModelImportOptions defaultOptions();
// kovela-cli beside this program (or in the build tree's cli folder); KOVELA_CLI overrides it.
std::filesystem::path converter();

// Runs "kovela-cli model convert" on `path` in a temporary folder and reads its result. Throws
// PlanError with a German message when the file is refused, the converter fails, crashes or
// runs out of time; nothing is changed.
ImportedModel convert(const std::filesystem::path& path, const ModelImportOptions& options);

// The catalogue entry of an imported model: name, category, size in metres (width, depth, height).
core::CustomModel entry(const ImportedModel& imported, const std::string& name, const std::string& category,
                        const std::array<double, 3>& size);

} // namespace ModelImport

// One conversion in a child process that reports through the event loop, so the window goes on
// while it runs. Destroyed while it runs, it kills the child and reports nothing.
class ModelConversion : public QObject {
    Q_OBJECT

public:
    // Checks the file and starts the child; throws PlanError with the German message of
    // ModelImport::convert when the file is refused. Everything else ends in `finished`.
    ModelConversion(const std::filesystem::path& path, const ModelImportOptions& options,
                    QObject* parent = nullptr);
    ~ModelConversion() override;

    const std::filesystem::path& file() const { return m_file; }
    // Until the child has ended; `finished` follows through the event loop.
    bool running() const { return !m_done; }
    // The child's process id; 0 once it has ended.
    qint64 processId() const;
    // After `finished`: the model, or throws PlanError with the German message of the failure.
    ImportedModel take();

signals:
    // Emitted once, always from the event loop, never from within the constructor.
    void finished();

private:
    void childEnded();
    void fail(std::string message);
    void report();

    std::filesystem::path m_file;
    ModelImportOptions m_options;
    std::filesystem::path m_program;
    std::uintmax_t m_size = 0;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess* m_child = nullptr;
    QTimer* m_limit = nullptr;
    bool m_timedOut = false;
    bool m_done = false;
    std::optional<ImportedModel> m_result;
    std::string m_error;
};

} // namespace kovela::editor
