/*
 * Holds JSON documents as small fixed-size values with a tag in byte 15; short data sits in the
 * value, while longer strings, arrays and objects live in reference-counted payloads. Copying a
 * value or handle adds a reference, and container changes first go through uniqueRep, which copies
 * a payload that others share. Objects keep their members sorted by key without duplicates, which
 * lookup, comparison and insertion rely on. Items move between slots as raw bytes, so one
 * reference must end up with one owner. An empty container may have no payload, and a null pointer
 * counts as size zero.
 */
#include "core/json_value.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mimalloc.h>
#include <memory>
#include <new>

namespace kovela::core {

namespace detail {

// Payload of strings longer than 15 bytes. The characters follow the header directly, with no
// terminating zero.
struct StringRep {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

// The first `size` slots after the header hold live values; those up to `capacity` are raw memory
// that must be constructed into, not assigned to.
struct ArrayRep {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    std::uint32_t capacity;
    std::uint32_t unused;
    JSONValue* data() { return reinterpret_cast<JSONValue*>(this + 1); }
};

// Laid out like ArrayRep, so the templates below serve both. Live members are in ascending byte
// order of their keys, with no key twice.
struct ObjectRep {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    std::uint32_t capacity;
    std::uint32_t unused;
    Member* data() { return reinterpret_cast<Member*>(this + 1); }
};

static_assert(sizeof(ArrayRep) == 16 && sizeof(ObjectRep) == 16);

namespace {

// Set in byte 15 when a string lives in a StringRep. The kind sits in the bits below it, the
// length of an inline string in the four above.
constexpr unsigned char kHeapBit = 8;

// Documents are millions of small payloads. They come from a size-class allocator on large
// pages: no per-payload header, and far fewer page faults when a large file is opened.
const bool kLargePages = [] {
    mi_option_enable(mi_option_large_os_pages);
    return true;
}();

#if defined(__SANITIZE_ADDRESS__)
#define KOVELA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVELA_ASAN 1
#endif
#endif

// AddressSanitizer finds overflows and leaks only in memory from its own malloc.
void* allocate(std::size_t size) {
#ifdef KOVELA_ASAN
    void* memory = std::malloc(size);
#else
    void* memory = mi_malloc(size);
#endif
    if (!memory) throw std::bad_alloc();
    return memory;
}

// Must follow the same switch as allocate(), so that memory returns to the allocator it came from.
void deallocate(void* memory) {
#ifdef KOVELA_ASAN
    std::free(memory);
#else
    mi_free(memory);
#endif
}

// The caller owns the single reference. Size stays 0 until the slots are filled, because
// destroyRep runs destructors over `size` of them. Counts have 32 bits, so a larger capacity is
// treated as out of memory.
template <class Rep, class Item> Rep* allocateRep(std::size_t capacity) {
    if (capacity > UINT32_MAX) throw std::bad_alloc();
    void* memory = allocate(sizeof(Rep) + capacity * sizeof(Item));
    auto* rep = static_cast<Rep*>(memory);
    rep->refs.store(1, std::memory_order_relaxed);
    rep->size = 0;
    rep->capacity = static_cast<std::uint32_t>(capacity);
    rep->unused = 0;
    return rep;
}

template <class Rep> void destroyRep(Rep* rep) {
    auto* items = rep->data();
    for (std::uint32_t i = 0; i < rep->size; ++i) std::destroy_at(items + i);
    deallocate(rep);
}

template <class Rep> void retainRep(Rep* rep) {
    if (rep) rep->refs.fetch_add(1, std::memory_order_relaxed);
}

// fetch_sub returns the old count, so 1 means this was the last reference. Acquire-release order
// makes the writes of former owners visible before the payload is destroyed.
template <class Rep> void releaseRep(Rep* rep) {
    if (rep && rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) destroyRep(rep);
}

// Values move by their bytes: a moved-from slot is left as null without running a destructor.
template <class Item> void relocate(Item* to, Item* from, std::size_t count) {
    // memmove, as set() and erase() shift within one payload. The source keeps its bytes, so the
    // caller must clear, overwrite or disregard them; otherwise two slots would own one reference.
    std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(Item));
}

// Returns a rep that only this caller owns and that has room for `extra` more items.
template <class Rep, class Item> Rep* uniqueRep(Rep* rep, std::size_t extra) {
    // A sole owner with room gets its payload back; without room the capacity at least doubles,
    // from 4 to 8 for a fifth item. A shared payload is copied and the caller's reference to it
    // given up. Pointers into the old payload must be fetched again afterwards.
    std::size_t size = rep ? rep->size : 0;
    std::size_t needed = size + extra;
    if (rep && rep->refs.load(std::memory_order_acquire) == 1) {
        if (rep->capacity >= needed) return rep;
        Rep* grown = allocateRep<Rep, Item>(std::max<std::size_t>(needed, std::size_t(rep->capacity) * 2));
        relocate(grown->data(), rep->data(), size);
        grown->size = static_cast<std::uint32_t>(size);
        // The items now belong to the new payload; size 0 lets destroyRep free the memory without
        // releasing them.
        rep->size = 0;
        destroyRep(rep);
        return grown;
    }
    Rep* copy = allocateRep<Rep, Item>(std::max<std::size_t>(needed, extra ? 4 : 0));
    for (std::size_t i = 0; i < size; ++i) new (copy->data() + i) Item(rep->data()[i]);
    copy->size = static_cast<std::uint32_t>(size);
    releaseRep(rep);
    return copy;
}

// Keys are short and mostly differ in their first bytes: a plain loop beats a call to memcmp.
bool keyLess(std::string_view a, std::string_view b) {
    // Unsigned bytes give the same order as the string_view comparison by which fromMembers sorts,
    // and binary search depends on that. A prefix comes first: "item" before "items".
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

// Position of the first member whose key is not less than `key`.
std::size_t lowerBound(const Member* members, std::size_t count, std::string_view key) {
    // For keys a, c, e and key c: mid 1 is not less, so high becomes 1; mid 0 is less, so low
    // becomes 1, the answer. A key past the last gives count, so callers check the index.
    std::size_t low = 0, high = count;
    while (low < high) {
        std::size_t mid = (low + high) / 2;
        if (keyLess(members[mid].key(), key))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

const JSONValue* findMember(ObjectRep* rep, std::string_view key) {
    if (!rep) return nullptr;
    Member* members = rep->data();
    std::size_t i = lowerBound(members, rep->size, key);
    if (i < rep->size && members[i].key() == key) return &members[i].v;
    return nullptr;
}

// Both sides are sorted without duplicates, so equal objects match position by position. A missing
// payload equals one emptied by erase().
bool equalObjects(ObjectRep* a, ObjectRep* b) {
    if (a == b) return true;
    std::size_t count = a ? a->size : 0;
    if (count != (b ? b->size : 0)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Member& x = a->data()[i];
        const Member& y = b->data()[i];
        if (x.key() != y.key() || !(x.v == y.v)) return false;
    }
    return true;
}

bool equalArrays(ArrayRep* a, ArrayRep* b) {
    if (a == b) return true;
    std::size_t count = a ? a->size : 0;
    if (count != (b ? b->size : 0)) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!(a->data()[i] == b->data()[i])) return false;
    return true;
}

} // namespace
} // namespace detail

using detail::ArrayRep;
using detail::Member;
using detail::ObjectRep;
using detail::StringRep;

// ---------------------------------------------------------------------------------------------
// JSONValue

JSONValue::JSONValue(bool b) noexcept {
    clearBytes();
    m_bytes[0] = b ? 1 : 0;
    m_bytes[15] = static_cast<unsigned char>(JSONKind::Bool);
}

JSONValue::JSONValue(double d) noexcept {
    clearBytes();
    std::memcpy(m_bytes, &d, sizeof d);
    m_bytes[15] = static_cast<unsigned char>(JSONKind::Number);
}

JSONValue::JSONValue(std::string_view s) {
    clearBytes();
    // Up to 15 bytes stay inside the value, with the length in the tag's upper four bits: 3 << 4 =
    // 48 for "abc", 240 for the maximum of 15.
    if (s.size() <= 15) {
        if (!s.empty()) std::memcpy(m_bytes, s.data(), s.size());
        m_bytes[15] = static_cast<unsigned char>(static_cast<unsigned>(JSONKind::String) | (s.size() << 4));
        return;
    }
    if (s.size() > UINT32_MAX) throw std::bad_alloc();
    void* memory = detail::allocate(sizeof(StringRep) + s.size());
    auto* rep = static_cast<StringRep*>(memory);
    rep->refs.store(1, std::memory_order_relaxed);
    rep->size = static_cast<std::uint32_t>(s.size());
    std::memcpy(rep->data(), s.data(), s.size());
    storePtr(rep);
    m_bytes[15] = static_cast<unsigned char>(JSONKind::String) | detail::kHeapBit;
}

JSONValue::JSONValue(JSONArray a) noexcept {
    clearBytes();
    // Takes over the handle's reference without touching the count. An empty handle may store a
    // null pointer, and the tag still tells an empty array from null.
    storePtr(std::exchange(a.m_rep, nullptr));
    m_bytes[15] = static_cast<unsigned char>(JSONKind::Array);
}

JSONValue::JSONValue(JSONObject o) noexcept {
    clearBytes();
    storePtr(std::exchange(o.m_rep, nullptr));
    m_bytes[15] = static_cast<unsigned char>(JSONKind::Object);
}

JSONValue::JSONValue(const JSONValue& other) noexcept {
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    retain();
}

JSONValue& JSONValue::operator=(const JSONValue& other) noexcept {
    if (this != &other) {
        other.retain();
        release();
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    }
    return *this;
}

JSONValue& JSONValue::operator=(JSONValue&& other) noexcept {
    if (this != &other) {
        release();
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        // Cleared bytes read as null, so `other` no longer owns the reference that moved here.
        other.clearBytes();
    }
    return *this;
}

void JSONValue::retain() const noexcept {
    switch (kind()) {
    case JSONKind::String:
        if (heapString()) detail::retainRep(static_cast<StringRep*>(loadPtr()));
        break;
    case JSONKind::Array: detail::retainRep(arrayRep()); break;
    case JSONKind::Object: detail::retainRep(objectRep()); break;
    default: break;
    }
}

// Leaves the bytes as they are, so the caller must overwrite them or be ending the value's life; a
// second release would drop a reference it does not own.
void JSONValue::release() noexcept {
    switch (kind()) {
    case JSONKind::String:
        if (heapString()) {
            auto* rep = static_cast<StringRep*>(loadPtr());
            if (rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) detail::deallocate(rep);
        }
        break;
    case JSONKind::Array: detail::releaseRep(arrayRep()); break;
    case JSONKind::Object: detail::releaseRep(objectRep()); break;
    default: break;
    }
}

JSONObject JSONValue::object() const {
    if (!isObject()) return JSONObject();
    // The handle adopts the pointer without counting, so its reference is taken here first.
    detail::retainRep(objectRep());
    return JSONObject(objectRep());
}

JSONArray JSONValue::array() const {
    if (!isArray()) return JSONArray();
    detail::retainRep(arrayRep());
    return JSONArray(arrayRep());
}

// The view points into the payload or, for inline strings, into the value itself, so it must not
// be used after the value changes or ends.
std::string_view JSONValue::string() const {
    if (!isString()) return {};
    if (heapString()) {
        auto* rep = static_cast<StringRep*>(loadPtr());
        return {rep->data(), rep->size};
    }
    return {reinterpret_cast<const char*>(m_bytes), static_cast<std::size_t>(m_bytes[15] >> 4)};
}

// One shared value answers lookups of missing keys, so operator[] cannot tell a missing key from a
// stored null; JSONObject::find() can.
const JSONValue& JSONValue::null() {
    static const JSONValue value;
    return value;
}

const JSONValue& JSONValue::operator[](std::string_view key) const {
    if (!isObject()) return null();
    const JSONValue* found = detail::findMember(objectRep(), key);
    return found ? *found : null();
}

void JSONValue::set(std::string_view key, JSONValue value) {
    if (!isObject()) *this = JSONValue(JSONObject());
    // The map adopts this value's reference and clearBytes gives it up here; otherwise both would
    // own the same one. The count of an unshared object stays 1, so set() can work in place.
    JSONObject map(objectRep());
    clearBytes();
    map.set(key, std::move(value));
    *this = JSONValue(std::move(map));
}

bool operator==(const JSONValue& a, const JSONValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case JSONKind::Null: return true;
    case JSONKind::Bool: return a.boolean() == b.boolean();
    case JSONKind::Number: return a.loadDouble() == b.loadDouble();
    case JSONKind::String: return a.string() == b.string();
    case JSONKind::Array: return detail::equalArrays(a.arrayRep(), b.arrayRep());
    case JSONKind::Object: return detail::equalObjects(a.objectRep(), b.objectRep());
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// JSONObject

JSONObject::JSONObject(std::initializer_list<std::pair<std::string_view, JSONValue>> members) {
    // Going through set() keeps the keys sorted and lets a later duplicate replace an earlier one.
    for (const auto& [key, value] : members) set(key, value);
}

JSONObject::JSONObject(const JSONObject& other) noexcept : m_rep(other.m_rep) { detail::retainRep(m_rep); }

JSONObject& JSONObject::operator=(const JSONObject& other) noexcept {
    // Retaining first covers self-assignment: a count of 1 goes to 2 and back to 1, not to 0.
    detail::retainRep(other.m_rep);
    detail::releaseRep(m_rep);
    m_rep = other.m_rep;
    return *this;
}

JSONObject& JSONObject::operator=(JSONObject&& other) noexcept {
    if (this != &other) {
        detail::releaseRep(m_rep);
        m_rep = std::exchange(other.m_rep, nullptr);
    }
    return *this;
}

JSONObject::~JSONObject() { detail::releaseRep(m_rep); }

std::size_t JSONObject::size() const { return m_rep ? m_rep->size : 0; }
const JSONObject::Entry* JSONObject::begin() const { return m_rep ? m_rep->data() : nullptr; }
const JSONObject::Entry* JSONObject::end() const { return m_rep ? m_rep->data() + m_rep->size : nullptr; }

const JSONValue* JSONObject::find(std::string_view key) const { return detail::findMember(m_rep, key); }

const JSONValue& JSONObject::operator[](std::string_view key) const {
    const JSONValue* found = find(key);
    return found ? *found : JSONValue::null();
}

void JSONObject::makeUnique(std::size_t extra) { m_rep = detail::uniqueRep<ObjectRep, Member>(m_rep, extra); }

void JSONObject::reserve(std::size_t n) {
    if (n > size()) makeUnique(n - size());
}

void JSONObject::set(std::string_view key, JSONValue value) {
    std::size_t count = size();
    // The index stays right after makeUnique, which may replace the payload but keeps the order;
    // pointers into the payload do not.
    std::size_t i = m_rep ? detail::lowerBound(m_rep->data(), count, key) : 0;
    if (i < count && m_rep->data()[i].key() == key) {
        makeUnique(0);
        m_rep->data()[i].v = std::move(value);
        return;
    }
    makeUnique(1);
    Member* members = m_rep->data();
    // To add b to a, c: i is 1 and one member moves from slot 1 to 2. Slot 1 still shows the bytes
    // of c, so b is constructed there; assigning would release what slot 2 now owns.
    detail::relocate(members + i + 1, members + i, count - i);
    new (members + i) Member{JSONValue(key), std::move(value)};
    ++m_rep->size;
}

bool JSONObject::erase(std::string_view key) {
    // A missing key returns before makeUnique, so a shared payload is not copied for nothing.
    if (!find(key)) return false;
    makeUnique(0);
    Member* members = m_rep->data();
    std::size_t i = detail::lowerBound(members, m_rep->size, key);
    members[i].~Member();
    // Erasing b from a, b, c moves 3 - 1 - 1 = 1 member down. The last slot keeps stale bytes,
    // which the smaller size puts out of use.
    detail::relocate(members + i, members + i + 1, m_rep->size - i - 1);
    --m_rep->size;
    return true;
}

JSONValue* JSONObject::findMutable(std::string_view key) {
    if (!find(key)) return nullptr;
    makeUnique(0);
    // Looked up again because makeUnique may have replaced the payload. Use the pointer before the
    // object is next copied or changed: a copy would share the payload, and writes would show in
    // both.
    return const_cast<JSONValue*>(find(key));
}

double JSONObject::num(std::string_view key, double fallback) const {
    const JSONValue* v = find(key);
    // A value of another kind is treated like a missing key, as in flag(); textView() falls back
    // just for a missing key.
    return v && v->isNumber() ? v->number() : fallback;
}

std::string_view JSONObject::textView(std::string_view key, std::string_view fallback) const {
    const JSONValue* v = find(key);
    if (!v) return fallback;
    return v->string(); // "" for any other kind
}

bool JSONObject::flag(std::string_view key, bool fallback) const {
    const JSONValue* v = find(key);
    return v && v->isBool() ? v->boolean() : fallback;
}

bool operator==(const JSONObject& a, const JSONObject& b) { return detail::equalObjects(a.m_rep, b.m_rep); }

// Moves the members out of the caller's array, sorting it in place if needed, into a payload of
// exact size. The caller still owns the slots and destroys whatever remains in them.
JSONObject JSONObject::fromMembers(Member* members, std::size_t count) {
    auto less = [](const Member& p, const Member& q) { return p.key() < q.key(); };
    bool ordered = true;
    // The strict comparison also rejects equal neighbours, so duplicates reach the branch below.
    for (std::size_t i = 1; i < count && ordered; ++i) ordered = members[i - 1].key() < members[i].key();
    std::size_t kept = count;
    if (!ordered) {
        std::stable_sort(members, members + count, less);
        // Equal keys are adjacent now, in text order; the last one wins.
        std::size_t out = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 1 < count && members[i].key() == members[i + 1].key()) continue;
            // For b=1, a=2, b=3 the sorted row is a=2, b=1, b=3: a stays, b=1 is passed over, and
            // b=3 moves onto it, releasing the old value. kept is then 2.
            if (out != i) members[out] = std::move(members[i]);
            ++out;
        }
        kept = out;
    }
    if (kept == 0) return JSONObject();
    ObjectRep* rep = detail::allocateRep<ObjectRep, Member>(kept);
    detail::relocate(rep->data(), members, kept);
    // Zero bytes are null values, so the caller's destructors leave the moved references alone.
    std::memset(static_cast<void*>(members), 0, kept * sizeof(Member));
    rep->size = static_cast<std::uint32_t>(kept);
    return JSONObject(rep);
}

// ---------------------------------------------------------------------------------------------
// JSONArray

JSONArray::JSONArray(std::initializer_list<JSONValue> items) {
    reserve(items.size());
    for (const auto& item : items) push_back(item);
}

JSONArray::JSONArray(const JSONArray& other) noexcept : m_rep(other.m_rep) { detail::retainRep(m_rep); }

JSONArray& JSONArray::operator=(const JSONArray& other) noexcept {
    detail::retainRep(other.m_rep);
    detail::releaseRep(m_rep);
    m_rep = other.m_rep;
    return *this;
}

JSONArray& JSONArray::operator=(JSONArray&& other) noexcept {
    if (this != &other) {
        detail::releaseRep(m_rep);
        m_rep = std::exchange(other.m_rep, nullptr);
    }
    return *this;
}

JSONArray::~JSONArray() { detail::releaseRep(m_rep); }

std::size_t JSONArray::size() const { return m_rep ? m_rep->size : 0; }
const JSONValue* JSONArray::begin() const { return m_rep ? m_rep->data() : nullptr; }
const JSONValue* JSONArray::end() const { return m_rep ? m_rep->data() + m_rep->size : nullptr; }

void JSONArray::makeUnique(std::size_t extra) { m_rep = detail::uniqueRep<ArrayRep, JSONValue>(m_rep, extra); }

// The index must be below size(); it is not checked. A shared payload is copied even if the caller
// just reads, so begin() suits reading better.
JSONValue& JSONArray::at(std::size_t i) {
    makeUnique(0);
    return m_rep->data()[i];
}

// Taken by value, so an element of this same array can be pushed: it is copied before growth moves
// the slots.
void JSONArray::push_back(JSONValue value) {
    makeUnique(1);
    new (m_rep->data() + m_rep->size) JSONValue(std::move(value));
    ++m_rep->size;
}

void JSONArray::reserve(std::size_t n) {
    if (n > size()) makeUnique(n - size());
}

bool operator==(const JSONArray& a, const JSONArray& b) { return detail::equalArrays(a.m_rep, b.m_rep); }

// Works like JSONObject::fromMembers without the sorting: values keep their order, the payload has
// exact size, and the source slots become null.
JSONArray JSONArray::fromValues(JSONValue* values, std::size_t count) {
    if (count == 0) return JSONArray();
    ArrayRep* rep = detail::allocateRep<ArrayRep, JSONValue>(count);
    detail::relocate(rep->data(), values, count);
    std::memset(static_cast<void*>(values), 0, count * sizeof(JSONValue));
    rep->size = static_cast<std::uint32_t>(count);
    return JSONArray(rep);
}

} // namespace kovela::core
