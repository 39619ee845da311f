#include "app/main_form.h"

void Tfrmmain::Load3Click() {}
void Tfrmmain::SetAsDefault1Click() {}
void Tfrmmain::RemoveAsDefault1Click() {}
void Tfrmmain::LoadDefaultBackground() {}
void Tfrmmain::ShowBuiltInBackground() {}
