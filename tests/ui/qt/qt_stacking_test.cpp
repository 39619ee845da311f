// The desktop's dialogs under a real X server and window manager (run_under_wm.sh): each opens
// above every window of the program, the tool windows that stay in front included, and takes
// the keyboard.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/ui/qt/qt_environment.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_views.h"

namespace {

// What the window manager says about the screen, over a connection of the test's own.
class WindowManagerView {
 public:
  WindowManagerView() : conn_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(conn_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
    stacking_ = atom("_NET_CLIENT_LIST_STACKING");
    active_ = atom("_NET_ACTIVE_WINDOW");
    check_ = atom("_NET_SUPPORTING_WM_CHECK");
  }
  ~WindowManagerView() { xcb_disconnect(conn_); }
  WindowManagerView(const WindowManagerView&) = delete;
  WindowManagerView& operator=(const WindowManagerView&) = delete;

  bool connected() const { return root_ != 0; }
  bool running() { return !windows(check_).empty(); }
  // The managed windows, bottom to top.
  std::vector<xcb_window_t> stacking() { return windows(stacking_); }
  xcb_window_t active() {
    const auto w = windows(active_);
    return w.empty() ? 0 : w.front();
  }
  // Asks the window manager to activate `w` as a pager does for the user: a request from the
  // program itself may be refused as stealing the focus.
  void activateAsUser(xcb_window_t w) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = active_;
    e.data.data32[0] = 2;  // source: a pager
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(conn_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(conn_);
  }

 private:
  xcb_atom_t atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : 0;
    free(reply);
    return a;
  }
  std::vector<xcb_window_t> windows(xcb_atom_t property) {
    auto* reply = xcb_get_property_reply(
        conn_, xcb_get_property(conn_, 0, root_, property, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    std::vector<xcb_window_t> out;
    if (reply && reply->format == 32) {
      const auto* data = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
      out.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return out;
  }

  xcb_connection_t* conn_;
  xcb_window_t root_ = 0;
  xcb_atom_t stacking_ = 0, active_ = 0, check_ = 0;
};

bool waitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The share of the dialog's pixels that the screen shows as the dialog draws them: a window
// covering part of it lowers the share.
double shownShare(QWidget* dialog) {
  const QImage drawn = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = dialog->mapToGlobal(QPoint(0, 0));
  const QImage screen = dialog->screen()
                            ->grabWindow(0, at.x(), at.y(), dialog->width(), dialog->height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  if (screen.size() != drawn.size() || drawn.isNull()) return 0;
  long same = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) same += drawn.pixel(x, y) == screen.pixel(x, y);
  return double(same) / (double(drawn.width()) * drawn.height());
}

class DialogStacking : public ::testing::Test {
 protected:
  QTemporaryDir start;
  QString previousFolder = QDir::currentPath();
  ui::QtPlatform platform;
  std::unique_ptr<Program> prog;
  std::unique_ptr<ui::QtViews> views;
  std::unique_ptr<WindowManagerView> wm;

  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "needs an X server: run through run_under_wm.sh";
    wm = std::make_unique<WindowManagerView>();
    ASSERT_TRUE(wm->connected());
    ASSERT_TRUE(waitFor([&] { return wm->running(); }, 10000)) << "no window manager";
    ASSERT_TRUE(start.isValid());
    QDir::setCurrent(start.path());
    prog = std::make_unique<Program>(platform, std::vector<std::string>{});
    prog->start();
    views = std::make_unique<ui::QtViews>(prog->app);
    watch();
    // The two tool windows that stay in front, at their first places: the Bout window covers
    // the middle of the main window, where a dialog of the main window opens.
    ui::openNamed(prog->app, "frmbout,frmadvisor");
    ASSERT_TRUE(waitFor([&] {
      for (const char* name : {"frmmain", "frmbout", "frmadvisor"})
        if (!managed(window(name))) return false;
      return true;
    }));
  }
  void TearDown() override {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " dialogs did not come up";
    watch_.stop();
    views.reset();
    prog.reset();
    QDir::setCurrent(previousFolder);
  }

  QWidget* window(const char* form) { return views->find(form)->window(); }
  bool managed(QWidget* w) {
    const auto s = wm->stacking();
    return w->isVisible() && std::find(s.begin(), s.end(), w->winId()) != s.end();
  }
  // The user works in `form`: it is the active window, beneath the windows that stay in front.
  // Activations of the windows just shown may still be on their way and take it back, so the
  // request is repeated until it has held for a while.
  void workIn(const char* form) {
    QWidget* w = window(form);
    QElapsedTimer total, held;
    total.start();
    while (total.elapsed() < 10000) {
      if (QApplication::activeWindow() == w && wm->active() == w->winId()) {
        if (!held.isValid()) held.start();
        if (held.elapsed() >= 300) return;
      } else {
        held.invalidate();
        wm->activateAsUser(w->winId());
        waitFor([&] { return wm->active() == w->winId(); }, 200);
      }
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    FAIL() << form << " did not become the active window";
  }
  // What is wrong with how `dialog` is shown; empty when it is above every window of the
  // program, has the keyboard and is not covered.
  std::string fault(QWidget* dialog) {
    if (!dialog->isVisible()) return "not shown";
    if (QApplication::activeWindow() != dialog) return "not the active window";
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != dialog) return "keyboard focus elsewhere";
    if (wm->active() != dialog->winId()) return "not the window manager's active window";
    const auto s = wm->stacking();
    const auto at = std::find(s.begin(), s.end(), dialog->winId());
    if (at == s.end()) return "not managed";
    for (const auto& v : views->views()) {
      QWidget* w = v->window();
      if (w->isVisible() && std::find(at, s.end(), w->winId()) != s.end())
        return v->form().name() + " is above it";
    }
    if (shownShare(dialog) < 0.95) return "covered on the screen";
    return {};
  }
  // Checks each modal dialog that comes up, waiting a while for the window manager; the next
  // of `answers` then closes it.
  void onEachDialog(std::vector<std::function<void(QWidget*)>> answers) {
    answers_ = std::move(answers);
    shown_ = nullptr;
  }

 private:
  std::vector<std::function<void(QWidget*)>> answers_;
  QWidget* shown_ = nullptr;
  QElapsedTimer since_;
  QTimer watch_;

  void watch() {
    QObject::connect(&watch_, &QTimer::timeout, [this] {
      QWidget* d = QApplication::activeModalWidget();
      if (!d || !d->isVisible()) return;
      if (d != shown_) {
        shown_ = d;
        since_.start();
      }
      const std::string why = fault(d);
      if (!why.empty() && since_.elapsed() < 5000) return;
      EXPECT_EQ(why, "") << d->windowTitle().toStdString();
      shown_ = nullptr;
      if (answers_.empty()) {
        ADD_FAILURE() << "unexpected dialog " << d->windowTitle().toStdString();
        static_cast<QDialog*>(d)->reject();
        return;
      }
      const auto answer = answers_.front();
      answers_.erase(answers_.begin());
      answer(d);
    });
    watch_.start(20);
  }
};

TEST_F(DialogStacking, MessageBoxAndQuestionOpenInFrontOfTheToolWindows) {
  for (const char* form : {"frmmain", "frmbout"}) {
    SCOPED_TRACE(form);
    workIn(form);
    onEachDialog({[](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      ASSERT_NE(box, nullptr);
      box->button(QMessageBox::Ok)->click();
    }});
    platform.showMessage("Open Bout", "The plan is damaged.");
    workIn(form);
    onEachDialog({[](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      ASSERT_NE(box, nullptr);
      box->button(QMessageBox::Yes)->click();
    }});
    EXPECT_TRUE(platform.askYesNo("Save Fighter A", "Do you want to replace it?"));
  }
}

TEST_F(DialogStacking, InputBoxOpensInFrontOfTheToolWindows) {
  workIn("frmmain");
  onEachDialog({[](QWidget* d) { static_cast<QDialog*>(d)->accept(); }});
  EXPECT_EQ(platform.inputBox("Archive", "Name", "Joe"), "Joe");
}

// Export CSV from the Bout window to a new name: the file dialog, then the question whether to
// create the file, both in front of the Bout window and the advisor.
TEST_F(DialogStacking, FileDialogAndItsCreateQuestionOpenInFrontOfTheToolWindows) {
  workIn("frmbout");
  ui::FileDialogOptions options;
  options.title = "Export CSV";
  options.initialFolder = start.path().toStdString();
  options.createPrompt = true;
  onEachDialog({[](QWidget* d) {
                  auto* dialog = qobject_cast<QFileDialog*>(d);
                  ASSERT_NE(dialog, nullptr);
                  dialog->findChild<QLineEdit*>("fileNameEdit")->setText("rounds.csv");
                  static_cast<QDialog*>(dialog)->accept();
                },
                [](QWidget* d) {
                  auto* box = qobject_cast<QMessageBox*>(d);
                  ASSERT_NE(box, nullptr);
                  EXPECT_TRUE(box->text().contains("does not exist"));
                  box->button(QMessageBox::Yes)->click();
                }});
  std::string path;
  EXPECT_TRUE(platform.saveDialog(options, path));
  EXPECT_EQ(QFileInfo(QString::fromStdString(path)).fileName(), "rounds.csv");
}

}  // namespace
