/*
 * Reads an ASCII DXF drawing into layers of line segments, points and texts. dxflib calls Reader
 * for the entities; curves are cut into short segments, and what lies in a block is stored until
 * finish() expands the inserts. Results are floats relative to the first position drawn, which
 * keeps them precise far from zero. A large file is cut at entity starts and the pieces are read
 * on threads, while the calling thread reads tables and blocks; it then adopts the pieces in file
 * order, so the result matches a read in one go.
 */
#include "core/underlay/dxf_reader.h"
#include "core/translation.h"

#include "core/plan_error.h"

// libdxflib over libdime: both read the 1,000,000-entity reference in a few seconds of CPU, but
// dime first builds its whole object model (340 MB for a 133 MB file, before our own geometry)
// and knows neither MTEXT, HATCH nor DIMENSION; dxflib streams callbacks in constant memory
// and covers every entity an underlay draws.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <unicode/ucnv.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <istream>
#include <memory>
#include <numbers>
#include <optional>
#include <sched.h>
#include <streambuf>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace kovela::core {

std::size_t UnderlayGeometry::segmentCount() const {
    std::size_t n = 0;
    for (const UnderlayLayer& l : layers)
        n += l.segmentCount();
    return n;
}

// The stored floats are relative to the origin, so it is added back at the end. A text counts with
// its position alone, not its width, and an empty drawing gives the empty box unshifted.
Extents UnderlayGeometry::extents() const {
    Extents e;
    for (const UnderlayLayer& l : layers) {
        for (std::size_t i = 0; i + 1 < l.segments.size(); i += 2)
            e.add(l.segments[i], l.segments[i + 1]);
        for (std::size_t i = 0; i + 1 < l.points.size(); i += 2)
            e.add(l.points[i], l.points[i + 1]);
        for (const UnderlayText& t : l.texts)
            e.add(t.x, t.y);
    }
    if (e.empty()) return e;
    return {e.minX + originX, e.minY + originY, e.maxX + originX, e.maxY + originY};
}

// Counts capacities, not sizes, since spare room takes memory too. A libstdc++ string keeps up to
// 15 characters inside itself, which sizeof(UnderlayText) already covers.
std::size_t UnderlayGeometry::memoryBytes() const {
    std::size_t n = sizeof *this + layers.capacity() * sizeof(UnderlayLayer);
    for (const UnderlayLayer& l : layers) {
        n += l.name.capacity() + l.segments.capacity() * sizeof(float) + l.points.capacity() * sizeof(float);
        n += l.texts.capacity() * sizeof(UnderlayText);
        for (const UnderlayText& t : l.texts)
            n += t.text.capacity() > 15 ? t.text.capacity() : 0;
    }
    return n;
}

// The pointer leads into `layers` and holds until that vector changes; null when no layer has
// exactly this name.
const UnderlayLayer* UnderlayGeometry::layer(std::string_view name) const {
    for (const UnderlayLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

namespace DxfReader {

// Takes the value of the header variable $INSUNITS, for example 4 for millimetres, which gives
// 0.001. The result 0 means no known unit, and setVariableInt then keeps the default.
double metresPerUnit(int insunits) {
    switch (insunits) {
    case 1:
        return 0.0254;
    case 2:
        return 0.3048;
    case 3:
        return 1609.344;
    case 4:
        return 0.001;
    case 5:
        return 0.01;
    case 6:
        return 1.0;
    case 7:
        return 1000.0;
    case 8:
        return 0.0254e-6;
    case 9:
        return 0.0254e-3;
    case 10:
        return 0.9144;
    case 11:
        return 1e-10;
    case 12:
        return 1e-9;
    case 13:
        return 1e-6;
    case 14:
        return 0.1;
    case 15:
        return 10.0;
    case 16:
        return 100.0;
    case 17:
        return 1e9;
    case 18:
        return 1.495978707e11;
    case 19:
        return 9.4607304725808e15;
    case 20:
        return 3.0856775814913673e16;
    default:
        return 0;
    }
}

namespace {

// In drawing units, not metres.
constexpr double maxCoordinate = 1e12;
// The most segments one arc or ellipse is cut into.
constexpr int maxArcSteps = 4096;
constexpr int maxBlockDepth = 64;

[[noreturn]] void badCoordinate();

// The counter-clockwise sweep from a0 to a1 in (0, 2π], whatever turns the angles carry; a loop
// adding turns would never end for an angle of 1e44.
double sweepBetween(double& a0, double a1) {
    // A NaN would slip through the test for a sweep of zero or less below, so it is refused first.
    if (!std::isfinite(a0) || !std::isfinite(a1)) badCoordinate();
    constexpr double turn = 2 * std::numbers::pi;
    // The caller's start angle is reduced as well, since the curve is drawn from it.
    a0 = std::fmod(a0, turn);
    double sweep = std::fmod(a1 - a0, turn);
    // From 350° to 10° the remainder is -340°, which becomes 20°. Equal angles give a full turn,
    // not an empty arc.
    if (sweep <= 0) sweep += turn;
    return sweep;
}

[[noreturn]] void badCoordinate() {
    throw PlanError(translate(
        "DxfReader", "Der Hallenplan enthält ungültige Koordinaten (keine Zahl oder unvorstellbar groß)."));
}

inline void check(double v) {
    // Written as "not within" so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(v) <= maxCoordinate)) badCoordinate();
}

// A 2-D affine map: x' = a x + b y + e, y' = c x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    void apply(double& x, double& y) const {
        // The new x waits in nx because the line for y still needs the old one.
        double nx = a * x + b * y + e;
        y = c * x + d * y + f;
        x = nx;
    }
    // Moving by (-5, 0) and then doubling gives e = 2 · -5 = -10, so x = 6 becomes 12 - 10 = 2,
    // the same as (6 - 5) · 2.
    Affine then(const Affine& o) const { // o after this
        return {o.a * a + o.b * c, o.a * b + o.b * d,       o.c * a + o.d * c,
                o.c * b + o.d * d, o.a * e + o.b * f + o.e, o.c * e + o.d * f + o.f};
    }
    // The root of the area factor: scales of 4 and 1 give 2. Mirroring does not make it negative.
    double scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// One placing of a block, kept by name until finish(), since a piece reader does not know the
// blocks. The layer is an index of the reader that read it, and adopt() translates it.
struct Insert {
    std::string block;
    int layer;
    Affine base; // without the array offset
    // The rotation is kept apart from `base` because the array spacing is turned by it but not
    // scaled.
    double cosA, sinA;
    int cols, rows;
    double colSp, rowSp;
};

// What a block (or model space before its inserts are resolved) holds, in its own coordinates.
struct Block {
    double baseX = 0, baseY = 0;
    // Flat lists with four numbers per segment and two per point or text position, each beside a
    // list with one layer index per item. They must grow together, as expandInsert() reads them by
    // the same position.
    std::vector<double> segments;
    std::vector<int> segmentLayers;
    std::vector<double> points;
    std::vector<int> pointLayers;
    std::vector<UnderlayText> texts; // relative to nothing: positions in block coordinates
    std::vector<int> textLayers;
    std::vector<double> textPositions;
    std::vector<Insert> inserts;
};

// What model space draws in one piece of the entities, in full precision: the drawing's origin
// is the first point drawn in the whole file, known only when every piece is read.
struct PieceLayer {
    std::vector<double> segments;
    std::vector<UnderlayText> texts;
    std::vector<double> textPositions;
};
struct Piece {
    std::vector<PieceLayer> layers; // by the piece reader's own layer index
    bool drew = false;
    double firstX = 0, firstY = 0;
    // Remembers the first position drawn; adopt() makes that of the first piece that drew
    // something the origin of the whole drawing.
    void first(double x, double y) {
        if (drew) return;
        drew = true;
        firstX = x;
        firstY = y;
    }
    // Grows the list on demand, so it can be shorter than the reader's own list of layers. The
    // reference holds until a call with a larger index.
    PieceLayer& layer(int index) {
        if (layers.size() <= static_cast<std::size_t>(index))
            layers.resize(static_cast<std::size_t>(index) + 1);
        return layers[static_cast<std::size_t>(index)];
    }
};

// Receives dxflib's callbacks in file order. Most entities pass through begin(), which closes the
// shape before them and notes layer and mirroring; the geometry then goes to the open block, to a
// piece or straight to m_out. A reader of a whole drawing needs flushModelPoints() and then
// finish(), which moves the result out and so comes last; a piece reader needs endOfInput() and is
// then adopted.
class Reader : public DL_CreationAdapter {
public:
    explicit Reader(DL_Dxf& dxf) : m_dxf(dxf) {}
    // A reader of one piece of the entities; see Piece.
    Reader(DL_Dxf& dxf, Piece& piece, std::atomic<std::size_t>& segments)
        : m_dxf(dxf), m_sharedSegments(&segments), m_piece(&piece) {}

    // Takes over what a piece reader read, pieces in file order, as if this reader had read
    // their entities itself: the same layers, order, origin and floats.
    void adopt(Reader& other, Piece& piece, std::size_t segmentsSoFar) {
        if (!m_hasOrigin && piece.drew) origin(piece.firstX, piece.firstY);
        // The map has no order of its own, so the names are put back at their index; new layers
        // then appear here in the order the piece met them.
        std::vector<std::string> names(other.m_layerIndex.size());
        for (const auto& [name, index] : other.m_layerIndex)
            names[static_cast<std::size_t>(index)] = name;
        // From the piece's layer index to this reader's: if the piece's layer 0 is already layer 3
        // here, map[0] is 3.
        std::vector<int> map(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            map[i] = layerIndex(names[i]);
        for (std::size_t i = 0; i < piece.layers.size(); ++i) {
            PieceLayer& from = piece.layers[i];
            UnderlayLayer& to = m_out.layers[static_cast<std::size_t>(map[i])];
            to.segments.reserve(to.segments.size() + from.segments.size());
            for (std::size_t k = 0; k + 1 < from.segments.size(); k += 2) {
                // Subtracted as doubles and only then made a float: near 3,500,000 a float moves
                // in steps of 0.25, while a small difference keeps its detail.
                to.segments.push_back(static_cast<float>(from.segments[k] - m_out.originX));
                to.segments.push_back(static_cast<float>(from.segments[k + 1] - m_out.originY));
            }
            for (std::size_t k = 0; k < from.texts.size(); ++k) {
                UnderlayText t = std::move(from.texts[k]);
                t.x = static_cast<float>(from.textPositions[2 * k] - m_out.originX);
                t.y = static_cast<float>(from.textPositions[2 * k + 1] - m_out.originY);
                to.texts.push_back(std::move(t));
            }
            // Frees each layer once it is taken over, so the drawing does not stay in memory
            // twice.
            from = PieceLayer{};
        }
        // Points and inserts still wait in the piece reader's model space. They move into this one
        // with their layers translated, because the blocks are known here.
        Block& model = other.m_model;
        m_model.points.insert(m_model.points.end(), model.points.begin(), model.points.end());
        for (int layer : model.pointLayers)
            m_model.pointLayers.push_back(map[static_cast<std::size_t>(layer)]);
        for (Insert& in : model.inserts) {
            in.layer = map[static_cast<std::size_t>(in.layer)];
            m_model.inserts.push_back(std::move(in));
        }
        m_out.entityCount += other.m_out.entityCount;
        // The total over all pieces, the same in each call and therefore set, not added. Segments
        // from expanded blocks are counted on from it.
        m_segments = segmentsSoFar;
    }

    // Finishes the entity that was open when the input ended.
    void endOfInput() { flushShape(); }

    UnderlayGeometry finish() {
        flushShape();
        Block& model = m_model;
        std::unordered_set<std::string> active;
        // The identity map and layer -1 mean that nothing encloses these inserts. `active` holds
        // the blocks being expanded, to notice one that contains itself.
        for (const Insert& in : model.inserts)
            expandInsert(in, Affine{}, -1, active, 0);
        for (UnderlayLayer& l : m_out.layers) {
            l.segments.shrink_to_fit();
            l.points.shrink_to_fit();
            l.texts.shrink_to_fit();
        }
        return std::move(m_out);
    }

    // Header
    void setVariableInt(const std::string& key, int value, int) override {
        if (key == "$INSUNITS") {
            double m = metresPerUnit(value);
            // An unknown unit leaves the default and unitsFromFile untouched.
            if (m > 0) {
                m_out.metresPerUnit = m;
                m_out.unitsFromFile = true;
            }
        }
    }
    // Both values steer decode(), so they must arrive before the first name that is not ASCII.
    // That is one reason why each piece is read behind a copy of the header; the unit, which sets
    // the curve tolerance, is the other.
    void setVariableString(const std::string& key, const std::string& value, int) override {
        // Before R2007 (AC1021) texts are in the drawing's code page, from then on UTF-8.
        if (key == "$ACADVER") m_legacyCodepage = value < "AC1021";
        if (key == "$DWGCODEPAGE") m_codepage = value;
    }

    // Tables and blocks
    void addLayer(const DL_LayerData& data) override {
        int index = layerIndex(data.name);
        int color = attributes.getColor();
        UnderlayLayer& l = m_out.layers[static_cast<std::size_t>(index)];
        // Colours 0 and 256 mean "by block" and "by layer", which say nothing for a layer itself,
        // so 7 takes their place.
        l.color = std::abs(color) == 256 || color == 0 ? 7 : std::abs(color);
        // A negative colour number means the layer is switched off, and bit 1 of the flags that it
        // is frozen: colour -3 is colour 3, not shown.
        l.on = !data.off && color >= 0 && (data.flags & 1) == 0;
    }
    void addBlock(const DL_BlockData& data) override {
        flushShape();
        std::string name = data.name;
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        // The pointer stays good while more blocks are added, since an unordered_map does not move
        // its elements. A block defined again starts empty.
        m_block = &m_blocks[name];
        *m_block = Block{};
        m_block->baseX = data.bpx;
        m_block->baseY = data.bpy;
        // Model and paper space may come as blocks too; model space is read from ENTITIES.
        m_skip = lower.starts_with("*model_space") || lower.starts_with("*paper_space") ||
                 lower.starts_with("$model_space") || lower.starts_with("$paper_space");
    }
    void endBlock() override {
        // Must run while m_block is still set, or the block's last polyline would land in model
        // space.
        flushShape();
        m_block = nullptr;
        m_skip = false;
    }
    // dxflib calls endSection after every entity too, so it cannot end a polyline.
    void endSequence() override { flushShape(); }

    // Entities
    void addPoint(const DL_PointData& d) override {
        if (!begin()) return;
        Block& b = target();
        check(d.x);
        check(d.y);
        b.points.insert(b.points.end(), {d.x, d.y});
        b.pointLayers.push_back(m_layer);
    }
    void addLine(const DL_LineData& d) override {
        if (!begin()) return;
        segment(d.x1, d.y1, d.x2, d.y2);
    }
    void addArc(const DL_ArcData& d) override {
        if (!begin()) return;
        // Arcs give their angles in degrees; ellipses give theirs in radians and are passed on
        // unchanged.
        double a0 = d.angle1 * std::numbers::pi / 180;
        double sweep = sweepBetween(a0, d.angle2 * std::numbers::pi / 180);
        arc(d.cx, d.cy, d.radius, a0, sweep);
    }
    void addCircle(const DL_CircleData& d) override {
        if (!begin()) return;
        arc(d.cx, d.cy, d.radius, 0, 2 * std::numbers::pi);
    }
    void addEllipse(const DL_EllipseData& d) override {
        if (!begin()) return;
        double t0 = d.angle1;
        double sweep = sweepBetween(t0, d.angle2);
        ellipse(d.cx, d.cy, d.mx, d.my, d.ratio, t0, sweep);
    }
    void addPolyline(const DL_PolylineData& d) override {
        if (!begin()) return;
        // Set only when begin() accepts the entity. Otherwise the shape stays None, and
        // addVertex() drops the vertices that follow.
        m_shape = Shape::Polyline;
        // Polygon and polyface meshes are 3-D surfaces, not plan lines.
        m_meshPolyline = (d.flags & (16 | 64)) != 0;
        m_closed = (d.flags & 1) != 0;
        m_vertices.clear();
    }
    void addVertex(const DL_VertexData& d) override {
        if (m_shape != Shape::Polyline || m_meshPolyline) return;
        check(d.x);
        check(d.y);
        if (!std::isfinite(d.bulge)) badCoordinate();
        m_vertices.insert(m_vertices.end(), {d.x, d.y, d.bulge});
    }
    void addSpline(const DL_SplineData& d) override {
        if (!begin()) return;
        m_shape = Shape::Spline;
        m_degree = static_cast<int>(d.degree);
        m_closed = (d.flags & 1) != 0;
        m_knots.clear();
        m_control.clear();
        m_fit.clear();
    }
    void addKnot(const DL_KnotData& d) override {
        if (m_shape == Shape::Spline) m_knots.push_back(d.k);
    }
    void addControlPoint(const DL_ControlPointData& d) override {
        if (m_shape != Shape::Spline) return;
        check(d.x);
        check(d.y);
        // A weight that is zero, negative or not finite counts as 1, because splinePoint() divides
        // by the blended weights.
        m_control.insert(m_control.end(), {d.x, d.y, d.w > 0 && std::isfinite(d.w) ? d.w : 1.0});
    }
    void addFitPoint(const DL_FitPointData& d) override {
        if (m_shape != Shape::Spline) return;
        check(d.x);
        check(d.y);
        m_fit.insert(m_fit.end(), {d.x, d.y});
    }
    void addInsert(const DL_InsertData& d) override {
        if (!begin()) return;
        check(d.ipx);
        check(d.ipy);
        // A scale of 0 counts as 1, so the block is not squashed to nothing.
        double sx = d.sx == 0 ? 1 : d.sx, sy = d.sy == 0 ? 1 : d.sy;
        if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(d.angle) || !std::isfinite(d.colSp) ||
            !std::isfinite(d.rowSp))
            badCoordinate();
        double t = d.angle * std::numbers::pi / 180;
        double c = std::cos(t), s = std::sin(t);
        // `base` scales, turns and then moves. With scales 2 and 1 and a turn of 90° it maps (1,
        // 0) to (0, 2) from the insertion point. Column and row counts below 1 become 1, so the
        // block is drawn at least once.
        Insert in{d.name,
                  m_layer,
                  Affine{c * sx, -s * sy, s * sx, c * sy, d.ipx, d.ipy},
                  c,
                  s,
                  std::clamp(d.cols, 1, 10000),
                  std::clamp(d.rows, 1, 10000),
                  d.colSp,
                  d.rowSp};
        if (extrusionFlipped()) mirror(in.base);
        target().inserts.push_back(std::move(in));
    }
    void addText(const DL_TextData& d) override {
        if (!begin()) return;
        // Aligned texts keep their place in the alignment point.
        bool aligned = d.hJustification != 0 || d.vJustification != 0;
        // Text angles come in radians and are stored in degrees.
        text(aligned ? d.apx : d.ipx, aligned ? d.apy : d.ipy, d.height, d.angle * 180 / std::numbers::pi,
             d.text);
    }
    void addMText(const DL_MTextData& d) override {
        if (!begin()) return;
        // Long texts arrive as chunks ahead of this call, which brings the last part; the chunks
        // are cleared so the next text does not begin with them.
        text(d.ipx, d.ipy, d.height, d.angle * 180 / std::numbers::pi, m_mtextChunks + d.text);
        m_mtextChunks.clear();
    }
    void addMTextChunk(const std::string& chunk) override { m_mtextChunks += chunk; }

    // A dimension draws through its anonymous block, inserted at the origin.
    void dimension() {
        if (!begin()) return;
        // Group code 2 names the block. It is read from the values dxflib holds for the entity in
        // hand, so this works only during the callback.
        std::string block = m_dxf.getStringValue(2, "");
        if (block.empty()) return;
        target().inserts.push_back(Insert{block, m_layer, Affine{}, 1, 0, 1, 1, 0, 0});
    }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { dimension(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { dimension(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { dimension(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { dimension(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { dimension(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { dimension(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { dimension(); }

    // Filled shapes (dimension arrows, walls drawn as SOLID) draw their outline; SOLID and
    // TRACE list the corners in the order 1, 2, 4, 3.
    void quad(const DL_TraceData& d, bool crossed) {
        if (!begin()) return;
        // Crossed, the order is 0, 1, 3, 2: corners (0,0), (1,0), (0,1), (1,1) are then walked
        // round the edge instead of along the diagonals.
        int order[4] = {0, 1, crossed ? 3 : 2, crossed ? 2 : 3};
        for (int i = 0; i < 4; ++i) {
            int a = order[i], b = order[(i + 1) % 4];
            // A triangle is written with one corner given twice; the side without length is left
            // out.
            if (d.x[a] != d.x[b] || d.y[a] != d.y[b]) segment(d.x[a], d.y[a], d.x[b], d.y[b]);
        }
    }
    void addSolid(const DL_SolidData& d) override { quad(d, true); }
    void addTrace(const DL_TraceData& d) override { quad(d, true); }
    void add3dFace(const DL_3dFaceData& d) override { quad(d, false); }

    // Draws nothing itself. It only opens the shape, so that addHatchEdge() draws the boundary
    // edges as they come; fill and pattern are not drawn.
    void addHatch(const DL_HatchData&) override {
        if (!begin()) return;
        m_shape = Shape::Hatch;
    }
    void addHatchEdge(const DL_HatchEdgeData& e) override {
        if (m_shape != Shape::Hatch) return;
        switch (e.type) {
        case 0: { // polyline boundary: x, y, bulge per vertex
            m_vertices.clear();
            for (const auto& v : e.vertices) {
                if (v.size() < 2) continue;
                check(v[0]);
                check(v[1]);
                double bulge = v.size() > 2 && std::isfinite(v[2]) ? v[2] : 0;
                m_vertices.insert(m_vertices.end(), {v[0], v[1], bulge});
            }
            // A hatch boundary is closed whatever the file's flag says, so the last vertex's bulge
            // shapes the closing side.
            polyline(true);
            m_vertices.clear();
            break;
        }
        case 1:
            segment(e.x1, e.y1, e.x2, e.y2);
            break;
        case 2: {
            // Edge angles arrive in radians; a clockwise edge runs the other way round.
            double a0 = e.angle1, a1 = e.angle2;
            if (!e.ccw) {
                // An edge stored as clockwise from 30° to 60° becomes -60° to -30° and is swept
                // counter-clockwise by 30°, as arc() and sweepBetween() expect.
                a0 = -e.angle2;
                a1 = -e.angle1;
            }
            double sweep = sweepBetween(a0, a1);
            arc(e.cx, e.cy, e.radius, a0, sweep);
            break;
        }
        case 3: {
            double t0 = e.angle1, t1 = e.angle2;
            if (!e.ccw) {
                t0 = -e.angle2;
                t1 = -e.angle1;
            }
            double sweep = sweepBetween(t0, t1);
            ellipse(e.cx, e.cy, e.mx, e.my, e.ratio, t0, sweep);
            break;
        }
        case 4: {
            // Borrows the fields of the SPLINE entity. None is waiting in them, because begin()
            // drew an open spline before this hatch started.
            m_degree = static_cast<int>(e.degree);
            m_knots = e.knots;
            m_control.clear();
            for (std::size_t i = 0; i < e.controlPoints.size(); ++i) {
                const auto& p = e.controlPoints[i];
                if (p.size() < 2) continue;
                check(p[0]);
                check(p[1]);
                // Fewer weights than control points is allowed; the missing ones count as 1.
                double w = i < e.weights.size() && e.weights[i] > 0 ? e.weights[i] : 1.0;
                m_control.insert(m_control.end(), {p[0], p[1], w});
            }
            m_fit.clear();
            for (const auto& p : e.fitPoints)
                if (p.size() >= 2) m_fit.insert(m_fit.end(), {p[0], p[1]});
            spline();
            break;
        }
        default:
            break;
        }
    }

    std::size_t entityCount() const { return m_out.entityCount; }

private:
    // The entity whose parts still arrive in callbacks of their own. Its vertices or control
    // points are dropped when the shape does not match.
    enum class Shape { None, Polyline, Spline, Hatch };

    DL_Dxf& m_dxf;
    // Pieces read at once count against one limit.
    std::atomic<std::size_t>* m_sharedSegments = nullptr;
    // Set only in a reader of a piece. Segments and texts then go there as doubles, because the
    // origin is not known yet.
    Piece* m_piece = nullptr;
    UnderlayGeometry m_out;
    bool m_hasOrigin = false;
    // Keyed by the name as it stands in the file, not decoded, so that adopt() can look it up
    // again.
    std::unordered_map<std::string, int> m_layerIndex;
    std::unordered_map<std::string, Block> m_blocks;
    Block m_model;
    // The block being read; null means model space.
    Block* m_block = nullptr;
    bool m_skip = false;

    Shape m_shape = Shape::None;
    bool m_meshPolyline = false;
    bool m_closed = false;
    int m_degree = 3;
    std::vector<double> m_vertices; // x, y, bulge
    // Control points are x, y and weight in turn, fit points x and y.
    std::vector<double> m_knots, m_control, m_fit;
    std::string m_mtextChunks;

    int layerIndex(const std::string& name) {
        // A new name gets the next position in m_out.layers. Both grow together and no layer is
        // removed, so an index stays valid for this reader's life.
        auto [it, added] = m_layerIndex.try_emplace(name, static_cast<int>(m_out.layers.size()));
        if (added) m_out.layers.push_back(UnderlayLayer{decode(name)});
        return it->second;
    }

    // A file that does not state its version is read as an old one, in the Western European code
    // page.
    bool m_legacyCodepage = true;
    std::string m_codepage = "ANSI_1252";

    // A name or text as UTF-8: legacy code pages converted, "\U+00E4" escapes resolved.
    std::string decode(const std::string& raw) const {
        bool ascii = std::all_of(raw.begin(), raw.end(), [](unsigned char c) { return c < 0x80; });
        std::string text = raw;
        if (!ascii && m_legacyCodepage) {
            // "ANSI_1250" becomes "windows-1250"; a name of another form is read as windows-1252.
            std::string page =
                m_codepage.starts_with("ANSI_") ? "windows-" + m_codepage.substr(5) : "windows-1252";
            UErrorCode status = U_ZERO_ERROR;
            // A character of a code page takes at most three bytes in UTF-8; the extra byte is for
            // the closing zero ICU writes.
            std::string out(raw.size() * 3 + 1, '\0');
            int32_t n = ucnv_convert("UTF-8", page.c_str(), out.data(), static_cast<int32_t>(out.size()),
                                     raw.data(), static_cast<int32_t>(raw.size()), &status);
            // A code page ICU does not know gets a second try as windows-1252. If that fails too,
            // the bytes stay as they were.
            if (U_FAILURE(status)) {
                status = U_ZERO_ERROR;
                n = ucnv_convert("UTF-8", "windows-1252", out.data(), static_cast<int32_t>(out.size()),
                                 raw.data(), static_cast<int32_t>(raw.size()), &status);
            }
            if (U_SUCCESS(status)) {
                out.resize(static_cast<std::size_t>(n));
                text = std::move(out);
            }
        }
        if (text.find("\\U+") == std::string::npos) return text;
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Needs exactly the prefix and four hex digits; text that is cut short or holds other
            // characters is copied as it stands.
            if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size() &&
                std::all_of(text.begin() + static_cast<long>(i) + 3, text.begin() + static_cast<long>(i) + 7,
                            [](unsigned char c) { return std::isxdigit(c); })) {
                // "00E4" is 228 and gives the two bytes C3 A4. Four hex digits reach FFFF at most,
                // so three bytes are enough.
                unsigned cp = static_cast<unsigned>(std::stoul(text.substr(i + 3, 4), nullptr, 16));
                if (cp < 0x80)
                    out += static_cast<char>(cp);
                else if (cp < 0x800)
                    out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 63))};
                else
                    out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 63)),
                            static_cast<char>(0x80 | (cp & 63))};
                // Six here and one from the loop pass the seven characters of the escape.
                i += 6;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    int currentLayer() { return layerIndex(attributes.getLayer()); }

    bool extrusionFlipped() {
        const DL_Extrusion* e = getExtrusion();
        // An extrusion pointing down the z axis means the entity is drawn as seen from below.
        return e && e->getDirection() && e->getDirection()[2] < 0;
    }
    static void mirror(Affine& m) {
        // Negates the whole row for x, offset included, so the insertion point is mirrored along
        // with the block.
        m.a = -m.a;
        m.b = -m.b;
        m.e = -m.e;
    }

    // Starts an entity: finishes the one before and says whether this one is read at all.
    bool begin() {
        // Must come first: the open polyline or spline is drawn with the m_flip and m_layer of its
        // own entity, which are replaced below.
        flushShape();
        if (m_skip) return false;
        if (!m_block) {
            if (attributes.isInPaperSpace()) return false;
            // Only model space is counted; what lies in a block belongs to the block's definition.
            ++m_out.entityCount;
        }
        m_flip = extrusionFlipped();
        m_layer = currentLayer();
        return true;
    }
    bool m_flip = false;
    // The layer of the entity being read. A polyline, spline or hatch is drawn when the next
    // entity begins, after dxflib already holds that entity's attributes, so it is kept here.
    int m_layer = 0;

    Block& target() { return m_block ? *m_block : m_model; }

    // Arcs and circles lie in their entity's plane; a plan seen from below mirrors x.
    void segment(double x1, double y1, double x2, double y2) {
        check(x1);
        check(y1);
        check(x2);
        check(y2);
        // Mirrored here, where curves arrive as straight pieces, so arcs, ellipses and splines
        // need no mirroring of their own.
        if (m_flip) {
            x1 = -x1;
            x2 = -x2;
        }
        if (m_block) {
            m_block->segments.insert(m_block->segments.end(), {x1, y1, x2, y2});
            m_block->segmentLayers.push_back(m_layer);
        } else {
            emitSegment(m_layer, x1, y1, x2, y2);
        }
    }

    // One centimetre in drawing units: 0.01 / 0.001 = 10 in a drawing in millimetres. A curve may
    // stray this far from its segments.
    double tolerance() const { return 0.01 / m_out.metresPerUnit; }

    int steps(double radius, double sweep) const {
        double tol = tolerance();
        // For a curve no larger than the tolerance a rough outline will do: a full circle gets
        // 6.28 / 1.5, rounded up to 5 pieces. The formula below would also divide by a radius of
        // zero or leave the range of acos.
        if (radius <= tol)
            return std::clamp(static_cast<int>(std::ceil(std::min(std::abs(sweep), 8.0) / 1.5)), 1, 8);
        // The angle whose chord lies the tolerance away from the arc at its middle. Radius 1000
        // with tolerance 10 gives 2 · acos(0.99) = 0.283, so a full circle takes 23 pieces.
        double step = 2 * std::acos(1 - tol / radius);
        // Clamped as a double: a radius a million times the tolerance makes the step zero.
        double n = std::ceil(std::abs(sweep) / step);
        return n < maxArcSteps ? std::max(1, static_cast<int>(n)) : maxArcSteps;
    }

    void arc(double cx, double cy, double r, double a0, double sweep) {
        check(cx);
        check(cy);
        check(r);
        if (!std::isfinite(a0) || !std::isfinite(sweep)) badCoordinate();
        r = std::abs(r);
        int n = steps(r, sweep);
        double px = cx + r * std::cos(a0), py = cy + r * std::sin(a0);
        for (int i = 1; i <= n; ++i) {
            // Worked out from the start each time, so rounding does not add up. A negative sweep,
            // as from a negative bulge, runs clockwise.
            double t = a0 + sweep * i / n;
            double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
            segment(px, py, x, y);
            px = x;
            py = y;
        }
    }

    void ellipse(double cx, double cy, double mx, double my, double ratio, double t0, double sweep) {
        check(cx);
        check(cy);
        check(mx);
        check(my);
        if (!std::isfinite(ratio) || !std::isfinite(t0) || !std::isfinite(sweep)) badCoordinate();
        // The minor axis is the major one turned by 90° and shortened: (10, 0) with ratio 0.5
        // gives (0, 5).
        double nx = -my * ratio, ny = mx * ratio;
        // Divided like the circle over the major axis; for a ratio up to 1 the ellipse is that
        // circle squeezed and strays no further.
        int n = steps(std::hypot(mx, my), sweep);
        double px = cx + mx * std::cos(t0) + nx * std::sin(t0),
               py = cy + my * std::cos(t0) + ny * std::sin(t0);
        for (int i = 1; i <= n; ++i) {
            double t = t0 + sweep * i / n;
            double x = cx + mx * std::cos(t) + nx * std::sin(t), y = cy + my * std::cos(t) + ny * std::sin(t);
            segment(px, py, x, y);
            px = x;
            py = y;
        }
    }

    void bulgeSegment(double x0, double y0, double x1, double y1, double bulge) {
        // A straight leg; it also keeps the division by the bulge below away from zero.
        if (std::abs(bulge) < 1e-9) {
            segment(x0, y0, x1, y1);
            return;
        }
        double dx = x1 - x0, dy = y1 - y0, d = std::hypot(dx, dy);
        // Two vertices at one place have no direction to bend from, so nothing is drawn.
        if (d == 0) return;
        // The bulge is the tangent of a quarter of the angle: 1 is a half circle, and a negative
        // value turns clockwise.
        double theta = 4 * std::atan(bulge);
        // The centre's distance from the chord's middle, to the left of the direction of travel.
        // From (0, 0) to (2, 0) with bulge 0.5, h is 2 · 0.75 / 2 = 0.75, the centre (1, 0.75) and
        // the radius 1.25.
        double h = d * (1 - bulge * bulge) / (4 * bulge);
        double cx = (x0 + x1) / 2 - dy / d * h, cy = (y0 + y1) / 2 + dx / d * h;
        arc(cx, cy, std::hypot(x0 - cx, y0 - cy), std::atan2(y0 - cy, x0 - cx), theta);
    }

    void polyline(bool closed) {
        std::size_t n = m_vertices.size() / 3;
        if (n < 2) return;
        // Three numbers per vertex; a vertex's bulge belongs to the leg that leaves it, so the
        // last one matters only when the polyline is closed.
        for (std::size_t i = 0; i + 1 < n; ++i)
            bulgeSegment(m_vertices[3 * i], m_vertices[3 * i + 1], m_vertices[3 * i + 3],
                         m_vertices[3 * i + 4], m_vertices[3 * i + 2]);
        if (closed)
            bulgeSegment(m_vertices[3 * n - 3], m_vertices[3 * n - 2], m_vertices[0], m_vertices[1],
                         m_vertices[3 * n - 1]);
    }

    // De Boor's algorithm on homogeneous points.
    void splinePoint(double u, double& x, double& y) const {
        // Relies on the checks in spline(): a degree of at most 15 fits the arrays of 16, and
        // there are more control points than the degree and a knot for each index used.
        int p = m_degree;
        int n = static_cast<int>(m_control.size() / 3);
        // Looks for the knot interval that holds u. It stops at n - 1, so the end of the curve
        // counts to the last interval instead of running past the control points.
        int k = p;
        while (k + 1 < n && m_knots[static_cast<std::size_t>(k + 1)] <= u)
            ++k;
        double dx[16], dy[16], dw[16];
        for (int j = 0; j <= p; ++j) {
            std::size_t i = static_cast<std::size_t>(j + k - p) * 3;
            double w = m_control[i + 2];
            // Coordinates are multiplied by the weight here and divided by the blended weight at
            // the end, which makes the curve rational.
            dx[j] = m_control[i] * w;
            dy[j] = m_control[i + 1] * w;
            dw[j] = w;
        }
        // Each round blends neighbours. j runs downwards because entry j needs entry j - 1 from
        // the round before; after p rounds the result is in entry p.
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                double left = m_knots[static_cast<std::size_t>(j + k - p)];
                double right = m_knots[static_cast<std::size_t>(j + 1 + k - r)];
                // Repeated knots make an interval of no length; a = 0 then avoids dividing by
                // zero.
                double a = right > left ? (u - left) / (right - left) : 0;
                dx[j] = (1 - a) * dx[j - 1] + a * dx[j];
                dy[j] = (1 - a) * dy[j - 1] + a * dy[j];
                dw[j] = (1 - a) * dw[j - 1] + a * dw[j];
            }
        x = dx[p] / dw[p];
        y = dy[p] / dw[p];
    }

    // Halves the span until the curve's middle is within the tolerance of the chord. The depth
    // limit allows at most 65,536 segments per span.
    void splineSpan(double u0, double x0, double y0, double u1, double x1, double y1, int depth) {
        double um = (u0 + u1) / 2, xm, ym;
        splinePoint(um, xm, ym);
        double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        // The cross product over the chord's length is the distance from the chord's line: (2, 1)
        // over a chord from (0, 0) to (4, 0) gives 4 / 4 = 1. When both ends coincide, the
        // distance from the start counts.
        double off = len > 0 ? std::abs((xm - x0) * dy - (ym - y0) * dx) / len : std::hypot(xm - x0, ym - y0);
        if (depth < 16 && off > tolerance()) {
            splineSpan(u0, x0, y0, um, xm, ym, depth + 1);
            splineSpan(um, xm, ym, u1, x1, y1, depth + 1);
        } else {
            segment(x0, y0, x1, y1);
        }
    }

    // A centripetal Catmull-Rom curve through the fit points: it passes through every one, turns
    // smoothly and never loops, close to the cubic a CAD program fits through them.
    void fitCurve() {
        // spline() calls this with at least two points, which the mirrored ends need.
        const std::size_t n = m_fit.size() / 2;
        auto at = [&](std::ptrdiff_t i, double& x, double& y) {
            // Beyond the ends: the first and last legs mirrored.
            if (i < 0) {
                // For fit points (0, 0) and (3, 0) the point before the first is (-3, 0), so the
                // first leg has a neighbour on each side like the others.
                x = 2 * m_fit[0] - m_fit[2];
                y = 2 * m_fit[1] - m_fit[3];
            } else if (std::size_t(i) >= n) {
                x = 2 * m_fit[2 * n - 2] - m_fit[2 * n - 4];
                y = 2 * m_fit[2 * n - 1] - m_fit[2 * n - 3];
            } else {
                x = m_fit[2 * std::size_t(i)];
                y = m_fit[2 * std::size_t(i) + 1];
            }
        };
        for (std::size_t i = 0; i + 1 < n; ++i) {
            double p[4][2];
            for (int j = 0; j < 4; ++j)
                at(std::ptrdiff_t(i) + j - 1, p[j][0], p[j][1]);
            // Each step of the parameter is the square root of the distance: points 4 apart are 2
            // apart here. The lower limit keeps the steps above zero when fit points coincide.
            double t[4] = {0, 0, 0, 0};
            for (int j = 1; j < 4; ++j)
                t[j] = t[j - 1] +
                       std::max(1e-12, std::sqrt(std::hypot(p[j][0] - p[j - 1][0], p[j][1] - p[j - 1][1])));
            auto point = [&](double u, double& x, double& y) {
                // u runs from 0 to 1 over the middle leg, from p[1] to p[2]; the outer points only
                // shape the bend.
                double tt = t[1] + u * (t[2] - t[1]);
                auto lerp = [](const double* a, const double* b, double ta, double tb, double v,
                               double* out) {
                    double w = (tb - ta) != 0 ? (v - ta) / (tb - ta) : 0;
                    out[0] = a[0] + w * (b[0] - a[0]);
                    out[1] = a[1] + w * (b[1] - a[1]);
                };
                double a1[2], a2[2], a3[2], b1[2], b2[2], c[2];
                // Three rounds of blending, from four points to three, two and one. At the ends of
                // the leg the result is the fit point itself, so neighbouring legs meet.
                lerp(p[0], p[1], t[0], t[1], tt, a1);
                lerp(p[1], p[2], t[1], t[2], tt, a2);
                lerp(p[2], p[3], t[2], t[3], tt, a3);
                lerp(a1, a2, t[0], t[2], tt, b1);
                lerp(a2, a3, t[1], t[3], tt, b2);
                lerp(b1, b2, t[1], t[2], tt, c);
                x = c[0];
                y = c[1];
            };
            curveSpan(point, 0, p[1][0], p[1][1], 1, p[2][0], p[2][1], 0);
        }
    }

    // The same halving as in splineSpan() for a curve given as a function of u, with at most 4,096
    // segments per leg.
    template <class F>
    void curveSpan(const F& point, double u0, double x0, double y0, double u1, double x1, double y1,
                   int depth) {
        double um = (u0 + u1) / 2, xm, ym;
        point(um, xm, ym);
        double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        double off = len > 0 ? std::abs((xm - x0) * dy - (ym - y0) * dx) / len : std::hypot(xm - x0, ym - y0);
        if (depth < 12 && off > tolerance()) {
            curveSpan(point, u0, x0, y0, um, xm, ym, depth + 1);
            curveSpan(point, um, xm, ym, u1, x1, y1, depth + 1);
        } else {
            segment(x0, y0, x1, y1);
        }
    }

    void spline() {
        std::size_t n = m_control.size() / 3;
        // What splinePoint() takes for granted. A cubic with 4 control points, for example, needs
        // 4 + 3 + 1 = 8 knots in rising order.
        bool usable = m_degree >= 1 && m_degree <= 15 && n > static_cast<std::size_t>(m_degree) &&
                      m_knots.size() == n + static_cast<std::size_t>(m_degree) + 1 &&
                      std::is_sorted(m_knots.begin(), m_knots.end()) &&
                      std::all_of(m_knots.begin(), m_knots.end(), [](double k) { return std::isfinite(k); });
        if (!usable) {
            // Without a valid knot vector a smooth curve through the fit points stands in for it
            // (the form most writers give a spline drawn through points), else the control polygon.
            if (m_fit.size() >= 4) {
                fitCurve();
                return;
            }
            for (std::size_t i = 0; i + 3 < m_control.size(); i += 3)
                segment(m_control[i], m_control[i + 1], m_control[i + 3], m_control[i + 4]);
            return;
        }
        std::size_t p = static_cast<std::size_t>(m_degree);
        // The curve is defined between these two knots; those outside only shape its ends.
        double uStart = m_knots[p], uEnd = m_knots[n];
        // One span per knot interval, so the subdivision never skips a turn between knots.
        double px, py;
        splinePoint(uStart, px, py);
        for (std::size_t i = p; i < n; ++i) {
            double u0 = m_knots[i], u1 = m_knots[i + 1];
            // Repeated knots leave an interval without length, which draws nothing.
            if (u1 <= u0 || u0 < uStart || u1 > uEnd) continue;
            double x, y;
            // The end of the curve is evaluated a hair inside the last interval, not on its
            // closing knot.
            splinePoint(u1 - (i + 1 == n ? 1e-12 * (u1 - u0) : 0), x, y);
            splineSpan(u0, px, py, u1, x, y, 0);
            px = x;
            py = y;
        }
    }

    void flushShape() {
        // Reset before drawing, so a shape is drawn once although begin(), endBlock(),
        // endSequence() and finish() may all call this. A hatch has nothing left to draw.
        Shape shape = std::exchange(m_shape, Shape::None);
        if (shape == Shape::Polyline && !m_meshPolyline)
            polyline(m_closed);
        else if (shape == Shape::Spline)
            spline();
        m_vertices.clear();
    }

    void text(double x, double y, double height, double angle, const std::string& content) {
        check(x);
        check(y);
        if (!std::isfinite(height) || !std::isfinite(angle)) badCoordinate();
        if (m_flip) x = -x;
        Block& b = target();
        // In a block the exact position is kept beside the text, whose own x and y stay 0 until an
        // insert places it.
        if (m_block) {
            b.texts.push_back(
                UnderlayText{0, 0, static_cast<float>(height), static_cast<float>(angle), decode(content)});
            b.textPositions.insert(b.textPositions.end(), {x, y});
            b.textLayers.push_back(m_layer);
        } else {
            emitText(
                m_layer, x, y,
                UnderlayText{0, 0, static_cast<float>(height), static_cast<float>(angle), decode(content)});
        }
    }

    void origin(double x, double y) {
        // The first position wins; changing the origin later would shift the floats already
        // stored.
        if (m_hasOrigin) return;
        m_hasOrigin = true;
        m_out.originX = x;
        m_out.originY = y;
    }

    void emitSegment(int layer, double x1, double y1, double x2, double y2) {
        // Checked again after segment(), because an insert's scale and offset can carry a valid
        // block coordinate past the limit.
        check(x1);
        check(y1);
        check(x2);
        check(y2);
        // Counts before storing, so the limit stops a drawing before it takes more memory.
        countSegment();
        if (m_piece) {
            m_piece->first(x1, y1);
            auto& s = m_piece->layer(layer).segments;
            s.insert(s.end(), {x1, y1, x2, y2});
            return;
        }
        origin(x1, y1);
        auto& s = m_out.layers[static_cast<std::size_t>(layer)].segments;
        s.insert(s.end(), {static_cast<float>(x1 - m_out.originX), static_cast<float>(y1 - m_out.originY),
                           static_cast<float>(x2 - m_out.originX), static_cast<float>(y2 - m_out.originY)});
    }
    void countSegment() {
        // Relaxed order is enough, since the number alone matters and no other data is passed
        // between threads through it.
        std::size_t n =
            m_sharedSegments ? m_sharedSegments->fetch_add(1, std::memory_order_relaxed) + 1 : ++m_segments;
        if (n > maxSegments)
            throw PlanError(translate(
                "DxfReader",
                "Der Hallenplan ist zu groß: mehr als 40 Millionen Linien nach dem Auflösen der Blöcke."));
    }
    std::size_t m_segments = 0;

    // Has no branch for pieces: a piece reader leaves its points in m_model, and the adopting
    // reader draws them.
    void emitPoint(int layer, double x, double y) {
        check(x);
        check(y);
        origin(x, y);
        auto& p = m_out.layers[static_cast<std::size_t>(layer)].points;
        p.insert(p.end(), {static_cast<float>(x - m_out.originX), static_cast<float>(y - m_out.originY)});
    }

    void emitText(int layer, double x, double y, UnderlayText t) {
        check(x);
        check(y);
        if (m_piece) {
            m_piece->first(x, y);
            PieceLayer& l = m_piece->layer(layer);
            l.texts.push_back(std::move(t));
            l.textPositions.insert(l.textPositions.end(), {x, y});
            return;
        }
        origin(x, y);
        t.x = static_cast<float>(x - m_out.originX);
        t.y = static_cast<float>(y - m_out.originY);
        m_out.layers[static_cast<std::size_t>(layer)].texts.push_back(std::move(t));
    }

    // Entities on layer "0" inside a block take the layer of the insert that draws them.
    int resolveLayer(int layer, int inherited) {
        if (inherited >= 0 && m_out.layers[static_cast<std::size_t>(layer)].name == "0") return inherited;
        return layer;
    }

    void expandInsert(const Insert& in, const Affine& outer, int inheritedLayer,
                      std::unordered_set<std::string>& active, int depth) {
        auto found = m_blocks.find(in.block);
        if (found == m_blocks.end()) return; // a missing block draws nothing, as in CAD programs
        // `active` holds only the blocks on the way down to this one, so a block may be used many
        // times side by side but not inside itself.
        if (active.contains(in.block) || depth > maxBlockDepth)
            throw PlanError(withArgs(
                translate("DxfReader",
                          "Der Block „%1“ fügt sich selbst ein; der Hallenplan kann nicht gelesen werden."),
                {decode(in.block)}));
        const Block& block = found->second;
        // Handed down as the inherited layer, so layer "0" passes through several nested blocks to
        // the nearest insert on another layer.
        int layer = resolveLayer(in.layer, inheritedLayer);
        active.insert(in.block);
        for (int r = 0; r < in.rows; ++r)
            for (int c = 0; c < in.cols; ++c) {
                // block point → minus base → scaled and turned → array offset in the insert's frame
                Affine m = Affine{1, 0, 0, 1, -block.baseX, -block.baseY}.then(in.base);
                double ox = c * in.colSp, oy = r * in.rowSp;
                // Added after `base`, so the spacing is turned but not scaled, and before `outer`,
                // so the array moves with the enclosing block. With a turn of 90° and a column
                // spacing of 10 the second copy lies at (0, 10) from the first.
                m.e += in.cosA * ox - in.sinA * oy;
                m.f += in.sinA * ox + in.cosA * oy;
                m = m.then(outer);
                for (std::size_t i = 0; i < block.segmentLayers.size(); ++i) {
                    double x1 = block.segments[4 * i], y1 = block.segments[4 * i + 1];
                    double x2 = block.segments[4 * i + 2], y2 = block.segments[4 * i + 3];
                    m.apply(x1, y1);
                    m.apply(x2, y2);
                    emitSegment(resolveLayer(block.segmentLayers[i], layer), x1, y1, x2, y2);
                }
                for (std::size_t i = 0; i < block.pointLayers.size(); ++i) {
                    double x = block.points[2 * i], y = block.points[2 * i + 1];
                    m.apply(x, y);
                    emitPoint(resolveLayer(block.pointLayers[i], layer), x, y);
                }
                for (std::size_t i = 0; i < block.texts.size(); ++i) {
                    double x = block.textPositions[2 * i], y = block.textPositions[2 * i + 1];
                    m.apply(x, y);
                    // A copy, because the block's text is needed again for the next array place or
                    // insert.
                    UnderlayText t = block.texts[i];
                    t.height = static_cast<float>(t.height * m.scale());
                    // Adds the direction in which the map turns the x axis.
                    t.angle = static_cast<float>(t.angle + std::atan2(m.c, m.a) * 180 / std::numbers::pi);
                    emitText(resolveLayer(block.textLayers[i], layer), x, y, std::move(t));
                }
                for (const Insert& inner : block.inserts)
                    expandInsert(inner, m, layer, active, depth + 1);
            }
        // Leaves the path again, or a second insert of the same block would be taken for a loop.
        active.erase(in.block);
    }

public:
    // Model-space points wait in m_model like a block's, so POINT needs no second path.
    void flushModelPoints() {
        // finish() does not do this, so it must be called once before it, and after the last
        // adopt(). The list is not cleared, so a second call would draw the points twice.
        for (std::size_t i = 0; i < m_model.pointLayers.size(); ++i)
            emitPoint(m_model.pointLayers[i], m_model.points[2 * i], m_model.points[2 * i + 1]);
    }
};

bool looksBinary(std::string_view bytes) {
    // A text file holds no zero bytes, and the first 4,096 bytes are enough to tell.
    std::string_view head = bytes.substr(0, 4096);
    return head.find('\0') != std::string_view::npos;
}

// The last group of a complete file is "0" / "EOF".
bool endsWithEOF(std::string_view bytes) {
    // Skips line ends and the old end-of-file character 0x1A, which may follow the last entry.
    std::size_t end = bytes.find_last_not_of(" \t\r\n\x1a");
    if (end == std::string_view::npos || end < 2) return false;
    return bytes.substr(end - 2, 3) == "EOF";
}

// The ranges of group codes whose value is a real number: 10 (an x coordinate) and 40 are in, 70
// (a whole number) is not.
bool realCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

// dxflib reads "nan" or "inf" as some finite number, so a coordinate that is no number is
// found here: a real's value line that starts with a letter.
void refuseWordsAsNumbers(std::string_view bytes) {
    std::size_t pos = 0;
    auto line = [&]() {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view l = bytes.substr(pos, end - pos);
        pos = end + 1;
        return l;
    };
    // Reads a code line and its value line in turn. The bytes must therefore begin at a code line,
    // which holds for the start of the file and for each cut made in read().
    while (pos < bytes.size()) {
        std::string_view codeLine = line();
        std::size_t first = codeLine.find_first_not_of(" \t");
        if (first == std::string_view::npos) break;
        int code = 0;
        // from_chars does not skip blanks, hence the search above. A line that is no number leaves
        // the code 0, whose value is not looked at.
        std::from_chars(codeLine.data() + first, codeLine.data() + codeLine.size(), code);
        if (pos >= bytes.size()) break;
        std::string_view value = line();
        if (!realCode(code)) continue;
        std::size_t v = value.find_first_not_of(" \t");
        if (v != std::string_view::npos && std::isalpha(static_cast<unsigned char>(value[v])))
            badCoordinate();
    }
}

// Bytes in memory as one stream of several pieces, so dxflib reads a part of a file framed by
// a few lines of our own without a copy.
class PiecesBuffer : public std::streambuf {
public:
    explicit PiecesBuffer(std::vector<std::string_view> pieces) : m_pieces(std::move(pieces)) {}

protected:
    int_type underflow() override {
        while (m_next < m_pieces.size()) {
            std::string_view p = m_pieces[m_next++];
            if (p.empty()) continue;
            // setg wants a pointer to non-const characters, but they are only read here. The
            // pieces must outlive the buffer, which keeps views and no copy.
            char* b = const_cast<char*>(p.data());
            setg(b, b, b + p.size());
            return traits_type::to_int_type(*b);
        }
        return traits_type::eof();
    }

private:
    std::vector<std::string_view> m_pieces;
    std::size_t m_next = 0;
};

// Reads the pieces as one file; dxflib's own exceptions become a German message.
void parse(std::vector<std::string_view> pieces, DL_Dxf& dxf, Reader& reader) {
    PiecesBuffer buffer(std::move(pieces));
    std::istream stream(&buffer);
    try {
        if (!dxf.in(stream, &reader))
            throw PlanError(translate("DxfReader", "Die DXF-Datei konnte nicht gelesen werden."));
    } catch (const PlanError&) {
        // Passed on as it is, so the reason a Reader callback gave is not replaced by the general
        // message below.
        throw;
    } catch (const std::exception&) {
        throw PlanError(
            translate("DxfReader", "Die DXF-Datei ist fehlerhaft und konnte nicht gelesen werden."));
    }
}

std::string_view trimmed(std::string_view line) {
    // Removes the carriage return of Windows line ends as well, so names compare equal in both
    // kinds of file.
    std::size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    std::size_t b = line.find_last_not_of(" \t\r");
    return line.substr(a, b - a + 1);
}

// The lines of the bytes around a position: where a line starts and ends.
struct Lines {
    std::string_view bytes;
    std::size_t lineStart(std::size_t pos) const {
        // Searching from pos - 1 makes a position just behind a line break count as the start of
        // its own line.
        std::size_t nl = pos == 0 ? std::string_view::npos : bytes.rfind('\n', pos - 1);
        return nl == std::string_view::npos ? 0 : nl + 1;
    }
    std::size_t nextLine(std::size_t start) const {
        std::size_t nl = bytes.find('\n', start);
        return nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    // The first line has none before it and returns 0; callers compare with their own start to
    // notice that.
    std::size_t previousLine(std::size_t start) const { return start == 0 ? 0 : lineStart(start - 1); }
    std::string_view line(std::size_t start) const {
        std::size_t end = bytes.find('\n', start);
        return trimmed(bytes.substr(start, (end == std::string_view::npos ? bytes.size() : end) - start));
    }
};

// Where the entities are: after the line "ENTITIES" of "0 SECTION 2 ENTITIES" up to the code
// line "0" of their "ENDSEC"; and the end of a HEADER section that opens the file. Names are
// found as whole lines after the codes they belong to: a value line is always followed by a
// numeric code line, so "0" followed by a word is the start of something.
struct Layout {
    // Stays 0 without a header section, and the pieces then get an empty header.
    std::size_t headerEnd = 0;
    std::size_t bodyStart = 0, bodyEnd = 0;
};

bool sectionName(const Lines& l, std::size_t start, std::string_view name) {
    if (l.line(start) != name || start == 0) return false;
    // Goes backwards from the name over the code "2" to "SECTION", so a layer or text called
    // "ENTITIES" is not taken for the section.
    std::size_t code = l.previousLine(start);
    if (code == start || l.line(code) != "2" || code == 0) return false;
    return l.line(l.previousLine(code)) == "SECTION";
}

// The start of the line "ENDSEC" after `from` that follows a code "0", or npos.
std::size_t endOfSection(const Lines& l, std::size_t from) {
    for (std::size_t at = l.bytes.find("ENDSEC", from); at != std::string_view::npos;
         at = l.bytes.find("ENDSEC", at + 6)) {
        std::size_t start = l.lineStart(at);
        if (l.line(start) == "ENDSEC" && start > 0 && l.line(l.previousLine(start)) == "0")
            return l.previousLine(start);
    }
    return std::string_view::npos;
}

std::optional<Layout> layout(std::string_view bytes) {
    Lines l{bytes};
    Layout out;
    std::size_t at = bytes.find("ENTITIES");
    for (; at != std::string_view::npos; at = bytes.find("ENTITIES", at + 8)) {
        std::size_t start = l.lineStart(at);
        if (sectionName(l, start, "ENTITIES")) {
            out.bodyStart = l.nextLine(start);
            break;
        }
    }
    if (at == std::string_view::npos) return std::nullopt;
    out.bodyEnd = endOfSection(l, out.bodyStart);
    // Without a proper end the file is not cut, and read() takes it in one go.
    if (out.bodyEnd == std::string_view::npos) return std::nullopt;
    std::size_t header = bytes.find("HEADER");
    if (header != std::string_view::npos && header < out.bodyStart) {
        std::size_t start = l.lineStart(header);
        if (sectionName(l, start, "HEADER")) {
            std::size_t end = endOfSection(l, start);
            if (end != std::string_view::npos && end < out.bodyStart)
                out.headerEnd = l.nextLine(l.nextLine(end)); // past "0" and "ENDSEC"
        }
    }
    return out;
}

// Tells a group code from a word. In entityStart() a "0" followed by a number was a value, not the
// start of an entity.
bool numeric(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isdigit(c) || c == '-' || c == '+' || c == '.';
    });
}

// The first entity start at or after `from`: a code line "0" whose entity is not the vertex,
// attribute or end of a sequence that an entity before it owns.
std::size_t entityStart(const Lines& l, std::size_t from, std::size_t end) {
    // Keeps `from` when it is the start of a line, else moves to the next one, since a cut is
    // aimed at a byte somewhere within a line.
    std::size_t start = from == 0 ? 0 : l.nextLine(from - 1) == from ? from : l.nextLine(from);
    while (start < end) {
        std::size_t next = l.nextLine(start);
        if (next >= end) return end;
        if (l.line(start) == "0") {
            // A cut before a VERTEX would part it from its polyline, and the next piece's reader
            // would drop it for want of an open shape.
            std::string_view name = l.line(next);
            if (!numeric(name) && name != "VERTEX" && name != "SEQEND" && name != "ATTRIB") return start;
        }
        start = next;
    }
    return end;
}

// Prefers the processors this process may run on to those the machine has; hardware_concurrency
// may return 0, which becomes 1.
unsigned usableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Four MiB per piece: a file of 10 MiB is read in two pieces, one below 4 MiB in one.
constexpr std::size_t bytesPerPiece = 4u << 20;

UnderlayGeometry readInOne(std::string_view bytes) {
    refuseWordsAsNumbers(bytes);
    DL_Dxf dxf;
    Reader reader(dxf);
    parse({bytes}, dxf, reader);
    reader.flushModelPoints();
    return reader.finish();
}

} // namespace

UnderlayGeometry read(std::string_view bytes, unsigned pieces) {
    // Tested before looksBinary(), so that a binary drawing gets the advice to save it as ASCII
    // instead of the message that it is no DXF file.
    if (bytes.starts_with("AutoCAD Binary DXF"))
        throw PlanError(translate(
            "DxfReader",
            "Binäre DXF-Dateien können nicht gelesen werden. Bitte die Zeichnung als ASCII-DXF speichern."));
    if (looksBinary(bytes) || bytes.find("SECTION") == std::string_view::npos)
        throw PlanError(translate("DxfReader", "Die Datei ist keine DXF-Datei."));
    if (!endsWithEOF(bytes))
        throw PlanError(translate(
            "DxfReader",
            "Die DXF-Datei ist unvollständig: sie endet vor dem Dateiende-Eintrag (abgeschnitten?)."));
    std::optional<Layout> at = pieces > 1 ? layout(bytes) : std::nullopt;
    if (!at) return readInOne(bytes);

    // The entities cut at entity starts into pieces of about equal size; each piece is read as
    // a file of the header and its entities while this thread reads everything else.
    Lines lines{bytes};
    std::vector<std::size_t> cuts{at->bodyStart};
    for (unsigned k = 1; k < pieces; ++k) {
        // A body from 100 to 1100 in four pieces aims at 350, 600 and 850; each cut then moves on
        // to the next entity start.
        std::size_t target = at->bodyStart + (at->bodyEnd - at->bodyStart) * k / pieces;
        std::size_t cut = entityStart(lines, std::max(target, cuts.back() + 1), at->bodyEnd);
        // One very long entity can reach past several aims, so there may be fewer pieces than
        // asked for.
        if (cut < at->bodyEnd && cut > cuts.back()) cuts.push_back(cut);
    }
    cuts.push_back(at->bodyEnd);

    static constexpr std::string_view open = "  0\nSECTION\n  2\nENTITIES\n";
    static constexpr std::string_view close = "  0\nENDSEC\n  0\nEOF\n";
    std::string_view header = bytes.substr(0, at->headerEnd);
    const std::size_t n = cuts.size() - 1;
    // Has its full size from the start because the readers keep references to its elements.
    std::vector<Piece> parts(n);
    std::vector<std::unique_ptr<DL_Dxf>> dxfs;
    std::vector<std::unique_ptr<Reader>> readers;
    std::atomic<std::size_t> segments{0};
    for (std::size_t i = 0; i < n; ++i) {
        dxfs.push_back(std::make_unique<DL_Dxf>());
        readers.push_back(std::make_unique<Reader>(*dxfs.back(), parts[i], segments));
    }
    // Slot 0 is this thread's and slot i + 1 that of piece i. Each thread writes its own slot, so
    // no lock is needed.
    std::vector<std::exception_ptr> failures(n + 1);
    auto readPiece = [&](std::size_t i) {
        try {
            std::string_view body = bytes.substr(cuts[i], cuts[i + 1] - cuts[i]);
            refuseWordsAsNumbers(body);
            parse({header, open, body, close}, *dxfs[i], *readers[i]);
            readers[i]->endOfInput();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept and
            // thrown again after the join.
            failures[i + 1] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // With the room reserved the vector does not allocate while threads are running.
    threads.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        try {
            threads.emplace_back(readPiece, i);
        } catch (const std::system_error&) {
            readPiece(i); // no thread to be had: this one reads it
        }
    }

    DL_Dxf dxf;
    Reader reader(dxf);
    try {
        // Joined, the two parts are the file with an empty ENTITIES section: the first ends behind
        // that name, the second begins at the "0" of its ENDSEC.
        std::string_view before = bytes.substr(0, at->bodyStart), after = bytes.substr(at->bodyEnd);
        refuseWordsAsNumbers(before);
        refuseWordsAsNumbers(after);
        parse({before, after}, dxf, reader);
    } catch (...) {
        failures[0] = std::current_exception();
    }
    // Comes before an error is thrown, since the threads still use the local variables of this
    // function.
    for (std::thread& t : threads)
        t.join();
    // Reports in a fixed order, the rest of the file first and then the pieces as they lie in the
    // file, not by which thread failed first.
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);

    // File order matters: it decides the origin and the order of layers and segments. The blocks
    // and the layer table are already in `reader`.
    for (std::size_t i = 0; i < n; ++i)
        reader.adopt(*readers[i], parts[i], segments.load());
    reader.flushModelPoints();
    return reader.finish();
}

UnderlayGeometry read(std::string_view bytes) {
    std::size_t perPiece = bytes.size() / bytesPerPiece;
    // Limited by the processors, the size of the file and 16. A small file gives 0 pieces, which
    // the next line raises to 1.
    unsigned pieces = static_cast<unsigned>(std::min<std::size_t>({usableProcessors(), perPiece, 16}));
    return read(bytes, std::max(1u, pieces));
}

} // namespace DxfReader
} // namespace kovela::core
