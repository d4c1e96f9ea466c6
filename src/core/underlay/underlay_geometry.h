#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kovela::core {

// Extents in some plane; empty while minX > maxX.
struct Extents {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    bool empty() const { return minX > maxX; }
    void add(double x, double y) {
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
};

// A text of the source drawing, kept for drawing; it does not snap.
struct UnderlayText {
    float x = 0, y = 0;
    float height = 0;
    float angle = 0; // degrees, counter-clockwise
    std::string text;
};

// The drawable content of one source layer, in source units relative to the geometry's origin.
// Floats relative to a double origin keep a venue far from the survey origin precise to well
// below a millimetre, at half the memory.
struct UnderlayLayer {
    std::string name;
    int color = 7;               // ACI colour of the layer
    bool on = true;              // off or frozen in the source
    std::vector<float> segments; // x1, y1, x2, y2 per line segment
    std::vector<float> points;   // x, y per POINT
    std::vector<UnderlayText> texts;

    std::size_t segmentCount() const { return segments.size() / 4; }
};

// What a DXF underlay holds after reading: flat line segments per layer (arcs, splines and
// blocks already resolved), in source units, y up.
struct UnderlayGeometry {
    double originX = 0, originY = 0;
    std::vector<UnderlayLayer> layers;
    // Model-space entities read (an INSERT counts once, however many it draws).
    std::size_t entityCount = 0;
    // Metres per source unit from $INSUNITS; millimetres when the file says nothing.
    double metresPerUnit = 0.001;
    bool unitsFromFile = false;

    std::size_t segmentCount() const;
    // Extents of segments, points and text insertion points in source units, layers that are
    // off included.
    Extents extents() const;
    // Bytes held, for the memory figure.
    std::size_t memoryBytes() const;
    const UnderlayLayer* layer(std::string_view name) const;
};

} // namespace kovela::core
