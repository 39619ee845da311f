// Where user input enters: the rules that refuse an action, the two sources' differences and
// the guard's error policy.
#include "ui/user_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors.h"
#include "ui/form.h"
#include "ui/headless/headless_platform.h"

namespace {

using ui::InputSource;
using ui::Refusal;

// A form with a control or menu item for each state the input rules tell apart. The members are
// built before the constructor body runs, so the body can set their states and attach handlers.
// Each handler appends a line to log, which lets a test see what ran and in which order.
struct InputForm : ui::Form {
  explicit InputForm(ui::Application& app) : ui::Form(app, "frminput") {
    // The client size fixes the drop limits: x runs from 0 to 199 and y from 0 to 99, so (199, 99)
    // is the last point inside and (200, 0) is already outside.
    clientWidth = 200;
    clientHeight = 100;
    readOnly.readOnly = true;
    disabledEdit.setEnabled(false);
    hiddenEdit.setVisible(false);
    disabledLabel.setEnabled(false);
    hiddenRadio.setVisible(false);
    disabledCheck.setEnabled(false);
    ui::MenuItem& file = addMenu("File1", "&File");
    // The lambda copies the pointer, not a reference to the loop variable. That stays valid
    // because the names are string literals.
    for (const char* name : {"Run1", "Hidden1", "Disabled1", "HiddenDisabled1"})
      file.add(name, name).onClick = [this, name] { log.push_back(name); };
    file.add("N1", "-");
    file.add("Sub1", "Sub").submenu = true;
    findMenuItem("Hidden1")->setVisible(false);
    findMenuItem("Disabled1")->setEnabled(false);
    // With both states set, the answer shows which one is judged first. A window reports Hidden,
    // while a script passes over the menu's visibility and reports Disabled.
    findMenuItem("HiddenDisabled1")->setVisible(false);
    findMenuItem("HiddenDisabled1")->setEnabled(false);
    // Under1 itself stays visible and enabled, so a refusal can only come from looking at the menu
    // above it. Off1 and UnderOff1 do the same for the enabled state.
    ui::MenuItem& hiddenMenu = addMenu("Archive1", "Archive");
    hiddenMenu.setVisible(false);
    hiddenMenu.add("Under1", "Under").onClick = [this] { log.push_back("Under1"); };
    ui::MenuItem& offMenu = addMenu("Off1", "Off");
    offMenu.setEnabled(false);
    offMenu.add("UnderOff1", "Under").onClick = [this] { log.push_back("UnderOff1"); };

    // Logging the text read back from the control, not a fixed word, shows that the new value was
    // already in place when the handler ran.
    edit.onChange = [this] { log.push_back("edit:" + edit.text()); };
    list.onChange = [this] { log.push_back("list:" + list.text()); };
    box.onClick = [this] { log.push_back("box:" + box.text()); };
    button.onClick = [this] { log.push_back("button"); };
    check.onClick = [this] { log.push_back("check"); };
    radio.onClick = [this] { log.push_back("radio"); };
    onDropFile = [this](const std::string& path, int x, int y) {
      log.push_back("drop:" + path + "@" + std::to_string(x) + "," + std::to_string(y));
    };
  }

  // The controls overlap at the same corner. That does no harm here, as the tests reach them by
  // name or member and not by position.
  ui::Edit edit{this, "edit", {0, 0, 50, 21}};
  ui::Edit readOnly{this, "readOnly", {0, 0, 50, 21}};
  ui::Edit disabledEdit{this, "disabledEdit", {0, 0, 50, 21}};
  ui::Edit hiddenEdit{this, "hiddenEdit", {0, 0, 50, 21}};
  // Two items make 0 and 1 the valid choices, so 2 is the first index past the end and -1 stands
  // for no item.
  ui::ComboBox list{this, "list", {0, 0, 80, 21}, {"a", "b"}};
  // The box is given no items, so even index 0 names nothing.
  ui::ListBox box{this, "box", {0, 0, 80, 60}};
  ui::Label label{this, "label", {0, 0, 50, 13}, "Label"};
  ui::Label disabledLabel{this, "disabledLabel", {0, 0, 50, 13}, "Label"};
  ui::Button button{this, "button", {0, 0, 75, 25}, "Go"};
  ui::CheckBox check{this, "check", {0, 0, 80, 17}, "Check"};
  ui::CheckBox disabledCheck{this, "disabledCheck", {0, 0, 80, 17}, "Check"};
  ui::RadioButton radio{this, "radio", {0, 0, 80, 17}, "Radio"};
  ui::RadioButton hiddenRadio{this, "hiddenRadio", {0, 0, 80, 17}, "Radio"};
  // Tests compare the whole list, so a handler that runs twice or out of turn fails them just as a
  // missing call does.
  std::vector<std::string> log;
};

// A fresh application and form for each case.
struct Bench {
  // The order of these members matters: the application refers to the platform and the form to the
  // application, so each must be built before, and destroyed after, the one that uses it.
  ui::HeadlessPlatform platform;
  ui::Application app{platform};
  InputForm form{app};
  // The form has to be shown first, because a hidden one refuses drops with NoDrops.
  Bench() { form.show(); }
};

using Action = std::function<Refusal(InputForm&, InputSource)>;

// The action keeps the control's name and looks it up only when run, because the table of cases is
// built before any form exists. The name must belong to a control of InputForm, as the result is
// dereferenced untested.
Action type(const char* control, std::string text) {
  return
      [=](InputForm& f, InputSource s) { return ui::typeText(*f.findControl(control), text, s); };
}
// The index is passed on as given, so a case can ask for -1 or for a place past the end.
Action choose(const char* control, int index) {
  return [=](InputForm& f, InputSource s) {
    return ui::chooseItem(*f.findControl(control), index, s);
  };
}
Action click(const char* control) {
  return [=](InputForm& f, InputSource s) { return ui::clickControl(*f.findControl(control), s); };
}
// Menu items are found through findMenuItem, apart from the controls, and follow the one set of
// rules in which the two sources differ.
Action menu(const char* item) {
  return [=](InputForm& f, InputSource s) { return ui::chooseMenuItem(*f.findMenuItem(item), s); };
}
Action drop(int x, int y) {
  return [=](InputForm& f, InputSource s) { return ui::dropFile(f, "a.ftr", x, y, s); };
}

// Each row runs once per source and is checked twice: by the refusal returned and by the log, so
// an action that is refused but still reaches its handler fails too.
TEST(UserInput, RulesRefuseWhatAUserCannotDoAndRunTheRest) {
  // The two expected refusals differ only in the rows for hidden menu items, where a window is
  // refused but a script goes on to the remaining rules.
  struct Case {
    const char* what;
    Action action;
    Refusal window;   // from a window
    Refusal script;   // from a driver script
    const char* ran;  // the handler's log line when accepted
  };
  const Case cases[] = {
      {"type", type("edit", "12"), Refusal::None, Refusal::None, "edit:12"},
      {"type into a read-only edit", type("readOnly", "1"), Refusal::ReadOnly, Refusal::ReadOnly,
       ""},
      {"type into a disabled edit", type("disabledEdit", "1"), Refusal::Disabled, Refusal::Disabled,
       ""},
      {"type into a hidden edit", type("hiddenEdit", "1"), Refusal::Hidden, Refusal::Hidden, ""},
      // The kind is judged first when typing...
      {"type into a disabled label", type("disabledLabel", "1"), Refusal::WrongKind,
       Refusal::WrongKind, ""},
      {"choose", choose("list", 1), Refusal::None, Refusal::None, "list:b"},
      {"choose past the end", choose("list", 2), Refusal::NoSuchItem, Refusal::NoSuchItem, ""},
      {"choose no item", choose("list", -1), Refusal::NoSuchItem, Refusal::NoSuchItem, ""},
      {"choose in an empty list box", choose("box", 0), Refusal::NoSuchItem, Refusal::NoSuchItem,
       ""},
      {"choose in an edit", choose("edit", 0), Refusal::WrongKind, Refusal::WrongKind, ""},
      // ... and after usability when choosing.
      {"choose in a disabled label", choose("disabledLabel", 0), Refusal::Disabled,
       Refusal::Disabled, ""},
      {"click a button", click("button"), Refusal::None, Refusal::None, "button"},
      {"click a check box", click("check"), Refusal::None, Refusal::None, "check"},
      {"click a radio button", click("radio"), Refusal::None, Refusal::None, "radio"},
      {"click a disabled check box", click("disabledCheck"), Refusal::Disabled, Refusal::Disabled,
       ""},
      {"click a hidden radio button", click("hiddenRadio"), Refusal::Hidden, Refusal::Hidden, ""},
      {"click a label", click("label"), Refusal::WrongKind, Refusal::WrongKind, ""},
      {"menu command", menu("Run1"), Refusal::None, Refusal::None, "Run1"},
      {"hidden menu item", menu("Hidden1"), Refusal::Hidden, Refusal::None, "Hidden1"},
      {"item under a hidden menu", menu("Under1"), Refusal::Hidden, Refusal::None, "Under1"},
      {"disabled menu item", menu("Disabled1"), Refusal::Disabled, Refusal::Disabled, ""},
      {"hidden and disabled item", menu("HiddenDisabled1"), Refusal::Hidden, Refusal::Disabled, ""},
      {"item under a disabled menu", menu("UnderOff1"), Refusal::Disabled, Refusal::Disabled, ""},
      {"menu separator", menu("N1"), Refusal::Separator, Refusal::Separator, ""},
      {"menu without a command", menu("Sub1"), Refusal::Submenu, Refusal::Submenu, ""},
      {"drop", drop(199, 99), Refusal::None, Refusal::None, "drop:a.ftr@199,99"},
      {"drop outside", drop(200, 0), Refusal::Outside, Refusal::Outside, ""},
      {"drop above", drop(0, -1), Refusal::Outside, Refusal::Outside, ""},
  };
  for (const Case& c : cases) {
    for (const InputSource source : {InputSource::Window, InputSource::Script}) {
      const bool fromScript = source == InputSource::Script;
      SCOPED_TRACE(std::string(c.what) + (fromScript ? " (script)" : " (window)"));
      // A new bench for every run keeps the text and log left by the window's turn out of the
      // script's.
      Bench b;
      const Refusal expected = fromScript ? c.script : c.window;
      EXPECT_EQ(c.action(b.form, source), expected);
      // A refused action must leave an empty list, not a list holding the empty string that such
      // rows carry in ran.
      const std::vector<std::string> ran =
          expected == Refusal::None ? std::vector<std::string>{c.ran} : std::vector<std::string>{};
      EXPECT_EQ(b.form.log, ran);
    }
  }
}

TEST(UserInput, ARefusedChoiceOrClickLeavesTheStateAsItWas) {
  Bench b;
  b.form.list.setItemIndex(0);
  // The program's own setter works on a disabled control; only user input is refused. Starting
  // from checked makes an unwanted toggle visible.
  b.form.disabledCheck.setChecked(true);
  EXPECT_EQ(ui::chooseItem(b.form.list, 5, InputSource::Window), Refusal::NoSuchItem);
  EXPECT_EQ(ui::clickControl(b.form.disabledCheck, InputSource::Window), Refusal::Disabled);
  // Index 5 must neither be stored nor clear the earlier choice of 0.
  EXPECT_EQ(b.form.list.itemIndex(), 0);
  EXPECT_TRUE(b.form.disabledCheck.checked());
}

TEST(UserInput, DropsNeedAShownFormWithAHandler) {
  Bench b;
  b.form.hide();
  EXPECT_FALSE(ui::takesDrops(b.form));
  EXPECT_EQ(ui::dropFile(b.form, "a", 1, 1, InputSource::Script), Refusal::NoDrops);
  // Showing the form again leaves the missing handler as the only reason to refuse, since the
  // point (1, 1) lies inside the client area.
  b.form.show();
  b.form.onDropFile = nullptr;
  EXPECT_EQ(ui::dropFile(b.form, "a", 1, 1, InputSource::Window), Refusal::NoDrops);
  EXPECT_TRUE(b.form.log.empty());
}

TEST(UserInput, ReturnClicksTheFocusedButtonOrTheDefaultOne) {
  Bench b;
  // This button is declared after the bench, so it is destroyed before the form it was given as
  // parent.
  ui::Button other{&b.form, "other", {0, 0, 75, 25}, "Other"};
  other.onClick = [&] { b.form.log.push_back("other"); };
  // The focus is on an edit and no button is the default yet, so Return has nothing to click.
  EXPECT_EQ(ui::pressReturn(b.form, &b.form.edit, InputSource::Window), Refusal::WrongKind);
  b.form.button.isDefault = true;
  EXPECT_EQ(ui::pressReturn(b.form, &b.form.edit, InputSource::Window), Refusal::None);
  // A focused button wins over the default one: button is still the default here, yet other is
  // clicked.
  EXPECT_EQ(ui::pressReturn(b.form, &other, InputSource::Window), Refusal::None);
  b.form.button.setEnabled(false);
  // Without any focus the default button is taken, and it goes through the same enabled check as a
  // direct click.
  EXPECT_EQ(ui::pressReturn(b.form, nullptr, InputSource::Window), Refusal::Disabled);
  // Four presses leave two lines, because the first and the last were refused.
  EXPECT_EQ(b.form.log, (std::vector<std::string>{"button", "other"}));
}

TEST(UserInput, ClosingNeedsACloseButton) {
  Bench b;
  InputForm tool(b.app);
  // The other form is made the main one, so tool is closed as a secondary form, which here means
  // it is no longer visible.
  b.app.setMainForm(&b.form);
  tool.show();
  tool.borderIcons.systemMenu = false;
  // The refusal must also leave the form on screen, which the next line checks.
  EXPECT_EQ(ui::closeForm(tool, InputSource::Window), Refusal::NoCloser);
  EXPECT_TRUE(tool.visible());
  tool.borderIcons.systemMenu = true;
  EXPECT_EQ(ui::closeForm(tool, InputSource::Window), Refusal::None);
  EXPECT_FALSE(tool.visible());
}

// Typing over the whole text is cut to the typed length; a change in place is what the view's
// edit already limited, so a longer text the program set can be shortened without being cut.
TEST(UserInput, OnlyTypingOverTheWholeTextIsCut) {
  Bench b;
  ui::Edit& e = b.form.edit;
  e.maxLength = 2;
  e.setText("12345");
  // Four characters exceed the limit of 2 but are kept whole, because an in-place change is taken
  // as it comes.
  EXPECT_EQ(ui::typeText(e, "1234", InputSource::Window, ui::Typing::InPlace), Refusal::None);
  EXPECT_EQ(e.text(), "1234");
  // Without the last argument the text counts as typed over the whole, so "987" is cut to "98".
  // Cutting is not a refusal, hence None.
  EXPECT_EQ(ui::typeText(e, "987", InputSource::Script), Refusal::None);
  EXPECT_EQ(e.text(), "98");
}

TEST(UserInput, TheGuardShowsTheProgramsErrorsFromEverySource) {
  for (const InputSource source : {InputSource::Window, InputSource::Script}) {
    Bench b;
    b.app.title = "Title";
    b.form.edit.onChange = [] { throw ConvertError("'x' is not a valid floating point value"); };
    // None says that the action was accepted. The handler's exception does not change that answer;
    // it surfaces as a message instead.
    EXPECT_EQ(ui::typeText(b.form.edit, "x", source), Refusal::None);
    const auto messages = b.platform.takeMessages();
    // An assertion that stops the test is needed here, as the lines below read the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Title");
    EXPECT_EQ(messages[0].text, "'x' is not a valid floating point value");
  }
}

TEST(UserInput, AnUnexpectedErrorIsShownInAWindowAndEndsAScript) {
  struct Case {
    std::function<void()> fault;
    const char* text;
  };
  // The second fault throws an int, which carries no text of its own, so a fixed wording has to
  // stand in for it.
  const Case cases[] = {
      {[] { throw std::logic_error("bug"); }, "bug"},
      {[] { throw 7; }, "Unknown error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Bench b;
    b.form.button.onClick = c.fault;
    EXPECT_EQ(ui::clickControl(b.form.button, InputSource::Window), Refusal::None);
    const auto messages = b.platform.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);

    // The exception is caught by hand so that its text can be compared. If nothing is thrown, the
    // line after the click records the failure.
    try {
      ui::clickControl(b.form.button, InputSource::Script);
      ADD_FAILURE() << "the script went on";
    } catch (const ui::ScriptFault& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    // The window's message was already taken out above, so an empty list means that the script's
    // error was not shown as well.
    EXPECT_TRUE(b.platform.takeMessages().empty());
  }
}

TEST(UserInput, AnActionStartedInsideAnotherLetsTheOuterGuardReport) {
  Bench b;
  // The inner click throws through this handler, so "never" is not logged. The inner guard lets
  // the error pass and the outer one shows it, giving one message instead of two.
  b.form.button.onClick = [&] {
    b.form.log.push_back("button");
    ui::clickControl(b.form.check, InputSource::Window);
    b.form.log.push_back("never");
  };
  b.form.check.onClick = [] { throw FloatError::divisionByZero(); };
  EXPECT_EQ(ui::clickControl(b.form.button, InputSource::Window), Refusal::None);
  EXPECT_EQ(b.form.log, (std::vector<std::string>{"button"}));
  const auto messages = b.platform.takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Floating point division by zero");
}

}  // namespace
