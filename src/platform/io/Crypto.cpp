/*
 * Hashes with MD5, ciphers with two-key TripleDES in ECB mode, converts Base64 both ways and
 * checks UTF-8, all on byte strings in memory. Both cipher directions split their data before the
 * last block: the part in front goes through RunDistinctBlocks without padding, the last block
 * through RunCipher with it. Failures of the ciphers and of Base64Decode come back as an Error
 * inside Expected. RunDistinctBlocks keeps its tables per thread between calls; the other
 * functions share no changing state.
 */
#include "platform/io/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace Crypto {
namespace {

// Lets unique_ptr free the context on each early return of RunCipher.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

// OpenSSL's three-key form with K3 = K1 is the two-key cipher.
std::array<unsigned char, 24> ThreeKeyForm(const Md5Digest& key) {
    std::array<unsigned char, 24> full{};
    for (std::size_t i = 0; i < 16; ++i) full[i] = key[i];
    for (std::size_t i = 0; i < 8; ++i) full[16 + i] = key[i];
    return full;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

constexpr std::size_t BlockSize = 8;

// Runs one whole message: an update for the bulk, then a final step that adds or strips the
// padding. With padding off the input must be whole blocks, or the final step fails.
Expected<std::string> RunCipher(const Md5Digest& key, std::string_view input, bool encrypt, bool padding) {
    // OpenSSL counts in int. The bound keeps both the input length and the output, which can be a
    // block longer, below INT_MAX, so the casts and sums further down cannot overflow.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 2 * BlockSize)
        return MakeError("data too large for the cipher");
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return MakeError("cannot make a cipher context");
    const auto fullKey = ThreeKeyForm(key);
    // ECB has no initialization vector, hence the null after the key. The last argument picks the
    // direction: 1 encrypts, 0 decrypts.
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr, fullKey.data(), nullptr, encrypt ? 1 : 0) !=
        1)
        return MakeError("TripleDES is not available");
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    // Padding adds 1 to 8 bytes, so one spare block is enough: 13 bytes give 8 from the update and
    // 8 from the final step, 16 in a buffer of 21.
    std::string out(input.size() + BlockSize, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), Bytes(out), &written, Bytes(input), static_cast<int>(input.size())) != 1)
        return MakeError(encrypt ? "encryption failed" : "decryption failed");
    int last = 0;
    // Writes directly behind the update's output. When decrypting with padding, the update holds
    // back the last block, and this step checks its padding and strips it.
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(out) + written, &last) != 1)
        return MakeError(encrypt ? "encryption failed" : "decryption failed: wrong key or damaged data");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// ECB maps equal blocks to equal blocks, and a saved record repeats the same few hundred blocks
// thousands of times: each distinct block goes through the cipher once and its result is copied
// to every place it occurs. The bytes are exactly those of ciphering block after block.
Expected<std::string> RunDistinctBlocks(const Md5Digest& key, std::string_view blocks, bool encrypt) {
    const std::size_t count = blocks.size() / BlockSize;
    if (count == 0) return std::string();
    // The capacity is a power of two and shift is 64 minus its exponent, so the shifted hash is
    // always a valid slot. For 100 blocks the capacity grows from 16 to 256 and the shift falls
    // from 60 to 56. At least half the slots stay empty, which keeps probing short and certain to
    // end.
    std::size_t capacity = 16;
    int shift = 60;
    while (capacity < 2 * count) {
        capacity *= 2;
        --shift;
    }
    constexpr uint32_t empty = UINT32_MAX;
    // The tables are kept from call to call: a record is ciphered often, and fresh memory costs a
    // page fault for every page of it.
    thread_local std::vector<uint64_t> slotBlock;
    thread_local std::vector<uint32_t> slotDistinct, distinctOf;
    thread_local std::string distinct;
    // Old values may remain in slotBlock, because a slot's block is read only once slotDistinct
    // marks it as used. That is why only slotDistinct is refilled.
    slotBlock.resize(capacity);
    slotDistinct.assign(capacity, empty);
    distinctOf.resize(count);
    distinct.clear();
    distinct.reserve(blocks.size());
    uint32_t distinctCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        uint64_t block;
        // Copied because the string's bytes need not be aligned for a 64-bit read. The number
        // serves only for hashing and comparing, so byte order does not matter.
        std::memcpy(&block, blocks.data() + i * BlockSize, BlockSize);
        std::size_t slot = static_cast<std::size_t>((block * 0x9E3779B97F4A7C15ull) >> shift);
        while (slotDistinct[slot] != empty && slotBlock[slot] != block) slot = (slot + 1) & (capacity - 1);
        if (slotDistinct[slot] == empty) {
            slotBlock[slot] = block;
            // Distinct blocks are numbered in order of first appearance, so number k stands at
            // byte k * 8 of distinct. Blocks A B A give distinct A B and distinctOf 0 1 0.
            slotDistinct[slot] = distinctCount++;
            distinct.append(blocks.data() + i * BlockSize, BlockSize);
        }
        distinctOf[i] = slotDistinct[slot];
    }
    // Without padding the result is as long as the input, so block k of it belongs to distinct
    // block k.
    auto ciphered = RunCipher(key, distinct, encrypt, false);
    if (!ciphered) return ciphered;
    std::string out(blocks.size(), '\0');
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(out.data() + i * BlockSize, ciphered->data() + std::size_t{distinctOf[i]} * BlockSize,
                    BlockSize);
    return out;
}

// Each character's six bits, or 0x80 for a character outside the alphabet: one lookup per
// character and one test per group of four.
constexpr std::array<uint8_t, 256> Base64Values = [] {
    std::array<uint8_t, 256> table{};
    table.fill(0x80);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<uint8_t>(i);
    return table;
}();

}  // namespace

Md5Digest Md5(std::string_view data) {
    Md5Digest digest{};
    DigestContext ctx(EVP_MD_CTX_new());
    // Receives the number of bytes written; the digest counts only if that is all sixteen.
    unsigned int length = 0;
    // MD5 is always in the default provider; a failure here means a broken libcrypto.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
        return Md5Digest{};
    return digest;
}

Expected<std::string> TripleDesEcbEncrypt(const Md5Digest& key, std::string_view plain) {
    // Rounds down to whole blocks. Of 20 bytes, 16 go here and 4 are padded to a block, 24 in all;
    // 16 bytes also give 24, because the padding then fills a block of its own.
    const std::size_t whole = plain.size() / BlockSize * BlockSize;
    auto body = RunDistinctBlocks(key, plain.substr(0, whole), true);
    if (!body) return body;
    // The rest and its padding make the last block.
    auto last = RunCipher(key, plain.substr(whole), true, true);
    if (!last) return last;
    body->append(*last);
    return body;
}

Expected<std::string> TripleDesEcbDecrypt(const Md5Digest& key, std::string_view cipher) {
    // Even empty text encrypts to one padding block, so empty input is an error here rather than
    // empty text. The check also keeps the subtraction below from wrapping.
    if (cipher.empty() || cipher.size() % BlockSize != 0)
        return MakeError("decryption failed: the data is not a whole number of cipher blocks");
    // Only the last block carries padding. It yields 0 to 7 bytes, so 24 bytes of cipher text give
    // 16 to 23 bytes of plain text.
    const std::size_t body = cipher.size() - BlockSize;
    auto plain = RunDistinctBlocks(key, cipher.substr(0, body), false);
    if (!plain) return plain;
    auto last = RunCipher(key, cipher.substr(body), false, true);
    if (!last) return last;
    plain->append(*last);
    return plain;
}

// The view must not point into out, since the resize may move out's storage.
void Base64EncodeAppend(std::string_view bytes, std::string& out) {
    const std::size_t start = out.size();
    // EVP_EncodeBlock takes an int length; records are far below that, but stay correct above it.
    constexpr std::size_t chunk = 3u << 20;
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes after its text. Five bytes need 8 + 1; the last resize drops the
    // extra one.
    out.resize(start + (bytes.size() + 2) / 3 * 4 + 1);
    std::size_t at = start;
    for (std::size_t offset = 0; offset < bytes.size(); offset += chunk) {
        // The chunk is a multiple of three, so only the last piece can end in "=" and the pieces
        // join into one valid text.
        const std::size_t n = std::min(chunk, bytes.size() - offset);
        at += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at),
                                                       Bytes(bytes) + offset, static_cast<int>(n)));
    }
    out.resize(at);
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Base64EncodeAppend(bytes, out);
    return out;
}

Expected<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return MakeError("not Base64 text: its length is not a multiple of 4");
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    // For text such as "ab=c" this counts one padding character although the last one is a letter;
    // the "=" then lies inside the checked part and is refused there.
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    const std::size_t checked = text.size() - padding;
    // Gives the position of the first character outside the alphabet, or checked if there is none.
    // It runs only on failure or for oversized text, so the decoding loop need not track
    // positions.
    auto firstBad = [&](std::size_t from) {
        while (from < checked && !(Base64Values[static_cast<unsigned char>(text[from])] & 0x80)) ++from;
        return from;
    };
    auto badCharacter = [&](std::size_t from) {
        return MakeError("not Base64 text: unexpected character at position " +
                         std::to_string(firstBad(from)));
    };
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        if (firstBad(0) < checked) return badCharacter(0);
        return MakeError("Base64 text too large");
    }
    std::string out(text.size() / 4 * 3, '\0');
    const auto* in = Bytes(text);
    auto* to = Bytes(out);
    // Whole groups before the last, which may hold the padding.
    const std::size_t whole = checked / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4, to += 3) {
        // Valid values use six bits, so bit 0x80 survives the OR below if one of the four
        // characters is bad. badCharacter then finds which one.
        const uint32_t a = Base64Values[in[i]], b = Base64Values[in[i + 1]], c = Base64Values[in[i + 2]],
                       d = Base64Values[in[i + 3]];
        if ((a | b | c | d) & 0x80) return badCharacter(i);
        // Four values of six bits make three bytes: "TWFu" is 19, 22, 5, 46, which joins to
        // 0x4D616E, the text "Man".
        const uint32_t bits = a << 18 | b << 12 | c << 6 | d;
        to[0] = static_cast<unsigned char>(bits >> 16);
        to[1] = static_cast<unsigned char>(bits >> 8);
        to[2] = static_cast<unsigned char>(bits);
    }
    if (whole < text.size()) {
        // The padding counts as zero bits and its bytes are dropped.
        uint32_t bits = 0;
        for (std::size_t i = whole; i < whole + 4; ++i) {
            // Positions from checked on are the padding. "TQ==" gives 19, 16, 0, 0, so the bytes
            // are 0x4D, 0, 0, and the final resize keeps only the first, "M".
            const uint32_t v = i < checked ? Base64Values[in[i]] : 0;
            if (v & 0x80) return badCharacter(i);
            bits = bits << 6 | v;
        }
        to[0] = static_cast<unsigned char>(bits >> 16);
        to[1] = static_cast<unsigned char>(bits >> 8);
        to[2] = static_cast<unsigned char>(bits);
    }
    out.resize(out.size() - padding);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = Bytes(text);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Stored records are ASCII: skip eight plain bytes at a time.
        while (i + 8 <= n) {
            uint64_t word;
            // The mask picks the top bit of each byte, which is clear in ASCII. One set bit ends
            // the skipping, and the code below takes a single character before trying eight bytes
            // again.
            std::memcpy(&word, s + i, 8);
            if ((word & 0x8080808080808080ull) != 0) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        uint32_t code = 0;
        // Starting at 0xC2 rules out 0xC0 and 0xC1, which could only begin overlong two-byte
        // forms, so the range check below needs no case for length 2.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid, and testing it first keeps the
        // loop within the buffer.
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC gives 2, 2 and 0x2C, which join to
            // 0x20AC.
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate 0xD800 and F4 90 80 80 to 0x110000.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace Crypto
