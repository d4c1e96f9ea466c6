// Reading JSON text with simdjson and writing it with the sorted settings.
#include "core/json_io.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/translation.h"

#include <simdjson.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

namespace kovela::core {

namespace dom = simdjson::dom;

namespace {

// Turns a simdjson error code into the exception that parse() catches for its second attempt.
// Because it does not return, callers need no return statement after it.
[[noreturn]] void fail(simdjson::error_code code) { throw JSONSyntaxError(simdjson::error_message(code)); }

// Turns the parser's tape into our values. Members and elements of the containers being read
// wait on shared stacks, so each container is allocated once at its final size. The parser
// has already refused anything nested deeper than its limit, which bounds this recursion.
class Builder {
public:
    JSONValue value(dom::element element) {
        switch (element.type()) {
        case dom::element_type::OBJECT: return object(dom::object(element));
        case dom::element_type::ARRAY: return array(dom::array(element));
        // Numbers are kept as doubles, so integers above 2^53 are rounded: 9007199254740993 is
        // stored as 9007199254740992.
        case dom::element_type::INT64: return JSONValue(static_cast<double>(int64_t(element)));
        case dom::element_type::UINT64: return JSONValue(static_cast<double>(uint64_t(element)));
        case dom::element_type::DOUBLE: return JSONValue(double(element));
        case dom::element_type::STRING: return JSONValue(std::string_view(element));
        case dom::element_type::BOOL: return JSONValue(bool(element));
        case dom::element_type::NULL_VALUE: return JSONValue();
        }
        fail(simdjson::TAPE_ERROR);
    }

    // Nested containers push above `start` and shrink the stack back before they return, so after
    // the loop everything from `start` on belongs to this object. For {"a":{"b":1},"c":2} the
    // inner object pushes b and pops it again before a is pushed; then a and c are taken together.
    JSONValue object(dom::object obj) {
        std::size_t start = m_members.size();
        for (dom::key_value_pair field : obj) {
            JSONValue key(field.key);
            // Built before the push, because the recursion uses the same stack and may make it
            // reallocate; a slot taken earlier would dangle.
            JSONValue v = value(field.value);
            m_members.push_back(detail::Member{std::move(key), std::move(v)});
        }
        // The address is taken only now, after the loop, since the stack may have moved while it
        // grew.
        JSONObject result = JSONObject::fromMembers(m_members.data() + start, m_members.size() - start);
        m_members.resize(start);
        return JSONValue(std::move(result));
    }

    // Works as object() does, on the stack of values: elements from `start` on are this array's
    // own, and the stack has its former length again on return.
    JSONValue array(dom::array arr) {
        std::size_t start = m_values.size();
        for (dom::element element : arr) {
            JSONValue built = value(element);
            m_values.push_back(std::move(built));
        }
        JSONArray result = JSONArray::fromValues(m_values.data() + start, m_values.size() - start);
        m_values.resize(start);
        return JSONValue(std::move(result));
    }

private:
    // Stacks shared by all nesting levels of one Builder. A value() call that returns leaves both
    // at the length it found; after an exception the Builder must be dropped.
    std::vector<detail::Member> m_members;
    std::vector<JSONValue> m_values;
};

// The rooms of a large project are built on two threads: building touches hundreds of
// megabytes of fresh memory, and the kernel clears those pages on whichever core asks.
JSONValue buildRooms(dom::array rooms, bool large) {
    std::vector<dom::element> elements(rooms.begin(), rooms.end());
    // Sized before any thread starts, so each thread assigns its own range of slots and needs no
    // lock.
    std::vector<JSONValue> built(elements.size());
    // Five rooms of a large document give half = 2: this thread builds 0 and 1, the helper 2 to 4.
    // For a small document or a single room, half is the full count and no thread starts.
    std::size_t half = large && elements.size() > 1 ? elements.size() / 2 : elements.size();
    std::exception_ptr failure;
    std::thread helper;
    if (half < elements.size()) {
        // An exception leaving a thread's function would end the program, so it is kept in
        // `failure` and thrown again after the join. The helper has a Builder of its own because
        // the stacks cannot be shared.
        helper = std::thread([&] {
            try {
                Builder builder;
                for (std::size_t i = half; i < elements.size(); ++i) built[i] = builder.value(elements[i]);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    }
    try {
        Builder builder;
        for (std::size_t i = 0; i < half; ++i) built[i] = builder.value(elements[i]);
    } catch (...) {
        // The helper works on this function's locals, and destroying a joinable thread ends the
        // program, so it must be joined before the exception goes on. If both halves fail, this
        // thread's exception is the one reported.
        if (helper.joinable()) helper.join();
        throw;
    }
    // `failure` and the helper's slots may be read only after this join.
    if (helper.joinable()) helper.join();
    if (failure) std::rethrow_exception(failure);
    return JSONValue(JSONArray::fromValues(built.data(), built.size()));
}

// A project root without the single-room mirrors "room" and "items" when "rooms" holds rooms:
// they are written anew from the rooms and never read.
JSONValue buildProject(dom::element root, bool large) {
    if (root.type() != dom::element_type::OBJECT) return Builder().value(root);
    dom::object object(root);
    bool hasRooms = false; // decided by the last "rooms", as the last of equal keys is kept
    // Needs a pass of its own, because "room" or "items" may stand before "rooms". With "rooms"
    // given twice, first filled and then empty, the result is false and the mirrors stay.
    for (dom::key_value_pair field : object)
        if (field.key == "rooms")
            hasRooms = field.value.type() == dom::element_type::ARRAY && dom::array(field.value).size() > 0;
    std::vector<detail::Member> members;
    Builder builder;
    for (dom::key_value_pair field : object) {
        if (hasRooms && (field.key == "room" || field.key == "items")) continue;
        JSONValue key(field.key);
        // A "rooms" that is not an array is kept as it is, through the ordinary builder.
        bool rooms = field.key == "rooms" && field.value.type() == dom::element_type::ARRAY;
        JSONValue v = rooms ? buildRooms(dom::array(field.value), large) : builder.value(field.value);
        members.push_back(detail::Member{std::move(key), std::move(v)});
    }
    return JSONValue(JSONObject::fromMembers(members.data(), members.size()));
}

} // namespace

namespace {

// The parser refuses integers beyond 64 bits, which JSON allows. Such documents are read again
// with those integers written as fractions, so they read as the nearest double.
std::string widenLongIntegers(std::string_view text, bool& changed) {
    std::string out;
    out.reserve(text.size() + 64);
    bool inString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (inString) {
            out += c;
            // An escaped character is copied along with its backslash, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        bool fraction = false;
        // Takes any run of number characters, even a malformed one such as 1-2; judging it is left
        // to the parser on the second reading.
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                                     text[end] == '+' || text[end] == '.' || text[end] == 'e' || text[end] == 'E')) {
            fraction = fraction || text[end] == '.' || text[end] == 'e' || text[end] == 'E';
            ++end;
        }
        out.append(text.substr(i, end - i));
        // Any 18-digit integer fits into 64 bits, so 19 digits is where trouble can start.
        // -9223372036854775809 has 19 digits without its sign and gets ".0". A 19-digit number
        // that would have fitted loses nothing, since integers end up as doubles anyway.
        std::size_t digits = end - i - (c == '-' ? 1 : 0);
        if (!fraction && digits >= 19) {
            out += ".0";
            changed = true;
        }
        i = end;
    }
    return out;
}

// Asks for large pages on the parser's buffers of a large document before they are first
// touched: page faults, not parsing, dominate the time otherwise.
constexpr std::size_t kLargeDocument = 8u << 20;

// The buffers must exist before advice can be given for them, hence the early allocate. If that
// fails the advice is skipped and the parse that follows deals with the size itself. By these
// formulas an 8 MiB document has about 64 MiB of tape.
void adviseParserPages(dom::parser& parser, std::size_t size) {
    if (size < kLargeDocument || parser.allocate(size) != simdjson::SUCCESS) return;
    kovela::core::adviseLargePages(parser.doc.tape.get(), (size + 67) * sizeof(uint64_t));
    kovela::core::adviseLargePages(parser.doc.string_buf.get(), 5 * size / 3 + 128);
    kovela::core::adviseLargePages(parser.implementation->structural_indexes.get(),
                                   (size + 72) * sizeof(uint32_t));
}

JSONValue build(dom::parser& parser, const char* data, std::size_t size, bool padded, bool project) {
    adviseParserPages(parser, size);
    dom::element root;
    // The last argument asks simdjson to copy the text into a padded buffer of its own, which is
    // needed only when the caller's buffer lacks the padding. `root` points into the parser, so it
    // is converted here, before the parser is used again.
    if (auto code = parser.parse(data, size, !padded).get(root)) fail(code);
    if (project) return buildProject(root, size >= kLargeDocument);
    return Builder().value(root);
}

// Reads the text as it stands first, so only a refused document pays for the search for long
// integers.
JSONValue parse(const char* data, std::size_t size, std::size_t capacity, bool project) {
    dom::parser parser;
    bool padded = capacity >= size + simdjson::SIMDJSON_PADDING;
    try {
        return build(parser, data, size, padded, project);
    } catch (const JSONSyntaxError&) {
        bool changed = false;
        std::string widened = widenLongIntegers({data, size}, changed);
        // Without a widened integer a second reading would fail in the same way.
        if (!changed) throw;
        try {
            return build(parser, widened.data(), widened.size(), false, project);
        } catch (const JSONSyntaxError&) {
        }
        // The inner handler has ended, so this rethrows the first error, which speaks of the
        // caller's text and not of the widened copy.
        throw;
    }
}

} // namespace

JSONValue parseJSON(const char* data, std::size_t size, std::size_t capacity) {
    return parse(data, size, capacity, false);
}

JSONValue parseProjectJSON(const char* data, std::size_t size, std::size_t capacity) {
    return parse(data, size, capacity, true);
}

// A view promises nothing readable beyond its end, so the capacity is just the size and the parser
// works on a padded copy.
JSONValue JSONValue::parse(std::string_view text) { return parseJSON(text.data(), text.size(), text.size()); }

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// Writes into `out`, growing it by doubling. Measuring the output first to allocate it once cost
// more than the growth: a second walk over every value of a large plan.
class Writer {
public:
    explicit Writer(std::string& out) : m_out(out), m_used(out.size()) {}
    // Cuts off the unused tail left by room(). This also runs when value() throws, before the
    // handler in writeSorted.
    ~Writer() { m_out.resize(m_used); }

    // `depth` is the level of the value itself, whose first character follows whatever the caller
    // wrote. At depth 0 members are indented by two spaces and the closing brace by none. Keys
    // come out sorted because JSONObject stores them that way.
    void value(const JSONValue& v, int depth) {
        switch (v.kind()) {
        case JSONKind::Null: put("null", 4); break;
        case JSONKind::Bool: v.boolean() ? put("true", 4) : put("false", 5); break;
        case JSONKind::Number: number(v.number()); break;
        case JSONKind::String: string(v.string()); break;
        case JSONKind::Array: {
            JSONArray items = v.array();
            if (items.empty()) {
                put("[]", 2);
                break;
            }
            put("[\n", 2);
            bool first = true;
            for (const JSONValue& item : items) {
                if (!first) put(",\n", 2);
                first = false;
                indent(depth + 1);
                value(item, depth + 1);
            }
            put("\n", 1);
            indent(depth);
            put("]", 1);
            break;
        }
        case JSONKind::Object: {
            JSONObject members = v.object();
            if (members.empty()) {
                put("{}", 2);
                break;
            }
            put("{\n", 2);
            bool first = true;
            for (const auto& member : members) {
                if (!first) put(",\n", 2);
                first = false;
                indent(depth + 1);
                string(member.key());
                put(": ", 2);
                value(member.value(), depth + 1);
            }
            put("\n", 1);
            indent(depth);
            put("}", 1);
            break;
        }
        }
    }

private:
    std::string& m_out;
    // Bytes really written, at most m_out.size(); what lies beyond is filler that later writes
    // overwrite.
    std::size_t m_used;

    // Makes `n` bytes writable at the end without counting them; the caller advances m_used. The
    // pointer holds only until the next call, which may reallocate. An empty string with no
    // capacity to spare, asked for 4 bytes, grows to 4100.
    char* room(std::size_t n) {
        if (m_used + n > m_out.size()) {
            std::size_t want = std::max(m_out.size() * 2, m_used + n + 4096);
            if (m_used + n <= m_out.capacity()) want = std::min(want, m_out.capacity()); // never reallocate
            m_out.resize(want);
        }
        return m_out.data() + m_used;
    }
    void put(const char* text, std::size_t n) {
        std::memcpy(room(n), text, n);
        m_used += n;
    }
    void indent(int depth) {
        std::size_t n = static_cast<std::size_t>(depth) * 2;
        std::memset(room(n), ' ', n);
        m_used += n;
    }
    void number(double d) {
        if (!std::isfinite(d)) throw PlanError(translate("JsonIO", "Nicht endliche Zahl"));
        if (d == 0 && std::signbit(d)) {
            put("-0.0", 4); // "-0" would read back as the integer 0
            return;
        }
        // The shortest form that reads back as the same double takes at most 24 characters, as in
        // -2.2250738585072014e-308, so 32 suffice and the result needs no check.
        char* p = room(32);
        auto result = std::to_chars(p, p + 32, d);
        m_used += static_cast<std::size_t>(result.ptr - p);
    }
    void string(std::string_view s) {
        static const char* hex = "0123456789abcdef";
        // Reserves the worst case, six bytes per character plus two quotes, so the loop can write
        // unchecked: 14 bytes for "ab", of which 4 are used.
        char* p = room(s.size() * 6 + 2);
        char* start = p;
        *p++ = '"';
        // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and get escaped as
        // control characters.
        for (unsigned char c : s) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p++ = static_cast<char>(c);
                continue;
            }
            *p++ = '\\';
            // The backslash is already written. Control characters without a short form get four
            // hex digits, so 0x1f ends in u001f.
            switch (c) {
            case '"': *p++ = '"'; break;
            case '\\': *p++ = '\\'; break;
            case '\n': *p++ = 'n'; break;
            case '\r': *p++ = 'r'; break;
            case '\t': *p++ = 't'; break;
            case '\b': *p++ = 'b'; break;
            case '\f': *p++ = 'f'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hex[c >> 4];
                *p++ = hex[c & 15];
            }
        }
        *p++ = '"';
        m_used += static_cast<std::size_t>(p - start);
    }
};

} // namespace

void writeSorted(const JSONValue& value, std::string& out) {
    std::size_t before = out.size();
    try {
        // The Writer lives inside the try block, so its destructor has set the length before the
        // handler cuts `out` back to `before`.
        Writer writer(out);
        writer.value(value, 0);
    } catch (...) {
        out.resize(before);
        throw;
    }
}

std::string JSONValue::sorted() const {
    std::string out;
    writeSorted(*this, out);
    return out;
}

} // namespace kovela::core
