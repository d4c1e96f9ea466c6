// Any bytes as a catalogue file: each entry makes an object with all of its members.
#include "core/catalog.h"
#include "core/json_value.h"
#include "core/plan_error.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kovela;
using namespace kovela::core;

// An input that yields no entries passes without a check. decodeCatalog runs outside the try
// block, so an exception that leaves it ends the run as a crash, just as a broken property does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::string_view keys[] = {"id",    "type", "name", "w", "h",   "d",
                                                "color", "x",    "y",    "z", "rot", "layer"};
    std::vector<CatalogEntry> entries = decodeCatalog({reinterpret_cast<const char*>(data), size});
    for (const CatalogEntry& entry : entries) {
        JSONValue decoded;
        try {
            // The instance is written out as text and parsed again, so the checks below look at
            // what a reader of the written form would get, and text that does not parse breaks a
            // property.
            decoded = JSONValue::parse(JSONValue(entry.instance().raw()).sorted());
        } catch (const std::exception& error) {
            fuzz::fail(error.what());
        }
        // Must come before the key checks, which read the value as an object.
        fuzz::check(decoded.isObject(), "an instance is not an object");
        for (std::string_view key : keys)
            fuzz::check(decoded.object().contains(key), "an instance lacks a key");
        fuzz::check(decoded["type"].string() == entry.type, "an instance lost its type");
        fuzz::check(CatalogEntry::decode(entry.encode()) == entry, "an entry changed through its encoding");
    }
    return 0;
}
