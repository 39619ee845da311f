#include "app/main_form.h"

void Tfrmmain::NewFighterArchive1Click() {}
void Tfrmmain::LoadFighterArchive1Click() {}
void Tfrmmain::AddFighterAtoArchive1Click() {}
void Tfrmmain::AddFighterBtoArchive1Click() {}
