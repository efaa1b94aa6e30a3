#include "shell/diagnostics.h"

void diagnoseStart(const Settings&, std::string_view, uint64_t) {}
void diagnoseWindow(int, int, bool) {}
void diagnoseFramePresented(int64_t, double) {}
void diagnoseEnd() {}
