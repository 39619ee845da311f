/*
 * Follows the background picture from the load dialog to the settings file and back at the next
 * start. Three pieces of state are compared: the picture on screen, the path the program
 * remembers, and the first line of settings.dat in the start folder. Loading changes the first
 * two, the default commands write the third from the remembered path or blank it, and a start
 * reads it to restore the others. Pictures are told apart by size alone, so the tests use sizes
 * unlike the built-in one.
 */
#include <filesystem>

#include "storage/storage_fixture.h"
#include "storage/test_pictures.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

class BackgroundTest : public StorageTest {
 protected:
  // The size of the picture Image1 shows; the built-in one is 618 x 446.
  std::pair<int, int> Shown() const {
    // The picture may be null; 0 x 0 then stands for it and matches none of the sizes expected
    // here.
    const auto& p = m->Image1.picture();
    return p ? std::pair{p->width, p->height} : std::pair{0, 0};
  }
  void LoadPicture(const std::string& path) {
    Answer(Kind::Picture, path);
    Menu(m->Load3);
  }
  std::string Settings() const { return ReadBytes(dir / "settings.dat"); }
  // Asked separately from the contents, because a settings file that is absent and one with a
  // blank line are different outcomes.
  bool HasSettings() const { return std::filesystem::exists(dir / "settings.dat"); }

  const std::pair<int, int> kBuiltIn{618, 446};
};

TEST_F(BackgroundTest, WithoutSettingsTheBuiltInPictureShowsAndDefaultsDoNothing) {
  EXPECT_EQ(Shown(), kBuiltIn);
  EXPECT_EQ(prog->BackgroundPath, "");
  // With no picture chosen there is no path to store, and removing a default that was never set
  // must not create a file either.
  Menu(m->SetAsDefault1);
  Menu(m->RemoveAsDefault1);
  EXPECT_FALSE(HasSettings());
}

TEST_F(BackgroundTest, DefaultPictureIsShownAtTheNextStartUntilRemoved) {
  const std::string jpeg = Path("ring.jpg");
  WriteBytes(jpeg, TwoColourJpeg(40, 30));
  LoadPicture(jpeg);
  EXPECT_EQ(Shown(), (std::pair{40, 30}));
  EXPECT_EQ(prog->BackgroundPath, jpeg);
  EXPECT_EQ(prog->LastFolder, dir.path() + "/");
  const auto& d = platform->dialogs().back();
  EXPECT_EQ(d.kind, "picture");
  EXPECT_EQ(d.options.title, "Open Background");
  EXPECT_EQ(d.options.filter, "Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*");
  EXPECT_TRUE(d.options.fileMustExist);

  Menu(m->SetAsDefault1);
  // The file holds the full path and a CR LF line end, nothing more.
  EXPECT_EQ(Settings(), jpeg + "\r\n");

  Start({});
  EXPECT_EQ(Shown(), (std::pair{40, 30}));
  EXPECT_EQ(prog->BackgroundPath, jpeg);

  Menu(m->RemoveAsDefault1);
  // Removing the default blanks the line and keeps the file.
  EXPECT_EQ(Settings(), "\r\n");
  EXPECT_EQ(Shown(), (std::pair{40, 30}));  // the picture on screen stays
  EXPECT_EQ(prog->BackgroundPath, jpeg);

  Start({});
  EXPECT_EQ(Shown(), kBuiltIn);
  EXPECT_EQ(prog->BackgroundPath, "");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"ring.jpg", "settings.dat"}));
}

TEST_F(BackgroundTest, BitmapsLoadThroughTheImageReader) {
  // Width and height differ, so swapped dimensions would be noticed.
  WriteBytes(Path("ring.bmp"), TwoColourBmp(7, 5));
  LoadPicture(Path("ring.bmp"));
  EXPECT_EQ(Shown(), (std::pair{7, 5}));
}

TEST_F(BackgroundTest, EachStartFolderHasItsOwnSettings) {
  TestFolder other;
  WriteBytes(Path("ring.bmp"), TwoColourBmp(7, 5));
  // The picture lies in one folder and the program starts in another, which works because the
  // settings store the full path.
  Start({}, other.path());
  LoadPicture(Path("ring.bmp"));
  Menu(m->SetAsDefault1);
  EXPECT_EQ(ReadBytes(other / "settings.dat"), Path("ring.bmp") + "\r\n");
  EXPECT_FALSE(HasSettings());

  Start({});
  EXPECT_EQ(Shown(), kBuiltIn);
  Start({}, other.path());
  EXPECT_EQ(Shown(), (std::pair{7, 5}));
}

TEST_F(BackgroundTest, OnlyTheFirstLineCountsAndAnEmptyOneIsNoDefault) {
  WriteBytes(Path("ring.bmp"), TwoColourBmp(7, 5));
  // The second line names a picture that would load, so the built-in one showing proves that the
  // search stops at the blank first line.
  WriteBytes(Path("settings.dat"), "\r\n" + Path("ring.bmp") + "\r\n");
  Start({});
  EXPECT_EQ(Shown(), kBuiltIn);
  EXPECT_EQ(prog->BackgroundPath, "");

  // A bare LF ends the line as well as CR LF does.
  WriteBytes(Path("settings.dat"), Path("ring.bmp") + "\nignored\n");
  Start({});
  EXPECT_EQ(Shown(), (std::pair{7, 5}));
}

// A default that no longer loads is reported once; start-up goes on, and the name is kept.
TEST_F(BackgroundTest, MissingDefaultIsReportedOnceAndKept) {
  const std::string gone = Path("gone.jpg");
  WriteBytes(Path("settings.dat"), gone + "\r\n");
  Start({});
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("gone.jpg"), std::string::npos) << messages[0];
  EXPECT_EQ(Shown(), kBuiltIn);
  EXPECT_EQ(prog->BackgroundPath, gone);
  // No slash at the end: the folder is as it was at start-up, whereas a picture chosen in the
  // dialog would have set it with one.
  EXPECT_EQ(prog->LastFolder, dir.path());
  EXPECT_EQ(m->A.cmbbuild.itemIndex(), 6);  // the rest of start-up ran

  // Other text is put in first, so finding the old path afterwards proves that the command wrote
  // it from the remembered name.
  WriteBytes(Path("settings.dat"), "something else\r\n");
  Menu(m->SetAsDefault1);
  EXPECT_EQ(Settings(), gone + "\r\n");
}

TEST_F(BackgroundTest, UnreadableSettingsAreReportedWithNoDefault) {
  // A directory under this name exists but cannot be read as a file. Unlike permission bits, this
  // also fails for a privileged user.
  std::filesystem::create_directory(dir / "settings.dat");
  Start({});
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(prog->BackgroundPath, "");
  EXPECT_EQ(Shown(), kBuiltIn);
}

// A picture that fails under Load leaves the one shown, but is still named as the picture
// chosen, so Set As Default stores it.
TEST_F(BackgroundTest, FailedLoadKeepsThePictureButTakesTheName) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut.jpg", TwoColourJpeg(40, 30).substr(0, 200)},
      {"text.bmp", "not a bitmap"},
      {"ring.xyz", TwoColourJpeg(40, 30)},
  };
  for (const Case& c : cases) {
    WriteBytes(Path(c.name), c.bytes);
    LoadPicture(Path(c.name));
    auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_NE(messages[0].find(c.name), std::string::npos) << messages[0];
    EXPECT_EQ(Shown(), kBuiltIn);
    EXPECT_EQ(prog->BackgroundPath, Path(c.name));
  }
  // The last failed name is the one remembered, so it is the one stored.
  Menu(m->SetAsDefault1);
  EXPECT_EQ(Settings(), Path("ring.xyz") + "\r\n");
}

TEST_F(BackgroundTest, CancelledDialogChangesNothing) {
  // No answer is queued, so the dialog counts as cancelled.
  Menu(m->Load3);
  EXPECT_EQ(prog->BackgroundPath, "");
  EXPECT_EQ(Shown(), kBuiltIn);
}

TEST_F(BackgroundTest, FailedSettingsWriteIsReportedAndKeepsTheFile) {
  WriteBytes(Path("ring.bmp"), TwoColourBmp(7, 5));
  LoadPicture(Path("ring.bmp"));
  Menu(m->SetAsDefault1);
  // The regular file has to go before a directory can take its name, and the directory then makes
  // the next settings write fail.
  std::filesystem::remove(Path("settings.dat"));
  std::filesystem::create_directory(Path("settings.dat"));
  Menu(m->RemoveAsDefault1);
  EXPECT_EQ(Messages().size(), 1u);
  // The failed write must not remove or replace what stands at the target path.
  EXPECT_TRUE(std::filesystem::is_directory(Path("settings.dat")));
}

}  // namespace
