// Layout files of the scenes: any text is read into objects or refused with a message naming the
// file, and colours are read or refused.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/ui/LayoutData.h"

namespace {
std::size_t CountNodes(const std::vector<LayoutNode>& nodes) {
    std::size_t count = nodes.size();
    for (const auto& node : nodes) count += CountNodes(node.children);
    return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto color = ParseColor(text)) FUZZ_CHECK(text.size() == 7 || text.size() == 9);
    auto layout = ParseLayout(text, "fuzz.json");
    if (!layout) {
        FUZZ_CHECK(layout.ErrorMessage().find("fuzz.json") != std::string::npos);
        return 0;
    }
    // Every object comes from text of its own.
    FUZZ_CHECK(CountNodes(layout->objects) <= size);
    return 0;
}
