#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kovela::core {

// The bytes of a file, followed by spare room that parsers may read past the end.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    std::string_view view() const { return {m_data, m_size}; }

private:
    friend FileBytes readFile(const std::filesystem::path&, std::size_t, std::string_view);
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_mapped = 0;
};

// Reads a whole regular file. A file larger than `maxBytes` is refused with PlanError
// `tooLarge` before anything is read; other failures throw FileError.
FileBytes readFile(const std::filesystem::path& path, std::size_t maxBytes, std::string_view tooLarge);

// Writes through a temporary file in the target's folder, flushed and then renamed over the
// target: the target is either the old or the complete new file. Throws FileError.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Advises the kernel to back a large, not yet touched buffer with huge pages; page faults
// on fresh memory are the main cost of opening a large project here.
void adviseLargePages(void* memory, std::size_t length);

// The message for a failed file operation, in German, naming the file.
std::string fileErrorMessage(const std::filesystem::path& path, int code, bool writing);

} // namespace kovela::core
