#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/Expected.h"

// Codecs of the stored record. Byte strings travel in std::string.
namespace Crypto {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest Md5(std::string_view data);

// Two-key TripleDES (K1 = bytes 0..7, K2 = bytes 8..15, K3 = K1), ECB, PKCS#7 padding.
Expected<std::string> TripleDesEcbEncrypt(const Md5Digest& key, std::string_view plain);
Expected<std::string> TripleDesEcbDecrypt(const Md5Digest& key, std::string_view cipher);

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Appends the Base64 text of bytes to out; with out empty this is Base64Encode.
void Base64EncodeAppend(std::string_view bytes, std::string& out);
// Accepts only well-formed text: a multiple of four characters of the alphabet, padding at the end.
Expected<std::string> Base64Decode(std::string_view text);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace Crypto
