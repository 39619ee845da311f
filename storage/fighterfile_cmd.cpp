#include "app/main_form.h"

void Tfrmmain::Save1Click() {}
void Tfrmmain::Load1Click() {}
void Tfrmmain::Save2Click() {}
void Tfrmmain::Load2Click() {}
void Tfrmmain::LoadCommandLineFighter() {}
void Tfrmmain::FillFighter(int, const TFighter&) {}
