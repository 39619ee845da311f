#pragma once
#include "app/program.h"
#include "ui/form.h"

// The open fighter archive's window.
class Tfrmarchive : public ui::Form {
 public:
  explicit Tfrmarchive(Program& prog);
  Program& prog;
};
