#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kovela::core {

enum class JSONKind : std::uint8_t { Null, Bool, Number, String, Array, Object };

class JSONValue;
class JSONArray;
class JSONObject;

namespace detail {
struct StringRep;
struct ArrayRep;
struct ObjectRep;
struct Member;
} // namespace detail

// A JSON value in 16 bytes. Short strings live inline; strings, arrays and objects
// otherwise share immutable storage that is copied only when a shared payload changes.
class JSONValue {
public:
    JSONValue() noexcept { clearBytes(); }
    JSONValue(std::nullptr_t) noexcept : JSONValue() {}
    JSONValue(bool b) noexcept;
    JSONValue(double d) noexcept;
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    JSONValue(T v) noexcept : JSONValue(static_cast<double>(v)) {}
    JSONValue(std::string_view s);
    JSONValue(const char* s) : JSONValue(std::string_view(s)) {}
    JSONValue(const std::string& s) : JSONValue(std::string_view(s)) {}
    JSONValue(JSONArray a) noexcept;
    JSONValue(JSONObject o) noexcept;

    JSONValue(const JSONValue& other) noexcept;
    JSONValue(JSONValue&& other) noexcept {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.clearBytes();
    }
    JSONValue& operator=(const JSONValue& other) noexcept;
    JSONValue& operator=(JSONValue&& other) noexcept;
    ~JSONValue() { release(); }

    JSONKind kind() const { return static_cast<JSONKind>(m_bytes[15] & 7); }
    bool isNull() const { return kind() == JSONKind::Null; }
    bool isBool() const { return kind() == JSONKind::Bool; }
    bool isNumber() const { return kind() == JSONKind::Number; }
    bool isString() const { return kind() == JSONKind::String; }
    bool isArray() const { return kind() == JSONKind::Array; }
    bool isObject() const { return kind() == JSONKind::Object; }

    // Kind accessors: the payload, or a neutral value for any other kind.
    JSONObject object() const;
    JSONArray array() const;
    std::string_view string() const;
    double number() const { return isNumber() ? loadDouble() : 0.0; }
    bool boolean() const { return isBool() && m_bytes[0] != 0; }

    // Key reading: the member, or null when absent or when this is not an object.
    const JSONValue& operator[](std::string_view key) const;
    // Key writing: a value that is not an object becomes an empty object first.
    void set(std::string_view key, JSONValue value);

    // Reading and writing JSON text.
    static JSONValue parse(std::string_view text);
    std::string sorted() const;

    friend bool operator==(const JSONValue& a, const JSONValue& b);

    static const JSONValue& null();

private:
    friend class JSONArray;
    friend class JSONObject;
    friend struct detail::Member;

    // byte 15: bits 0-2 kind, bit 3 heap string, bits 4-7 inline string length
    alignas(8) unsigned char m_bytes[16];

    void clearBytes() noexcept { std::memset(m_bytes, 0, sizeof m_bytes); }
    void release() noexcept;
    void retain() const noexcept;
    void* loadPtr() const noexcept {
        void* p;
        std::memcpy(&p, m_bytes, sizeof p);
        return p;
    }
    void storePtr(const void* p) noexcept { std::memcpy(m_bytes, &p, sizeof p); }
    double loadDouble() const noexcept {
        double d;
        std::memcpy(&d, m_bytes, sizeof d);
        return d;
    }
    bool heapString() const { return (m_bytes[15] & 8) != 0; }
    detail::ObjectRep* objectRep() const { return static_cast<detail::ObjectRep*>(loadPtr()); }
    detail::ArrayRep* arrayRep() const { return static_cast<detail::ArrayRep*>(loadPtr()); }
};

static_assert(sizeof(JSONValue) == 16);

namespace detail {
// One member of an object map as it is stored.
struct Member {
    JSONValue k; // always a string
    JSONValue v;
    std::string_view key() const { return k.string(); }
    const JSONValue& value() const { return v; }
};
} // namespace detail

// An object map: keys unique, kept in ascending code point order.
class JSONObject {
public:
    using Entry = detail::Member;

    JSONObject() noexcept = default;
    JSONObject(std::initializer_list<std::pair<std::string_view, JSONValue>> members);
    JSONObject(const JSONObject& other) noexcept;
    JSONObject(JSONObject&& other) noexcept : m_rep(std::exchange(other.m_rep, nullptr)) {}
    JSONObject& operator=(const JSONObject& other) noexcept;
    JSONObject& operator=(JSONObject&& other) noexcept;
    ~JSONObject();

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const Entry* begin() const;
    const Entry* end() const;

    const JSONValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const JSONValue& operator[](std::string_view key) const;
    void set(std::string_view key, JSONValue value);
    bool erase(std::string_view key);
    // A mutable member, or nullptr; makes the storage unique first.
    JSONValue* findMutable(std::string_view key);
    void reserve(std::size_t n);

    // The tolerant readers.
    double num(std::string_view key, double fallback) const;
    std::string text(std::string_view key, std::string_view fallback) const {
        return std::string(textView(key, fallback));
    }
    // As text; the view lives as long as this map and the fallback.
    std::string_view textView(std::string_view key, std::string_view fallback) const;
    bool flag(std::string_view key, bool fallback) const;

    bool sharesStorageWith(const JSONObject& other) const { return m_rep == other.m_rep; }
    friend bool operator==(const JSONObject& a, const JSONObject& b);

    // Takes members in any order; a later duplicate key replaces an earlier one.
    static JSONObject fromMembers(detail::Member* members, std::size_t count);

private:
    friend class JSONValue;
    explicit JSONObject(detail::ObjectRep* rep) noexcept : m_rep(rep) {}
    void makeUnique(std::size_t extra);
    detail::ObjectRep* m_rep = nullptr;
};

// An ordered list of values.
class JSONArray {
public:
    JSONArray() noexcept = default;
    JSONArray(std::initializer_list<JSONValue> items);
    JSONArray(const JSONArray& other) noexcept;
    JSONArray(JSONArray&& other) noexcept : m_rep(std::exchange(other.m_rep, nullptr)) {}
    JSONArray& operator=(const JSONArray& other) noexcept;
    JSONArray& operator=(JSONArray&& other) noexcept;
    ~JSONArray();

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const JSONValue* begin() const;
    const JSONValue* end() const;
    const JSONValue& operator[](std::size_t i) const { return begin()[i]; }
    // A mutable element; makes the storage unique first.
    JSONValue& at(std::size_t i);
    void push_back(JSONValue value);
    void reserve(std::size_t n);

    bool sharesStorageWith(const JSONArray& other) const { return m_rep == other.m_rep; }
    friend bool operator==(const JSONArray& a, const JSONArray& b);

    static JSONArray fromValues(JSONValue* values, std::size_t count);

private:
    friend class JSONValue;
    explicit JSONArray(detail::ArrayRep* rep) noexcept : m_rep(rep) {}
    void makeUnique(std::size_t extra);
    detail::ArrayRep* m_rep = nullptr;
};

} // namespace kovela::core
