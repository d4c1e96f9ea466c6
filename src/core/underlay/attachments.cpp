/*
 * Keeps files inside a project's JSON as base64 text, keyed by the sha256 of their bytes. add()
 * hashes and encodes, find() looks a hash up and decodes it again, and kept() copies only the
 * entries whose hashes are still in use. Because the key comes from the content, equal bytes share
 * one entry.
 */
#include "core/underlay/attachments.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

namespace kovela::core::Attachments {

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    // Each byte gives two digits, high half first: 0xA7 becomes "a7", so a 32-byte digest becomes
    // 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    // Every started group of three bytes takes four characters, and the extra one holds the NUL
    // that EVP_EncodeBlock appends: 4 bytes need 8 + 1. The resize below drops that NUL, as n does
    // not count it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::string();
    // EVP_DecodeBlock skips no padding and accepts no line breaks: exactly what we write.
    std::string out(text.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" returns 3, and taking off 2 leaves the
    // single byte "A".
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::optional<Attachment> find(const JSONObject& attachments, std::string_view hash) {
    const JSONValue* entry = attachments.find(hash);
    if (!entry || !entry->isObject()) return std::nullopt;
    JSONObject map = entry->object();
    std::optional<std::string> bytes = base64Decode(map.textView("data", ""));
    if (!bytes) return std::nullopt;
    return Attachment{map.text("name", ""), map.text("mime", "application/octet-stream"), std::move(*bytes)};
}

std::string add(JSONObject& attachments, const Attachment& file) {
    std::string hash = sha256Hex(file.bytes);
    // Bytes already stored keep their first name and mime type; those of `file` are then ignored.
    if (!attachments.contains(hash))
        attachments.set(hash,
                        JSONValue(JSONObject{
                            {"name", file.name}, {"mime", file.mime}, {"data", base64Encode(file.bytes)}}));
    return hash;
}

JSONObject kept(const JSONObject& attachments, const std::vector<std::string>& used) {
    JSONObject out;
    for (const auto& entry : attachments)
        if (std::find(used.begin(), used.end(), entry.key()) != used.end())
            out.set(entry.key(), entry.value());
    return out;
}

} // namespace kovela::core::Attachments
