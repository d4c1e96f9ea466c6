#pragma once

#include "core/project.h"
#include "core/underlay/underlay_index.h"
#include "editor/underlay/underlay_import.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kovela::editor {

// A tool that takes its points from clicks on the plan instead of selecting: two points for
// "Kalibrieren", one inside a contour for "Raum aus Hallenplan".
enum class UnderlayPick { None, Calibrate, RoomContour };

struct UnderlayPickState {
    UnderlayPick kind = UnderlayPick::None;
    std::string underlayID;
    std::vector<core::Point2> points;
};

// The window's share of underlays: each stored file decoded once, and the snapping index of
// each underlay's visible layers. Plain C++ without signals; the store owns one.
class UnderlayState {
public:
    // The decoded source of an underlay, read from the project's attachment on first use;
    // none when the file is missing or cannot be read (the error is kept in lastError()).
    std::shared_ptr<const UnderlaySource> source(const core::Project& project,
                                                 const core::Underlay& underlay) const;
    // The index of the underlay's visible DXF layers; none for pictures and unreadable files.
    std::shared_ptr<const core::UnderlayIndex> index(const core::Project& project,
                                                     const core::Underlay& underlay) const;
    // The room's underlays with their indexes, for snapping and "Raum aus Hallenplan".
    std::vector<core::PlacedUnderlay> placed(const core::Project& project, const core::PlanRoom& room) const;
    // Keeps a source read during import, so the first frame and snap need not read it again.
    void remember(const core::Underlay& underlay, std::shared_ptr<const UnderlaySource> source);
    const std::string& lastError() const { return m_lastError; }
    // The click tool in progress; the store's operations keep it.
    UnderlayPickState& pick() { return m_pick; }
    const UnderlayPickState& pick() const { return m_pick; }

private:
    mutable std::mutex m_mutex;
    mutable std::map<std::string, std::shared_ptr<const UnderlaySource>> m_sources; // hash + page
    mutable std::map<std::string, std::shared_ptr<const core::UnderlayIndex>>
        m_indexes; // hash + hidden layers
    mutable std::string m_lastError;
    UnderlayPickState m_pick;
};

} // namespace kovela::editor
