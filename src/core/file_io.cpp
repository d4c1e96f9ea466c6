/*
 * Reads whole regular files into memory, replaces files on disk in one step and words the errors
 * of both for the user. Reading checks the opened descriptor, takes a buffer from the heap or the
 * kernel, fills it and hands it out in a FileBytes that remembers how to release it. Writing fills
 * a temporary file beside the target, and its order of write, sync, close and rename keeps a
 * half-written target from appearing. A failed read, write or rename becomes FileError with the
 * errno code, a file over the size limit PlanError.
 */
#include "core/file_io.h"
#include "core/translation.h"

#include "core/plan_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kovela::core {

namespace {

constexpr std::size_t kPadding = 64;           // what JSON parsers may read past the end
constexpr std::size_t kMapThreshold = 1 << 20; // larger buffers come straight from the kernel

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Gives the descriptor up, so a caller can close it and see the result without a second close
    // in the destructor.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

std::string fileErrorMessage(const std::filesystem::path& path, int code, bool writing) {
    const std::string name = path.filename().string();
    const auto said = [&name](const char* text) { return withArgs(translate("FileIO", text), {name}); };
    switch (code) {
    case ENOENT:
        // A missing target is no error when writing, since the file is created, so ENOENT then
        // points to the folder.
        return writing
                   ? said(KOVELA_TRANSLATE_NOOP("FileIO", "Der Ordner für „%1“ existiert nicht."))
                   : said(KOVELA_TRANSLATE_NOOP(
                         "FileIO", "Die Datei „%1“ konnte nicht geöffnet werden, da sie nicht existiert."));
    case EACCES:
    case EPERM:
        return said(KOVELA_TRANSLATE_NOOP("FileIO", "Keine Berechtigung für die Datei „%1“."));
    case EISDIR:
        return said(KOVELA_TRANSLATE_NOOP("FileIO", "Die Datei „%1“ ist ein Ordner."));
    case ENOSPC:
        return said(KOVELA_TRANSLATE_NOOP("FileIO", "Auf dem Datenträger ist nicht genug Platz für „%1“."));
    case EROFS:
        return said(KOVELA_TRANSLATE_NOOP("FileIO", "Der Datenträger für „%1“ ist schreibgeschützt."));
    default:
        return withArgs(writing ? translate("FileIO", "Die Datei „%1“ konnte nicht geschrieben werden (%2).")
                                : translate("FileIO", "Die Datei „%1“ konnte nicht gelesen werden (%2)."),
                        {name, std::strerror(code)});
    }
}

void adviseLargePages(void* memory, std::size_t length) {
    // Only whole 2 MiB pages inside the buffer are advised: the start is rounded up and the end
    // down. A buffer at 3 MiB with a length of 4 MiB gives the range 4 to 6 MiB; one that holds no
    // whole page is left alone.
    constexpr std::uintptr_t huge = 2u << 20;
    auto begin = (reinterpret_cast<std::uintptr_t>(memory) + huge - 1) & ~(huge - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(memory) + length) & ~(huge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_mapped(std::exchange(other.m_mapped, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        // Frees the own buffer the way it was obtained, then rebuilds this object with the move
        // constructor, which leaves `other` empty. Without the self check above, the buffer would
        // be freed and then taken over.
        this->~FileBytes();
        new (this) FileBytes(std::move(other));
    }
    return *this;
}

FileBytes::~FileBytes() {
    // m_mapped is the mapped length and zero for heap memory, so it also picks the matching
    // release; an empty object ends in free(nullptr), which does nothing.
    if (m_mapped)
        ::munmap(m_data, m_mapped);
    else
        std::free(m_data);
}

FileBytes readFile(const std::filesystem::path& path, std::size_t maxBytes, std::string_view tooLarge) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer before it could be refused.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) throw FileError(fileErrorMessage(path, errno, false), errno);
    struct stat info {};
    // Asks the open descriptor and not the path, so what is checked and what is read are the same
    // file even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) throw FileError(fileErrorMessage(path, errno, false), errno);
    if (S_ISDIR(info.st_mode)) throw FileError(fileErrorMessage(path, EISDIR, false), EISDIR);
    if (!S_ISREG(info.st_mode)) throw FileError(fileErrorMessage(path, EINVAL, false), EINVAL);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) throw PlanError(std::string(tooLarge));

    // One byte more than allowed is read, so a file that grows meanwhile is still refused.
    std::size_t expected = static_cast<std::size_t>(info.st_size);
    // With maxBytes 100 and a file of 100 bytes this is 100 + 1 + 64 = 165, and reading stops at
    // 101 bytes.
    std::size_t capacity = std::min(expected, maxBytes) + 1 + kPadding;
    FileBytes bytes;
    if (capacity >= kMapThreshold) {
        std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        std::size_t length = (capacity + page - 1) / page * page;
        void* memory = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        ::madvise(memory, length, MADV_HUGEPAGE); // fewer page faults on large files
        bytes.m_data = static_cast<char*>(memory);
        bytes.m_mapped = length;
        capacity = length;
    } else {
        bytes.m_data = static_cast<char*>(std::calloc(capacity, 1));
        if (!bytes.m_data) throw std::bad_alloc();
    }
    bytes.m_capacity = capacity;

    std::size_t limit = capacity - kPadding;
    while (bytes.m_size < limit) {
        ssize_t got = ::read(fd.get(), bytes.m_data + bytes.m_size, limit - bytes.m_size);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError(fileErrorMessage(path, errno, false), errno);
        }
        if (got == 0) break;
        bytes.m_size += static_cast<std::size_t>(got);
    }
    if (bytes.m_size > maxBytes) throw PlanError(std::string(tooLarge));
    // Clears everything behind the content, at least kPadding bytes because reading stopped at the
    // limit, so parsers find zeros past the end.
    std::memset(bytes.m_data + bytes.m_size, 0, bytes.m_capacity - bytes.m_size);
    return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // In the same folder as the target, because rename cannot move a file across file systems.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int raw = ::mkstemp(pattern.data());
    if (raw < 0) throw FileError(fileErrorMessage(path, errno, true), errno);
    Descriptor fd(raw);
    // Takes the code by value, since unlink may change errno before the message is built.
    auto fail = [&](int code) {
        ::unlink(pattern.c_str());
        throw FileError(fileErrorMessage(path, code, true), code);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // Files are readable like any other the user makes (mkstemp leaves them private).
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), 0666 & ~mask);
    // The content has to reach the disk before the rename does, or a crash could leave the
    // target's name on incomplete data.
    if (::fsync(fd.get()) != 0) fail(errno);
    if (::close(fd.release()) != 0) fail(errno);
    if (::rename(pattern.c_str(), path.c_str()) != 0) fail(errno);
    // Syncs the folder so that the rename itself lasts through a crash; the target is already
    // replaced by then, so a failure here is not reported.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace kovela::core
