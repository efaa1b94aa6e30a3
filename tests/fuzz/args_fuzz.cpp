// Fuzz target: any command line (arguments separated by newlines) yields one of the three modes,
// with a parent handle only for a preview.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/args.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    LaunchRequest r = parseArgs(args);
    bool known = r.Mode == "config" || r.Mode == "show" || r.Mode == "preview";
    if (!known || (r.Mode != "preview" && r.ParentHandle != 0)) std::abort();
    parseHandleText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
