#pragma once
#include <string>
#include <vector>

#include "engine/bout/records.h"

class BoutLedger;
class MainWindow;
class Recalculation;
struct SideControls;
struct Session;
namespace ui {
class Application;
class Form;
class MenuItem;
}  // namespace ui

// What the main window's menu commands work on.
struct MainContext {
  ui::Application& app;
  Session& session;
  MainWindow& window;
  Recalculation& recalculation;
  BoutLedger& ledger;
};

// File > Swap Fighters: the stats, cut and build change sides; tactics and endurance stay.
void swapFighters(MainContext& c);
// Rules > any: checks the chosen rules; Professional fixes cut "normal" and rating 12.
void selectRules(MainContext& c, Rules rules);
// File > Transparency: switches translucency of the main window and `others` together.
void toggleTransparency(MainContext& c, const std::vector<ui::Form*>& others);

// File > Save/Load Fighter A/B (side 1 or 2).
void saveFighter(MainContext& c, int side);
void loadFighter(MainContext& c, int side);
// Load Fighter's part after the dialog: the file `name` into side 1 or 2 (Recent Files, a drop).
void loadFighterFile(MainContext& c, int side, const std::string& name);
// Puts a fighter into one side's fields, then recalculates.
void fillFighter(MainContext& c, int side, const Fighter& f);
// The fighter file named on the command line: args[0] the file, args[1] "1" for side A.
void loadCommandLineFighter(MainContext& c, const std::vector<std::string>& args);

// File > Save Bout…: both sides' inputs, the rules and the applied rounds into a bout plan.
// A field the round cannot use stops the save before anything is written.
void saveBoutPlan(MainContext& c);
// File > Open Bout…: the open dialog, then openBoutPlan.
void chooseBoutPlan(MainContext& c);
// Opens the bout plan `path` (the dialog, Recent Files, a drop): the window and the bout
// become what the plan holds, with one recalculation. A file that is no readable plan is
// reported and changes nothing. True when the plan was opened.
bool openBoutPlan(MainContext& c, const std::string& path);

// File > Share Bout…: the plan as a link to the calculator's page (the share sheet or the
// clipboard); refused as a save is. File > Open Bout Link…: asks for a link, then
// openBoutLink, which opens the plan a link carries as openBoutPlan opens a file, except that
// Recent Files stays as it is. True when the plan was opened.
void shareBout(MainContext& c);
void chooseBoutLink(MainContext& c);
bool openBoutLink(MainContext& c, const std::string& link);

// The built-in background picture, decoded once.
void showBuiltInBackground(MainContext& c);
// Reads settings.dat in the start folder and shows the default picture it names.
void loadDefaultBackground(MainContext& c);
// Background > Load, Set As Default, Remove Default.
void chooseBackground(MainContext& c);
void setDefaultBackground(MainContext& c);
void removeDefaultBackground(MainContext& c);
// A picture file dropped onto the window: shown, and named for Set As Default, when it loads.
void dropBackground(MainContext& c, const std::string& path);

// What a file dropped onto the main window at client x does, by its extension (case ignored):
// a fighter file loads into the side whose half it falls on, a bout plan opens, anything else
// is tried as a background picture.
enum class DropAction { FighterA, FighterB, BoutPlan, Background };
DropAction dropActionFor(const std::string& path, int x);

// Background > Show Captions: the field captions over the picture, on or off, remembered
// beside settings.dat. Until the user chooses, they show over any picture but the built-in
// one, which carries them.
void toggleCaptions(MainContext& c);

// File > Analyse Fighter A/B: the side's record as the fields hold it (no range step) and
// the AP loss the last recalculation showed, analysed in the message box.
void analyseFighter(MainContext& c, int side);
