#include "storage/archive_form.h"

Tfrmarchive::Tfrmarchive(Program& p) : ui::Form(p.app, "frmarchive"), prog(p) {
  setCaption("Archive");
  color = ui::clWhite;
  clientWidth = 202;
  clientHeight = 236;
  stayOnTop = true;
}
