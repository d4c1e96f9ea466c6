// GLSL programs from files: `#include "name"` pulls in a shared file, defines go after #version.
#include "render/shader_library.h"

#include <QFile>
#include <QOpenGLShaderProgram>

#include <cstdio>

namespace kovela::render {

// Turns two shader file names and a list of defines into a linked program. program() looks the
// combination up in its map and, on a miss, has source() assemble the text of both stages before
// compiling and linking them. The outcome, a program or null, is stored under the same key, so
// repeated requests are answered from the map until clear() empties it.
ShaderLibrary::ShaderLibrary() = default;
ShaderLibrary::~ShaderLibrary() = default;

QString ShaderLibrary::source(const QString& name, const QStringList& defines, QString* error) const {
    QString path = m_folder.isEmpty() ? ":/kovela/render/shaders/" + name : m_folder + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "Shader-Datei fehlt: " + name;
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split('\n');
    QStringList out;
    for (const QString& line : lines) {
        QString trimmed = line.trimmed();
        // The included text is spliced in by recursion, so includes may nest. It gets no defines
        // of its own because those already stand after the including file's version line.
        if (trimmed.startsWith("#include")) {
            QString included = trimmed.section('"', 1, 1);
            QString body = source(included, {}, error);
            // The error string signals failure, since an empty text is also what an empty file
            // gives.
            if (!error->isEmpty()) return {};
            out << body;
            continue;
        }
        out << line;
        // Defines follow the version line, which must stay first.
        if (trimmed.startsWith("#version"))
            for (const QString& d : defines)
                out << "#define " + d;
    }
    return out.join('\n');
}

QOpenGLShaderProgram* ShaderLibrary::program(const QString& vertex, const QString& fragment,
                                             const QStringList& defines) {
    // The order of defines counts: "A,B" and "B,A" are two keys and two programs.
    QString key = vertex + "|" + fragment + "|" + defines.join(',');
    auto found = m_programs.find(key);
    if (found != m_programs.end()) return found->second.get();

    auto fail = [&](const QString& log) -> QOpenGLShaderProgram* {
        m_lastError = log;
        std::fprintf(stderr, "kovela render: %s\n", log.toLocal8Bit().constData());
        // The null entry is what stops a failed combination from being compiled again on every
        // request.
        m_programs[key] = nullptr;
        return nullptr;
    };
    QString error;
    QString vs = source(vertex, defines, &error);
    if (!error.isEmpty()) return fail(error);
    QString fs = source(fragment, defines, &error);
    if (!error.isEmpty()) return fail(error);

    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vs))
        return fail(vertex + " (" + defines.join(' ') + "): " + program->log());
    if (!program->addShaderFromSourceCode(QOpenGLShader::Fragment, fs))
        return fail(fragment + " (" + defines.join(' ') + "): " + program->log());
    if (!program->link()) return fail(vertex + " + " + fragment + ": " + program->log());
    // The pointer is taken before the move empties the local owner. The map keeps ownership, so
    // callers must not delete it or use it after clear().
    QOpenGLShaderProgram* result = program.get();
    m_programs[key] = std::move(program);
    return result;
}

void ShaderLibrary::clear() {
    m_programs.clear();
}

} // namespace kovela::render
