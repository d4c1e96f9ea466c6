/*
 * Caches decoded sources and snapping indexes, making them on first request: placing asks for an
 * index, which asks for a source, which decodes the project's attachment. One mutex guards both
 * maps but is released during decoding and index building, so two threads may do the same work at
 * once. Entries are not removed.
 */
#include "editor/underlay/underlay_state.h"

#include <QCoreApplication>
#include <exception>

namespace kovela::editor {

namespace {

// Underlays of the same file share one source; PDF pages differ, as in "hash#1" and "hash#2".
std::string sourceKey(const core::Underlay& u) {
    return u.attachment() + (u.format() == "pdf" ? "#" + std::to_string(u.page()) : std::string());
}

} // namespace

std::shared_ptr<const UnderlaySource> UnderlayState::source(const core::Project& project,
                                                            const core::Underlay& underlay) const {
    std::string key = sourceKey(underlay);
    {
        std::lock_guard lock(m_mutex);
        auto found = m_sources.find(key);
        // May be null, which is a remembered failure.
        if (found != m_sources.end()) return found->second;
    }
    std::optional<core::Attachment> file = project.attachment(underlay.attachment());
    std::shared_ptr<const UnderlaySource> decoded;
    std::string error;
    if (!file) {
        error =
            QCoreApplication::translate("UnderlayState", "Die Datei des Hallenplans „%1“ fehlt im Projekt.")
                .arg(QString::fromStdString(underlay.name()))
                .toStdString();
    } else {
        try {
            decoded = std::make_shared<UnderlaySource>(
                UnderlayImport::decode(file->bytes, underlay.format(), underlay.page()));
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    std::lock_guard lock(m_mutex);
    if (!error.empty()) m_lastError = error;
    // A failure is remembered too, so a broken file is not read again on every frame.
    m_sources[key] = decoded;
    return decoded;
}

std::shared_ptr<const core::UnderlayIndex> UnderlayState::index(const core::Project& project,
                                                                const core::Underlay& underlay) const {
    std::vector<std::string> hidden = underlay.hiddenLayers();
    // With layers A and B hidden the key is the source key, then "\nA\nB", so changing visibility
    // leads to another index.
    std::string key = sourceKey(underlay);
    for (const std::string& h : hidden)
        key += "\n" + h;
    {
        // The lock must end with this block: source() takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(m_mutex);
        auto found = m_indexes.find(key);
        if (found != m_indexes.end()) return found->second;
    }
    std::shared_ptr<const UnderlaySource> s = source(project, underlay);
    if (!s || !s->lines) return nullptr;
    auto made = std::make_shared<const core::UnderlayIndex>(s->lines, hidden);
    std::lock_guard lock(m_mutex);
    // If another thread stored an index meanwhile, emplace keeps that one and both callers share
    // it.
    return m_indexes.emplace(key, std::move(made)).first->second;
}

std::vector<core::PlacedUnderlay> UnderlayState::placed(const core::Project& project,
                                                        const core::PlanRoom& room) const {
    std::vector<core::PlacedUnderlay> out;
    // Pictures and unreadable files are listed too, with a null index.
    for (const core::Underlay& u : room.underlays())
        out.push_back({u, index(project, u)});
    return out;
}

void UnderlayState::remember(const core::Underlay& underlay, std::shared_ptr<const UnderlaySource> source) {
    std::lock_guard lock(m_mutex);
    // Assignment also replaces a remembered failure.
    m_sources[sourceKey(underlay)] = std::move(source);
}

} // namespace kovela::editor
