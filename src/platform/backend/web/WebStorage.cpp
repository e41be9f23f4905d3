/*
 * Bridges C++ to the page's store object, looked up on Module at each call. Persist and Changed do
 * nothing without that object, Keeps then answers false, and Problem returns a fixed message
 * instead.
 */
#include "platform/backend/web/WebStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, brindlemoor_web_persist, (), {
    if (Module["brindlemoorStore"]) Module["brindlemoorStore"].persist();
});
EM_JS(void, brindlemoor_web_changed, (), {
    if (Module["brindlemoorStore"]) Module["brindlemoorStore"].changed();
});
// The slash keeps a mere prefix from matching: with a store folder of "/data", "/data/a" is kept
// and "/data2" is not.
EM_JS(int, brindlemoor_web_keeps, (const char* folder), {
    var store = Module["brindlemoorStore"];
    var path = UTF8ToString(folder);
    return store && (path === store.folder || path.indexOf(store.folder + "/") === 0) ? 1 : 0;
});
// stringToUTF8 cuts text to the buffer, while the returned length is uncut, so use it only as a
// test for empty.
EM_JS(int, brindlemoor_web_problem, (char* buffer, int size), {
    var store = Module["brindlemoorStore"];
    var text = store ? store.problem() : "the page did not set up the browser's storage";
    if (!text) return 0;
    stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
});
// clang-format on

namespace WebStorage {

bool Keeps(const std::string& folder) {
    return brindlemoor_web_keeps(folder.c_str()) != 0;
}

void Persist() {
    brindlemoor_web_persist();
}

void Changed() {
    brindlemoor_web_changed();
}

std::string Problem() {
    char buffer[512];
    const int length = brindlemoor_web_problem(buffer, sizeof buffer);
    return length > 0 ? std::string(buffer) : std::string();
}

}  // namespace WebStorage
