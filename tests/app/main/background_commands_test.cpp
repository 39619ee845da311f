#include <sys/stat.h>

#include <filesystem>

#include "app/program_fixture.h"
#include "support/test_pictures.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

class BackgroundTest : public ProgramTest {
 protected:
  // The size of the picture Image1 shows; the built-in one is 618 x 446.
  std::pair<int, int> shown() const {
    const auto& p = m->background.picture();
    return p ? std::pair{p->width, p->height} : std::pair{0, 0};
  }
  void loadPicture(const std::string& path) {
    answer(Kind::Picture, path);
    menu(m->actions.loadBackground);
  }
  std::string settings() const { return readBytes(dir / "settings.dat"); }
  bool hasSettings() const { return std::filesystem::exists(dir / "settings.dat"); }

  const std::pair<int, int> kBuiltIn{618, 446};
};

TEST_F(BackgroundTest, WithoutSettingsTheBuiltInPictureShowsAndDefaultsDoNothing) {
  EXPECT_EQ(shown(), kBuiltIn);
  EXPECT_EQ(prog->session.backgroundPath, "");
  menu(m->actions.setDefaultBackground);
  menu(m->actions.removeDefaultBackground);
  EXPECT_FALSE(hasSettings());
}

TEST_F(BackgroundTest, DefaultPictureIsShownAtTheNextStartUntilRemoved) {
  const std::string jpeg = path("ring.jpg");
  writeBytes(jpeg, twoColourJpeg(40, 30));
  loadPicture(jpeg);
  EXPECT_EQ(shown(), (std::pair{40, 30}));
  EXPECT_EQ(prog->session.backgroundPath, jpeg);
  EXPECT_EQ(prog->session.lastFolder, dir.path() + "/");
  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "picture");
  EXPECT_EQ(d.options.title, "Open Background");
  EXPECT_EQ(d.options.filter, "Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*");
  EXPECT_TRUE(d.options.fileMustExist);

  menu(m->actions.setDefaultBackground);
  EXPECT_EQ(settings(), jpeg + "\r\n");

  start({});
  EXPECT_EQ(shown(), (std::pair{40, 30}));
  EXPECT_EQ(prog->session.backgroundPath, jpeg);

  menu(m->actions.removeDefaultBackground);
  EXPECT_EQ(settings(), "\r\n");
  EXPECT_EQ(shown(), (std::pair{40, 30}));  // the picture on screen stays
  EXPECT_EQ(prog->session.backgroundPath, jpeg);

  start({});
  EXPECT_EQ(shown(), kBuiltIn);
  EXPECT_EQ(prog->session.backgroundPath, "");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"ring.jpg", "settings.dat"}));
}

TEST_F(BackgroundTest, BitmapsLoadThroughTheImageReader) {
  writeBytes(path("ring.bmp"), twoColourBmp(7, 5));
  loadPicture(path("ring.bmp"));
  EXPECT_EQ(shown(), (std::pair{7, 5}));
}

TEST_F(BackgroundTest, EachStartFolderHasItsOwnSettings) {
  TestFolder other;
  writeBytes(path("ring.bmp"), twoColourBmp(7, 5));
  start({}, other.path());
  loadPicture(path("ring.bmp"));
  menu(m->actions.setDefaultBackground);
  EXPECT_EQ(readBytes(other / "settings.dat"), path("ring.bmp") + "\r\n");
  EXPECT_FALSE(hasSettings());

  start({});
  EXPECT_EQ(shown(), kBuiltIn);
  start({}, other.path());
  EXPECT_EQ(shown(), (std::pair{7, 5}));
}

TEST_F(BackgroundTest, OnlyTheFirstLineCountsAndAnEmptyOneIsNoDefault) {
  writeBytes(path("ring.bmp"), twoColourBmp(7, 5));
  writeBytes(path("settings.dat"), "\r\n" + path("ring.bmp") + "\r\n");
  start({});
  EXPECT_EQ(shown(), kBuiltIn);
  EXPECT_EQ(prog->session.backgroundPath, "");

  writeBytes(path("settings.dat"), path("ring.bmp") + "\nignored\n");
  start({});
  EXPECT_EQ(shown(), (std::pair{7, 5}));
}

// A default that no longer loads is reported once; start-up goes on, and the name is kept.
TEST_F(BackgroundTest, MissingDefaultIsReportedOnceAndKept) {
  const std::string gone = path("gone.jpg");
  writeBytes(path("settings.dat"), gone + "\r\n");
  start({});
  auto reported = messages();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("gone.jpg"), std::string::npos) << reported[0];
  EXPECT_EQ(shown(), kBuiltIn);
  EXPECT_EQ(prog->session.backgroundPath, gone);
  EXPECT_EQ(prog->session.lastFolder, dir.path());
  EXPECT_EQ(m->sideA.build.itemIndex(), 6);  // the rest of start-up ran

  writeBytes(path("settings.dat"), "something else\r\n");
  menu(m->actions.setDefaultBackground);
  EXPECT_EQ(settings(), gone + "\r\n");
}

TEST_F(BackgroundTest, UnreadableSettingsAreReportedWithNoDefault) {
  std::filesystem::create_directory(dir / "settings.dat");
  start({});
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(prog->session.backgroundPath, "");
  EXPECT_EQ(shown(), kBuiltIn);
}

// A picture that fails under Load leaves the one shown, but is still named as the picture
// chosen, so Set As Default stores it.
TEST_F(BackgroundTest, FailedLoadKeepsThePictureButTakesTheName) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut.jpg", twoColourJpeg(40, 30).substr(0, 200)},
      {"text.bmp", "not a bitmap"},
      {"ring.xyz", twoColourJpeg(40, 30)},
  };
  for (const Case& c : cases) {
    writeBytes(path(c.name), c.bytes);
    loadPicture(path(c.name));
    auto reported = messages();
    ASSERT_EQ(reported.size(), 1u) << c.name;
    EXPECT_NE(reported[0].find(c.name), std::string::npos) << reported[0];
    EXPECT_EQ(shown(), kBuiltIn);
    EXPECT_EQ(prog->session.backgroundPath, path(c.name));
  }
  menu(m->actions.setDefaultBackground);
  EXPECT_EQ(settings(), path("ring.xyz") + "\r\n");
}

TEST_F(BackgroundTest, CancelledDialogChangesNothing) {
  menu(m->actions.loadBackground);
  EXPECT_EQ(prog->session.backgroundPath, "");
  EXPECT_EQ(shown(), kBuiltIn);
}

TEST_F(BackgroundTest, FailedSettingsWriteIsReportedAndKeepsTheFile) {
  writeBytes(path("ring.bmp"), twoColourBmp(7, 5));
  loadPicture(path("ring.bmp"));
  menu(m->actions.setDefaultBackground);
  std::filesystem::remove(path("settings.dat"));
  std::filesystem::create_directory(path("settings.dat"));
  menu(m->actions.removeDefaultBackground);
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(path("settings.dat")));
}

// chmod 0444 leaves no write bit, which refuses both writes even for root (as CI runs the
// tests): the file stays as it was and no temporary file is left.
TEST_F(BackgroundTest, ReadOnlySettingsAreRefusedAndKept) {
  writeBytes(path("ring.bmp"), twoColourBmp(7, 5));
  loadPicture(path("ring.bmp"));
  writeBytes(path("settings.dat"), "former\r\n");
  ASSERT_EQ(chmod(path("settings.dat").c_str(), 0444), 0);
  for (ui::MenuItem* item : {m->actions.setDefaultBackground, m->actions.removeDefaultBackground}) {
    menu(item);
    EXPECT_EQ(messages(), std::vector<std::string>{"Cannot write file \"" + path("settings.dat") +
                                                   "\". The file is read-only."})
        << item->name();
    EXPECT_EQ(settings(), "former\r\n");
  }
  EXPECT_EQ(dir.names(), (std::set<std::string>{"ring.bmp", "settings.dat"}));
}

// Captions over the picture: off over the built-in picture, which carries them, on over any
// other until the user chooses; the choice lives beside settings.dat and wins at every start.
TEST_F(BackgroundTest, CaptionsFollowThePictureUntilTheUserChooses) {
  auto captions = [this] {
    EXPECT_EQ(m->actions.showCaptions->checked(), m->captionsShown());
    return m->captionsShown();
  };
  EXPECT_FALSE(captions());
  EXPECT_FALSE(m->fieldCaptions.empty());
  writeBytes(path("ring.jpg"), twoColourJpeg(40, 30));
  loadPicture(path("missing.jpg"));
  messages();
  EXPECT_FALSE(captions());  // the built-in picture stays
  loadPicture(path("ring.jpg"));
  EXPECT_TRUE(captions());
  menu(m->actions.setDefaultBackground);

  // A default picture found at start shows them too; nothing was chosen, so no file.
  start({});
  EXPECT_TRUE(captions());
  EXPECT_FALSE(std::filesystem::exists(dir / "captions.dat"));

  menu(m->actions.showCaptions);
  EXPECT_FALSE(captions());
  EXPECT_EQ(readBytes(dir / "captions.dat"), "0\r\n");
  EXPECT_EQ(settings(), path("ring.jpg") + "\r\n");  // settings.dat keeps its one line
  loadPicture(path("ring.jpg"));
  EXPECT_FALSE(captions());  // the choice stands over a newly loaded picture

  start({});
  EXPECT_FALSE(captions());
  menu(m->actions.removeDefaultBackground);
  menu(m->actions.showCaptions);
  EXPECT_EQ(readBytes(dir / "captions.dat"), "1\r\n");
  start({});
  EXPECT_EQ(shown(), kBuiltIn);
  EXPECT_TRUE(captions());  // chosen, even over the built-in picture
}

// A dropped picture is a custom picture as a loaded one is: captions on until the user
// chooses; a drop that fails names nothing and leaves the captions as they were.
TEST_F(BackgroundTest, DroppedPictureFollowsTheCaptionsRuleAndAFailedDropNamesNothing) {
  writeBytes(path("ring.jpg"), twoColourJpeg(40, 30));
  writeBytes(path("broken.jpg"), "no picture");
  act([&] { m->userDropFile(path("broken.jpg"), 300, 200); });
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_FALSE(m->captionsShown());
  EXPECT_EQ(prog->session.backgroundPath, "");

  act([&] { m->userDropFile(path("ring.jpg"), 300, 200); });
  EXPECT_EQ(shown(), (std::pair{40, 30}));
  EXPECT_TRUE(m->captionsShown());
  EXPECT_TRUE(m->actions.showCaptions->checked());
  EXPECT_EQ(prog->session.backgroundPath, path("ring.jpg"));

  menu(m->actions.showCaptions);
  act([&] { m->userDropFile(path("ring.jpg"), 300, 200); });
  EXPECT_FALSE(m->captionsShown());  // the choice stands over a dropped picture too
}

// Each program decodes the built-in picture with its own platform: one whose decoder fails
// shows none, and that leaves the next program's picture alone (and the other way round).
TEST_F(BackgroundTest, EachProgramDecodesTheBuiltInPictureItself) {
  class NoDecoder : public ui::HeadlessPlatform {
    bool decodePicture(const unsigned char*, std::size_t, std::string_view, Picture&,
                       std::string& error) override {
      error = "no decoder";
      return false;
    }
  };
  NoDecoder failing;
  failing.folder = dir.path();
  Program without(failing, {});
  without.start();
  EXPECT_EQ(without.mainWindow().background.picture(), nullptr);
  start({});
  EXPECT_EQ(shown(), kBuiltIn);
  Program again(failing, {});
  again.start();
  EXPECT_EQ(again.mainWindow().background.picture(), nullptr);
}

TEST_F(BackgroundTest, UnreadableCaptionsChoiceCountsAsNoneAndAFailedWriteIsReported) {
  writeBytes(path("captions.dat"), "yes\r\n");
  start({});
  EXPECT_FALSE(m->captionsShown());
  std::filesystem::remove(path("captions.dat"));
  std::filesystem::create_directory(path("captions.dat"));
  start({});
  EXPECT_FALSE(m->captionsShown());
  menu(m->actions.showCaptions);
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(m->captionsShown());  // shown for this run all the same
  EXPECT_TRUE(std::filesystem::is_directory(path("captions.dat")));
}

}  // namespace
