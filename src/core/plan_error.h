#pragma once

#include <stdexcept>
#include <string>

namespace kovela::core {

// The one error of the document model: an invalid document, with a German message.
class PlanError : public std::runtime_error {
public:
    explicit PlanError(const std::string& message) : std::runtime_error(message) {}
    std::string errorDescription() const { return what(); }
};

// Text that is not JSON; the message is the parser's own.
class JSONSyntaxError : public std::runtime_error {
public:
    explicit JSONSyntaxError(const std::string& message) : std::runtime_error(message) {}
};

// A file that cannot be read or written; the message names the path and the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, int code) : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace kovela::core
