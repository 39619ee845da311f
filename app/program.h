#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/app_title.h"
#include "app/common/session.h"
#include "ui/form.h"

struct AdviceJob;
class MainWindow;
class AboutWindow;
class DecisionCaptureWindow;
class RoundScouterWindow;
class AdvisorWindow;
class KpScouterWindow;
class ArchiveWindow;
class BoutWindow;
class Recalculation;
class BoutLedger;
class FighterArchive;
struct ArchiveContext;

// The running program and its composition root: the one place that sees every window and
// connects them. The GUI and the headless driver start it the same way.
class Program {
 public:
  Program(ui::Platform& platform, std::vector<std::string> args);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Program start: title, main window with its list defaults and background, the seven tool
  // windows hidden, then the command-line fighter load.
  void start();

  ui::Application app;
  Session session;

  MainWindow& mainWindow() { return *mainWindow_; }
  AboutWindow& aboutWindow() { return *about_; }
  DecisionCaptureWindow& decisionCapture() { return *decisionCapture_; }
  RoundScouterWindow& roundScouter() { return *roundScouter_; }
  AdvisorWindow& advisor() { return *advisor_; }
  KpScouterWindow& kpScouter() { return *kpScouter_; }
  ArchiveWindow& archiveWindow() { return *archiveWindow_; }
  BoutWindow& boutWindow() { return *boutWindow_; }
  BoutLedger& ledger() { return *ledger_; }
  // Opens the bout a link carries (the page opened with one), as File > Open Bout Link does.
  bool openBoutLink(const std::string& link);
  // The page runs the Tactic Advisor's searches in its worker: where they go and their answers
  // (AdvisorWindow::searchAway and adviceArrived).
  void searchAdviceAway(std::function<void(int, std::uint32_t, const AdviceJob&)> away);
  void adviceArrived(int side, std::uint32_t ticket, const std::array<std::string, 5>& texts,
                     const std::string& error);
  Recalculation& recalculation() { return *recalculation_; }

 private:
  struct Links;  // the adapters between windows

  void connectMenu();
  ArchiveContext archiveContext();
  void openRecentFile(std::size_t index);
  void openBoutPlanFile(const std::string& path);
  void dropOnMainWindow(const std::string& path, int x);

  std::vector<std::string> args_;  // the command line, without the program name
  std::unique_ptr<FighterArchive> archive_;
  std::unique_ptr<Links> links_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<Recalculation> recalculation_;
  std::unique_ptr<BoutLedger> ledger_;
  std::unique_ptr<AboutWindow> about_;
  std::unique_ptr<DecisionCaptureWindow> decisionCapture_;
  std::unique_ptr<RoundScouterWindow> roundScouter_;
  std::unique_ptr<AdvisorWindow> advisor_;
  std::unique_ptr<KpScouterWindow> kpScouter_;
  std::unique_ptr<ArchiveWindow> archiveWindow_;
  std::unique_ptr<BoutWindow> boutWindow_;
};
