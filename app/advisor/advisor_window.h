#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/advisor/search.h"
#include "engine/bout/records.h"
#include "ui/form.h"

// Everything a run of the advisor reads, side 1 (Fighter A) first: each fighter's record, its
// current line and its endurance text. A line the fields do not give keeps the reason, raised
// as a ConvertError when a run needs that line, so one side may run before the other fails.
struct AdvisorRequest {
  struct Side {
    Fighter fighter;
    std::optional<Tactics> tactics;
    std::string tacticsError;
    std::string enduranceText;
  };
  std::array<Side, 2> sides;
  // Side 1, or 2 for any other value.
  const Side& side(int s) const { return sides[s == 1 ? 0 : 1]; }
};

// Where the advisor's request comes from: the main window's fields.
class AdvisorInputs {
 public:
  virtual ~AdvisorInputs() = default;
  // The lines and endurance texts as the fields hold them, with these fighters (side 1 first)
  // or, given none, the fighters as the fields hold them: then a fighter field that is no whole
  // number throws ConvertError.
  virtual AdvisorRequest request(const std::optional<std::array<Fighter, 2>>& fighters) = 0;
};

// Tactic Advisor: five suggestions per fighter against the other fighter's current tactics.
class AdvisorWindow : public ui::Form {
 public:
  static constexpr int kRows = 6;     // the last row is never computed: caption hidden
  static constexpr int kResults = 5;  // rows with a result

  struct Row {
    ui::Label caption;
    ui::Label result;
  };
  struct Block {
    ui::Label heading;  // "Fighter A" / "Fighter B"
    std::array<Row, kRows> rows;
  };

  AdvisorWindow(ui::Application& app, AdvisorInputs& inputs);

  // The block of side 1 (Fighter A, on top) or 2.
  Block& block(int side) { return blocks_[side == 1 ? 0 : 1]; }

  // One side's run: side 1 advises Fighter A against B's line, 2 Fighter B against A's.
  // Its only effects are its side's five results, or the message for a bad side value.
  void run(const AdvisorRequest& request, int side);
  // Scouters > Advisor: shows the window and runs both sides on the fighters as the fields
  // hold them.
  void showAndRun();
  // After a recalculation, while the window is shown: both sides on the fighters as the round
  // prepared them (EKO, the KP cap).
  void refresh(const Fighter& preparedA, const Fighter& preparedB);

  // Where the searches run. Unset (the desktop, the driver): at once, inside run. Set (the
  // page): run hands its side's search away under a ticket and returns; the answer comes back
  // through adviceArrived.
  std::function<void(int side, std::uint32_t ticket, const AdviceJob& job)> searchAway;
  // A search handed away has ended: its five texts, or the message of the arithmetic error that
  // stopped it. An answer to a ticket since superseded is dropped. The results show once every
  // side's latest search has answered, side 1 first, as run shows them one after the other, so
  // the window never shows one side's answer to newer inputs beside the other's to older ones
  // it would not show; an error is raised where the first side with one would have raised it.
  void adviceArrived(int side, std::uint32_t ticket, const std::array<std::string, 5>& texts,
                     const std::string& error);
  // Searches handed away and not yet shown.
  bool searching() const { return pending_[0] || pending_[1]; }

 private:
  void showTexts(int side, const std::array<std::string, kResults>& texts);

  AdvisorInputs& inputs_;
  std::array<Block, 2> blocks_;
  struct Answer {
    std::array<std::string, kResults> texts;
    std::string error;
  };
  std::uint32_t tickets_ = 0;
  std::array<std::uint32_t, 2> pending_{};  // the latest ticket of each side, 0 for none
  std::array<std::optional<Answer>, 2> arrived_;
};
