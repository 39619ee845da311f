#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/decision_capture/decision_capture_window.h"
#include "app/main/main_window.h"
#include "app/program.h"
#include "ui/headless/headless_platform.h"

// A started program on the headless platform, with an empty start folder of its own. A test
// fails on any message box it did not take itself.
class AppTest : public ::testing::Test {
 protected:
  ui::HeadlessPlatform platform;
  Program prog{platform, {}};
  MainWindow* m = nullptr;
  DecisionCaptureWindow* dc = nullptr;
  std::filesystem::path folder;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("pugnet_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform.folder = folder.string();
    prog.start();
    m = prog.frmmain.get();
    dc = prog.frmdecision.get();
  }
  void TearDown() override {
    for (const auto& msg : platform.takeMessages())
      ADD_FAILURE() << "unexpected message box: " << msg.text;
    std::filesystem::remove_all(folder);
  }

  // A user action, entering through the guard as the views do.
  void type(ui::Edit& e, const std::string& text) {
    prog.app.guard([&] { e.userType(text); });
  }
  void choose(ui::ComboBox& c, int i) {
    prog.app.guard([&] { c.userChoose(i); });
  }
  void click(ui::Button& b) {
    prog.app.guard([&] { b.userClick(); });
  }
  void menu(ui::MenuItem* item) {
    prog.app.guard([&] { item->userClick(); });
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& msg : platform.takeMessages()) {
      EXPECT_EQ(msg.caption, "Varnel's Pugnet Calculator v1.6.7");
      out.push_back(msg.text);
    }
    return out;
  }

  // Every text, caption, hint and colour of the main window and the Decision Capture window.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> s;
    for (ui::Form* f : {static_cast<ui::Form*>(prog.frmmain.get()),
                        static_cast<ui::Form*>(prog.frmdecision.get())}) {
      for (ui::Control* c : f->controls()) {
        const std::string key = f->name() + "." + c->name();
        if (c->kind() == ui::Kind::Edit) s[key] = static_cast<ui::Edit*>(c)->text();
        if (c->kind() == ui::Kind::Label) s[key] = static_cast<ui::Label*>(c)->caption();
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
