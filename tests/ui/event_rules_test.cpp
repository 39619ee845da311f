// The control layer's event rules, on which every window relies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "ui/form.h"
#include "ui/headless/headless_platform.h"

namespace {

// One control of each kind the tests need. Passing this registers the control with the form, whose
// base part is already constructed when these members are initialised.
struct TestForm : ui::Form {
  explicit TestForm(ui::Application& app) : ui::Form(app, "frmtest") {}
  ui::Edit edit{this, "edit", {0, 0, 50, 21}, "start"};
  ui::Edit other{this, "other", {0, 30, 50, 21}, ""};
  ui::ComboBox list{this, "list", {0, 60, 80, 21}, {"a", "b", "c"}};
  ui::CheckBox check{this, "check", {0, 90, 80, 17}, "Check"};
  ui::RadioButton radio1{this, "radio1", {0, 110, 80, 17}, "One"};
  ui::RadioButton radio2{this, "radio2", {0, 130, 80, 17}, "Two"};
  ui::Button button{this, "button", {0, 150, 75, 25}, "&Go"};
};

// The declaration order matters: the application takes the platform and the form takes the
// application, so each must exist before the next and outlive it. Tests replace a handler when
// they need other behaviour than logging.
class EventRules : public ::testing::Test {
 protected:
  ui::HeadlessPlatform platform;
  ui::Application app{platform};
  TestForm form{app};
  std::vector<std::string> log;

  void SetUp() override {
    app.title = "Title";
    // The handlers log the control's state as they find it, so an entry also proves that the new
    // state was in place before the handler ran.
    form.edit.onChange = [this] { log.push_back("edit:" + form.edit.text()); };
    form.other.onChange = [this] { log.push_back("other:" + form.other.text()); };
    form.list.onChange = [this] { log.push_back("list:" + std::to_string(form.list.itemIndex())); };
    form.check.onClick = [this] { log.push_back(form.check.checked() ? "check:on" : "check:off"); };
    form.radio2.onClick = [this] { log.push_back("radio2"); };
    form.button.onClick = [this] { log.push_back("button"); };
  }
};

TEST_F(EventRules, ProgramTextChangeRunsHandlerOnceNestedBeforeSetterReturns) {
  form.other.onChange = [this] {
    log.push_back("other:" + form.other.text());
    form.edit.setText("from other");  // nested change
    log.push_back("other done");
  };
  // The setter returns only after its own handler and the one nested in it are done, so the log
  // reads like a call stack being unwound.
  form.other.setText("x");
  log.push_back("setter returned");
  EXPECT_EQ(log, (std::vector<std::string>{"other:x", "edit:from other", "other done",
                                           "setter returned"}));
}

TEST_F(EventRules, SameTextRunsNothing) {
  // Both routes are tried, since a program change and a typed one each raise onChange only if the
  // text really differs.
  form.edit.setText("start");
  form.edit.userType("start");
  EXPECT_TRUE(log.empty());
}

// Text is the exception among the setters: setText raises onChange, while choosing an item or
// checking a box from the program stays silent.
TEST_F(EventRules, ProgramSelectionsAndStatesRaiseNothing) {
  form.list.setItemIndex(2);
  form.check.setChecked(true);
  form.radio2.setChecked(true);
  form.edit.setHint("h");
  form.edit.setEnabled(false);
  form.edit.setFontColor(ui::kRed);
  form.button.setCaption("Other");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(form.list.text(), "c");
}

TEST_F(EventRules, UserActionsChangeStateThenRunHandler) {
  form.list.userChoose(1);
  form.check.userClick();
  form.check.userClick();
  // Sets up the radio pair without a log entry, so that the click on radio2 has a checked
  // neighbour to release.
  form.radio1.setChecked(true);
  form.radio2.userClick();
  form.button.userClick();
  EXPECT_EQ(log, (std::vector<std::string>{"list:1", "check:on", "check:off", "radio2", "button"}));
  EXPECT_FALSE(form.radio1.checked());
  EXPECT_TRUE(form.radio2.checked());
}

TEST_F(EventRules, TypedTextIsCutToTheTypedLengthButProgramTextIsNot) {
  // The typed length counts characters as the platform's edits do (UTF-16 units), never bytes,
  // and never splits a character.
  struct Case {
    // The limit in UTF-16 units; 0 means none.
    int maxLength;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {2, "12345", "12"},
      {2, "1\u00e95", "1\u00e9"},                    // "1é5": é is two bytes, one character
      {2, "\u00e9\u00e9", "\u00e9\u00e9"},           // two characters fit
      {2, "\u00e9\U0001F600", "\u00e9"},             // the emoji takes two units, one is left
      {3, "\u00e9\U0001F600x", "\u00e9\U0001F600"},  // ... and three units hold both
      {2, "\xff\xfe\xfd", "\xff\xfe"},               // stray bytes count one each
      {0, "12345", "12345"},                         // no limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every case starts from the same text, and userType replaces it as a whole: with a limit of
    // 2, typing 12345 leaves 12, not a longer mix with the old text.
    form.edit.setText("start");
    form.edit.maxLength = c.maxLength;
    form.edit.userType(c.typed);
    EXPECT_EQ(form.edit.text(), c.kept);
  }
  form.edit.maxLength = 2;
  form.edit.setText("12345");
  EXPECT_EQ(form.edit.text(), "12345");
}

TEST_F(EventRules, ErrorInNestedHandlerAbandonsTheActionAndIsShownOnce) {
  // The exception passes from this handler through setText, the edit's handler and userType up to
  // the guard. None of these levels may catch it, or the steps after them would run.
  form.other.onChange = [this] {
    log.push_back("other");
    throw ConvertError("'1.' is not a valid integer value");
  };
  form.edit.onChange = [this] {
    log.push_back("edit before");
    form.other.setText("nested");
    log.push_back("edit after");  // never reached
  };
  app.guard([&] {
    form.edit.userType("1.");
    log.push_back("action after");  // never reached
  });
  EXPECT_EQ(log, (std::vector<std::string>{"edit before", "other"}));
  // What the abandoned action wrote before the error stays written.
  EXPECT_EQ(form.edit.text(), "1.");
  EXPECT_EQ(form.other.text(), "nested");
  const auto messages = platform.takeMessages();
  // Exactly one box, although two handlers were active when the error was thrown.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Title");
  EXPECT_EQ(messages[0].text, "'1.' is not a valid integer value");
}

TEST_F(EventRules, FloatErrorIsReported) {
  // Arithmetic errors take the same route as conversion errors: the guard turns the exception into
  // a message box.
  app.guard([] { throw FloatError::divisionByZero(); });
  const auto messages = platform.takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Floating point division by zero");
}

TEST_F(EventRules, MenuItemsRunOnlyWhenEnabled) {
  ui::MenuItem& menu = form.addMenu("Menu1", "&Menu");
  ui::MenuItem& item = menu.add("Item1", "Item", "Ctrl+I");
  int runs = 0;
  item.onClick = [&] { ++runs; };
  item.userClick();
  item.setEnabled(false);
  item.userClick();
  EXPECT_EQ(runs, 1);
  // The lookup must return the very item that add() handed out, because callers keep such
  // references and set handlers through them.
  EXPECT_EQ(form.findMenuItem("Item1"), &item);
  EXPECT_EQ(item.shortcut(), "Ctrl+I");
}

TEST_F(EventRules, ClosingAToolWindowHidesItClosingTheMainWindowEndsTheProgram) {
  // Both windows have the same class, so only setMainForm decides which of them ends the program
  // when closed. This one is local and is destroyed before the fixture's form and application.
  TestForm tool(app);
  app.setMainForm(&form);
  form.show();
  tool.show();
  EXPECT_EQ(app.activeForm(), &tool);
  tool.userClose();
  EXPECT_FALSE(tool.visible());
  EXPECT_FALSE(app.terminated());
  // Hiding the active window hands activation back to the one still shown.
  EXPECT_EQ(app.activeForm(), &form);
  form.userClose();
  EXPECT_TRUE(app.terminated());
}

}  // namespace
