#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/capture/decision_form.h"
#include "app/main_form.h"
#include "app/program.h"
#include "storage/archive_form.h"
#include "storage/test_folder.h"
#include "ui/headless/headless_platform.h"

// A program started headless in a fresh start folder. Restart() starts another program in
// the same folder, as a user starting the calculator again would. A test fails on any
// message box it did not take itself.
class StorageTest : public ::testing::Test {
 protected:
  TestFolder dir;
  std::unique_ptr<ui::HeadlessPlatform> platform;
  std::unique_ptr<Program> prog;
  Tfrmmain* m = nullptr;
  Tfrmarchive* ar = nullptr;

  void SetUp() override { Start({}); }
  void TearDown() override { ExpectNoMessages(); }

  void Start(std::vector<std::string> args, std::string folder = "") {
    if (platform) ExpectNoMessages();
    prog.reset();
    platform = std::make_unique<ui::HeadlessPlatform>();
    platform->folder = folder.empty() ? dir.path() : folder;
    prog = std::make_unique<Program>(*platform, std::move(args));
    prog->start();
    m = prog->frmmain.get();
    ar = prog->frmarchive.get();
  }
  void ExpectNoMessages() {
    for (const auto& msg : platform->takeMessages())
      ADD_FAILURE() << "unexpected message box: " << msg.text;
  }

  std::string Path(const std::string& name) const { return dir / name; }

  // User actions, entering through the guard as the views do.
  void Menu(ui::MenuItem* item) {
    prog->app.guard([&] { item->userClick(); });
  }
  void Type(ui::Edit& e, const std::string& text) {
    prog->app.guard([&] { e.userType(text); });
  }
  void Choose(ui::ComboBox& c, int i) {
    prog->app.guard([&] { c.userChoose(i); });
  }
  void Answer(ui::HeadlessPlatform::AnswerKind kind, const std::string& value = "") {
    platform->queue(kind, value);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& msg : platform->takeMessages()) {
      EXPECT_EQ(msg.caption, kApplicationTitle);
      out.push_back(msg.text);
    }
    return out;
  }

  // One side's profile as its fields show it.
  static std::vector<std::string> Profile(FighterControls& s) {
    return {s.txtstr.text(),
            s.txtspd.text(),
            s.txtchn.text(),
            s.txtkp.text(),
            s.txtagl.text(),
            s.txtcon.text(),
            s.txthgt.text(),
            std::to_string(s.cmbcut.itemIndex()),
            std::to_string(s.cmbbuild.itemIndex()),
            s.txtrating.text(),
            s.txtstatus.text()};
  }
  // The user types a profile into a side: the seven stats, cut, build, rating, status.
  void TypeProfile(FighterControls& s, const std::vector<std::string>& p) {
    ui::Edit* edits[] = {&s.txtstr, &s.txtspd, &s.txtchn, &s.txtkp,
                         &s.txtagl, &s.txtcon, &s.txthgt};
    for (int i = 0; i < 7; ++i) Type(*edits[i], p[i]);
    Choose(s.cmbcut, std::stoi(p[7]));
    Choose(s.cmbbuild, std::stoi(p[8]));
    Type(s.txtrating, p[9]);
    Type(s.txtstatus, p[10]);
  }

  // Every text and hint of the main window and the Decision Capture window: the inputs and
  // all that the recalculation writes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> s;
    for (ui::Form* f : {static_cast<ui::Form*>(prog->frmmain.get()),
                        static_cast<ui::Form*>(prog->frmdecision.get())}) {
      for (ui::Control* c : f->controls()) {
        const std::string key = f->name() + "." + c->name();
        if (c->kind() == ui::Kind::Edit) s[key] = static_cast<ui::Edit*>(c)->text();
        if (c->kind() == ui::Kind::Label) s[key] = static_cast<ui::Label*>(c)->caption();
        if (c->kind() == ui::Kind::ComboBox)
          s[key] = std::to_string(static_cast<ui::ComboBox*>(c)->itemIndex());
        s[key + ".hint"] = c->hint();
        s[key + ".color"] = std::to_string(c->fontColor());
      }
    }
    return s;
  }
};
