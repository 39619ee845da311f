#pragma once
#include <string>

class ArchiveWindow;
class FighterArchive;
class FighterSides;
struct Session;
namespace ui {
class Application;
class MenuItem;
}  // namespace ui

// File > New/Load Fighter Archive and Add Fighter A/B to Archive.
struct ArchiveContext {
  ui::Application& app;
  Session& session;
  FighterArchive& archive;
  ArchiveWindow& window;
  FighterSides& sides;
  // The two Add commands of the menu, enabled once an archive is open.
  ui::MenuItem& addA;
  ui::MenuItem& addB;
};

void newArchive(ArchiveContext& c);
void loadArchive(ArchiveContext& c);
// Load Fighter Archive's part after the dialog (Recent Files).
void loadArchiveFile(ArchiveContext& c, const std::string& name);
// Asks for a name and appends the side's fighter (1 A, 2 B) to the open archive.
void addFighterToArchive(ArchiveContext& c, int side);
