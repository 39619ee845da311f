#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

class Tfrmmain;
class Tfrmabout;
class Tfrmdecision;
class Tfrmround;
class Tfrmadvisor;
class Tfrmkpscout;
class Tfrmarchive;

inline constexpr const char* kApplicationTitle = "Varnel's Pugnet Calculator v1.6.7";

// The running program: the application object, its seven windows and the values that live
// outside them. The GUI and the headless driver start it the same way.
class Program {
 public:
  Program(ui::Platform& platform, std::vector<std::string> args);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Program start: title, main window (FormCreate up to the list defaults), the six tool
  // windows hidden, then the command-line fighter load.
  void start();

  ui::Application app;
  ui::Platform& platform;
  std::vector<std::string> args;  // the command line, without the program name

  std::unique_ptr<Tfrmmain> frmmain;
  std::unique_ptr<Tfrmabout> frmabout;
  std::unique_ptr<Tfrmdecision> frmdecision;
  std::unique_ptr<Tfrmround> frmround;
  std::unique_ptr<Tfrmadvisor> frmadvisor;
  std::unique_ptr<Tfrmkpscout> frmkpscout;
  std::unique_ptr<Tfrmarchive> frmarchive;

  std::string StartFolder;
  std::string LastFolder;
  std::string BackgroundPath;
};
