// Fuzz target: any preferences text gets an answer, and a text the rule changed is one it then
// leaves alone, longer by the added entry.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/xscreensaver_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DisplayModeEdit edit = addVantrelDisplayMode(text);
    if (edit.Result != DisplayModeListing::Added) {
        if (!edit.Text.empty()) std::abort();
        return 0;
    }
    if (edit.Text.size() <= text.size()) std::abort();
    if (addVantrelDisplayMode(edit.Text).Result != DisplayModeListing::Listed) std::abort();
    return 0;
}
