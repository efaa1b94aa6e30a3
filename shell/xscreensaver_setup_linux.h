// The one step that adds Vantrel to a user's XScreenSaver: the --add-to-xscreensaver mode of the
// Linux program. A package may not edit the files in a user's home, so the user runs this once;
// it applies addVantrelDisplayMode to ~/.xscreensaver and says what it did.
#pragma once

#include <cstdio>
#include <string>

// Adds the display mode to home/.xscreensaver after copying the file as it was to
// home/.xscreensaver.before-vantrel; a file that lists vantrel already is left as it is, and a
// missing file or one without a programs list is not written (the message says how XScreenSaver's
// settings program makes one). Reports go to out, failures to err. Returns the exit code: 0 when
// the list holds Vantrel afterwards, 1 otherwise.
int addToXScreenSaver(const std::string& home, std::FILE* out, std::FILE* err);

// The user's home folder: $HOME, else the password database's entry; empty when neither says.
std::string userHomeFolder();
