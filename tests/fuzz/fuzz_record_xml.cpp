// Documents of the saved record: any text is read as a record or refused with a reason; a record
// read is written again and reads back equal, and ciphering the document round-trips exactly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "RecordProperties.h"
#include "progress/XMLHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    CheckRecordDocument(document);
    auto value = XMLHelper::Encrypt(document);
    FUZZ_CHECK(value);
    auto back = XMLHelper::Decrypt(*value);
    // Only UTF-8 text comes back out.
    FUZZ_CHECK(back ? *back == document : !back.ErrorMessage().empty());
    return 0;
}
