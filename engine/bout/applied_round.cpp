#include "engine/bout/applied_round.h"

#include "base/numbers.h"

double damageHeldAfter(double sum) { return parseDouble(fixed(3, 1, sum)); }

double damageAfterRound(double taken, double heldBefore) { return Ext(taken) + heldBefore; }
