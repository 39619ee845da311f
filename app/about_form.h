/*
 * A form with one memo; the Program passed in must outlive it.
 */
#pragma once
#include "app/program.h"
#include "ui/form.h"

class Tfrmabout : public ui::Form {
 public:
  explicit Tfrmabout(Program& prog);
  Program& prog;
  ui::Memo Memo1;
};
