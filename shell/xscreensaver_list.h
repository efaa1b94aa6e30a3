// The rule for adding Vantrel to XScreenSaver's list of display modes in the text of a user's
// preferences file (~/.xscreensaver): a pure text function, so every form of that file can be
// tested anywhere. The Linux program's --add-to-xscreensaver step reads and writes the file.
#pragma once

#include <string>

// The line XScreenSaver runs for Vantrel: an OpenGL mode drawn into the window it names.
constexpr const char* kVantrelDisplayMode = "GL: vantrel --root";

enum class DisplayModeListing {
    Added,              // the entry was appended to the programs list
    Listed,             // the list already runs vantrel
    ListedSwitchedOff,  // the list names vantrel with a leading "-": present but not chosen
    NoProgramsList,     // the file holds no programs list: the built-in list is in force
};

struct DisplayModeEdit {
    DisplayModeListing Result = DisplayModeListing::NoProgramsList;
    std::string Text;  // Added: the whole new file text; otherwise empty
};

// Appends kVantrelDisplayMode as the last entry of the file's programs list unless an entry
// (switched on or off) already runs a program named vantrel. Every other byte keeps its place;
// at most the old last entry gains the continuation that joins the new line to the list.
// Appending keeps the positions that "selected:" counts in.
DisplayModeEdit addVantrelDisplayMode(const std::string& preferences);
