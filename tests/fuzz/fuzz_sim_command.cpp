// Command lines of brindlemoor-sim: any line is a command, nothing, or one error message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "SimCommand.h"
#include "progress/SavedData.h"

// Splits the input into words, parses them into a command and checks what each stage promises. A
// line that does not split ends the run there. One that does must give at least one word and no
// empty ones, and then either a command within its kind's limits or an error with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto words = SplitSimLine(line);
    if (!words) return 0;
    FUZZ_CHECK(!words->empty());
    for (const auto& word : *words) FUZZ_CHECK(!word.empty());
    auto command = ParseSimCommand(*words);
    if (!command) {
        FUZZ_CHECK(!command.ErrorMessage().empty());
        return 0;
    }
    using Kind = SimCommand::Kind;
    switch (command->kind) {
        case Kind::Frames:
            FUZZ_CHECK(command->frames >= 0 && command->frames <= 10'000'000);
            break;
        case Kind::Raise:
            FUZZ_CHECK(!command->name.empty());
            break;
        case Kind::Deal:
            // The command's own word makes the difference: 13 words must give 12 types.
            FUZZ_CHECK(command->types.size() + 1 == words->size());
            break;
        case Kind::Set: {
            bool known = false;
            SavedData::ForEachField([&](const auto& field) { known = known || command->name == field.name; });
            FUZZ_CHECK(known);
            break;
        }
        default:
            break;
    }
    return 0;
}
