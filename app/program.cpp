/*
 * Creates the application's windows and services, connects them and routes menu, recent-file and
 * drop commands to the functions that carry them out. Links sits in the middle: it implements the
 * interfaces through which windows and ledger reach each other, and looks up its targets through
 * Program when called. start() fixes the order: main window, recalculation and ledger first, then
 * the tool windows, and only then the listeners and handlers that use them. Menu handlers build a
 * context of references at each click and pass it to a command.
 */
#include "app/program.h"

#include "app/about/about_window.h"
#include "app/advisor/advisor_window.h"
#include "app/archive/archive_commands.h"
#include "app/archive/archive_window.h"
#include "app/archive/fighter_archive.h"
#include "app/bout/bout_window.h"
#include "app/decision_capture/decision_capture_window.h"
#include "app/kp_scouter/kp_scouter_window.h"
#include "app/main/bout_ledger.h"
#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "app/round_scouter/round_scouter_window.h"
#include "base/numbers.h"
#include "engine/files/atomic_write.h"

// Each window declares what it needs from the others; these adapters give it to them.
struct Program::Links : AdvisorInputs, FighterSides, ScoutedFields, Scorecard, BoutListener {
  // Stores the reference and nothing more, because no window exists yet when start() creates this
  // object.
  explicit Links(Program& p) : program(p) {}
  Program& program;

  MainWindow& main() { return program.mainWindow(); }
  DecisionCaptureWindow& card() { return program.decisionCapture(); }
  // Dereferences the recalculation and the ledger, so it may be called only once start() has
  // created both.
  MainContext context() {
    return {program.app, program.session, main(), *program.recalculation_, *program.ledger_};
  }

  // AdvisorInputs
  AdvisorRequest request(const std::optional<std::array<Fighter, 2>>& fighters) override {
    AdvisorRequest r;
    // Uses the given fighters when there are any, such as those the round prepared, and otherwise
    // reads the fields. A conversion error from reading a fighter is not caught here and ends the
    // whole request.
    for (int side : {1, 2})
      r.sides[side - 1].fighter = fighters ? (*fighters)[side - 1] : readFighter(side);
    for (int side : {1, 2}) {
      AdvisorRequest::Side& s = r.sides[side - 1];
      // A tactics error is kept as text for its own side, so the other side is still filled in and
      // the request still goes out.
      try {
        s.tactics = main().side(side).readTactics();
      } catch (const ConvertError& e) {
        s.tacticsError = e.what();
      }
      // Passed on as typed, so an endurance that is no number does not stop the request from being
      // built.
      s.enduranceText = main().side(side).endurance.text();
    }
    return r;
  }

  // FighterSides
  Fighter readFighter(int side) override { return main().side(side).readFighter(); }
  void putFighter(int side, const Fighter& f) override {
    MainContext c = context();
    fillFighter(c, side, f);
  }

  // ScoutedFields
  Texts texts(int side) override {
    const SideControls& s = main().side(side);
    return {s.height.text(), s.agility.text(), s.chin.text(), s.rating.text()};
  }

  // Scorecard
  void addLogLine(const std::string& line) override { card().addLogLine(line); }
  void deleteLogLine(int index) override { card().deleteLogLine(index); }
  void clearLog() override { card().clearLog(); }
  void showTotals(const BoutTotals& t) override { card().showTotals(t); }
  void showRoundNumber(int round) override { card().showRoundNumber(round); }

  // BoutListener
  void boutChanged(const std::vector<AppliedRound>& rounds) override {
    program.boutWindow().showRounds(rounds);
  }

  // After each recalculation: the scorecard's pending totals first, then the advisor.
  struct PendingTotals : RoundListener {
    // The nested listeners keep a reference to their Links, so that object must stay at one
    // address; start() holds it by pointer.
    explicit PendingTotals(Links& l) : links(l) {}
    Links& links;
    void roundCalculated(const RoundResult&, const RoundTexts&) override {
      // Takes the additions from lastRound(), which the recalculation updates before it calls its
      // listeners.
      links.card().showPending(links.program.recalculation_->lastRound().adds);
    }
  } pendingTotals{*this};

  struct AdvisorRefresh : RoundListener {
    explicit AdvisorRefresh(Links& l) : links(l) {}
    Links& links;
    // The refresh advises on the fighters as the round prepared them (EKO, KP cap).
    void roundCalculated(const RoundResult& r, const RoundTexts&) override {
      links.program.advisor().refresh(r.preparedA, r.preparedB);
    }
  } advisorRefresh{*this};
};

// Keeps just the platform and the arguments. The windows are created in start(), and the methods
// that use them must wait for it.
Program::Program(ui::Platform& platform, std::vector<std::string> args)
    : app(platform), args_(std::move(args)) {}

// Defined here, where Links is a complete type, as deleting it through its owning pointer
// requires.
Program::~Program() = default;

// The order of creation is the order of dependence: each constructor receives references to
// objects made above it.
void Program::start() {
  app.title = kApplicationTitle;
  archive_ = std::make_unique<FighterArchive>();
  // Comes before the windows because the ledger and several of them take it as their way to the
  // others.
  links_ = std::make_unique<Links>(*this);
  mainWindow_ = std::make_unique<MainWindow>(app);
  app.setMainForm(mainWindow_.get());
  recalculation_ = std::make_unique<Recalculation>(*mainWindow_);
  ledger_ = std::make_unique<BoutLedger>(*mainWindow_, *recalculation_, *links_);

  // The earliest point at which a context can be made, with main window, recalculation and ledger
  // all in place.
  MainContext c = links_->context();
  session.startFolder = app.platform().currentFolder();
  // Connected before load() so that changes reported while loading reach the menu. Captions keep
  // the order of the entries, so a menu position can serve as the index in openRecentFile().
  session.recentFiles.onChange = [this] {
    std::vector<std::string> captions;
    const auto& entries = session.recentFiles.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      captions.push_back(recentCaption(i, entries[i]));
    mainWindow_->showRecentFiles(captions);
  };
  session.recentFiles.load(session.startFolder);
  session.backgroundPath.clear();
  showBuiltInBackground(c);
  // Runs after the built-in picture is shown, so a saved default replaces it and is not covered by
  // it.
  loadDefaultBackground(c);
  ledger_->reset();
  session.lastFolder = app.platform().currentFolder();
  mainWindow_->selectListDefaults();

  about_ = std::make_unique<AboutWindow>(app);
  decisionCapture_ = std::make_unique<DecisionCaptureWindow>(app);
  roundScouter_ = std::make_unique<RoundScouterWindow>(app, *links_);
  advisor_ = std::make_unique<AdvisorWindow>(app, *links_);
  kpScouter_ = std::make_unique<KpScouterWindow>(app);
  archiveWindow_ = std::make_unique<ArchiveWindow>(app, *archive_, *links_);
  boutWindow_ = std::make_unique<BoutWindow>(app, session);

  // Added only now because both listeners write into tool windows. A recalculation reaching them
  // earlier, for instance during the defaults above, would follow null pointers.
  recalculation_->addListener(links_->pendingTotals);
  recalculation_->addListener(links_->advisorRefresh);
  decisionCapture_->onClear = [this] { ledger_->onClear(); };
  decisionCapture_->onShowBout = [this] { boutWindow_->show(); };
  // The ledger reports bout changes to the bout window through Links, so that window has to exist
  // first.
  ledger_->setListener(links_.get());
  connectMenu();
  // The vertical position is ignored; the horizontal one decides which fighter a dropped fighter
  // file belongs to.
  mainWindow_->onDropFile = [this](const std::string& path, int x, int) {
    dropOnMainWindow(path, x);
  };

  mainWindow_->show();
  // The load's recalculation writes into the tool windows, so it waits until they exist.
  app.guard([this] {
    MainContext context = links_->context();
    loadCommandLineFighter(context, args_);
  });
}

// Connects the menu entries to their commands. The three helpers below wrap a command in a handler
// that builds the context when clicked, which keeps the commands themselves free of Program.
void Program::connectMenu() {
  MainWindow::Actions& a = mainWindow_->actions;
  // Each command gets a fresh context: the windows outlive every menu item.
  auto main = [this](void (*command)(MainContext&)) {
    return [this, command] {
      MainContext c = links_->context();
      command(c);
    };
  };
  // Fixes the side when the menu is connected, so one command serves both fighters: 1 is Fighter A
  // and 2 is Fighter B.
  auto mainSide = [this](void (*command)(MainContext&, int), int side) {
    return [this, command, side] {
      MainContext c = links_->context();
      command(c, side);
    };
  };
  // Accepts any callable, since some archive commands take a side as well and are wrapped in small
  // lambdas below.
  auto archive = [this](auto command) {
    return [this, command] {
      ArchiveContext c = archiveContext();
      command(c);
    };
  };

  a.saveFighterA->onClick = mainSide(saveFighter, 1);
  a.loadFighterA->onClick = mainSide(loadFighter, 1);
  a.saveFighterB->onClick = mainSide(saveFighter, 2);
  a.loadFighterB->onClick = mainSide(loadFighter, 2);
  a.saveBout->onClick = main(saveBoutPlan);
  a.openBout->onClick = main(chooseBoutPlan);
  a.shareBout->onClick = main(shareBout);
  a.openBoutLink->onClick = main(chooseBoutLink);
  a.newArchive->onClick = archive([](ArchiveContext& c) { newArchive(c); });
  a.loadArchive->onClick = archive([](ArchiveContext& c) { loadArchive(c); });
  a.addFighterAToArchive->onClick = archive([](ArchiveContext& c) { addFighterToArchive(c, 1); });
  a.addFighterBToArchive->onClick = archive([](ArchiveContext& c) { addFighterToArchive(c, 2); });
  a.swapFighters->onClick = main(swapFighters);
  a.analyseFighterA->onClick = mainSide(analyseFighter, 1);
  a.analyseFighterB->onClick = mainSide(analyseFighter, 2);
  // toggleTransparency handles the main window itself; the others must be listed here, and a
  // window left out keeps its blending unchanged.
  a.transparency->onClick = [this] {
    MainContext c = links_->context();
    toggleTransparency(c, {decisionCapture_.get(), advisor_.get(), kpScouter_.get(),
                           roundScouter_.get(), boutWindow_.get()});
  };
  a.loadBackground->onClick = main(chooseBackground);
  a.setDefaultBackground->onClick = main(setDefaultBackground);
  a.removeDefaultBackground->onClick = main(removeDefaultBackground);
  a.showCaptions->onClick = main(toggleCaptions);
  // Focus goes back to the main window after the tool window opens, so typing continues in the
  // fighter fields. The bout window does the same.
  a.decisionCapture->onClick = [this] {
    decisionCapture_->show();
    mainWindow_->setFocus();
  };
  a.bout->onClick = [this] {
    boutWindow_->show();
    mainWindow_->setFocus();
  };
  a.playOutBout->onClick = [this] { ledger_->onPlayOut(); };
  a.roundScouter->onClick = [this] { roundScouter_->show(); };
  a.advisor->onClick = [this] { advisor_->showAndRun(); };
  a.kpScouter->onClick = [this] { kpScouter_->show(); };
  // rules is captured by value, so each entry keeps its own choice after the loop ends.
  for (Rules rules : MainWindow::kAllRules)
    mainWindow_->rulesItem(rules)->onClick = [this, rules] {
      MainContext c = links_->context();
      selectRules(c, rules);
    };
  a.about->onClick = [this] { about_->show(); };
  mainWindow_->onRecentFile = [this](std::size_t index) { openRecentFile(index); };
}

// Hands over the two "add to archive" menu entries as well, so that archive commands can reach
// them without knowing the main window.
ArchiveContext Program::archiveContext() {
  MainWindow::Actions& a = mainWindow_->actions;
  return {app,
          session,
          *archive_,
          *archiveWindow_,
          *links_,
          *a.addFighterAToArchive,
          *a.addFighterBToArchive};
}

void Program::openRecentFile(std::size_t index) {
  RecentFiles& recent = session.recentFiles;
  // Ignores a position beyond the list, so a click that no longer matches an entry does nothing.
  if (index >= recent.entries().size()) return;
  // A copy, not a reference: the path is still needed for the message after remove() has taken the
  // entry out, and while opening a file that may itself change the list.
  const RecentEntry entry = recent.entries()[index];
  if (!nameIsTaken(entry.path)) {
    recent.remove(index);
    app.showMessage("\"" + fileNameOf(entry.path) +
                    "\" no longer exists and has been removed from Recent Files.");
    return;
  }
  MainContext c = links_->context();
  // The stored kind selects the loader without looking at the extension. Only a fighter entry uses
  // the stored side.
  switch (entry.kind) {
    case RecentKind::Fighter:
      loadFighterFile(c, entry.side, entry.path);
      break;
    case RecentKind::Archive: {
      ArchiveContext ac = archiveContext();
      loadArchiveFile(ac, entry.path);
      break;
    }
    case RecentKind::BoutPlan:
      openBoutPlanFile(entry.path);
      break;
  }
}

// Needs the advisor window, so start() must have run; the same holds for adviceArrived().
void Program::searchAdviceAway(std::function<void(int, std::uint32_t, const AdviceJob&)> away) {
  advisor_->searchAway = std::move(away);
}

void Program::adviceArrived(int side, std::uint32_t ticket, const std::array<std::string, 5>& texts,
                            const std::string& error) {
  advisor_->adviceArrived(side, ticket, texts, error);
}

bool Program::openBoutLink(const std::string& link) {
  MainContext c = links_->context();
  // The leading :: selects the free function. Without it the name would find this method, which
  // takes no context, and the call would not compile.
  return ::openBoutLink(c, link);
}

void Program::openBoutPlanFile(const std::string& path) {
  MainContext c = links_->context();
  openBoutPlan(c, path);
}

// Extension and position choose the action: a ".ftr" file left of kSideBoundary loads into side 1,
// otherwise into side 2. A file that is neither a fighter nor a bout plan is treated as a
// background picture.
void Program::dropOnMainWindow(const std::string& path, int x) {
  MainContext c = links_->context();
  switch (dropActionFor(path, x)) {
    case DropAction::FighterA:
      loadFighterFile(c, 1, path);
      break;
    case DropAction::FighterB:
      loadFighterFile(c, 2, path);
      break;
    case DropAction::BoutPlan:
      openBoutPlanFile(path);
      break;
    case DropAction::Background:
      dropBackground(c, path);
      break;
  }
}
