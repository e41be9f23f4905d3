/*
 * Encrypts a document and keeps its plain, cipher and Base64 forms, so that the next call
 * enciphers only from the last whole unit before the first difference.
 */
#include "progress/IncrementalEncryptor.h"

#include <cstring>

#include "platform/io/Crypto.h"
#include "progress/XMLHelper.h"

namespace {

constexpr std::size_t ReuseUnit = 24;  // a whole number of cipher blocks (8) and Base64 groups (3)

std::size_t CommonPrefixLength(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    constexpr std::size_t chunk = 256;
    std::size_t at = 0;
    while (at + chunk <= n && std::memcmp(a.data() + at, b.data() + at, chunk) == 0) at += chunk;
    while (at < n && a[at] == b[at]) ++at;
    return at;
}

}  // namespace

void IncrementalEncryptor::Clear() {
    _valid = false;
    _plain.clear();
    _cipher.clear();
    _value.clear();
    _reusedBytes = 0;
}

Status IncrementalEncryptor::Encrypt(std::string_view inputString) {
    // Rounds down to whole units: a common prefix of 100 bytes gives 100 / 24 * 24 = 96 reused.
    const std::size_t reused = _valid ? CommonPrefixLength(inputString, _plain) / ReuseUnit * ReuseUnit : 0;
    auto tail = Crypto::TripleDesEcbEncrypt(Crypto::Md5(XMLHelper::KeyText()), inputString.substr(reused));
    if (!tail) {
        // After a failure nothing is kept, so the next call starts from byte 0.
        Clear();
        return MakeError(tail.ErrorMessage());
    }
    _plain.resize(reused);
    _plain.append(inputString.substr(reused));
    _cipher.resize(reused);
    _cipher.append(*tail);
    // 96 reused bytes keep 96 / 3 * 4 = 128 characters.
    _value.resize(reused / 3 * 4);
    Crypto::Base64EncodeAppend(*tail, _value);
    _reusedBytes = reused;
    _valid = true;
    return Status::Ok();
}
