// The floor plan as a DXF drawing in millimetres.
#include "core/dxf_writer.h"

#include "core/plan_error.h"
#include "core/underlay/dxf_reader.h"

#include <algorithm>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

namespace kovela::core {

// The magnitude picks the form: 1500 becomes "1500.0", 0.25 stays "0.25" and 0.00005 becomes
// "5e-05". Zero is kept out of the exponent test, as it would otherwise count as a value below
// 1e-4.
std::string dxfNumber(double value) {
    if (!std::isfinite(value)) throw PlanError("Nicht endliche Zahl");
    double magnitude = std::abs(value);
    bool exponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // to_chars gives whole numbers no point, so it is added here. Exponent forms are skipped
    // because "1e+16.0" would not be a number.
    if (!exponent && text.find('.') == std::string::npos) text += ".0";
    return text;
}

namespace {

// Writes group code / value pairs and numbers the objects it writes: a drawing of the AC1015
// form needs a handle on every object, the owner's handle on each and the next free handle in
// the header ($HANDSEED).
class DXFWriter {
public:
    void line(std::string_view text) {
        m_out += text;
        m_out += "\r\n";
    }
    void pair(std::string_view code, std::string_view value) {
        line(code);
        line(value);
    }
    void pairs(std::initializer_list<std::pair<std::string_view, std::string_view>> list) {
        for (auto [code, value] : list)
            pair(code, value);
    }
    // Takes the next number and spells it in upper-case hex, so 26 becomes "1A". Each call uses up
    // a number, so an object that is named elsewhere must keep its handle in a variable.
    std::string handle() {
        char buffer[20];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, m_next++, 16);
        std::string text(buffer, result.ptr);
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    // Gives an empty writer just the counter, so the spelling is that of handle() while this
    // writer's own count stays put. The result is the header's seed only after the last object has
    // been written.
    std::string nextHandle() const {
        DXFWriter copy;
        copy.m_next = m_next;
        return copy.handle();
    }
    // The head of an object: its type, handle, owner and subclass markers.
    void object(std::string_view type, std::string_view handleCode, const std::string& handle,
                std::string_view owner, std::initializer_list<std::string_view> subclasses) {
        pair("0", type);
        pair(handleCode, handle);
        pair("330", owner);
        for (std::string_view subclass : subclasses)
            pair("100", subclass);
    }
    // A table whose entries are written by `entries`, each getting the table's handle as owner.
    template <typename Entries>
    std::string table(std::string_view name, int count, Entries entries,
                      std::initializer_list<std::string_view> subclasses = {"AcDbSymbolTable"}) {
        // The table's handle is drawn before its entries run, so they can name it as owner. The
        // count written below is not compared with the entries, so a caller that adds one must
        // raise it too.
        std::string own = handle();
        pair("0", "TABLE");
        pair("2", name);
        pair("5", own);
        pair("330", "0");
        for (std::string_view subclass : subclasses)
            pair("100", subclass);
        pair("70", std::to_string(count));
        entries(own);
        pair("0", "ENDTAB");
        return own;
    }
    // A closed polyline of room-local points, placed on the site by the room's transform.
    void polygon(const PlanRoom& room, std::span<const Point2> points, std::string_view layer,
                 double elevation, const std::string& owner) {
        // The vertex count precedes the vertices, and flag 1 closes the outline without a repeated
        // first point. The height stands once for the whole polyline, since its vertices carry
        // only x and y.
        pair("0", "LWPOLYLINE");
        pair("5", handle());
        pair("330", owner);
        pair("100", "AcDbEntity");
        pair("8", layer);
        pair("100", "AcDbPolyline");
        pair("90", std::to_string(points.size()));
        pair("70", "1");
        pair("38", dxfNumber(elevation * 1000));
        for (Point2 p : points) {
            // Room points become site metres first, then millimetres with z negated: a site point
            // at x 2, z 3 is written as 2000.0 and -3000.0.
            Point2 site = room.world(p.x, p.z);
            pair("10", dxfNumber(site.x * 1000));
            pair("20", dxfNumber(-site.z * 1000));
        }
    }
    // One line segment in site millimetres.
    void line(Point2 a, Point2 b, std::string_view layer, double elevation, const std::string& owner) {
        pair("0", "LINE");
        pair("5", handle());
        pair("330", owner);
        pair("100", "AcDbEntity");
        pair("8", layer);
        pair("100", "AcDbLine");
        // Both ends get this height, because a LINE has a z at each end. Unlike polygon(), this
        // method expects points already placed on the site.
        std::string y = dxfNumber(elevation * 1000);
        pair("10", dxfNumber(a.x * 1000));
        pair("20", dxfNumber(-a.z * 1000));
        pair("30", y);
        pair("11", dxfNumber(b.x * 1000));
        pair("21", dxfNumber(-b.z * 1000));
        pair("31", y);
    }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
    // Counting starts at 1 because "0" is written as the owner of objects that have none.
    unsigned long long m_next = 1;
};

void section(DXFWriter& dxf, std::string_view name) {
    dxf.pair("0", "SECTION");
    dxf.pair("2", name);
}

void endSection(DXFWriter& dxf) {
    dxf.pair("0", "ENDSEC");
}

// The symbol tables a drawing of this version must hold: the active viewport, the three basic
// line types, layer "0" and the three plan layers, the standard text and dimension styles, the
// application "ACAD" and the records of model and paper space. Returns the handles of the
// model space and paper space block records.
std::pair<std::string, std::string> writeTables(DXFWriter& dxf,
                                                const std::vector<std::pair<std::string, int>>& extraLayers) {
    // Handles follow the order of these calls. Without extra layers the model space record is
    // number 21 ("15") and the paper space record 22 ("16"); each extra layer shifts both by one.
    section(dxf, "TABLES");
    dxf.table("VPORT", 1, [&](const std::string& table) {
        dxf.object("VPORT", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbViewportTableRecord"});
        dxf.pair("2", "*ACTIVE");
        dxf.pair("70", "0");
        dxf.pairs({{"10", "0.0"},  {"20", "0.0"},  {"11", "1.0"}, {"21", "1.0"},    {"12", "0.0"},
                   {"22", "0.0"},  {"13", "0.0"},  {"23", "0.0"}, {"14", "10.0"},   {"24", "10.0"},
                   {"15", "10.0"}, {"25", "10.0"}, {"16", "0.0"}, {"26", "0.0"},    {"36", "1.0"},
                   {"17", "0.0"},  {"27", "0.0"},  {"37", "0.0"}, {"40", "1000.0"}, {"41", "1.0"},
                   {"42", "50.0"}, {"43", "0.0"},  {"44", "0.0"}, {"50", "0.0"},    {"51", "0.0"},
                   {"71", "0"},    {"72", "100"},  {"73", "1"},   {"74", "3"},      {"75", "0"},
                   {"76", "0"},    {"77", "0"},    {"78", "0"}});
    });
    dxf.table("LTYPE", 3, [&](const std::string& table) {
        for (auto [name, description] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"ByBlock", ""}, {"ByLayer", ""}, {"Continuous", "Solid line"}}) {
            dxf.object("LTYPE", "5", dxf.handle(), table,
                       {"AcDbSymbolTableRecord", "AcDbLinetypeTableRecord"});
            dxf.pair("2", name);
            dxf.pair("70", "0");
            dxf.pair("3", description);
            dxf.pair("72", "65");
            dxf.pair("73", "0");
            dxf.pair("40", "0.0");
        }
    });
    // The 4 counts the fixed names in the loop below and must change with it; two extra layers
    // give 6. Extra names are written as they come, so they must arrive escaped and without
    // duplicates, which dxfString() sees to.
    dxf.table("LAYER", 4 + static_cast<int>(extraLayers.size()), [&](const std::string& table) {
        auto layer = [&](std::string_view name, int color) {
            dxf.object("LAYER", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbLayerTableRecord"});
            dxf.pair("2", name);
            dxf.pair("70", "0");
            dxf.pair("62", std::to_string(color));
            dxf.pair("6", "Continuous");
        };
        for (const char* name : {"0", "ROOMS", "BUILDING", "EQUIPMENT"})
            layer(name, 7);
        for (const auto& [name, color] : extraLayers)
            layer(name, color);
    });
    dxf.table("STYLE", 1, [&](const std::string& table) {
        dxf.object("STYLE", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbTextStyleTableRecord"});
        dxf.pairs({{"2", "Standard"},
                   {"70", "0"},
                   {"40", "0.0"},
                   {"41", "1.0"},
                   {"50", "0.0"},
                   {"71", "0"},
                   {"42", "2.5"},
                   {"3", "txt"},
                   {"4", ""}});
    });
    dxf.table("VIEW", 0, [](const std::string&) {});
    dxf.table("UCS", 0, [](const std::string&) {});
    dxf.table("APPID", 1, [&](const std::string& table) {
        dxf.object("APPID", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbRegAppTableRecord"});
        dxf.pair("2", "ACAD");
        dxf.pair("70", "0");
    });
    // A dimension style carries its handle under group code 105.
    dxf.table("DIMSTYLE", 1,
              [&](const std::string& table) {
                  dxf.object("DIMSTYLE", "105", dxf.handle(), table,
                             {"AcDbSymbolTableRecord", "AcDbDimStyleTableRecord"});
                  dxf.pair("2", "Standard");
                  dxf.pair("70", "0");
              },
              {"AcDbSymbolTable", "AcDbDimStyleTable"});
    std::pair<std::string, std::string> records;
    dxf.table("BLOCK_RECORD", 2, [&](const std::string& table) {
        // The loop runs over pointers so that each new handle is kept in the result as well as
        // written; blocks and entities later name it as their owner.
        for (std::string* record : {&records.first, &records.second}) {
            *record = dxf.handle();
            dxf.object("BLOCK_RECORD", "5", *record, table,
                       {"AcDbSymbolTableRecord", "AcDbBlockTableRecord"});
            dxf.pair("2", record == &records.first ? "*Model_Space" : "*Paper_Space");
        }
    });
    endSection(dxf);
    return records;
}

// The two empty blocks of model space and paper space; their content is the ENTITIES section.
void writeBlocks(DXFWriter& dxf, const std::pair<std::string, std::string>& records) {
    section(dxf, "BLOCKS");
    // BLOCK and ENDBLK take a handle each but share the block record as owner. Code 67 is written
    // for paper space alone, as its absence means model space.
    for (bool paper : {false, true}) {
        const std::string& record = paper ? records.second : records.first;
        const char* name = paper ? "*Paper_Space" : "*Model_Space";
        dxf.object("BLOCK", "5", dxf.handle(), record, {"AcDbEntity"});
        if (paper) dxf.pair("67", "1");
        dxf.pair("8", "0");
        dxf.pair("100", "AcDbBlockBegin");
        dxf.pair("2", name);
        dxf.pair("70", "0");
        dxf.pair("10", "0.0");
        dxf.pair("20", "0.0");
        dxf.pair("30", "0.0");
        dxf.pair("3", name);
        dxf.pair("1", "");
        dxf.object("ENDBLK", "5", dxf.handle(), record, {"AcDbEntity"});
        if (paper) dxf.pair("67", "1");
        dxf.pair("8", "0");
        dxf.pair("100", "AcDbBlockEnd");
    }
    endSection(dxf);
}

// The root dictionary and the (empty) dictionary of groups it must name.
void writeObjects(DXFWriter& dxf) {
    section(dxf, "OBJECTS");
    // Both handles are drawn before either dictionary is written, because the two refer to each
    // other: the root lists the groups under 350, and the groups name the root as owner.
    std::string root = dxf.handle(), groups = dxf.handle();
    dxf.object("DICTIONARY", "5", root, "0", {"AcDbDictionary"});
    dxf.pair("281", "1");
    dxf.pair("3", "ACAD_GROUP");
    dxf.pair("350", groups);
    dxf.object("DICTIONARY", "5", groups, root, {"AcDbDictionary"});
    dxf.pair("281", "1");
    endSection(dxf);
}

} // namespace

namespace {

// A room's visible DXF underlay, read again from its attachment for the export.
struct ExportedUnderlay {
    // Borrowed from the project, so an entry must not outlive it; the other two members are held
    // by value.
    const PlanRoom* room;
    Underlay underlay;
    UnderlayGeometry geometry;
};

std::vector<ExportedUnderlay> visibleUnderlays(const Project& project) {
    std::vector<ExportedUnderlay> out;
    for (const PlanRoom& room : project.rooms())
        for (const Underlay& u : room.underlays()) {
            if (!u.visible() || u.format() != "dxf") continue;
            std::optional<Attachment> file = project.attachment(u.attachment());
            if (!file) continue;
            try {
                // The entry is complete before push_back runs, so a throw while reading leaves the
                // list as it was. Exceptions other than PlanError pass through to the caller.
                out.push_back({&room, u, DxfReader::read(file->bytes)});
            } catch (const PlanError&) {
                // An unreadable underlay is left out; the plan itself is still exported.
            }
        }
    return out;
}

// A drawing of this version is read in its code page; "\\U+00E4" spells any other letter.
std::string escapedName(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the length and the bits to keep. "ä" is C3 A4: length 2, C3 & 1F is
        // 3, and (3 << 6) | 24 in hex gives E4, written as "\U+00E4".
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        // A sequence cut off at the end of the text stops this loop early; i then moves past the
        // end, which also stops the outer loop.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        // The escape holds four hex digits, so a character beyond FFFF, such as an emoji, becomes
        // one underscore.
        if (cp > 0xFFFF) {
            out += '_';
            continue;
        }
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\U+%04X", cp);
        out += buffer;
    }
    return out;
}

// dxfString() asks this once for the layer table and again for the lines, so both passes choose
// the same layers and no line lands on a layer without a record.
bool exported(const Underlay& u, const UnderlayLayer& l) {
    return l.on && !u.layerHidden(l.name) && !l.segments.empty();
}

} // namespace

std::string dxfString(const Project& project) {
    // Read before anything is written, since the layer table comes ahead of the entities and must
    // already list the underlay layers.
    std::vector<ExportedUnderlay> underlays = visibleUnderlays(project);
    std::vector<std::pair<std::string, int>> underlayLayers;
    for (const ExportedUnderlay& e : underlays)
        for (const UnderlayLayer& l : e.geometry.layers) {
            std::string name = escapedName("Hallenplan-" + l.name);
            // Underlays sharing a layer name share one record, and the first one found sets its
            // colour. Names are compared as written, so two that differ only in characters turned
            // into "_" also fall together.
            if (exported(e.underlay, l) && std::none_of(underlayLayers.begin(), underlayLayers.end(),
                                                        [&](auto& n) { return n.first == name; }))
                underlayLayers.emplace_back(name, l.color);
        }
    // The body is built before the header, which must state the next free handle, known only once
    // each object has its own.
    DXFWriter body;
    section(body, "CLASSES");
    endSection(body);
    auto records = writeTables(body, underlayLayers);
    writeBlocks(body, records);
    section(body, "ENTITIES");
    // Underlays first, so that a CAD program draws the plan over them.
    for (const ExportedUnderlay& e : underlays) {
        double elevation = project.floorElevation(*e.room);
        const UnderlayGeometry& g = e.geometry;
        for (const UnderlayLayer& l : g.layers) {
            if (!exported(e.underlay, l)) continue;
            std::string layer = escapedName("Hallenplan-" + l.name);
            // Four numbers make a segment: x and y of the start, then of the end. Ten numbers give
            // two segments, and the test on i + 3 drops the last two. The origin is added back
            // before toRoom() converts the point.
            for (std::size_t i = 0; i + 3 < l.segments.size(); i += 4) {
                Point2 a = e.underlay.toRoom(l.segments[i] + g.originX, l.segments[i + 1] + g.originY);
                Point2 b = e.underlay.toRoom(l.segments[i + 2] + g.originX, l.segments[i + 3] + g.originY);
                body.line(e.room->world(a.x, a.z), e.room->world(b.x, b.z), layer, elevation, records.first);
            }
        }
    }
    for (const PlanRoom& room : project.rooms()) {
        double elevation = project.floorElevation(room);
        body.polygon(room, room.points(), "ROOMS", elevation, records.first);
        for (const PlanObject& object : room.items()) {
            if (object.hidden()) continue;
            // The object's y counts from the room's floor: with the floor at 3 m and y at 0.5, the
            // outline lies at 3500.0.
            body.polygon(room, object.footprint(), object.fixed() ? "BUILDING" : "EQUIPMENT",
                         elevation + object.y(), records.first);
        }
    }
    endSection(body);
    writeObjects(body);
    body.pair("0", "EOF");

    DXFWriter dxf;
    // Each string is one line, codes and values in turn. $INSUNITS 4 means millimetres and matches
    // the factor 1000 in the writer. The list ends on code 5, whose value is the handle added
    // next, so nothing may come between.
    for (const char* header : {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "9",
                               "$INSUNITS", "70", "4", "9", "$HANDSEED", "5"})
        dxf.line(header);
    // Without rooms the body uses 28 handles, so the seed is 29, written "1D".
    dxf.line(body.nextHandle());
    endSection(dxf);
    return dxf.take() + body.take();
}

} // namespace kovela::core
