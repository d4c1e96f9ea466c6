#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QOpenGLShaderProgram;

namespace kovela::render {

// Compiles the renderer's GLSL programs from the embedded sources, once per set of defines.
class ShaderLibrary {
public:
    ShaderLibrary();
    ~ShaderLibrary();

    // Sources are read from this folder instead of the embedded ones (empty: embedded).
    void setSourceFolder(const QString& folder) { m_folder = folder; }

    // The linked program, or null when a stage does not compile or link; the log then goes to
    // standard error once and stays in lastError(). Failures are remembered, not retried.
    QOpenGLShaderProgram* program(const QString& vertex, const QString& fragment,
                                  const QStringList& defines = {});
    const QString& lastError() const { return m_lastError; }
    // Drops every program; call with the context current.
    void clear();

private:
    QString source(const QString& name, const QStringList& defines, QString* error) const;

    QString m_folder;
    QString m_lastError;
    std::map<QString, std::unique_ptr<QOpenGLShaderProgram>> m_programs;
};

} // namespace kovela::render
