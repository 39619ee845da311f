#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/advisor/advisor_window.h"
#include "app/archive/archive_window.h"
#include "app/decision_capture/decision_capture_window.h"
#include "app/main/bout_ledger.h"
#include "app/main/main_window.h"
#include "app/program.h"
#include "engine/files/recent_files.h"
#include "support/test_folder.h"
#include "ui/headless/headless_platform.h"

// The program started headless in a fresh start folder of its own, as every window test
// uses it. start() starts another program in the same folder, as a user starting the
// calculator again would. A test fails on any message box it did not take itself.
class ProgramTest : public ::testing::Test {
 protected:
  TestFolder dir;
  std::unique_ptr<ui::HeadlessPlatform> platform;
  std::unique_ptr<Program> prog;
  MainWindow* m = nullptr;
  DecisionCaptureWindow* dc = nullptr;
  ArchiveWindow* ar = nullptr;
  AdvisorWindow* adv = nullptr;

  void SetUp() override { start({}); }
  void TearDown() override { expectNoMessages(); }

  void start(std::vector<std::string> args, std::string folder = "") {
    if (platform) expectNoMessages();
    prog.reset();
    platform = std::make_unique<ui::HeadlessPlatform>();
    platform->folder = folder.empty() ? dir.path() : folder;
    prog = std::make_unique<Program>(*platform, std::move(args));
    prog->start();
    m = &prog->mainWindow();
    dc = &prog->decisionCapture();
    ar = &prog->archiveWindow();
    adv = &prog->advisor();
  }
  void expectNoMessages() {
    for (const auto& msg : platform->takeMessages())
      ADD_FAILURE() << "unexpected message box: " << msg.text;
  }

  std::string path(const std::string& name) const { return dir / name; }
  // The folder's entries but recent.dat, the list of recent files every open and save updates.
  std::set<std::string> fileNames() const {
    std::set<std::string> names = dir.names();
    names.erase(kRecentFilesName);
    return names;
  }

  // User actions, entering through the guard as the views do.
  void act(const std::function<void()>& action) { prog->app.guard(action); }
  void type(ui::Edit& e, const std::string& text) {
    act([&] { e.userType(text); });
  }
  void choose(ui::ComboBox& c, int i) {
    act([&] { c.userChoose(i); });
  }
  void click(ui::Button& b) {
    act([&] { b.userClick(); });
  }
  void menu(ui::MenuItem* item) {
    act([&] { item->userClick(); });
  }
  void answer(ui::HeadlessPlatform::AnswerKind kind, const std::string& value = "") {
    platform->queue(kind, value);
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& msg : platform->takeMessages()) {
      EXPECT_EQ(msg.caption, kApplicationTitle);
      out.push_back(msg.text);
    }
    return out;
  }

  // One side's profile as its fields show it.
  static std::vector<std::string> profile(SideControls& s) {
    return {s.strength.text(),
            s.speed.text(),
            s.chin.text(),
            s.knockoutPower.text(),
            s.agility.text(),
            s.conditioning.text(),
            s.height.text(),
            std::to_string(s.cut.itemIndex()),
            std::to_string(s.build.itemIndex()),
            s.rating.text(),
            s.status.text()};
  }
  // The user types a profile into a side: the seven stats, cut, build, rating, status.
  void typeProfile(SideControls& s, const std::vector<std::string>& p) {
    ui::Edit* edits[] = {&s.strength, &s.speed,        &s.chin,  &s.knockoutPower,
                         &s.agility,  &s.conditioning, &s.height};
    for (int i = 0; i < 7; ++i) type(*edits[i], p[static_cast<std::size_t>(i)]);
    choose(s.cut, std::stoi(p[7]));
    choose(s.build, std::stoi(p[8]));
    type(s.rating, p[9]);
    type(s.status, p[10]);
  }

  // Every text, selection, hint and colour of the main window and the Decision Capture
  // window: the inputs and all that the recalculation and the ledger write.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> s;
    for (ui::Form* f : {static_cast<ui::Form*>(m), static_cast<ui::Form*>(dc)}) {
      for (ui::Control* c : f->controls()) {
        const std::string key = f->name() + "." + c->name();
        if (c->kind() == ui::Kind::Edit) s[key] = static_cast<ui::Edit*>(c)->text();
        if (c->kind() == ui::Kind::Label) s[key] = static_cast<ui::Label*>(c)->caption();
        if (c->kind() == ui::Kind::ComboBox)
          s[key] = std::to_string(static_cast<ui::ComboBox*>(c)->itemIndex());
        if (c->kind() == ui::Kind::Memo) {
          std::string all;
          for (const auto& l : static_cast<ui::Memo*>(c)->lines()) all += l + "\n";
          s[key] = all;
        }
        s[key + ".hint"] = c->hint();
        s[key + ".color"] = std::to_string(c->fontColor());
      }
    }
    return s;
  }
};
