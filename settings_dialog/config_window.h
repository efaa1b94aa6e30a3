// The configure mode: the settings window, run until it is closed.
#pragma once

void runConfigWindow();
