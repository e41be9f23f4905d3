// Stored values of the saved record: any text is decoded (Base64, cipher, UTF-8, XML) or refused
// with a reason, and whatever reads as a record is written back to a value that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "RecordProperties.h"
#include "platform/io/Crypto.h"
#include "progress/XMLHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);

    // The Base64 decoder on its own: what it accepts has the length its text gives.
    if (auto bytes = Crypto::Base64Decode(value)) {
        FUZZ_CHECK(bytes->size() <= value.size() / 4 * 3);
        FUZZ_CHECK(bytes->size() + 2 >= value.size() / 4 * 3);
        const std::string again = Crypto::Base64Encode(*bytes);
        FUZZ_CHECK(again.size() == value.size());
        auto back = Crypto::Base64Decode(again);
        FUZZ_CHECK(back && *back == *bytes);
    }

    auto document = XMLHelper::Decrypt(value);
    if (!document) {
        FUZZ_CHECK(!document.ErrorMessage().empty());
        return 0;
    }
    FUZZ_CHECK(Crypto::IsValidUtf8(*document));
    CheckRecordDocument(*document);
    return 0;
}
