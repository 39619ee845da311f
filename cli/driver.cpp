/*
 * Runs a script against the program one line at a time and prints the program's state as lines of
 * JSON. runLine splits a line into tokens, finds the command by its first word, checks the
 * argument count and calls the handler through a member pointer. The handlers look up forms and
 * controls by name and act through the shared user-input functions, whose refusals become
 * ScriptError. Answers to dialogs are queued on the platform, so they have to come before the
 * command that opens the dialog. Failures leave as exceptions; runLine's result only tells whether
 * the program is still running.
 */
#include "cli/driver.h"

#include <cstdio>
#include <ostream>

#include "base/numbers.h"
#include "ui/user_input.h"

using nlohmann::ordered_json;

namespace {

// The mask keeps the value to six hex digits, so that with the "#" and the terminating zero it
// exactly fills the 8 bytes; 0xFF on its own prints as #0000ff.
std::string colorText(ui::Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

// Submenus are flattened: an item's children follow it in the same object instead of being nested.
// Names therefore have to be unique across the whole menu, as a repeated one would overwrite the
// earlier entry.
void menuJson(const std::vector<std::unique_ptr<ui::MenuItem>>& items, ordered_json& out) {
  for (const auto& m : items) {
    out[m->name()] = {{"caption", m->caption()},
                      {"checked", m->checked()},
                      {"enabled", m->enabled()},
                      {"visible", m->visible()}};
    menuJson(m->items(), out);
  }
}

// One JSON line. Texts are bytes that users and files supply, not always UTF-8: an invalid byte
// is printed as U+FFFD rather than failing the dump.
std::string jsonLine(const ordered_json& j) {
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A control's entry in a dump: the keys that apply to its kind.
ordered_json controlJson(const ui::Control& c) {
  // The casts below are unchecked and rely on kind() naming the control's real class. A new kind
  // needs its own case here, or its dump shows only the common keys.
  ordered_json o;
  o["kind"] = ui::kindName(c.kind());
  switch (c.kind()) {
    case ui::Kind::Edit: {
      auto* e = static_cast<const ui::Edit*>(&c);
      o["text"] = e->text();
      o["readonly"] = e->readOnly;
      break;
    }
    case ui::Kind::ComboBox: {
      auto* cb = static_cast<const ui::ComboBox*>(&c);
      o["text"] = cb->text();
      o["index"] = cb->itemIndex();
      break;
    }
    case ui::Kind::CheckBox: {
      auto* cb = static_cast<const ui::CheckBox*>(&c);
      o["text"] = cb->caption();
      o["checked"] = cb->checked();
      break;
    }
    case ui::Kind::RadioButton: {
      auto* r = static_cast<const ui::RadioButton*>(&c);
      o["text"] = r->caption();
      o["checked"] = r->checked();
      break;
    }
    case ui::Kind::Button:
      o["text"] = static_cast<const ui::Button*>(&c)->caption();
      break;
    case ui::Kind::Label:
      o["text"] = static_cast<const ui::Label*>(&c)->caption();
      break;
    case ui::Kind::ListBox: {
      auto* l = static_cast<const ui::ListBox*>(&c);
      o["text"] = l->text();
      o["index"] = l->itemIndex();
      o["lines"] = l->items();
      break;
    }
    case ui::Kind::Memo:
      o["lines"] = static_cast<const ui::Memo*>(&c)->lines();
      break;
    case ui::Kind::Image: {
      const auto& p = static_cast<const ui::Image*>(&c)->picture();
      // A missing picture and an empty one both print null.
      o["picture"] = p && !p->empty() ? ordered_json{{"width", p->width}, {"height", p->height}}
                                      : ordered_json(nullptr);
      break;
    }
    case ui::Kind::Bevel:
      break;
    case ui::Kind::Table: {
      auto* t = static_cast<const ui::Table*>(&c);
      o["columns"] = t->columns();
      o["rows"] = t->rows();
      break;
    }
    case ui::Kind::Chart: {
      // Made an array up front so that a chart without series prints [] and not null.
      ordered_json series = ordered_json::array();
      for (const ui::ChartSeries& s : static_cast<const ui::Chart*>(&c)->series())
        series.push_back({{"name", s.name}, {"values", s.values}});
      o["series"] = std::move(series);
      break;
    }
  }
  if (c.kind() != ui::Kind::Image && c.kind() != ui::Kind::Bevel && c.kind() != ui::Kind::Chart) {
    o["hint"] = c.hint();
    o["color"] = colorText(c.fontColor());
  }
  o["enabled"] = c.enabled();
  o["visible"] = c.visible();
  if (!c.unusable().empty()) o["unusable"] = c.unusable();
  return o;
}

}  // namespace

ScriptDriver::ScriptDriver(Program& program, ui::HeadlessPlatform& platform, std::ostream& out)
    : program_(program), platform_(platform), out_(out) {}

// Splits at spaces and tabs, except inside double quotes, where a token is a JSON string literal.
// Text with blanks, or an empty text, therefore has to be quoted.
std::vector<std::string> ScriptDriver::tokenize(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      // Looks for the closing quote and steps over a backslash together with the character after
      // it, so \" does not end the string. A backslash at the very end moves j past the line's
      // size, which is why the test below is >=.
      std::size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      if (j >= line.size()) throw ScriptError{"unterminated string"};
      try {
        tokens.push_back(nlohmann::json::parse(line.substr(i, j - i + 1)).get<std::string>());
      } catch (const nlohmann::json::exception&) {
        throw ScriptError{"bad string literal"};
      }
      i = j + 1;
      continue;
    }
    // A quote inside a bare word is an ordinary character: ab"c d" gives the two tokens ab"c and
    // d".
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    tokens.push_back(line.substr(i, j - i));
    i = j;
  }
  return tokens;
}

ui::Form& ScriptDriver::form(const std::string& name) const {
  ui::Form* f = program_.app.findForm(name);
  if (!f) throw ScriptError{"unknown form '" + name + "'"};
  return *f;
}

ui::Control& ScriptDriver::control(const std::string& path) const {
  // Only the first dot separates; later ones belong to the control's name.
  const auto dot = path.find('.');
  if (dot == std::string::npos) throw ScriptError{"expected FORM.CONTROL, got '" + path + "'"};
  ui::Form& f = form(path.substr(0, dot));
  ui::Control* c = f.findControl(path.substr(dot + 1));
  if (!c) throw ScriptError{"unknown control '" + path + "'"};
  return *c;
}

ordered_json ScriptDriver::dumpForm(const ui::Form& f) const {
  ordered_json j;
  j["form"] = f.name();
  j["caption"] = f.caption();
  j["visible"] = f.visible();
  // null means that blending is off, which keeps it apart from any blend value.
  j["opacity"] = f.alphaBlend() ? ordered_json(f.alphaBlendValue()) : ordered_json(nullptr);
  // Present only while it holds, so that dumps of usable inputs stay as they were.
  if (f.stale()) j["stale"] = true;
  // Starts as an object so that a form without controls prints {}. ordered_json keeps the keys in
  // the order the form lists its controls.
  ordered_json controls = ordered_json::object();
  for (const ui::Control* c : f.controls()) controls[c->name()] = controlJson(*c);
  j["controls"] = std::move(controls);
  ordered_json menu = ordered_json::object();
  menuJson(f.menu(), menu);
  j["menu"] = std::move(menu);
  return j;
}

namespace {

using Refusal = ui::Refusal;
constexpr ui::InputSource kScript = ui::InputSource::Script;

// A script's action that the rules refuse is a script error: nothing a user could do.
void refuse(Refusal r, const std::string& message) {
  // The callers build the message before the outcome is known, so it is also made, and dropped,
  // when the action succeeds.
  if (r != Refusal::None) throw ScriptDriver::ScriptError{message};
}

}  // namespace

// The commands; `args` is how many arguments each takes, -1 where it checks them itself.
const ScriptDriver::Command ScriptDriver::kCommands[] = {
    {"type", 2, &ScriptDriver::type},         {"choose", 2, &ScriptDriver::choose},
    {"click", 1, &ScriptDriver::click},       {"menu", 1, &ScriptDriver::menu},
    {"drop", 4, &ScriptDriver::drop},         {"close", 1, &ScriptDriver::close},
    {"answer", -1, &ScriptDriver::answer},    {"dump", 1, &ScriptDriver::dump},
    {"messages", 0, &ScriptDriver::messages}, {"clipboard", 0, &ScriptDriver::clipboard},
};

bool ScriptDriver::runLine(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  const auto first = line.find_first_not_of(" \t");
  // A # starts a comment only as the first character after the blanks; later in the line it is
  // part of an argument.
  if (first == std::string::npos || line[first] == '#') return true;
  const Tokens t = tokenize(line);
  // The line has a character that is not blank, so tokenize has either thrown or returned at least
  // one token.
  const std::string& cmd = t[0];
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (cmd == c.name) command = &c;
  if (!command) throw ScriptError{"unknown command '" + cmd + "'"};
  // The extra 1 is the command's own name: "type" takes 2 arguments and so needs 3 tokens. The
  // handlers index t without checks of their own because of this test; "answer", with -1, has to
  // check for itself.
  if (command->args >= 0 && t.size() != static_cast<std::size_t>(command->args) + 1)
    throw ScriptError{"'" + cmd + "' takes " + std::to_string(command->args) + " argument(s)"};
  try {
    (this->*command->run)(t);
  } catch (const ui::ScriptFault& e) {
    // Rethrown with the same text, so that the caller has one type of error to catch.
    throw ScriptError{e.what()};
  }
  // False once the command has ended the program, as closing the main window does; the caller
  // should run no more lines.
  return !program_.app.terminated();
}

void ScriptDriver::type(const Tokens& t) {
  const Refusal r = ui::typeText(control(t[1]), t[2], kScript);
  // Any refusal other than the wrong kind of control gets the general wording, and the same holds
  // for the last branch in the handlers below.
  refuse(r, t[1] + (r == Refusal::WrongKind ? " is not an edit" : " cannot be typed into"));
}

void ScriptDriver::choose(const Tokens& t) {
  ui::Control& c = control(t[1]);
  int32_t index = 0;
  if (!tryParseInt(t[2], index)) throw ScriptError{"bad index '" + t[2] + "'"};
  const Refusal r = ui::chooseItem(c, index, kScript);
  refuse(r, r == Refusal::WrongKind    ? t[1] + " is not a list"
            : r == Refusal::NoSuchItem ? "no item " + t[2] + " in " + t[1]
                                       : t[1] + " cannot be chosen in");
}

void ScriptDriver::click(const Tokens& t) {
  refuse(ui::clickControl(control(t[1]), kScript), t[1] + " cannot be clicked");
}

void ScriptDriver::menu(const Tokens& t) {
  ui::MenuItem* m = program_.app.mainForm()->findMenuItem(t[1]);
  // A name that was not found is treated like a separator, so both fall through to the "unknown
  // menu item" message. Only the main form's menu is searched.
  const Refusal r = m ? ui::chooseMenuItem(*m, kScript) : Refusal::Separator;
  refuse(r, r == Refusal::Disabled  ? "menu item " + t[1] + " is disabled"
            : r == Refusal::Submenu ? t[1] + " is a menu, not a command"
                                    : "unknown menu item '" + t[1] + "'");
}

void ScriptDriver::drop(const Tokens& t) {
  ui::Form& f = form(t[1]);
  int32_t x = 0, y = 0;
  // Both coordinates are parsed before anything is dropped, so a bad position leaves the program
  // untouched.
  if (!tryParseInt(t[3], x) || !tryParseInt(t[4], y))
    throw ScriptError{"bad position '" + t[3] + " " + t[4] + "'"};
  const Refusal r = ui::dropFile(f, t[2], x, y, kScript);
  refuse(r, r == Refusal::Outside ? "position " + t[3] + " " + t[4] + " is outside " + t[1]
                                  : t[1] + " takes no dropped files");
}

void ScriptDriver::close(const Tokens& t) {
  refuse(ui::closeForm(form(t[1]), kScript), t[1] + " has no close button");
}

void ScriptDriver::answer(const Tokens& t) {
  // The count depends on the kind: "answer yes" is 2 tokens, "answer input TEXT" is 3. The kind
  // has to exist before it can be read.
  if (t.size() < 2) throw ScriptError{"'answer' needs a kind"};
  using K = ui::HeadlessPlatform::AnswerKind;
  const std::string& kind = t[1];
  if (kind == "cancel" || kind == "yes" || kind == "no") {
    if (t.size() != 2) throw ScriptError{"'answer " + kind + "' takes no value"};
    platform_.queue(kind == "yes" ? K::Yes : kind == "no" ? K::No : K::Cancel);
    return;
  }
  if (t.size() != 3) throw ScriptError{"'answer " + kind + "' takes one value"};
  if (kind == "open")
    platform_.queue(K::Open, t[2]);
  else if (kind == "save")
    platform_.queue(K::Save, t[2]);
  else if (kind == "picture")
    platform_.queue(K::Picture, t[2]);
  else if (kind == "input")
    platform_.queue(K::Input, t[2]);
  else
    throw ScriptError{"unknown answer kind '" + kind + "'"};
}

void ScriptDriver::dump(const Tokens& t) { out_ << jsonLine(dumpForm(form(t[1]))) << '\n'; }

void ScriptDriver::messages(const Tokens&) {
  // Made an array up front so that no messages print as {"messages":[]}.
  ordered_json list = ordered_json::array();
  for (const auto& m : platform_.takeMessages())
    list.push_back(ordered_json{{"caption", m.caption}, {"text", m.text}});
  out_ << jsonLine(ordered_json{{"messages", list}}) << '\n';
}

void ScriptDriver::clipboard(const Tokens&) {
  // The doubled braces make an object: the JSON library reads a list of pairs that each start with
  // a string as keys and values.
  out_ << jsonLine(ordered_json{{"clipboard", platform_.clipboard}}) << '\n';
}
