/*
 * Keeps the help texts of the script commands in one table and renders it in two forms: wrapped
 * plain text for a terminal and Markdown table rows. Both renderers walk the table from top to
 * bottom, so its order is the order of the output. Nothing here runs a command: ScriptDriver has
 * its own table of names and argument counts, and a command added or renamed in one has to be
 * changed in the other too.
 */
#include "cli/commands.h"

#include <array>

namespace {

// The first word of each syntax is the name that ScriptDriver::runLine matches.
constexpr std::array kCommands{
    DriverCommand{"type FORM.CONTROL TEXT",
                  "the user replaces an edit's whole text by TEXT (one change), cut to the "
                  "edit's typed length"},
    DriverCommand{"choose FORM.CONTROL INDEX",
                  "the user picks item INDEX (from 0) of a drop-down list or list box"},
    DriverCommand{"click FORM.CONTROL",
                  "the user clicks a button, check box (toggles) or radio button"},
    DriverCommand{"menu NAME",
                  "the user chooses the main window's menu item NAME (Professional1); an item "
                  "the layout hides (the archive commands) runs too, so those features can be "
                  "tested; a disabled item is a script error"},
    DriverCommand{"close FORM",
                  "the user closes a window (the main window ends the program and the script)"},
    DriverCommand{"drop FORM PATH X Y",
                  "the user drops the file PATH onto the window FORM at client position X Y; a "
                  "form that takes no files, a hidden form or a position outside the client "
                  "area is a script error"},
    DriverCommand{"answer open|save|picture PATH, answer input TEXT, answer yes|no|cancel",
                  "queues the answer for the next dialog; a dialog with no answer queued, or "
                  "with an answer of another kind, is cancelled (an input box cancelled gives "
                  "back its starting text, a yes/no question cancelled is answered No)"},
    DriverCommand{"dump FORM", "prints one JSON line with the form's state"},
    DriverCommand{"messages",
                  "prints one JSON line with the message boxes shown since the last messages, "
                  "then forgets them; a yes/no question is listed among them like a message "
                  "box, with its caption and text, whatever the answer"},
    DriverCommand{"clipboard",
                  "prints one JSON line with the text last put on the clipboard (the Bout "
                  "window's Copy): {\"clipboard\":\"...\"}"},
};

// Appends `text` as lines of at most `width` columns, each indented by `indent`.
void appendWrapped(std::string& out, const std::string& text, std::size_t indent,
                   std::size_t width) {
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the space before the word. With indent 6 and width 79, a line of 60 characters
    // still takes a word of 12 (6 + 60 + 1 + 12 = 79), while one of 13 starts the next line. A
    // word too long for any line gets a line of its own and sticks out, as an empty line is not
    // flushed.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += std::string(indent, ' ') + line + '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    // After the last word this is one past the end of the text, which ends the loop.
    at = end + 1;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + '\n';
}

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const DriverCommand> driverCommands() { return kCommands; }

// Only the descriptions are wrapped; a syntax longer than `width` stays on one line.
std::string driverCommandsHelp(std::size_t width) {
  std::string out;
  for (const DriverCommand& c : kCommands) {
    out += std::string("  ") + c.syntax + '\n';
    appendWrapped(out, c.description, 6, width);
  }
  return out;
}

std::string driverCommandsTable() {
  std::string out;
  for (const DriverCommand& c : kCommands) {
    // A bar inside a table cell must be escaped, even in code.
    std::string syntax;
    // "open|save" comes out as "open\|save". Descriptions are copied as they stand, so they have
    // to stay free of bars.
    for (const char* p = c.syntax; *p; ++p) {
      if (*p == '|') syntax += '\\';
      syntax += *p;
    }
    out += "| `" + syntax + "` | " + c.description + " |\n";
  }
  return out;
}
