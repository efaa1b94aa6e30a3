// Adding Vantrel to the programs list of an XScreenSaver preferences file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "shell/xscreensaver_list.h"

namespace {

// The shape xscreensaver-settings writes: every entry ends "\n\", a blank line ends the list.
const std::string kWrittenBySettings =
    "mode:\t\trandom\n"
    "selected:\t-1\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n";

// Ends in a backslash and the letter n, the two characters that close an entry in the file, not in
// a line break. The expected texts below therefore add whatever follows the entry.
const std::string kNewEntry = "  GL: vantrel --root \\n";

TEST(AddVantrelDisplayMode, AppendsToTheListInEveryShape) {
    // One file text before and after the edit; the shape names the case in failure messages.
    struct Case {
        const char* shape;
        std::string before;
        std::string after;
    } cases[] = {
        {"as xscreensaver-settings writes it", kWrittenBySettings,
         "mode:\t\trandom\n"
         "selected:\t-1\n"
         "\n"
         "programs:\t\t\t\t\t\t\t\t      \\\n"
         "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
         "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n" +
             kNewEntry + "\\\n" +
             "\n"
             "\n"
             "pointerHysteresis:  10\n"},
        {"last entry not continued",
         "programs: \\\n  maze --root \\n\\\n  xflame --root \\n\nfade: True\n",
         "programs: \\\n  maze --root \\n\\\n  xflame --root \\n\\\n" + kNewEntry +
             "\nfade: True\n"},
        {"last entry not ended", "*programs: maze --root\n",
         "*programs: maze --root\\n\\\n" + kNewEntry + "\n"},
        {"empty list", "programs:\n", "programs:\\\n" + kNewEntry + "\n"},
        {"continued entry without its end", "programs: \\\n  maze --root \\\n\n",
         "programs: \\\n  maze --root \\n\\\n" + kNewEntry + "\\\n\n"},
        {"file ends inside the list", "programs: maze \\n\\",
         "programs: maze \\n\\\n" + kNewEntry + "\\"},
        {"no final line break", "programs: maze \\n", "programs: maze \\n\\\n" + kNewEntry},
        {"CR LF line ends", "programs: \\\r\n maze \\n\\\r\n\r\nfade: True\r\n",
         "programs: \\\r\n maze \\n\\\r\n" + kNewEntry + "\\\r\n\r\nfade: True\r\n"},
        {"the last of two settings is in force",
         "programs: maze \\n\nxscreensaver.programs: xflame \\n\n",
         "programs: maze \\n\nxscreensaver.programs: xflame \\n\\\n" + kNewEntry + "\n"},
        {"a continued setting after the list", "programs: maze \\n\nfade: a \\\n  b\n",
         "programs: maze \\n\\\n" + kNewEntry + "\nfade: a \\\n  b\n"},
        {"vantrel in a comment and as an argument",
         "! programs: vantrel\nprograms: maze --vantrel \\n\n",
         "! programs: vantrel\nprograms: maze --vantrel \\n\\\n" + kNewEntry + "\n"},
    };
    // The old last entry first gets what it lacks: "maze --root" gains the end mark, a backslash
    // and a line break, while an entry already ended and continued gains nothing. What stood
    // behind it then follows the new entry, so a list that ended in a continuation still does.
    // Added line breaks follow the file's own, CR LF included. Where the setting occurs twice, the
    // later one is edited and the earlier stays as it was.
    for (const Case& c : cases) {
        const DisplayModeEdit edit = addVantrelDisplayMode(c.before);
        EXPECT_EQ(edit.Result, DisplayModeListing::Added) << c.shape;
        EXPECT_EQ(edit.Text, c.after) << c.shape;
        // Feeding the result back shows that the added entry is recognised in each shape, so
        // repeated runs cannot pile up copies.
        EXPECT_EQ(addVantrelDisplayMode(edit.Text).Result, DisplayModeListing::Listed)
            << c.shape << ": a second run changes nothing";
    }
}

TEST(AddVantrelDisplayMode, LeavesAFileThatAlreadyNamesVantrelOrHasNoList) {
    struct Case {
        std::string text;
        DisplayModeListing result;
    } cases[] = {
        {"programs: \\\n  GL: vantrel --root \\n\\\n\n", DisplayModeListing::Listed},
        {"programs: maze \\n\\\n /usr/libexec/xscreensaver/vantrel -root \\n\n",
         DisplayModeListing::Listed},
        {"programs: GL:vantrel\n", DisplayModeListing::Listed},
        {"programs: \"Chess\" vantrel --root \\n\n", DisplayModeListing::Listed},
        {"programs: - GL: vantrel --root \\n\\\n\n", DisplayModeListing::ListedSwitchedOff},
        {"programs: - vantrel \\n\\\n vantrel --seed 4 \\n\n", DisplayModeListing::Listed},
        {"", DisplayModeListing::NoProgramsList},
        {"mode: random\nselected: -1\n", DisplayModeListing::NoProgramsList},
        {"# programs: maze \\n\n! programs: maze\n", DisplayModeListing::NoProgramsList},
        {"mode: one \\\nprograms: maze\n", DisplayModeListing::NoProgramsList},
        {"programsExtra: maze\n", DisplayModeListing::NoProgramsList},
    };
    // An entry counts by the program it runs, whether written with a path, straight after "GL:" or
    // behind a quoted name. A leading dash means switched off, but one entry that is switched on
    // outweighs it. A "programs:" line does not count as a list inside a comment, as part of a
    // longer name, or when the line before ends in a backslash and so swallows it.
    for (const Case& c : cases) {
        const DisplayModeEdit edit = addVantrelDisplayMode(c.text);
        EXPECT_EQ(edit.Result, c.result) << c.text;
        // Text is filled in for an added entry alone; a caller must look at Result before writing
        // it, or it would replace the file with nothing.
        EXPECT_TRUE(edit.Text.empty()) << c.text;
    }
}

// Text made of the characters that matter to the rule, in any order: the rule never fails on it,
// and a file it changed is one it then leaves alone.
TEST(AddVantrelDisplayMode, AnyTextGivesAnAnswerThatHolds) {
    // The zero byte is built by count, because a "\0" literal would convert to an empty string and
    // the case would be lost.
    const std::string pieces[] = {"programs:", "\\", "\\n", "\n",  "\r",
                                  " ",         "\t", "-",   "GL:", "\"",
                                  "vantrel",   "/",  "!",   "x",   std::string(1, '\0')};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(62);
    // Both bounds of the distribution are inclusive, hence the minus one.
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // The length is drawn once, when the loop starts; zero gives the empty text.
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        const DisplayModeEdit edit = addVantrelDisplayMode(text);
        // Other answers leave nothing to feed back, though the call itself has still shown that it
        // copes with the text.
        if (edit.Result != DisplayModeListing::Added) continue;
        // Stops at the first failing text and prints it with control characters escaped, since a
        // raw "\r" or zero byte would be unreadable.
        ASSERT_EQ(addVantrelDisplayMode(edit.Text).Result, DisplayModeListing::Listed)
            << "after adding to: " << testing::PrintToString(text);
        // Adding must make the file longer; an equal or shorter text would mean that something of
        // the user's was dropped.
        ASSERT_GT(edit.Text.size(), text.size());
    }
}

}  // namespace
