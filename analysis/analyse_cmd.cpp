#include "app/main_form.h"

void Tfrmmain::Analysefighter11Click() {}
void Tfrmmain::Analysefighter21Click() {}
